#include "store/Passphrase.h"

#include <QByteArray>
#include <QString>
#include <QStringDecoder>
#include <algorithm>
#include <sodium.h>

namespace quendral::store {

namespace {

LibraryError Refused(const QString& why) {
    return {LibraryErrorKind::BadPassphrase, why, 0};
}

void Wipe(QString& text) {
    if (!text.isEmpty())
        sodium_memzero(text.data(), static_cast<std::size_t>(text.size()) * sizeof(QChar));
    text.clear();
}

void Wipe(QByteArray& bytes) {
    if (!bytes.isEmpty())
        sodium_memzero(bytes.data(), static_cast<std::size_t>(bytes.size()));
    bytes.clear();
}

} // namespace

LibraryResult<crypto::SecretBytes> PassphraseFromText(QStringView typed) {
    if (typed.isEmpty())
        return Refused(QStringLiteral("The passphrase is empty."));
    QString composed = typed.toString().normalized(QString::NormalizationForm_C);
    QByteArray bytes = composed.toUtf8();
    Wipe(composed);
    if (static_cast<std::size_t>(bytes.size()) > kMaxPassphraseBytes) {
        Wipe(bytes);
        return Refused(
            QStringLiteral("The passphrase is longer than %1 bytes.").arg(kMaxPassphraseBytes));
    }
    auto secret = crypto::SecretBytes::CopyOf(
        std::span<const unsigned char>(reinterpret_cast<const unsigned char*>(bytes.constData()),
                                       static_cast<std::size_t>(bytes.size())));
    Wipe(bytes);
    if (!secret)
        return LibraryError{LibraryErrorKind::OutOfMemory,
                            QStringLiteral("There is no guarded memory left for the passphrase."),
                            0};
    return std::move(*secret);
}

LibraryResult<crypto::SecretBytes> PassphraseFromUtf8(std::span<const unsigned char> typed) {
    if (typed.empty())
        return Refused(QStringLiteral("The passphrase is empty."));
    QStringDecoder strict(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text =
        strict.decode(QByteArrayView(typed.data(), static_cast<qsizetype>(typed.size())));
    if (strict.hasError()) {
        Wipe(text);
        return Refused(QStringLiteral("The passphrase is not UTF-8 text."));
    }
    auto secret = PassphraseFromText(text);
    Wipe(text);
    return secret;
}

} // namespace quendral::store
