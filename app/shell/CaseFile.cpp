/*
 * Turns a case record into the JSON text of a case file and back. Both directions walk the same
 * tables of keys and members, so an entry added to a table is written and from then on also
 * demanded on reading. Decoding checks the format name, then the version, then each section
 * through one Reader, which keeps the reason for the first fault. The caller gets a filled record
 * only when every section has passed; otherwise the outcome says whether the input was empty,
 * foreign or refused.
 */
#include "shell/CaseFile.h"

#include <QDate>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <algorithm>
#include <span>

namespace quendral {

namespace {

constexpr QLatin1StringView kFormatKey("format");
constexpr QLatin1StringView kFormatName("Quendral case file");
constexpr QLatin1StringView kVersionKey("version");
constexpr QLatin1StringView kParticularsKey("particulars");
constexpr QLatin1StringView kDateKey("date");
constexpr QLatin1StringView kIndicationsKey("indications");
constexpr QLatin1StringView kSymptomsKey("symptoms");
constexpr QLatin1StringView kConstitutionKey("constitution types");
constexpr QLatin1StringView kResultKey("result");
constexpr QLatin1StringView kAnalyzedKey("analyzed");

// Ties a key in the file to the text member of the record that it stands for, so that one loop can
// read or write a whole section.
struct TextEntry {
    const char* key;
    std::string CaseRecord::*member;
};

// clang-format off
constexpr TextEntry kParticulars[] = {
    {"case number",  &CaseRecord::caseNumber},
    {"name",         &CaseRecord::patientName},
    {"age",          &CaseRecord::age},
    {"height",       &CaseRecord::height},
    {"weight",       &CaseRecord::weight},
    {"address",      &CaseRecord::address},
    {"telephone",    &CaseRecord::homePhone},
    {"e-mail",       &CaseRecord::email},
    {"analyzed by",  &CaseRecord::analyzedBy},
    {"prescription", &CaseRecord::prescription},
};
// Reading takes these texts as they stand; nothing is worked out again from the ticks.
constexpr TextEntry kResults[] = {
    {"selected",     &CaseRecord::symptomsSelected},
    {"remedies",     &CaseRecord::analysisResult},
    {"psora",        &CaseRecord::psoraScore},
    {"syphilis",     &CaseRecord::syphilisScore},
    {"sycosis",      &CaseRecord::sycosisScore},
    {"tubercular",   &CaseRecord::tubercularScore},
    {"glossary",     &CaseRecord::glossary},
};
// clang-format on

QString FromUtf8(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The name an indication goes by in the file: the report's label for a symptom, which begins
// with its number, and the sheet's label for a constitution type, which the report never shows.
QString FileLabel(const Indication& indication) {
    // Writing and reading both go through this function, so a label finds its way back to the same
    // catalogue entry as long as the catalogue keeps its wording. A changed label makes files that
    // hold the old one unreadable.
    const std::string_view label =
        indication.kind == IndicationKind::Symptom ? indication.printLabel : indication.dialogLabel;
    return QString::fromLatin1(label.data(), static_cast<qsizetype>(label.size()));
}

// The name of an entry as messages show it: "age" in the section "particulars" becomes
// particulars/age, while a key of the root, whose section is empty, stands alone.
QString Joined(const QString& section, const QString& key) {
    return section.isEmpty() ? key : section + QLatin1Char('/') + key;
}

QString Quoted(const QString& text) {
    return QLatin1Char('"') + text + QLatin1Char('"');
}

QString TooLong(const QString& entry, qsizetype length) {
    return QStringLiteral("the entry %1 is too long (%2 characters; a case holds at most %3)")
        .arg(Quoted(entry))
        .arg(length)
        .arg(kMaxCaseTextLength);
}

// The reading side, one section at a time; the first fault found ends the reading.
class Reader {
public:
    // Text of `object[key]` into `*out`.
    bool Text(const QJsonObject& object, const QString& section, const char* key,
              std::string* out) {
        const QString name = Joined(section, QLatin1String(key));
        const QJsonValue value = object.value(QLatin1String(key));
        // A missing entry and one of another type get different messages. An empty text is still
        // text and passes.
        if (!value.isString())
            return Fail(value.isUndefined() ? QStringLiteral("the entry %1 is missing")
                                            : QStringLiteral("the entry %1 is not text"),
                        name);
        const QString text = value.toString();
        // Counted in UTF-16 units, as on the writing side, so a text that just fits when written
        // is accepted here too.
        if (text.size() > kMaxCaseTextLength) {
            reason = TooLong(name, text.size());
            return false;
        }
        *out = text.toStdString();
        return true;
    }

    // `object` holds exactly the keys `known` (nothing missing is checked by the callers).
    bool OnlyKnownKeys(const QJsonObject& object, const QString& section,
                       std::span<const QString> known) {
        // An entry passed over in silence would be lost at the next save, because the writer puts
        // out just the keys it knows. The file is refused instead.
        for (auto it = object.begin(); it != object.end(); ++it) {
            if (std::find(known.begin(), known.end(), it.key()) == known.end())
                return Fail(QStringLiteral("it holds an entry this version does not know (%1)"),
                            Joined(section, it.key()));
        }
        return true;
    }

    // An empty group passes here; the missing entries are then found one by one as the caller
    // reads them.
    bool Object(const QJsonObject& parent, QLatin1StringView key, QJsonObject* out) {
        const QJsonValue value = parent.value(key);
        if (!value.isObject())
            return Fail(value.isUndefined() ? QStringLiteral("the entry %1 is missing")
                                            : QStringLiteral("the entry %1 is not a group"),
                        key);
        *out = value.toObject();
        return true;
    }

    // Returns false so that a check can set the reason and give up in one statement.
    bool Fail(const QString& pattern, const QString& name) {
        reason = pattern.arg(Quoted(name));
        return false;
    }

    QString reason;
};

bool ReadParticulars(const QJsonObject& root, CaseRecord* record, Reader& reader) {
    QJsonObject particulars;
    if (!reader.Object(root, kParticularsKey, &particulars))
        return false;
    // Grows along with the reading, so the closing check for unknown keys needs no list of its own
    // to be kept in step with the table.
    QList<QString> known{kDateKey};
    for (const TextEntry& entry : kParticulars) {
        known << QLatin1String(entry.key);
        if (!reader.Text(particulars, kParticularsKey, entry.key, &(record->*entry.member)))
            return false;
    }
    const QString dateName = Joined(kParticularsKey, kDateKey);
    const QJsonValue dateValue = particulars.value(kDateKey);
    // A missing entry or one that is not text gives an empty string here and so an invalid date;
    // it ends in the same message as a day that does not exist, such as 2026-02-30.
    const QDate date = QDate::fromString(dateValue.toString(), Qt::ISODate);
    if (!dateValue.isString() || !date.isValid())
        return reader.Fail(QStringLiteral("the entry %1 is not a date such as 2026-12-16"),
                           dateName);
    record->date = {date.year(), date.month(), date.day()};
    return reader.OnlyKnownKeys(particulars, kParticularsKey, known);
}

bool ReadIndications(const QJsonObject& root, CaseRecord* record, Reader& reader) {
    QJsonObject indications;
    if (!reader.Object(root, kIndicationsKey, &indications))
        return false;
    // Each list is searched within its own kind, so a constitution type's label placed among the
    // symptoms is refused unless a symptom has the same one.
    for (const auto& [key, kind] :
         {std::pair{kSymptomsKey, IndicationKind::Symptom},
          std::pair{kConstitutionKey, IndicationKind::ConstitutionType}}) {
        const QString name = Joined(kIndicationsKey, key);
        const QJsonValue list = indications.value(key);
        if (!list.isArray())
            return reader.Fail(list.isUndefined() ? QStringLiteral("the entry %1 is missing")
                                                  : QStringLiteral("the entry %1 is not a list"),
                               name);
        for (const QJsonValue label : list.toArray()) {
            // The catalogue's size is no valid index and stands for "not found".
            std::size_t found = IndicationCatalogue.size();
            for (std::size_t i = 0; i < IndicationCatalogue.size(); ++i) {
                if (IndicationCatalogue[i].kind == kind &&
                    FileLabel(IndicationCatalogue[i]) == label.toString()) {
                    found = i;
                    break;
                }
            }
            // A number or a null turns into an empty text in the search above, so the type is
            // checked as well as the match.
            if (!label.isString() || found == IndicationCatalogue.size()) {
                // A text is cut to 80 characters to keep the message short. Another value is
                // wrapped in a list, because a JSON document can't consist of a bare value here:
                // the number 7 is shown as [7].
                const QString shown =
                    label.isString()
                        ? label.toString().left(80)
                        : QString::fromUtf8(
                              QJsonDocument(QJsonArray{label}).toJson(QJsonDocument::Compact));
                return reader.Fail(
                    QStringLiteral("it names an indication this version does not know (%1)"),
                    shown);
            }
            // The position in the catalogue is also the position in the ticks. A label listed
            // twice sets the same tick again and does no harm.
            record->ticks[found] = true;
        }
    }
    const QString known[] = {kSymptomsKey, kConstitutionKey};
    return reader.OnlyKnownKeys(indications, kIndicationsKey, known);
}

bool ReadResult(const QJsonObject& root, CaseRecord* record, Reader& reader) {
    QJsonObject result;
    if (!reader.Object(root, kResultKey, &result))
        return false;
    const QJsonValue analyzed = result.value(kAnalyzedKey);
    // Strictly a JSON boolean: 1 or the text "true" is refused rather than converted.
    if (!analyzed.isBool())
        return reader.Fail(analyzed.isUndefined()
                               ? QStringLiteral("the entry %1 is missing")
                               : QStringLiteral("the entry %1 is neither true nor false"),
                           Joined(kResultKey, kAnalyzedKey));
    record->analysisDone = analyzed.toBool();
    QList<QString> known{kAnalyzedKey};
    for (const TextEntry& entry : kResults) {
        known << QLatin1String(entry.key);
        if (!reader.Text(result, kResultKey, entry.key, &(record->*entry.member)))
            return false;
    }
    return reader.OnlyKnownKeys(result, kResultKey, known);
}

// Whether `bytes` starts like a case file: a damaged one is told apart from a foreign one by
// this. Blanks, a byte-order mark and Windows line ends from a text editor are allowed for.
bool LooksLikeACase(const QByteArray& bytes) {
    // Both marks must lie within the first 128 bytes. A case file cut short after them is thus
    // still reported as damaged, while one cut before them counts as foreign.
    return bytes.left(128).contains("\"format\"") &&
           bytes.left(128).contains(QByteArrayView("\"Quendral case file\""));
}

} // namespace

// On failure the object returned is empty and `problem`, which may be null, says why; on success
// `problem` is left untouched.
QJsonObject EncodeCaseObject(const CaseRecord& record, QString* problem) {
    QString tooLong;
    auto put = [&](QJsonObject& section, QLatin1StringView sectionName, const TextEntry& entry) {
        const QString text = FromUtf8(record.*entry.member);
        // The first text over the limit is the one reported; the later ones no longer change the
        // message.
        if (text.size() > kMaxCaseTextLength && tooLong.isEmpty())
            tooLong = TooLong(Joined(sectionName, QLatin1String(entry.key)), text.size());
        section.insert(QLatin1String(entry.key), text);
    };

    QJsonObject particulars;
    for (const TextEntry& entry : kParticulars)
        put(particulars, kParticularsKey, entry);
    const QDate date(record.date.year, record.date.month, record.date.day);
    particulars.insert(kDateKey, date.toString(Qt::ISODate));

    QJsonArray symptoms;
    QJsonArray constitution;
    // The labels come out in the catalogue's order, so equal ticks give equal lists.
    for (std::size_t i = 0; i < IndicationCatalogue.size(); ++i) {
        if (!record.ticks[i])
            continue;
        const Indication& indication = IndicationCatalogue[i];
        (indication.kind == IndicationKind::Symptom ? symptoms : constitution)
            .append(FileLabel(indication));
    }
    QJsonObject indications;
    indications.insert(kSymptomsKey, symptoms);
    indications.insert(kConstitutionKey, constitution);

    QJsonObject result;
    result.insert(kAnalyzedKey, record.analysisDone);
    for (const TextEntry& entry : kResults)
        put(result, kResultKey, entry);

    // Checked once both tables have been written, and before the root is put together, so no
    // partly valid case gets out. Without this check a file could be saved that the reading side
    // then refuses.
    if (!tooLong.isEmpty()) {
        if (problem)
            *problem = tooLong;
        return {};
    }
    // Keys are written in alphabetical order; "format" comes first, so every case file starts
    // with the same bytes.
    QJsonObject root;
    root.insert(kFormatKey, kFormatName);
    root.insert(kVersionKey, kCaseFileVersion);
    root.insert(kParticularsKey, particulars);
    root.insert(kIndicationsKey, indications);
    root.insert(kResultKey, result);
    return root;
}

QByteArray EncodeCaseFile(const CaseRecord& record, QString* problem) {
    const QJsonObject root = EncodeCaseObject(record, problem);
    // A successful object holds at least the format entry, so an empty one can only mean failure.
    // The empty bytes returned pass that on, and a caller must not write them as a case.
    if (root.isEmpty())
        return {};
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

DecodedCaseFile DecodeCaseFile(const QByteArray& bytes) {
    DecodedCaseFile decoded;
    // Kept apart from damage: an empty file has an outcome of its own and no reason.
    if (bytes.isEmpty()) {
        decoded.outcome = DecodedCaseFile::Outcome::Empty;
        return decoded;
    }
    auto refuse = [&decoded](const QString& reason) {
        decoded.outcome = DecodedCaseFile::Outcome::Refused;
        decoded.reason = reason;
        decoded.record = {};
        return decoded;
    };
    // Checked before parsing, so an oversized file costs no parsing time or memory. It is refused
    // whether or not it looks like a case.
    if (bytes.size() > kMaxCaseFileBytes)
        return refuse(QStringLiteral("it is larger than any case file can be"));

    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) {
        // What does not parse, or parses to something other than an object, is called damaged only
        // if it begins like a case; any other file is foreign, and no reason is given.
        if (!LooksLikeACase(bytes)) {
            decoded.outcome = DecodedCaseFile::Outcome::Foreign;
            return decoded;
        }
        // The second wording is for text that is valid JSON but not an object, such as a list with
        // a case inside it; there is no parse error to quote then.
        return refuse(error.error != QJsonParseError::NoError
                          ? QStringLiteral("the file is damaged or cut short (%1 at byte %2)")
                                .arg(error.errorString())
                                .arg(error.offset)
                          : QStringLiteral("the file is damaged"));
    }
    return DecodeCaseObject(document.object());
}

DecodedCaseFile DecodeCaseObject(const QJsonObject& root) {
    DecodedCaseFile decoded;
    auto refuse = [&decoded](const QString& reason) {
        decoded.outcome = DecodedCaseFile::Outcome::Refused;
        decoded.reason = reason;
        return decoded;
    };
    // A missing entry or one that is not text gives an empty string, so an object without the
    // format name counts as foreign, not as refused.
    if (root.value(kFormatKey).toString() != kFormatName) {
        decoded.outcome = DecodedCaseFile::Outcome::Foreign;
        return decoded;
    }
    const QJsonValue version = root.value(kVersionKey);
    const double number = version.toDouble(-1);
    // Lets through whole numbers from 1 up that fit an int. For 1.5, toInt gives the fallback -1,
    // which differs from 1.5, so it is refused; 3000000000 fails the same way, 0 fails the lower
    // bound, and the text "1" is no number at all.
    if (!version.isDouble() || number < 1 || number != static_cast<double>(version.toInt(-1)))
        return refuse(QStringLiteral("it carries no version number this program understands"));
    // Comes before the sections are read, so a newer file is reported as newer and not as holding
    // unknown entries. A lower version number is read by the same rules as the current one.
    if (version.toInt() > kCaseFileVersion)
        return refuse(QStringLiteral("it was saved by a newer version of Quendral (case file "
                                     "version %1; this version reads version %2)")
                          .arg(version.toInt())
                          .arg(kCaseFileVersion));

    Reader reader;
    // Filled apart from the result, so a fault halfway through leaves no half-read case in
    // `decoded`.
    CaseRecord record;
    const QString known[] = {kFormatKey, kVersionKey, kParticularsKey, kIndicationsKey, kResultKey};
    // The chain stops at the first step that fails, so the reason is that step's own. The root's
    // keys come last: a missing section is reported ahead of an unknown entry beside it.
    if (!ReadParticulars(root, &record, reader) || !ReadIndications(root, &record, reader) ||
        !ReadResult(root, &record, reader) || !reader.OnlyKnownKeys(root, QString(), known))
        return refuse(reader.reason);
    decoded.outcome = DecodedCaseFile::Outcome::Case;
    decoded.record = std::move(record);
    return decoded;
}

} // namespace quendral
