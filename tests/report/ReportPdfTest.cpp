// The report printed through a real QPrinter into a PDF, read back with pdftotext: the words
// must land where the report units put them, whatever the printer's resolution.

#include "ReportTestSupport.h"
#include "engine/RemedyTable.h"
#include "report/qt/PainterSurface.h"

#include <QFile>
#include <QGuiApplication>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace quendral::test {
namespace {

constexpr double kPointsPerUnit = 72.0 / 600.0;
constexpr double kTolerance = 1.0; // points

struct Word {
    QString text;
    double xMin;
    double yMin;
    double xMax;
    double yMax;
    int page; // from 1
};

// How far from the bottom of the printable area the footer's words start, at most.
constexpr double kFooterHeight = 12.0; // points

struct PrinterSetup {
    const char* name;
    QPageSize::PageSizeId page;
    int dpi;
    QMarginsF margins; // points; unequal, so that a swapped x and y shows
};

const PrinterSetup kSetups[] = {
    {"A4At1200Dpi", QPageSize::A4, 1200, {18, 30, 18, 30}},
    {"LetterAt600Dpi", QPageSize::Letter, 600, {24, 12, 24, 12}},
    {"A4At300Dpi", QPageSize::A4, 300, {10, 40, 10, 40}},
};

void PrintTo(const PrinterSetup& setup, std::ostream* os) {
    *os << setup.name;
}

QString Unescaped(QString text) {
    text.replace(QLatin1String("&lt;"), QLatin1String("<"));
    text.replace(QLatin1String("&gt;"), QLatin1String(">"));
    text.replace(QLatin1String("&quot;"), QLatin1String("\""));
    text.replace(QLatin1String("&apos;"), QLatin1String("'"));
    text.replace(QLatin1String("&amp;"), QLatin1String("&"));
    // The font sets "ff" and "fi" as one glyph, which comes back as a ligature character.
    return text.normalized(QString::NormalizationForm_KC);
}

class ReportPdfTest : public ::testing::TestWithParam<PrinterSetup> {
protected:
    ReportPdfTest() {
        // Three symptoms end a column with its longest label, one sits under another.
        TickSymptoms(engine, {3, 25, 41, 72, 99});
        const AnalysisResult result = engine.RunAnalysis();
        // The view hands its fields over as UTF-8.
        fields.caseNumber = "Q-0412";
        fields.patientName = "\xc5\x81ukasz W\xc3\xb3jcik";
        fields.age = "47";
        fields.height = "168cm";
        fields.weight = "61kg";
        fields.address = "12 Quay Road, Portwick";
        fields.homePhone = "555-0142";
        fields.email = "m@holt.example";
        fields.analyzedBy = "Varga";
        fields.prescription = "Nux-vomica 200C";
        fields.symptomsSelected = "5";
        fields.analysisResult = result.resultText;
        fields.psoraScore = "2";
        fields.syphilisScore = "1";
        fields.sycosisScore = "1";
        fields.tubercularScore = "0";
        fields.date = CaseDate{2024, 3, 5};
        fileName = "holt.doc";
    }

    // Prints the report and reads its words back into `words`.
    void Print() { PrintOn(GetParam()); }

    void PrintOn(const PrinterSetup& setup) {
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const QString pdf = dir.filePath(QStringLiteral("report.pdf"));
        const QString bbox = dir.filePath(QStringLiteral("report.html"));

        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        printer.setResolution(setup.dpi);
        ASSERT_TRUE(printer.setPageLayout(QPageLayout(QPageSize(setup.page), QPageLayout::Portrait,
                                                      setup.margins, QPageLayout::Point)));
        ASSERT_EQ(printer.resolution(), setup.dpi);
        printable = printer.pageLayout().paintRect(QPageLayout::Point);

        QPainter painter;
        ASSERT_TRUE(painter.begin(&printer));
        RenderCaseReport(painter, ReportOf(engine, fields, fileName),
                         "Tovrin Quendral Version 3.1 Mar 05 2024 07:08:09");
        ASSERT_TRUE(painter.end());

        QProcess pdftotext;
        pdftotext.start(QStringLiteral(QUENDRAL_PDFTOTEXT), {QStringLiteral("-bbox"), pdf, bbox});
        ASSERT_TRUE(pdftotext.waitForFinished(30000))
            << "could not run " QUENDRAL_PDFTOTEXT " (package poppler-utils)";
        ASSERT_EQ(pdftotext.exitCode(), 0) << pdftotext.readAllStandardError().toStdString();

        QFile file(bbox);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
        const QString html = QTextStream(&file).readAll();
        static const QRegularExpression wordPattern(QStringLiteral(
            R"re(<word xMin="([-0-9.]+)" yMin="([-0-9.]+)" xMax="([-0-9.]+)" yMax="([-0-9.]+)">([^<]*)</word>)re"));
        const QStringList pageTexts = html.split(QStringLiteral("<page "));
        pages = static_cast<int>(pageTexts.size()) - 1;
        for (int page = 1; page <= pages; ++page) {
            for (auto match = wordPattern.globalMatch(pageTexts.at(page)); match.hasNext();) {
                const auto m = match.next();
                words.push_back({Unescaped(m.captured(5)), m.captured(1).toDouble(),
                                 m.captured(2).toDouble(), m.captured(3).toDouble(),
                                 m.captured(4).toDouble(), page});
            }
        }
        ASSERT_FALSE(words.empty()) << "pdftotext found no text";
    }

