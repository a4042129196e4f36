/*
 * Moves a case between the sheet's single flat record and the library's two parts, patient and
 * visit, and derives the short forms that lists and file names use. A record coming in is split by
 * ParticularsOf and VisitContentOf together, and ToCaseRecord joins the parts again. Fields are
 * copied one by one, so a new one has to be added in both directions or it is lost without an
 * error.
 */
#include "store/LibraryModel.h"

#include <QUuid>
#include <algorithm>

namespace quendral::store {

QString NewRowId() {
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

// The consent date and the catalogue version are not carried over. After a trip through a record
// the consent is empty and the version is the program's current one, so a caller who needs the old
// values must keep them.
CaseRecord ToCaseRecord(const PatientParticulars& patient, const VisitContent& visit) {
    CaseRecord record;
    record.caseNumber = patient.caseNumber;
    record.patientName = patient.name;
    record.address = patient.address;
    record.homePhone = patient.telephone;
    record.email = patient.email;
    record.age = visit.age;
    record.height = visit.height;
    record.weight = visit.weight;
    record.analyzedBy = visit.analyzedBy;
    record.prescription = visit.prescription;
    record.date = visit.date;
    record.ticks = visit.ticks;
    record.analysisDone = visit.analysisDone;
    record.symptomsSelected = visit.symptomsSelected;
    record.analysisResult = visit.analysisResult;
    record.psoraScore = visit.psoraScore;
    record.syphilisScore = visit.syphilisScore;
    record.sycosisScore = visit.sycosisScore;
    record.tubercularScore = visit.tubercularScore;
    record.glossary = visit.glossary;
    return record;
}

// The values are matched to the fields by position, and the first five are all strings: reordering
// the struct would swap them without a compile error. The last, empty one is the consent date.
PatientParticulars ParticularsOf(const CaseRecord& record) {
    return {record.caseNumber, record.patientName, record.address,
            record.homePhone,  record.email,       {}};
}

VisitContent VisitContentOf(const CaseRecord& record) {
    VisitContent visit;
    visit.date = record.date;
    visit.age = record.age;
    visit.height = record.height;
    visit.weight = record.weight;
    visit.analyzedBy = record.analyzedBy;
    visit.prescription = record.prescription;
    visit.ticks = record.ticks;
    visit.analysisDone = record.analysisDone;
    visit.symptomsSelected = record.symptomsSelected;
    visit.analysisResult = record.analysisResult;
    visit.psoraScore = record.psoraScore;
    visit.syphilisScore = record.syphilisScore;
    visit.sycosisScore = record.sycosisScore;
    visit.tubercularScore = record.tubercularScore;
    visit.glossary = record.glossary;
    visit.catalogueVersion = kCatalogueVersion;
    return visit;
}

VisitSummary SummaryOf(const VisitContent& visit) {
    VisitSummary summary;
    summary.date = visit.date;
    summary.selectedCount =
        static_cast<int>(std::count(visit.ticks.begin(), visit.ticks.end(), true));
    // The remedies are one per line, CR LF between them, as the sheet shows them.
    if (visit.analysisDone) {
        const std::string& remedies = visit.analysisResult;
        // Without a line break the search finds no position and the whole text is taken; "A\r\nB"
        // gives "A".
        summary.firstRemedy = remedies.substr(0, remedies.find_first_of("\r\n"));
    }
    return summary;
}

// Padding with zeros makes the text sort in date order: year 2024, month 3, day 5 gives
// 2024-03-05.
QString DateText(const CaseDate& date) {
    return QStringLiteral("%1-%2-%3")
        .arg(date.year, 4, 10, QLatin1Char('0'))
        .arg(date.month, 2, 10, QLatin1Char('0'))
        .arg(date.day, 2, 10, QLatin1Char('0'));
}

} // namespace quendral::store
