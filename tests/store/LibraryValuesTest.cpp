// The library's plain functions of values: folding text for search and matching, finding
// patients by what is typed, and the summary a visit is listed by.

#include "store/LibraryModel.h"
#include "store/PatientSearch.h"

#include <QTest>

using namespace quendral;
using namespace quendral::store;

class LibraryValuesTest : public QObject {
    Q_OBJECT

private slots:
    void folding_data();
    void folding();
    void finding_data();
    void finding();
    void summaries();
};

void LibraryValuesTest::folding_data() {
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<bool>("same");
    QTest::newRow("case") << "JANE doe"
                          << "jane DOE" << true;
    QTest::newRow("accents") << "Åsa Lindström"
                             << "asa lindstrom" << true;
    QTest::newRow("composed and decomposed") << "Jos\u00e9"
                                             << "Jose\u0301" << true;
    QTest::newRow("cedilla and caron") << "François Dvořák"
                                       << "francois dvorak" << true;
    QTest::newRow("Greek with tonos") << "Άννα"
                                      << "αννα" << true;
    QTest::newRow("a mark outside the basic plane") << "a\U0001D167b"
                                                    << "ab" << true;
    QTest::newRow("letters that are no letter plus a mark") << "Øre"
                                                            << "ore" << false;
    QTest::newRow("different names") << "Anna"
                                     << "Anne" << false;
}

void LibraryValuesTest::folding() {
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(bool, same);
    QCOMPARE(FoldForSearch(a) == FoldForSearch(b), same);
}

void LibraryValuesTest::finding_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<std::vector<int>>("found");
    QTest::newRow("nothing typed finds everyone") << "  " << std::vector<int>{0, 1, 2, 3};
    QTest::newRow("part of a name") << "lind" << std::vector<int>{0, 1};
    QTest::newRow("accent typed, none stored") << "zoë" << std::vector<int>{2};
    QTest::newRow("case number") << "2026/11" << std::vector<int>{1, 3};
    QTest::newRow("every word must be found") << "asa 2026/11" << std::vector<int>{1};
    QTest::newRow("an apostrophe is part of a name") << "OBRIEN" << std::vector<int>{};
    QTest::newRow("nobody") << "xyz" << std::vector<int>{};
}

void LibraryValuesTest::finding() {
    QFETCH(QString, typed);
    QFETCH(std::vector<int>, found);
    const std::vector<SearchKey> keys = {
        MakeSearchKey(u"Åsa Lindström", u"2026/001"),
        MakeSearchKey(u"Asa Lindqvist", u"2026/117"),
        MakeSearchKey(u"Zoe O'Brien", u"2025/042"),
        MakeSearchKey(u"Jan Novák", u"2026/110"),
    };
    QCOMPARE(FindPatients(keys, typed), found);
}

void LibraryValuesTest::summaries() {
    VisitContent visit;
    visit.date = {2026, 12, 16};
    visit.ticks[0] = visit.ticks[5] = visit.ticks[131] = true;
    visit.analysisResult = "Sulphur 30C\r\nPsorinum 200C\r\n";
    // Before ANALYZE the result field's old text is not a remedy of this visit.
    QCOMPARE(SummaryOf(visit), (VisitSummary{{2026, 12, 16}, 3, ""}));
    visit.analysisDone = true;
    QCOMPARE(SummaryOf(visit), (VisitSummary{{2026, 12, 16}, 3, "Sulphur 30C"}));
    visit.analysisResult = "Sulphur 30C";
    QCOMPARE(SummaryOf(visit).firstRemedy, std::string("Sulphur 30C"));
    QCOMPARE(DateText({987, 3, 4}), QStringLiteral("0987-03-04"));
}

QTEST_GUILESS_MAIN(LibraryValuesTest)
#include "LibraryValuesTest.moc"
