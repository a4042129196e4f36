#pragma once

// The case file: one case as UTF-8 JSON text that a practitioner can read in a text editor and
// that version control can compare line by line. docs/case-file.md describes the format.
//
//   {
//       "format": "Quendral case file",
//       "indications": { "constitution types": [...], "symptoms": ["3. Allergies", ...] },
//       "particulars": { "address": "...", ..., "date": "2026-12-16", ... },
//       "result": { "analyzed": true, "glossary": "...", ... },
//       "version": 1
//   }
//
// Indications are named by the label the report prints (symptoms, which begin with their
// number) or the sheet shows (constitution types), never by a control id or a position, so a
// later change of ids cannot move a tick to another symptom.

#include "engine/CaseRecord.h"

#include <QByteArray>
#include <QJsonObject>
#include <QString>

namespace quendral {

inline constexpr int kCaseFileVersion = 1;
// Every case file starts with these bytes; the desktop's MIME database recognises a case by
// them, whatever the file's name.
inline constexpr char kCaseFileStart[] = "{\n    \"format\": \"Quendral case file\",\n";
// Longest text a case may hold in one entry, in characters: room for some thirty pages typed
// or pasted into the prescription, far beyond what any entry of a real case needs.
inline constexpr qsizetype kMaxCaseTextLength = 100'000;
// Largest case file, checked on the bytes by the writer before anything is replaced and by the
// reader before anything is parsed, so that what Save writes Open always reads. Every text at
// its limit, each character written as a six-byte escape, takes about 10 MB; the rest of the
// room is for a text editor's indentation.
inline constexpr qint64 kMaxCaseFileBytes = qint64{16} * 1024 * 1024;
// Most values (texts, numbers, lists, groups) a case file may hold: a case has fewer than 200,
// and a file of many tiny values would otherwise take many times its size in memory.
inline constexpr int kMaxCaseFileValues = 1000;
// The dates the sheet's date picker can show: a date outside them would be changed silently
// when the case is shown, so neither side takes one.
inline constexpr CaseDate kEarliestCaseDate{1752, 9, 14};
inline constexpr CaseDate kLatestCaseDate{9999, 12, 31};

// The file's bytes for `record`, or empty with the reason in `problem` when the case cannot be
// kept in a file that this version could read back (a text past kMaxCaseTextLength, a date
// the sheet cannot show, more bytes than kMaxCaseFileBytes). Saving what opening would refuse
// would lose the case.
QByteArray EncodeCaseFile(const CaseRecord& record, QString* problem);

struct DecodedCaseFile {
    enum class Outcome {
        Case,    // `record` holds the case
        Empty,   // zero bytes: a file of the versions that saved no case
        Foreign, // not a case file at all (a word processor's document, say)
        Refused, // a case file this version cannot take whole; `reason` says why
    };
    Outcome outcome = Outcome::Refused;
    CaseRecord record;
    QString reason; // for Refused: a phrase to follow "could not be opened: "
};

// Reads a case file's bytes. Strict: a file is taken whole or not at all.
DecodedCaseFile DecodeCaseFile(const QByteArray& bytes);

// The same for a case inside another JSON document (a recovery copy holds one): the object
// that a case file's text holds, and back. The encoding gives an empty object when the case
// cannot be kept (see EncodeCaseFile).
QJsonObject EncodeCaseObject(const CaseRecord& record, QString* problem);
DecodedCaseFile DecodeCaseObject(const QJsonObject& root);

// Reads JSON text strictly (RFC 8259): one object, every key once in its group, no control
// character inside a text, only the escapes JSON knows, valid UTF-8, no more than
// kMaxCaseFileValues values. A leading byte-order mark of the file is allowed for, one inside
// a text is kept (Qt's own reader drops it). false: `reason` says what is wrong, as a phrase
// to follow "could not be opened: ".
bool ParseStrictJson(QByteArrayView bytes, QJsonObject* root, QString* reason);

// A case's text, kept as UTF-8, as a QString, a leading U+FEFF included: Qt's own
// conversion from UTF-8 takes it for a byte-order mark and drops it.
QString CaseText(const std::string& text);

} // namespace quendral
