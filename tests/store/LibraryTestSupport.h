#pragma once

// What the library's tests share: libraries made at the cheapest key cost in a temporary
// folder, cases to fill them with, and a snapshot of a folder's files to compare.

#include "crypto/PassphraseKdf.h"
#include "crypto/SecretBytes.h"
#include "store/CaseLibrary.h"
#include "store/Passphrase.h"

#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QTest>
#include <string>

namespace quendral::store::test {

inline crypto::SecretBytes Secret(const QString& text) {
    auto secret = PassphraseFromText(text);
    if (!secret)
        qFatal("no guarded memory for a test passphrase");
    return std::move(secret).Value();
}

// A new library, unlocked; its recovery code's text goes to `recoveryCode` when asked for.
inline std::unique_ptr<CaseLibrary>
CreateLibrary(const QString& location, const QString& passphrase = QStringLiteral("correct horse"),
              QString* recoveryCode = nullptr) {
    auto made = CaseLibrary::Create(location, Secret(passphrase), crypto::kCheapestKdfCost);
    if (!made) {
        qWarning("%s", qPrintable(made.Error().message));
        return nullptr;
    }
    if (recoveryCode)
        *recoveryCode = QString::fromUtf8(made.Value().recoveryCode.Text().data(),
                                          qsizetype(made.Value().recoveryCode.Text().size()));
    return std::move(made.Value().library);
}

inline std::unique_ptr<CaseLibrary> OpenLibrary(const QString& location) {
    auto opened = CaseLibrary::Open(location);
    if (!opened) {
        qWarning("%s", qPrintable(opened.Error().message));
        return nullptr;
    }
    return std::move(opened).Value();
}

// A filled-in, analysed case; `n` tells cases apart.
inline CaseRecord SampleCase(int n, const std::string& name = "Åsa Lindström") {
    CaseRecord record = FreshCase({2026, 3, 1 + n % 28});
    record.caseNumber = "2026/" + std::to_string(100 + n);
    record.patientName = name;
    record.age = std::to_string(30 + n);
    record.height = "168 cm";
    record.weight = "61 kg";
    record.address = "Storgatan 5, Malmö";
    record.homePhone = "040 555 01 23";
    record.email = "asa@example.org";
    record.analyzedBy = "Dr. A. Smith";
    record.prescription = "Sulphur 30C\r\nReview in 4 weeks";
    record.ticks[2] = true;
    record.ticks[static_cast<std::size_t>(n % kIndicationCount)] = true;
    record.analysisDone = true;
    record.symptomsSelected = "2";
    record.analysisResult = "Sulphur 30C\r\nPsorinum 200C\r\n";
    record.psoraScore = "2";
    record.syphilisScore = "0";
    record.sycosisScore = "0";
    record.tubercularScore = "0";
    record.glossary = "BILIOUS: ...";
    return record;
}

// Every file below `folder` with its bytes, by name relative to it.
inline QMap<QString, QByteArray> Snapshot(const QString& folder) {
    QMap<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        files.insert(QDir(folder).relativeFilePath(path),
                     file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>"));
    }
    return files;
}

} // namespace quendral::store::test
