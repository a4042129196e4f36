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

#include "CaseRecord.h"

#include <QByteArray>
#include <QJsonObject>
#include <QString>

namespace quendral {

inline constexpr int kCaseFileVersion = 1;
// Every case file starts with these bytes; the desktop's MIME database recognises a case by
// them, whatever the file's name.
inline constexpr char kCaseFileStart[] = "{\n    \"format\": \"Quendral case file\",\n";
// A case is a few kilobytes; a file past this is no case of ours and is not read.
inline constexpr qint64 kMaxCaseFileBytes = qint64{64} * 1024 * 1024;
// Longest text a case may hold in one entry, in characters: room for a pasted document, far
// from anything that would make reading the file a burden.
inline constexpr qsizetype kMaxCaseTextLength = 4'000'000;

// The file's bytes for `record`, or empty with the reason in `problem` when the case cannot be
// kept in a file that this version could read back (a text past kMaxCaseTextLength). Saving
// what opening would refuse would lose the case.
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

} // namespace quendral
