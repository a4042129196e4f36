/*
 * Turns library records into files that open without the library: one table over the visits of all
 * patients, or a folder holding one patient's particulars and case files. The table is only built
 * in memory and handed back, while the folder is written to disk here. They part ways on failure:
 * a visit that does not load costs the table one row and is named as missing, whereas the folder
 * export stops at its first error. The folder and the single-visit call both get their bytes from
 * CaseFileOf, so they follow the same rule for imported files.
 */
#include "store/LibraryExport.h"

#include "engine/Analysis.h"
#include "engine/Assessment.h"
#include "files/AtomicFile.h"
#include "files/FileSystem.h"
#include "store/CaseFile.h"

#include <QHash>
#include <algorithm>
#include <cerrno>
#include <sys/stat.h>
#include <tuple>

namespace quendral::store {

namespace {

// The length goes along, so a zero byte inside the text does not cut it short. Bytes that are not
// valid UTF-8 come out as replacement characters.
QString Utf8(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The 0 is the current revision, which means something only for a Conflict, and no failure made
// here is one.
LibraryError Fail(LibraryErrorKind kind, QString message) {
    return {kind, std::move(message), 0};
}

// No folder is to be made by the writer: ExportPatient has made it by then, with its own mode and
// its own error if something was there.
AtomicWriteOptions Private() {
    AtomicWriteOptions options;
    options.newFileMode = 0600;
    options.ownerOnly = true;
    options.createFolder = false;
    return options;
}

} // namespace

// The apostrophe goes in before the quoting, so that it ends up inside the quotes. For example
// =1+"a" becomes "'=1+""a""", and a telephone number that starts with + gets an apostrophe too.
QByteArray CsvCell(const QString& text) {
    QString cell = text;
    static const QString kFormulaStarts = QStringLiteral("=+-@\t\r");
    // The first character may only be asked for when there is one.
    if (!cell.isEmpty() && kFormulaStarts.contains(cell.front()))
        cell.prepend(u'\'');
    cell.replace(u'"', QStringLiteral("\"\""));
    return '"' + cell.toUtf8() + '"';
}

// The overview supplies the list of visits and their order; each visit is then loaded on its own
// for its row. Only a failing overview fails the call, so a caller has to look at `missing` to
// know whether the table is complete.
LibraryResult<VisitsCsv> VisitsAsCsv(CaseLibrary& library, bool anonymised) {
    auto overview = library.Overview();
    if (!overview)
        return overview.Error();
    VisitsCsv csv;
    const auto row = [&](const QStringList& cells) {
        QByteArray line;
        for (const QString& cell : cells) {
            // An empty line means the first cell. This holds because CsvCell gives at least the
            // two quotes, so a row that starts with an empty cell still gets its comma.
            if (!line.isEmpty())
                line += ',';
            line += CsvCell(cell);
        }
        csv.text += line + "\r\n";
    };
    // These names and the cells of each visit below are put together separately, so a column
    // added, moved or left out here needs the same change there, under the same `anonymised` test.
    QStringList header{QStringLiteral("patient id"), QStringLiteral("case number")};
    if (!anonymised)
        header << QStringLiteral("name") << QStringLiteral("address") << QStringLiteral("telephone")
               << QStringLiteral("e-mail");
    header << QStringLiteral("date") << QStringLiteral("selected");
    for (const Miasm miasm : kAllMiasms)
        header << Utf8(std::string(MiasmName(miasm)));
    for (int i = 1; i <= 5; ++i)
        header << QStringLiteral("remedy %1").arg(i);
    header << QStringLiteral("prescription");
    row(header);

    // This map and the list of visits below point into the overview, which must therefore stay
    // alive and unchanged until the last row is written.
    QHash<QString, const Patient*> patients;
    for (const PatientEntry& entry : overview.Value().patients)
        patients.insert(entry.patient.id.text, &entry.patient);
    std::vector<const VisitEntry*> visits;
    // Only visits whose patient is listed go on, because the sort key follows the patient's
    // pointer without testing it, and an unknown id would give a null one.
    for (const VisitEntry& visit : overview.Value().visits) {
        if (patients.contains(visit.patientId.text))
            visits.push_back(&visit);
    }
    // By case number, patient and date; not by name, which the anonymised table leaves out.
    const auto key = [&](const VisitEntry* v) {
        const CaseDate& d = v->summary.date;
        // Case numbers compare as text, so "10" comes before "9". The visit's id comes last to
        // give two visits of one patient on the same day a fixed order.
        return std::make_tuple(patients.value(v->patientId.text)->particulars.caseNumber,
                               v->patientId.text, d.year, d.month, d.day, v->id.text);
    };
    std::ranges::sort(visits,
                      [&](const VisitEntry* a, const VisitEntry* b) { return key(a) < key(b); });
    for (const DamagedRecord& damaged : overview.Value().damaged)
        csv.missing << damaged.what;

    for (const VisitEntry* entry : visits) {
        auto stored = library.LoadVisit(entry->id);
        if (!stored) {
            csv.missing << stored.Error().message;
            continue;
        }
        const PatientParticulars& p = stored.Value().patient.particulars;
        const VisitContent& visit = stored.Value().visit.content;
        const AssessmentTotals totals = TotalsOf(visit.ticks);
        QStringList cells{entry->patientId.text, Utf8(p.caseNumber)};
        if (!anonymised)
            cells << Utf8(p.name) << Utf8(p.address) << Utf8(p.telephone) << Utf8(p.email);
        cells << DateText(visit.date) << QString::number(totals.selectedCount);
        for (const Miasm miasm : kAllMiasms)
            cells << QString::number(totals.MiasmTotal(miasm));
        // With nothing ticked there is no ranking, only the sheet's request to tick something.
        const RankingArray ranking = RankRemedies(totals.tallies);
        // With nothing ticked, five empty cells are still added, which keeps the prescription
        // under its own heading. The 5 has to match the remedy columns of the header.
        for (std::size_t i = 0; i < 5; ++i)
            cells << (totals.selectedCount > 0 ? Utf8(std::string(ranking[i].label)) : QString());
        cells << Utf8(visit.prescription);
        row(cells);
        ++csv.rows;
    }
    return csv;
}

// The records are loaded before the folder is made, so a patient that cannot be read leaves
// nothing on disk. The particulars are written first and already list every visit, so after a
// later failure that list can name files that are not there.
LibraryResult<QStringList> ExportPatient(CaseLibrary& library, const PatientId& patient,
                                         const QString& folder) {
    auto records = library.LoadPatientRecords(patient);
    if (!records)
        return records.Error();
    const QByteArray name = EncodeFileName(folder);
    // Only the last part of the path is made; its parent must exist. Making it and finding out
    // whether the name is taken are one step, so no other program can slip in between.
    if (::mkdir(name.constData(), 0700) != 0)
        return Fail(errno == EEXIST ? LibraryErrorKind::AlreadyExists
                                    : LibraryErrorKind::StorageFailed,
                    QStringLiteral("The folder %1 could not be made: %2.")
                        .arg(folder, errno == EEXIST ? QStringLiteral("something is already there")
                                                     : DescribeSystemError(errno)));
    const QString base = folder.endsWith(u'/') ? folder : folder + u'/';
    QStringList written;
    // A path joins the list only once its file is written, so the list never names a file that
    // failed.
    const auto write = [&](const QString& file, const QByteArray& bytes) -> LibraryResult<Done> {
        QString error;
        if (!WriteFileAtomically(base + file, bytes, &error, Private()))
            return Fail(LibraryErrorKind::StorageFailed, error);
        written << base + file;
        return Done{};
    };

    const PatientParticulars& p = records.Value().patient.particulars;
    QByteArray text;
    const auto line = [&](const char* label, const QString& value) {
        text += label;
        text += value.toUtf8();
        text += '\n';
    };
    line("Patient id: ", patient.text);
    line("Case number: ", Utf8(p.caseNumber));
    line("Name: ", Utf8(p.name));
    line("Address: ", Utf8(p.address));
    line("Telephone: ", Utf8(p.telephone));
    line("E-mail: ", Utf8(p.email));
    line("Consent: ", p.consentDate ? DateText(*p.consentDate) : QStringLiteral("not recorded"));
    line("Visits: ", QString::number(records.Value().visits.size()));
    // Holds the names in the order of the visits, so that the loop below finds each by index and
    // the file on disk has the name given in the particulars. The visit's id keeps two visits of
    // the same day from sharing a name.
    QStringList files;
    for (const StoredVisit& stored : records.Value().visits) {
        const QString file = QStringLiteral("%1 visit-%2.doc")
                                 .arg(DateText(stored.visit.content.date), stored.visit.id.text);
        line("  ", file);
        files << file;
    }
    if (auto done = write(QStringLiteral("particulars.txt"), text); !done)
        return done.Error();
    for (std::size_t i = 0; i < records.Value().visits.size(); ++i) {
        const StoredVisit& stored = records.Value().visits[i];
        auto bytes = CaseFileOf(stored);
        if (!bytes)
            return bytes.Error();
        if (auto done = write(files.at(static_cast<qsizetype>(i)), bytes.Value()); !done)
            return done.Error();
    }
    return written;
}

// Nothing is compared here: that `importedFile` is present is itself the sign that the visit is
// unchanged, so it must not outlive a change to the visit.
LibraryResult<QByteArray> CaseFileOf(const StoredVisit& stored) {
    // The imported file itself while the visit is as it came; otherwise the case afresh.
    if (stored.importedFile)
        return *stored.importedFile;
    QString problem;
    // Empty bytes are taken as the encoder's failure, with the reason in `problem`.
    QByteArray bytes =
        EncodeCaseFile(ToCaseRecord(stored.patient.particulars, stored.visit.content), &problem);
    if (bytes.isEmpty())
        return Fail(LibraryErrorKind::StorageFailed,
                    QStringLiteral("Visit %1 could not be written as a case file: %2")
                        .arg(stored.visit.id.text, problem));
    return bytes;
}

LibraryResult<QByteArray> VisitAsCaseFile(CaseLibrary& library, const VisitId& visit) {
    const auto stored = library.LoadVisit(visit);
    if (!stored)
        return stored.Error();
    return CaseFileOf(stored.Value());
}

} // namespace quendral::store
