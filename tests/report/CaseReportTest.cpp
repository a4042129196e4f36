#include "report/CaseReport.h"

#include "ReportTestSupport.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <gtest/gtest.h>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace quendral::test {
namespace {

// One text the report put on a page, in order.
struct Event {
    int x = 0;
    int y = 0;
    std::string text;
    TextSize size = TextSize::Normal;
    int page = 1;

    bool operator==(const Event&) const = default;
};

Event Text(int x, int y, std::string text) {
    return {x, y, std::move(text)};
}

Event Small(int x, int y, std::string text) {
    return {x, y, std::move(text), TextSize::Small};
}

std::string Escaped(std::string_view text) {
    std::string out;
    for (char ch : text) {
        const auto byte = static_cast<unsigned char>(ch);
        if (ch == '\r') {
            out += "\\r";
        } else if (ch == '\n') {
            out += "\\n";
        } else if (ch == '\t') {
            out += "\\t";
        } else if (byte < 0x20 || byte >= 0x7f) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02x", byte);
            out += hex;
        } else {
            out += ch;
        }
    }
    return out;
}

void PrintTo(const Event& event, std::ostream* os) {
    *os << "(" << event.x << ", " << event.y << ") \"" << Escaped(event.text) << "\"";
    if (event.size == TextSize::Small) {
        *os << " small";
    }
    if (event.page != 1) {
        *os << " on page " << event.page;
    }
}

// Keeps every text drawn, with its size and page; it cannot measure anything.
class RecordingSurface : public TextSurface {
public:
    explicit RecordingSurface(std::vector<Event>& log) : m_log(log) {}
    void TextOut(int x, int y, std::string_view text) override {
        m_log.push_back({x, y, std::string(text), m_size, m_page});
    }
    void NewPage() override { ++m_page; }
    void SetTextSize(TextSize size) override { m_size = size; }

protected:
    TextSize m_size = TextSize::Normal;

private:
    std::vector<Event>& m_log;
    int m_page = 1;
};

constexpr int kFirstListLine = 2100;

bool IsListLine(const Event& event) {
    return event.y >= kFirstListLine && event.size == TextSize::Normal;
}

std::vector<Event> ListLines(const std::vector<Event>& log) {
    std::vector<Event> lines;
    for (const Event& event : log) {
        if (IsListLine(event)) {
            lines.push_back(event);
        }
    }
    return lines;
}

std::vector<std::string> TextsAt(const std::vector<Event>& log, int x, int y) {
    std::vector<std::string> texts;
    for (const Event& event : log) {
        if (event.x == x && event.y == y) {
            texts.push_back(event.text);
        }
    }
    return texts;
}

std::vector<std::string> One(std::string_view text) {
    return {std::string(text)};
}

class CaseReportTest : public ::testing::Test {
protected:
    const std::vector<Event>& Draw(std::string_view header = "header") {
        log.clear();
        RecordingSurface surface(log);
        DrawCaseReport(surface, ReportOf(engine, fields, fileName), header);
        return log;
    }

    // ANALYZE as the form runs it: the result lands in the form's fields.
    AnalysisResult Analyse() {
        AnalysisResult result = engine.RunAnalysis();
        ShowAnalysis(fields, result);
        return result;
    }

    AssessmentEngine engine;
    CaseRecord fields;
    std::string fileName;
    std::vector<Event> log;
};

// --- The selected-symptom list ---------------------------------------------------------------

struct ListLine {
    int number;
    int x;
    int y;
};

struct ListCase {
    const char* name;
    std::vector<int> clicked; // symptom numbers, in click order; a second click unticks
    std::size_t lineCount;
    std::vector<ListLine> expected;
};

// clang-format off
const ListCase kListCases[] = {
    {"OneInEachColumn",             {81, 41, 1},            3,   {{1, 200, 2100}, {41, 1700, 2100}, {81, 3200, 2100}}},
    {"UntickedNumbersTakeNoLine",   {40, 3},                2,   {{3, 200, 2100}, {40, 200, 2200}}},
    {"UntickedAgainIsNotListed",    {7, 8, 7},              1,   {{8, 200, 2100}}},
    {"ColumnIgnoresItsNeighbours",  {1, 2, 3, 4, 5, 80, 81}, 7,  {{5, 200, 2500}, {80, 1700, 2100}, {81, 3200, 2100}}},
    {"FullFirstColumn",             Range(1, 40),           40,  {{1, 200, 2100}, {2, 200, 2200}, {40, 200, 6000}}},
    {"FullSecondColumn",            Range(41, 80),          40,  {{41, 1700, 2100}, {80, 1700, 6000}}},
    {"FullThirdColumn",             Range(81, 112),         32,  {{81, 3200, 2100}, {112, 3200, 5200}}},
    {"EverySymptom",                Range(1, 112),          112, {{40, 200, 6000}, {41, 1700, 2100}, {80, 1700, 6000},
                                                                  {81, 3200, 2100}, {112, 3200, 5200}}},
};
// clang-format on

void PrintTo(const ListCase& c, std::ostream* os) {
    *os << c.name;
}

// The list is the same before the first analysis of the run, only without its heading.
class SymptomListTest : public CaseReportTest,
                        public ::testing::WithParamInterface<std::tuple<ListCase, bool>> {};