    // The small line at the foot of each page that names the case.
    bool InFooter(const Word& word) const {
        return word.yMin >= printable.bottom() - kFooterHeight;
    }

    // The one word with this text above the footer of page 1; fails the test when there is
    // none or more than one.
    const Word* Find(const char* text) const {
        const Word* found = nullptr;
        int count = 0;
        for (const Word& word : words) {
            if (word.page == 1 && !InFooter(word) && word.text == QString::fromUtf8(text)) {
                found = &word;
                ++count;
            }
        }
        EXPECT_EQ(count, 1) << "occurrences of \"" << text << "\"";
        return count == 1 ? found : nullptr;
    }

    // The words on the line at report y, left to right, joined by '|'.
    std::string WordsOnLine(int y) const {
        std::vector<const Word*> line;
        for (const Word& word : words) {
            if (word.page == 1 && std::abs(word.yMin - PageY(y)) <= kTolerance) {
                line.push_back(&word);
            }
        }
        std::sort(line.begin(), line.end(),
                  [](const Word* a, const Word* b) { return a->xMin < b->xMin; });
        QStringList texts;
        for (const Word* word : line) {
            texts << word->text;
        }
        return texts.join(QLatin1Char('|')).toStdString();
    }

    const Word* FirstOnLine(int y) const {
        const Word* first = nullptr;
        for (const Word& word : words) {
            if (std::abs(word.yMin - PageY(y)) <= kTolerance &&
                (first == nullptr || word.xMin < first->xMin)) {
                first = &word;
            }
        }
        return first;
    }

    // Page coordinates, in points, of the report position (x, y).
    double PageX(int x) const { return printable.left() + x * kPointsPerUnit; }
    double PageY(int y) const { return printable.top() + y * kPointsPerUnit; }

