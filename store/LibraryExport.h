#pragma once

// What leaves the library in the clear, on purpose: visits as a spreadsheet for the accounts,
// and one patient's records for their own copy or a transfer. Both are written owner-only and
// whole (through the atomic writer); neither is encrypted, which the caller tells the user.

#include "store/CaseLibrary.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace quendral::store {

// One row per visit, after a row of column names: patient id, case number, (name, address,
// telephone, e-mail,) date (YYYY-MM-DD), selected count, the four miasm scores, the five
// remedies and the prescription. Scores and remedies are analysed afresh from the ticks, as
// --compare does, so that a visit saved before ANALYZE was pressed has them too. The
// anonymised table leaves out the four columns in brackets; the patient id (random) and the
// case number stay, so that rows can still be told apart and matched against the library.
//
// UTF-8 without a byte-order mark, every cell quoted as RFC 4180 has it, rows ended by CR LF.
// A cell that a spreadsheet would run as a formula (it begins with =, +, -, @, a tab or a
// carriage return) gets an apostrophe in front, which spreadsheets show as text.
struct VisitsCsv {
    QByteArray text;
    int rows = 0;
    // The records that did not open and are therefore missing from the table.
    QStringList missing;
};
LibraryResult<VisitsCsv> VisitsAsCsv(CaseLibrary& library, bool anonymised);

// One cell as VisitsAsCsv writes it: defused, then quoted.
QByteArray CsvCell(const QString& text);

// Writes the patient's records into `folder`, which is made for them (owner-only) and must not
// exist yet: "particulars.txt" (their particulars, the date of their consent and the list of
// their visits) and each visit as a case file, "YYYY-MM-DD visit-ID.doc", the imported file
// itself while the visit is unchanged. Returns the files written. A failure leaves what was
// written so far in the folder and says which file failed.
LibraryResult<QStringList> ExportPatient(CaseLibrary& library, const PatientId& patient,
                                         const QString& folder);

// A visit as a case file: the file it was imported from, byte for byte, while the visit is
// unchanged since; otherwise the case written afresh by the case-file codec.
LibraryResult<QByteArray> CaseFileOf(const StoredVisit& stored);
LibraryResult<QByteArray> VisitAsCaseFile(CaseLibrary& library, const VisitId& visit);

} // namespace quendral::store