TEST_P(SymptomListTest, EachSymptomStandsInTheColumnOfItsNumber) {
    const auto& [c, analysed] = GetParam();
    for (int number : c.clicked) {
        engine.ToggleIndication(SymptomIndex(number));
    }
    if (analysed) {
        Analyse();
    }
    const std::vector<Event> lines = ListLines(Draw());

    EXPECT_EQ(lines.size(), c.lineCount);
    for (const ListLine& line : c.expected) {
        EXPECT_EQ(TextsAt(lines, line.x, line.y), One(Symptom(line.number).printLabel))
            << "symptom " << line.number;
    }
    // Each column is packed from its first line down, in number order, without gaps.
    std::map<int, std::pair<int, int>> lastInColumn; // x -> (y, symptom number)
    for (const Event& line : lines) {
        const int number = std::stoi(line.text);
        const auto previous = lastInColumn.find(line.x);
        if (previous == lastInColumn.end()) {
            EXPECT_EQ(line.y, kFirstListLine) << "symptom " << number;
        } else {
            EXPECT_EQ(line.y, previous->second.first + 100) << "symptom " << number;
            EXPECT_GT(number, previous->second.second);
        }
        lastInColumn[line.x] = {line.y, number};
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, SymptomListTest,
                         ::testing::Combine(::testing::ValuesIn(kListCases), ::testing::Bool()),
                         [](const auto& param) {
                             return std::string(std::get<0>(param.param).name) +
                                    (std::get<1>(param.param) ? "AfterAnalysis"
                                                              : "BeforeAnyAnalysis");
                         });

TEST_F(CaseReportTest, ListHeadingAppearsOnceAnyAnalysisHasRun) {
    Draw();
    EXPECT_TRUE(TextsAt(log, 100, 2000).empty()) << "heading before any analysis";
    EXPECT_EQ(TextsAt(log, 1000, 2000), One("")) << "the count is on every report";

    // Even the ANALYZE that only warns that nothing is ticked counts as the first analysis.
    ASSERT_TRUE(Analyse().warning.has_value());
    Draw();
    EXPECT_EQ(TextsAt(log, 100, 2000), One("Selected Symptoms="));
    EXPECT_EQ(TextsAt(log, 1000, 2000), One("0"));
    EXPECT_TRUE(ListLines(log).empty());
}

// --- The constitution types --------------------------------------------------------------------

struct ConstitutionCase {
    const char* name;
    std::vector<int> symptoms;
    std::vector<int> types; // constitution types, by their place on the sheet
    std::vector<Event> expected;
};

// clang-format off
const ConstitutionCase kConstitutionCases[] = {
    {"NoneTicked",             {2, 90},    {},       {}},
    {"BelowTheList",           {2, 90},    {1},      {Text(100, 2300, "Constitution Types="), Text(200, 2400, "BILIOUS")}},
    {"BelowTheLongestColumn",  {1, 2, 3, 41}, {5, 9}, {Text(100, 2500, "Constitution Types="), Text(200, 2600, "DYSPEPTIC"),
                                                       Text(1700, 2600, "HYDROGENOID")}},
    {"WithoutSymptoms",        {},         {20},     {Text(100, 2200, "Constitution Types="), Text(200, 2300, "TUBERCULOSIS")}},
    // Down the columns, as evenly filled as they can be: seven, seven and six.
    {"EveryType",              {},         Range(1, 20), {Text(100, 2200, "Constitution Types="),
                                                       Text(200, 2300, "BILIOUS"),      Text(200, 2900, "HEMORRHOIDAL"),
                                                       Text(1700, 2300, "HERPETIC"),    Text(1700, 2900, "PSORIC"),
                                                       Text(3200, 2300, "RACHITIC"),    Text(3200, 2800, "TUBERCULOSIS")}},
};
// clang-format on

void PrintTo(const ConstitutionCase& c, std::ostream* os) {
    *os << c.name;
}

class ConstitutionListTest
    : public CaseReportTest,
      public ::testing::WithParamInterface<std::tuple<ConstitutionCase, bool>> {};

// The ticked constitution types, which the count beside the list heading includes, stand under
// a heading of their own below the symptom list; the symptom list itself is as without them.
TEST_P(ConstitutionListTest, TypesStandUnderTheirOwnHeadingBelowTheSymptomList) {
    const auto& [c, analysed] = GetParam();
    TickSymptoms(engine, c.symptoms);
    if (analysed) {
        Analyse();
    }
    const std::vector<Event> symptomsAlone = ListLines(Draw());
    for (int k : c.types) {
        engine.ToggleIndication(ConstitutionTypeIndex(k));
    }
    if (analysed) {
        Analyse();
        EXPECT_EQ(TextsAt(Draw(), 1000, 2000),
                  One(std::to_string(c.symptoms.size() + c.types.size())))
            << "the count field is printed as held";
    }
    std::vector<Event> symptoms;
    std::vector<Event> section;
    for (const Event& line : ListLines(Draw())) {
        (std::isdigit(static_cast<unsigned char>(line.text.front())) ? symptoms : section)
            .push_back(line);
    }
    EXPECT_EQ(symptoms, symptomsAlone);
    ASSERT_EQ(section.size(), c.types.empty() ? 0 : c.types.size() + 1);
    for (const Event& expected : c.expected) {
        EXPECT_NE(std::ranges::find(section, expected), section.end())
            << ::testing::PrintToString(expected);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ConstitutionListTest,
                         ::testing::Combine(::testing::ValuesIn(kConstitutionCases),
                                            ::testing::Bool()),
                         [](const auto& param) {
                             return std::string(std::get<0>(param.param).name) +
                                    (std::get<1>(param.param) ? "AfterAnalysis"
                                                              : "BeforeAnyAnalysis");
                         });

// --- The form's fields ---------------------------------------------------------------------

struct FieldAt {
    const char* name;
    std::string CaseRecord::*field;
    int x;
    int y;
};

// clang-format off
const FieldAt kFieldPositions[] = {
    {"caseNumber",       &CaseRecord::caseNumber,       500,  300},
    {"patientName",      &CaseRecord::patientName,      1200, 300},
    {"age",              &CaseRecord::age,              2800, 300},
    {"height",           &CaseRecord::height,           3500, 300},
    {"weight",           &CaseRecord::weight,           4130, 300},
    {"address",          &CaseRecord::address,          600,  430},
    {"homePhone",        &CaseRecord::homePhone,        400,  560},
    {"email",            &CaseRecord::email,            1500, 560},
    {"analyzedBy",       &CaseRecord::analyzedBy,       3520, 560},
    {"symptomsSelected", &CaseRecord::symptomsSelected, 1000, 2000},
    {"prescription",     &CaseRecord::prescription,     3000, 1100},
    {"psoraScore",       &CaseRecord::psoraScore,       1000, 1250},
    {"syphilisScore",    &CaseRecord::syphilisScore,    1000, 1350},
    {"sycosisScore",     &CaseRecord::sycosisScore,     1000, 1450},
    {"tubercularScore",  &CaseRecord::tubercularScore,  1000, 1550},
    {"analysisResult",   &CaseRecord::analysisResult,   50,   1700},
};

struct FieldText {
    const char* name;
    std::string text;
};

const FieldText kFieldTexts[] = {
    {"PercentSign",        "%"},
    {"FormatDirective",    "%d"},
    {"SeveralDirectives",  "100% sure %s %n %% %x"},
    {"BlanksAtBothEnds",   "  Holt  "},
    {"Tab",                "a\tb"},
    {"Utf8Text",           "\xc5\x81ukasz M\xc3\xbcller"},
    {"Empty",              ""},
};
// clang-format on

void PrintTo(const FieldText& t, std::ostream* os) {
    *os << t.name;
}

class FieldTextTest : public CaseReportTest, public ::testing::WithParamInterface<FieldText> {};

TEST_P(FieldTextTest, EveryFieldIsPrintedExactlyAsHeld) {
    for (const FieldAt& at : kFieldPositions) {
        fields.*at.field = GetParam().text;
    }
    Draw();
    for (const FieldAt& at : kFieldPositions) {
        EXPECT_EQ(TextsAt(log, at.x, at.y), One(GetParam().text)) << at.name;
    }
}

INSTANTIATE_TEST_SUITE_P(Texts, FieldTextTest, ::testing::ValuesIn(kFieldTexts),
                         [](const auto& param) { return std::string(param.param.name); });

// The line breaks typed into a value start lines of its own under its first, in its column.
// The analysis result alone keeps its breaks on its one line: it is broken between remedies
// only where the page ends.
TEST_F(CaseReportTest, LineBreaksOfAValueStartNewLinesInItsColumn) {
    for (const FieldAt& at : kFieldPositions) {
        SCOPED_TRACE(at.name);
        fields = {};
        fields.*at.field = "first line\r\nsecond line\r\n";
        Draw();
        if (at.field == &CaseRecord::analysisResult) {
            EXPECT_EQ(TextsAt(log, at.x, at.y), One(fields.*at.field));
            continue;
        }
        EXPECT_EQ(TextsAt(log, at.x, at.y), One("first line"));
        EXPECT_EQ(TextsAt(log, at.x, at.y + 100), One("second line"));
    }
}

struct LineBreakCase {
    const char* name;
    std::string typed;
    std::vector<std::string> lines;
};

// clang-format off
const LineBreakCase kLineBreakCases[] = {
    {"CrLf",             "12 Quay Road\r\nPortwick",         {"12 Quay Road", "Portwick"}},
    {"LfAlone",          "12 Quay Road\nPortwick",            {"12 Quay Road", "Portwick"}},
    {"CrAlone",          "12 Quay Road\rPortwick",            {"12 Quay Road", "Portwick"}},
    {"EmptyLineKept",    "12 Quay Road\r\n\r\nPortwick",     {"12 Quay Road", "", "Portwick"}},
    {"BreakAtTheEnd",    "12 Quay Road\r\n",                 {"12 Quay Road"}},
    {"OnlyABreak",       "\r\n",                             {""}},
};
// clang-format on

class LineBreakTest : public CaseReportTest, public ::testing::WithParamInterface<LineBreakCase> {};

TEST_P(LineBreakTest, EveryTypedLineIsALineOfTheAddress) {
    fields.address = GetParam().typed;
    Draw();
    std::vector<std::string> lines;
    for (const Event& event : log) {
        if (event.x == 600) {
            lines.push_back(event.text);
        }
    }
    EXPECT_EQ(lines, GetParam().lines);
}

INSTANTIATE_TEST_SUITE_P(Breaks, LineBreakTest, ::testing::ValuesIn(kLineBreakCases),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(CaseReportTest, FiveLineResultGoesOutAsOneTextWithItsLineBreaks) {
    TickSymptoms(engine, {3, 4, 83});
    Analyse();
    const std::string result = fields.analysisResult;
    std::size_t lineBreaks = 0;
    for (std::size_t at = result.find("\r\n"); at != std::string::npos;
         at = result.find("\r\n", at + 2)) {
        ++lineBreaks;
    }
    ASSERT_EQ(lineBreaks, 5u) << "expected the engine's five-line result";

    Draw();
    EXPECT_EQ(TextsAt(log, 50, 1700), One(result));
    std::size_t onResultLine = 0;
    for (const Event& event : log) {
        onResultLine += event.y == 1700 ? 1 : 0;
    }
    EXPECT_EQ(onResultLine, 1u);
}

// A surface that measures: every character is 10 units wide, a line of text 80 units high.
class MeasuringSurface : public RecordingSurface {
public:
    MeasuringSurface(std::vector<Event>& log, int printableWidth)
        : RecordingSurface(log), m_printableWidth(printableWidth) {}
    int TextWidth(std::string_view text) const override {
        return 10 * static_cast<int>(text.size());
    }
    int PrintableWidth() const override { return m_printableWidth; }
    int LineHeight() const override { return 80; }

private:
    int m_printableWidth;
};

struct ResultLinesCase {
    const char* name;
    std::string result;
    int printableWidth; // 0: the surface cannot tell
    std::vector<Event> expected;
};

// Five 9-letter remedies with their CR LF: 53 characters, 530 units, on one line.
const std::string kFiveRemedies =
    "Sulphur-1\r\nSepia-002\r\nCalc-0003\r\nLyco-0004\r\nNatM-0005\r\n";

// clang-format off
const ResultLinesCase kResultLinesCases[] = {
    // 50 + 530 is just inside: the result stays on its one line, exactly as held.
    {"FitsOnOneLine",        kFiveRemedies, 580, {Text(50, 1700, kFiveRemedies)}},
    {"SurfaceCannotMeasure", kFiveRemedies, 0,   {Text(50, 1700, kFiveRemedies)}},
    // One unit short: broken between remedies, as many on each line as fit, lines 80 apart.
    {"OneUnitTooWide",       kFiveRemedies, 579, {Text(50, 1700, "Sulphur-1\r\nSepia-002\r\nCalc-0003\r\nLyco-0004"),
                                                  Text(50, 1780, "NatM-0005")}},
    {"TwoToALine",           kFiveRemedies, 300, {Text(50, 1700, "Sulphur-1\r\nSepia-002"),
                                                  Text(50, 1780, "Calc-0003\r\nLyco-0004"),
                                                  Text(50, 1860, "NatM-0005")}},
    // A remedy wider than the page on its own is never cut, and takes a line of its own.
    {"RemedyWiderThanPage",  "Sulphur\r\nArsenicum-Album-Extra\r\nSepia\r\n", 200,
                                                 {Text(50, 1700, "Sulphur"),
                                                  Text(50, 1780, "Arsenicum-Album-Extra"),
                                                  Text(50, 1860, "Sepia")}},
    // Text typed into the field without line breaks has nowhere to break: as held.
    {"NoLineBreaks",         "Sulphur Sepia Calcarea Lycopodium", 200,
                                                 {Text(50, 1700, "Sulphur Sepia Calcarea Lycopodium")}},
    {"Empty",                "",            200, {Text(50, 1700, "")}},
};
// clang-format on

class ResultLinesTest : public CaseReportTest,
                        public ::testing::WithParamInterface<ResultLinesCase> {};

TEST_P(ResultLinesTest, ResultStaysWholeInsideThePage) {
    fields.analysisResult = GetParam().result;
    MeasuringSurface surface(log, GetParam().printableWidth);
    DrawCaseReport(surface, ReportOf(engine, fields, fileName), "header");
    std::vector<Event> drawn;
    for (const Event& event : log) {
        if (event.x == 50) {
            drawn.push_back(event);
        }
    }
    EXPECT_EQ(drawn, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Widths, ResultLinesTest, ::testing::ValuesIn(kResultLinesCases),
                         [](const auto& param) { return std::string(param.param.name); });

// --- The report and the rest of the case ------------------------------------------------------

TEST_F(CaseReportTest, SameCaseTwiceGivesTwoIdenticalReports) {
    TickSymptoms(engine, {1, 2, 45, 46, 90});
    fields.patientName = "Maren Holt";
    for (bool analysed : {false, true}) {
        if (analysed) {
            Analyse();
        }
        const std::vector<Event> first = Draw();
        EXPECT_EQ(Draw(), first) << (analysed ? "after" : "before") << " the analysis";
    }
}

struct EngineState {
    std::int32_t selectedCount;
    std::array<std::int32_t, kMiasmCount> miasmTotals;
    std::vector<std::int32_t> tallies;
    std::vector<bool> selected;
    bool analysisDone;

    bool operator==(const EngineState&) const = default;
};

EngineState StateOf(const AssessmentEngine& engine) {
    EngineState state{engine.SelectedCount(), engine.MiasmTotals(), {}, {}, engine.AnalysisDone()};
    for (int tally = 1; tally <= kTallyCount; ++tally) {
        state.tallies.push_back(engine.RemedyTally(tally));
    }
    for (int index = 0; index < kIndicationCount; ++index) {
        state.selected.push_back(engine.IsSelected(index));
    }
    return state;
}

TEST_F(CaseReportTest, PrintingLeavesTheCaseAsItWas) {
    TickSymptoms(engine, {4, 27, 83, 112});
    engine.ToggleIndication(ConstitutionTypeIndex(5));
    for (bool analysed : {false, true}) {
        if (analysed) {
            Analyse();
        }
        const EngineState before = StateOf(engine);
        Draw();
        EXPECT_TRUE(StateOf(engine) == before) << (analysed ? "after" : "before") << " analysis";
    }
}

// The rooms a surface sizes its font by must be the gaps the report really leaves: from each
// fixed text to the next item on its line, or to the right edge of a 7.5-inch printable width.
// A constitution type's column depends on how many are ticked, so its room is that of the
// narrowest column, which is never more than the gap it is given.
TEST_F(CaseReportTest, RoomOfEachFixedTextReachesTheNextItemOnItsLine) {
    TickSymptoms(engine, Range(1, kSymptomCount));
    for (int k = 1; k <= kConstitutionTypeCount; ++k) {
        engine.ToggleIndication(ConstitutionTypeIndex(k));
    }
    Analyse();
    Draw();
    const std::vector<TextRoom> rooms = FixedTextRooms();
    constexpr std::size_t kConstitutionRooms = 1 + kConstitutionTypeCount;
    EXPECT_EQ(rooms.size(), 15u + kSymptomCount + kConstitutionRooms);
    for (std::size_t i = 0; i < rooms.size(); ++i) {
        const TextRoom& fixed = rooms[i];
        const bool constitution = i + kConstitutionRooms >= rooms.size();
        const Event* placed = nullptr;
        for (const Event& event : log) {
            if (event.text == fixed.text) {
                ASSERT_EQ(placed, nullptr) << "placed twice: " << fixed.text;
                placed = &event;
            }
        }
        ASSERT_NE(placed, nullptr) << "never placed: " << fixed.text;
        int next = placed->x == 3200 ? 4500 : 0; // the third column ends at the page's edge
        for (const Event& event : log) {
            if (event.page == placed->page && event.y == placed->y && event.x > placed->x &&
                (next == 0 || event.x < next)) {
                next = event.x;
            }
        }
        if (next == 0) {
            continue; // the end of column 2, where column 3 is already empty
        }
        if (constitution) {
            EXPECT_LE(fixed.room, next - placed->x) << fixed.text;
        } else {
            EXPECT_EQ(fixed.room, next - placed->x) << fixed.text;
        }
    }
}

// The whole page of one case, item by item and in order.
TEST_F(CaseReportTest, DrawsTheWholeReportInOrder) {
    TickSymptoms(engine, {83, 3, 41});
    engine.ToggleIndication(ConstitutionTypeIndex(5));
    Analyse();
    const std::string result = "Sulphur\r\nArsenic Album\r\nLycopodium\r\nSepia\r\nPulsatilla\r\n";
    fields.caseNumber = "Q-0412";
    fields.patientName = "Maren Holt";
    fields.age = "47";
    fields.height = "168 cm";
    fields.weight = "61 kg";
    fields.address = "12 Quay Road\r\nPortwick";
    fields.homePhone = "555 0142";
    fields.email = "m@holt.example";
    fields.analyzedBy = "Dr. Ilse Varga";
    fields.prescription = "Sulphur 200C";
    fields.date = CaseDate{2024, 3, 5};
    fields.symptomsSelected = "4";
    fields.analysisResult = result;
    fields.psoraScore = "2";
    fields.syphilisScore = "1";
    fields.sycosisScore = "1";
    fields.tubercularScore = "0";
    fileName = ""; // a new case, not yet saved
    const std::string header = "Tovrin Quendral Version 3.1 Mar 05 2024 07:08:09";

    // clang-format off
    const std::vector<Event> expected{
        Text(100,  100,  header),
        Text(100,  2000, "Selected Symptoms="),
        Text(200,  2100, "3. Allergies"),
        Text(1700, 2100, "41. Growth deficient"),
        Text(3200, 2100, "83. Restless"),
        Text(100,  2300, "Constitution Types="),
        Text(200,  2400, "DYSPEPTIC"),
        Text(200,  300,  "Case #"),             Text(500,  300,  "Q-0412"),
        Text(900,  300,  "Name="),              Text(1200, 300,  "Maren Holt"),
        Text(2600, 300,  "Age="),               Text(2800, 300,  "47"),
        Text(3200, 300,  "Height="),            Text(3500, 300,  "168 cm"),
        Text(3800, 300,  "Weight="),            Text(4130, 300,  "61 kg"),
        // The address's second line reaches into the row below it, which moves down below
        // it, and the separator with it; the rows further down keep their places.
        Text(200,  430,  "Address="),           Text(600,  430,  "12 Quay Road"),
                                                Text(600,  530,  "Portwick"),
        Text(200,  630,  "Tel="),               Text(400,  630,  "555 0142"),
        Text(1200, 630,  "Email="),             Text(1500, 630,  "m@holt.example"),
        Text(3000, 630,  "Analyzed by="),       Text(3520, 630,  "Dr. Ilse Varga"),
        Text(1000, 2000, "4"),
        Text(200,  730,  "_________________________________________________________________________________________"),
        Text(200,  900,  "Analysis"),
        Text(500,  1100, "Vudeve Scores"),
        Text(2000, 1100, "Prescribed Remedy="), Text(3000, 1100, "Sulphur 200C"),
        Text(500,  1250, "Psora="),             Text(1000, 1250, "2"),
        Text(500,  1350, "Syphilis="),          Text(1000, 1350, "1"),
        Text(500,  1450, "Sycosis="),           Text(1000, 1450, "1"),
        Text(500,  1550, "Tubercular="),        Text(1000, 1550, "0"),
        Text(50,   1700, result),
        // The footer, in small text on the last line of a page 10.5 inches high.
        Small(100,  6230, "Case # Q-0412 \xc2\xb7 Maren Holt \xc2\xb7 Untitled"),
        Small(4400, 6230, "Consultation Mar 05 2024 \xc2\xb7 page 1 of 1"),
    };
    // clang-format on
    ASSERT_EQ(TextsAt(expected, 200, 730), One(std::string(89, '_')));

    Draw(header);
    for (std::size_t i = 0; i < std::max(log.size(), expected.size()); ++i) {
        const std::string got = i < log.size() ? ::testing::PrintToString(log[i]) : "nothing";
        const std::string want =
            i < expected.size() ? ::testing::PrintToString(expected[i]) : "nothing";
        EXPECT_EQ(got, want) << "item " << i;
    }
}

// --- Long values and further pages -----------------------------------------------------------

std::size_t Characters(std::string_view text) {
    return static_cast<std::size_t>(std::ranges::count_if(
        text, [](char ch) { return (static_cast<unsigned char>(ch) & 0xC0U) != 0x80U; }));
}

// Measures as a 9-point font would: every character 36 units wide and a line 90 high, small
// text 27 and 60. The printable area of A4 inside quarter-inch margins, unless told otherwise.
class PageSurface : public RecordingSurface {
public:
    static constexpr int kA4Width = 4662;
    static constexpr int kA4Height = 6714;

    explicit PageSurface(std::vector<Event>& log, int height = kA4Height)
        : RecordingSurface(log), m_height(height) {}
    int TextWidth(std::string_view text) const override {
        return (m_size == TextSize::Small ? 27 : 36) * static_cast<int>(Characters(text));
    }
    int PrintableWidth() const override { return kA4Width; }
    int PrintableHeight() const override { return m_height; }
    int LineHeight() const override { return m_size == TextSize::Small ? 60 : 90; }

    int Width(const Placement& text) {
        SetTextSize(text.size);
        const int width = TextWidth(text.text);
        SetTextSize(TextSize::Normal);
        return width;
    }
    int Height(const Placement& text) const { return text.size == TextSize::Small ? 60 : 90; }

private:
    int m_height;
};

struct LongValueCase {
    const char* name;
    std::vector<LongValue> values;
};

// clang-format off
const LongValueCase kLongValueCases[] = {
    {"CaseNumber",   {kLongValues[0]}},
    {"Name",         {kLongValues[1]}},
    {"Age",          {kLongValues[2]}},
    {"Height",       {kLongValues[3]}},
    {"Weight",       {kLongValues[4]}},
    {"Address",      {kLongValues[5]}},
    {"Phone",        {kLongValues[6]}},
    {"Email",        {kLongValues[7]}},
    {"AnalyzedBy",   {kLongValues[8]}},
    {"Prescription", {kLongValues[9]}},
    {"EveryOne",     kLongValues},
};
// clang-format on

class LongValueTest : public CaseReportTest, public ::testing::WithParamInterface<LongValueCase> {
protected:
    // A full case: symptoms in all three columns, analysed, every field filled as usual.
    void SetUp() override {
        TickSymptoms(engine, {1, 2, 3, 25, 40, 41, 56, 80, 81, 99, 112});
        Analyse();
        fields.caseNumber = "Q-0412";
        fields.patientName = "Maren Holt";
        fields.age = "47";
        fields.height = "168 cm";
        fields.weight = "61 kg";
        fields.address = "12 Quay Road, Portwick";
        fields.homePhone = "555 0142";
        fields.email = "m@holt.example";
        fields.analyzedBy = "Dr. Ilse Varga";
        fields.prescription = "Sulphur 30C";
        fileName = "holt.doc";
        // A date that is no day of the calendar prints none: these cases are about the rest
        // of the page, and the footer's places below are those of the name and the number.
        fields.date = CaseDate{0, 0, 0};
    }

    void TickAll() {
        for (int number = 1; number <= kSymptomCount; ++number) {
            if (!engine.IsSelected(SymptomIndex(number))) {
                TickSymptoms(engine, {number});
            }
        }
    }
};

// Whatever is typed, every text stays inside the printable area, no two texts meet, and every
// word typed is printed on some page.
TEST_P(LongValueTest, EveryWordIsPrintedInsideThePageAndClearOfTheOthers) {
    ASSERT_EQ(kLongPrescription.size(), 600u);
    ASSERT_EQ(kLongValues[7].text.size(), 62u);
    for (const LongValue& value : GetParam().values) {
        fields.*value.field = value.text;
    }
    PageSurface surface(log);
    const std::vector<ReportPage> pages =
        LayOutCaseReport(surface, ReportOf(engine, fields, fileName), "header");

    std::multiset<std::string> printed;
    for (std::size_t page = 0; page < pages.size(); ++page) {
        SCOPED_TRACE("page " + std::to_string(page + 1));
        const ReportPage& texts = pages[page];
        for (std::size_t i = 0; i < texts.size(); ++i) {
            const Placement& a = texts[i];
            EXPECT_GE(a.x, 0) << a.text;
            EXPECT_GE(a.y, 0) << a.text;
            EXPECT_LE(a.x + surface.Width(a), PageSurface::kA4Width) << a.text;
            EXPECT_LE(a.y + surface.Height(a), PageSurface::kA4Height) << a.text;
            for (std::size_t j = i + 1; j < texts.size(); ++j) {
                const Placement& b = texts[j];
                const bool apart = a.x + surface.Width(a) <= b.x || b.x + surface.Width(b) <= a.x ||
                                   a.y + surface.Height(a) <= b.y || b.y + surface.Height(b) <= a.y;
                EXPECT_TRUE(apart)
                    << "\"" << Escaped(a.text) << "\" at (" << a.x << ", " << a.y << ") meets \""
                    << Escaped(b.text) << "\" at (" << b.x << ", " << b.y << ")";
            }
            if (a.size == TextSize::Normal) {
                for (std::string& word : WordsIn(a.text)) {
                    printed.insert(std::move(word));
                }
            }
        }
    }
    for (const LongValue& value : kLongValues) {
        for (const std::string& word : WordsIn(fields.*value.field)) {
            const auto found = printed.find(word);
            EXPECT_NE(found, printed.end()) << "\"" << word << "\" is printed nowhere";
            if (found != printed.end()) {
                printed.erase(found);
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Values, LongValueTest, ::testing::ValuesIn(kLongValueCases),
                         [](const auto& param) { return std::string(param.param.name); });

// Where they fit, the values keep their places; a value too wide for its column but not for
// the rest of the line goes, whole, on a line of its own under its row.
TEST_F(LongValueTest, ValueTooWideForItsColumnGoesUnbrokenOnALineOfItsOwn) {
    fields.email = kLongValues[7].text;
    PageSurface surface(log);
    const std::vector<ReportPage> pages =
        LayOutCaseReport(surface, ReportOf(engine, fields, fileName), "header");
    ASSERT_EQ(pages.size(), 1u);
    const auto at = [&](std::string_view text) {
        const auto found = std::ranges::find(pages[0], text, &Placement::text);
        return found == pages[0].end() ? std::pair(-1, -1) : std::pair(found->x, found->y);
    };
    EXPECT_EQ(at("Email="), std::pair(1200, 560));
    EXPECT_EQ(at("Analyzed by="), std::pair(3000, 560));
    EXPECT_EQ(at("Dr. Ilse Varga"), std::pair(3520, 560));
    EXPECT_EQ(at(fields.email), std::pair(1500, 650)) << "the next line, whole";
    EXPECT_EQ(at(std::string(89, '_')), std::pair(200, 740)) << "moved down below it";
    EXPECT_EQ(at("Analysis"), std::pair(200, 900)) << "where there was room already";
}

// The prescription wraps under its heading, from x = 3000 to the page's right edge, and pushes
// down only what lies below it there: the scores beside it keep their places, the analysis
// result that would run into it moves down.
TEST_F(LongValueTest, PrescriptionWrapsUnderItsHeadingAndPushesDownWhatIsBelowIt) {
    fields.prescription = kLongPrescription;
    PageSurface surface(log);
    const std::vector<ReportPage> pages =
        LayOutCaseReport(surface, ReportOf(engine, fields, fileName), "header");
    int lastPrescriptionLine = 0;
    int lines = 0;
    for (const Placement& text : pages.at(0)) {
        if (text.x == 3000 && text.y >= 1100) {
            ++lines;
            EXPECT_EQ(text.y, 1100 + 90 * (lines - 1)) << text.text;
            EXPECT_LE(3000 + surface.Width(text), PageSurface::kA4Width) << text.text;
            lastPrescriptionLine = text.y;
        }
        if (text.text == "Psora=") {
            EXPECT_EQ(text.y, 1250);
        }
    }
    EXPECT_GE(lines, 14);
    EXPECT_EQ(pages[0].front().text, "header");
    const auto result = std::ranges::find(pages[0], 50, &Placement::x);
    ASSERT_NE(result, pages[0].end());
    EXPECT_EQ(result->y, lastPrescriptionLine + 90);
}

// A case too long for one page goes on over further pages, each with the header atop and the
// footer at its foot, the symptom list continuing where the first page ends.
TEST_F(LongValueTest, CaseTooLongForOnePageContinuesOnTheNext) {
    TickAll();
    Analyse();
    fields.prescription = kLongPrescription;
    PageSurface surface(log);
    const std::vector<ReportPage> pages =
        LayOutCaseReport(surface, ReportOf(engine, fields, fileName), "header");
    ASSERT_EQ(pages.size(), 2u);
    // clang-format off
    const std::vector<Placement> footers{
        {100,  6654, "Case # Q-0412 \xc2\xb7 Maren Holt \xc2\xb7 holt.doc", TextSize::Small},
        {4265, 6654, "page 1 of 2",                                       TextSize::Small},
        {100,  6654, "Case # Q-0412 \xc2\xb7 Maren Holt \xc2\xb7 holt.doc", TextSize::Small},
        {4265, 6654, "page 2 of 2",                                       TextSize::Small},
    };
    // clang-format on
    std::map<std::string, int> listed;
    for (std::size_t page = 0; page < pages.size(); ++page) {
        const ReportPage& texts = pages[page];
        ASSERT_GE(texts.size(), 3u);
        EXPECT_EQ(texts.front(), (Placement{100, 100, "header"})) << "page " << page + 1;
        EXPECT_EQ(texts[texts.size() - 2], footers[2 * page]);
        EXPECT_EQ(texts.back(), footers[2 * page + 1]);
        for (const Placement& text : texts) {
            ++listed[text.text];
            if (text.size == TextSize::Normal) {
                EXPECT_LE(text.y + surface.Height(text), 6654 - 50)
                    << text.text << " reaches into the footer";
            }
        }
    }
    for (int number = 1; number <= kSymptomCount; ++number) {
        EXPECT_EQ(listed[std::string(Symptom(number).printLabel)], 1) << "symptom " << number;
    }
}

// The header stands on its own line: pages laid out with one header and given another are the
// pages laid out with that other, on every page of a long case.
TEST_F(LongValueTest, AnotherHeaderChangesNothingButTheHeader) {
    TickAll();
    Analyse();
    fields.prescription = kLongPrescription;
    PageSurface surface(log);
    std::vector<ReportPage> pages =
        LayOutCaseReport(surface, ReportOf(engine, fields, fileName), "header");
    ASSERT_EQ(pages.size(), 2u);
    const std::string later = "Tovrin Quendral Version 3.1 Dec 31 2023 23:59:59";
    ReplaceHeader(pages, later);
    EXPECT_EQ(pages, LayOutCaseReport(surface, ReportOf(engine, fields, fileName), later));
}

// Measures as PageSurface does, but, like Qt's own measuring, cannot take in a text of many
// thousand characters at once: its width comes out as nothing.
class ShortSightedSurface : public PageSurface {
public:
    using PageSurface::PageSurface;
    int TextWidth(std::string_view text) const override {
        return text.size() > 20000 ? 0 : PageSurface::TextWidth(text);
    }
};

// A page of typing pasted as one paragraph still breaks into lines that fit the page, every
// word on some page, however long it is.
TEST_F(LongValueTest, LongParagraphBreaksIntoLinesThatFitThePage) {
    std::string paragraph;
    for (int word = 0; paragraph.size() < 60000; ++word) {
        paragraph += "word" + std::to_string(word) + ' ';
    }
    fields.prescription = paragraph;
    ShortSightedSurface surface(log);
    const std::vector<ReportPage> pages =
        LayOutCaseReport(surface, ReportOf(engine, fields, fileName), "header");
    std::multiset<std::string> printed;
    for (const ReportPage& page : pages) {
        for (const Placement& text : page) {
            ASSERT_LE(text.text.size(), 20000u);
            EXPECT_LE(text.x + surface.Width(text), PageSurface::kA4Width) << text.text;
            for (std::string& word : WordsIn(text.text)) {
                printed.insert(std::move(word));
            }
        }
    }
    for (const std::string& word : WordsIn(paragraph)) {
        EXPECT_EQ(printed.count(word), 1u) << word;
    }
}

// A page range prints the pages it names, and nothing when it names none of them.
TEST_F(LongValueTest, PageRangeDrawsThePagesItNames) {
    TickAll();
    Analyse();
    fields.prescription = kLongPrescription;
    PageSurface measure(log);
    const std::vector<ReportPage> pages =
        LayOutCaseReport(measure, ReportOf(engine, fields, fileName), "header");
    ASSERT_EQ(pages.size(), 2u);

    struct Range {
        int first;
        int last;
        std::vector<int> drawn;
    };
    for (const Range& range : {Range{1, 1, {1}}, Range{2, 2, {2}}, Range{1, 2, {1, 2}},
                               Range{2, 9, {2}}, Range{3, 4, {}}}) {
        log.clear();
        RecordingSurface surface(log);
        const int count = DrawReportPages(
            surface, pages, [&](int page) { return page >= range.first && page <= range.last; });
        EXPECT_EQ(count, static_cast<int>(range.drawn.size()));
        std::vector<Event> expected;
        for (std::size_t i = 0; i < range.drawn.size(); ++i) {
            for (const Placement& text : pages[static_cast<std::size_t>(range.drawn[i] - 1)]) {
                expected.push_back({text.x, text.y, text.text, text.size, static_cast<int>(i) + 1});
            }
        }
        EXPECT_EQ(log, expected) << "pages " << range.first << " to " << range.last;
    }
}

} // namespace
} // namespace quendral::test