    AssessmentEngine engine;
    CaseRecord fields;
    std::string fileName;
    QRectF printable;
    std::vector<Word> words;
    int pages = 0;
};

struct WordAt {
    const char* text;
    int x;
    int y;
};

// clang-format off
const WordAt kPlacedWords[] = {
    {"Tovrin",      100,  100},
    {"Case",        200,  300},
    {"Q-0412",      500,  300},
    {"\xc5\x81ukasz", 1200, 300},
    {"Age=",        2600, 300},
    {"47",          2800, 300},
    {"Height=",     3200, 300},
    {"168cm",       3500, 300},
    {"Weight=",     3800, 300},
    {"61kg",        4130, 300},
    {"Address=",    200,  430},
    {"Analyzed",    3000, 560},
    {"Varga",       3520, 560},
    {"Analysis",    200,  900},
    {"Vudeve",      500,  1100},
    {"Nux-vomica",  3000, 1100},
    {"Tubercular=", 500,  1550},
    {"Selected",    100,  2000},
    {"3.",          200,  2100},
    {"25.",         200,  2200},
    {"41.",         1700, 2100},
    {"72.",         1700, 2200},
    {"99.",         3200, 2100},
};
// clang-format on

TEST_P(ReportPdfTest, WordsLandWhereTheReportUnitsPutThem) {
    ASSERT_NO_FATAL_FAILURE(Print());
    for (const WordAt& expected : kPlacedWords) {
        const Word* word = Find(expected.text);
        if (word == nullptr) {
            continue;
        }
        EXPECT_NEAR(word->xMin, PageX(expected.x), kTolerance) << expected.text;
        EXPECT_NEAR(word->yMin, PageY(expected.y), kTolerance) << expected.text;
    }
}

// The words of the analysis result in reading order, joined by '|': every word from the result
// line at 1700 down to the list heading at 2000, line by line, left to right.
std::string ResultWords(const std::vector<Word>& words, double top, double bottom) {
    std::vector<const Word*> block;
    for (const Word& word : words) {
        if (word.yMin >= top - kTolerance && word.yMin < bottom - kTolerance) {
            block.push_back(&word);
        }
    }
    std::sort(block.begin(), block.end(), [](const Word* a, const Word* b) {
        if (std::abs(a->yMin - b->yMin) > kTolerance) {
            return a->yMin < b->yMin;
        }
        return a->xMin < b->xMin;
    });
    QStringList texts;
    for (const Word* word : block) {
        texts << word->text;
    }
    return texts.join(QLatin1Char('|')).toStdString();
}

std::string WordsOf(const std::string& text) {
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    return QString::fromStdString(text)
        .split(blanks, Qt::SkipEmptyParts)
        .join(QLatin1Char('|'))
        .toStdString();
}

// The five longest labels of the remedy table, as an analysis would list them.
std::string FiveLongestRemedies() {
    std::vector<std::string_view> labels;
    labels.reserve(std::size(RemedyTable));
    for (const RemedyRow& row : RemedyTable) {
        labels.push_back(row.label);
    }
    std::stable_sort(labels.begin(), labels.end(),
                     [](std::string_view a, std::string_view b) { return a.size() > b.size(); });
    std::string result;
    for (std::size_t i = 0; i < 5; ++i) {
        result += std::string(labels[i]) + "\r\n";
    }
    return result;
}

// The analysis result is the outcome of the case: on A4 and Letter every remedy reaches the
// page whole, in order, inside the printable width, starting at (50, 1700) and ending above the
// list heading. The lines of a multi-line field elsewhere are lines of the page.
TEST_P(ReportPdfTest, AnalysisResultReachesThePageWhole) {
    for (const bool longest : {false, true}) {
        SCOPED_TRACE(longest ? "the five longest remedy labels" : "the engine's result");
        if (longest) {
            fields.analysisResult = FiveLongestRemedies();
        }
        words.clear();
        ASSERT_NO_FATAL_FAILURE(Print());
        const std::string expected = WordsOf(fields.analysisResult);
        ASSERT_GE(std::count(expected.begin(), expected.end(), ']'), 5) << expected;
        EXPECT_EQ(ResultWords(words, PageY(1700), PageY(2000)), expected);
        const Word* first = FirstOnLine(1700);
        ASSERT_NE(first, nullptr);
        EXPECT_NEAR(first->xMin, PageX(50), kTolerance);
        for (const Word& word : words) {
            if (word.yMin >= PageY(1700) - kTolerance && word.yMin < PageY(2000) - kTolerance) {
                EXPECT_LE(word.xMax, printable.right() + 0.5) << word.text.toStdString();
                EXPECT_LT(word.yMax, PageY(2000)) << word.text.toStdString();
            }
        }
    }
    fields.address = "12 Quay Road\r\nPortwick";
    words.clear();
    ASSERT_NO_FATAL_FAILURE(Print());
    EXPECT_EQ(WordsOnLine(430), "Address=|12|Quay|Road");
    const Word* town = Find("Portwick");
    ASSERT_NE(town, nullptr);
    EXPECT_NEAR(town->xMin, PageX(600), kTolerance);
    EXPECT_GT(town->yMin, Find("Address=")->yMax - kTolerance);
    EXPECT_LT(town->yMin, Find("Tel=")->yMin);
}

TEST_P(ReportPdfTest, LongestLabelsStayInsideTheirColumnAndThePage) {
    ASSERT_NO_FATAL_FAILURE(Print());
    // The longest label of column 1, of column 2, and the label reaching furthest right.
    if (const Word* end = Find("debility")) {
        EXPECT_LT(end->xMax, PageX(1700)) << "column 1 runs into column 2";
    }
    if (const Word* end = Find("Disorder")) {
        EXPECT_LT(end->xMax, PageX(3200)) << "column 2 runs into column 3";
    }
    ASSERT_NE(Find("family"), nullptr) << "the end of a column-3 label is off the page";
    for (const Word& word : words) {
        EXPECT_LE(word.xMax, printable.right() + 0.5)
            << word.text.toStdString() << " runs past the printable area";
    }
}

// The foot of the page names the case, small, below everything else and inside the page.
TEST_P(ReportPdfTest, FooterNamesTheCaseAndThePage) {
    ASSERT_NO_FATAL_FAILURE(Print());
    QStringList footer;
    double lowestAbove = 0;
    for (const Word& word : words) {
        if (InFooter(word)) {
            footer << word.text;
            EXPECT_LE(word.xMax, printable.right() + 0.5) << word.text.toStdString();
            EXPECT_LE(word.yMax, printable.bottom() + 0.5) << word.text.toStdString();
            EXPECT_LT(word.yMax - word.yMin, Find("Case")->yMax - Find("Case")->yMin)
                << "the footer's text is smaller";
        } else {
            lowestAbove = std::max(lowestAbove, word.yMax);
        }
    }
    EXPECT_EQ(
        footer.join(QLatin1Char('|')).toStdString(),
        "Case|#|Q-0412|\xc2\xb7|\xc5\x81ukasz|W\xc3\xb3jcik|\xc2\xb7|holt.doc|Consultation|Mar|05|"
        "2024|\xc2\xb7|page|1|of|1");
    for (const Word& word : words) {
        if (InFooter(word)) {
            EXPECT_GT(word.yMin, lowestAbove) << word.text.toStdString();
        }
    }
}

// The paper record of the consultation: its date in the footer, beside the page number, and the
// ticked constitution types under their own heading below the symptom list (the count beside
// "Selected Symptoms=" includes them).
TEST_P(ReportPdfTest, DateAndConstitutionTypesReachThePaper) {
    for (int k : {1, 11}) {
        engine.ToggleIndication(ConstitutionTypeIndex(k));
    }
    fields.date = CaseDate{2024, 3, 5};
    ASSERT_NO_FATAL_FAILURE(Print());
    QStringList footer;
    for (const Word& word : words) {
        if (InFooter(word)) {
            footer << word.text;
        }
    }
    EXPECT_TRUE(footer.join(QLatin1Char('|'))
                    .endsWith(QStringLiteral("Consultation|Mar|05|2024|\u00b7|page|1|of|1")))
        << footer.join(QLatin1Char('|')).toStdString();
    // Symptoms 3 and 25 end the longest column at 2200: a line apart, the heading.
    EXPECT_EQ(WordsOnLine(2400), "Constitution|Types=");
    EXPECT_EQ(WordsOnLine(2500), "BILIOUS|LAX|FIBRE");
    for (const WordAt& expected : {WordAt{"Constitution", 100, 2400}, WordAt{"BILIOUS", 200, 2500},
                                   WordAt{"LAX", 1700, 2500}}) {
        if (const Word* word = Find(expected.text)) {
            EXPECT_NEAR(word->xMin, PageX(expected.x), kTolerance) << expected.text;
            EXPECT_NEAR(word->yMin, PageY(expected.y), kTolerance) << expected.text;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Printers, ReportPdfTest, ::testing::ValuesIn(kSetups),
                         [](const auto& param) { return std::string(param.param.name); });

// clang-format off
const PrinterSetup kPapers[] = {
    {"A4",           QPageSize::A4,     600,  {18, 30, 18, 30}},
    {"Letter",       QPageSize::Letter, 600,  {18, 18, 18, 18}},
    // Narrower than the layout: the page is drawn smaller to keep all of it.
    {"A5",           QPageSize::A5,     1200, {14, 14, 14, 14}},
};
// clang-format on

class LongReportPdfTest : public ReportPdfTest {};

// A case with every symptom and every particular long goes on over as many pages as it takes,
// every word of it inside the printable area of its page, each page with its header and a
// footer counting the pages.
TEST_P(LongReportPdfTest, LongCaseGoesOnOverPagesInsideThePrintableArea) {
    for (int number = 1; number <= kSymptomCount; ++number) {
        if (!engine.IsSelected(SymptomIndex(number))) {
            TickSymptoms(engine, {number});
        }
    }
    fields.analysisResult = engine.RunAnalysis().resultText;
    for (const LongValue& value : kLongValues) {
        fields.*value.field = value.text;
    }
    ASSERT_NO_FATAL_FAILURE(PrintOn(GetParam()));
    ASSERT_GE(pages, 2);

    std::multiset<std::string> printed;
    for (const Word& word : words) {
        EXPECT_GE(word.xMin, printable.left() - 0.5) << word.text.toStdString();
        EXPECT_LE(word.xMax, printable.right() + 0.5) << word.text.toStdString();
        EXPECT_GE(word.yMin, printable.top() - 0.5) << word.text.toStdString();
        EXPECT_LE(word.yMax, printable.bottom() + 0.5) << word.text.toStdString();
        if (!InFooter(word)) {
            printed.insert(word.text.toStdString());
        }
    }
    for (const LongValue& value : kLongValues) {
        for (const std::string& typed : WordsIn(fields.*value.field)) {
            const auto found = printed.find(typed);
            EXPECT_NE(found, printed.end()) << "\"" << typed << "\" is printed nowhere";
            if (found != printed.end()) {
                printed.erase(found);
            }
        }
    }
    for (int page = 1; page <= pages; ++page) {
        QStringList footer;
        int headers = 0;
        for (const Word& word : words) {
            if (word.page == page && InFooter(word)) {
                footer << word.text;
            }
            headers += word.page == page && word.text == QLatin1String("Tovrin") ? 1 : 0;
        }
        EXPECT_EQ(headers, 1) << "page " << page;
        EXPECT_TRUE(footer.join(QLatin1Char(' '))
                        .endsWith(QStringLiteral("page %1 of %2").arg(page).arg(pages)))
            << footer.join(QLatin1Char(' ')).toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Papers, LongReportPdfTest, ::testing::ValuesIn(kPapers),
                         [](const auto& param) { return std::string(param.param.name); });

} // namespace
} // namespace quendral::test

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Runs without a display, also when started by hand.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
