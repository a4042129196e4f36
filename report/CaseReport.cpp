#include "CaseReport.h"

#include <array>
#include <cstddef>
// The C headers on purpose: only they declare the POSIX calls used below (newlocale,
// strftime_l, localtime_r, tzset).
#include <locale.h> // NOLINT(modernize-deprecated-headers)
#include <time.h>   // NOLINT(modernize-deprecated-headers)

namespace quendral {
namespace {

// strftime's own format. %b and %X are locale-dependent, hence the "C" locale below.
constexpr char kHeaderFormat[] = "Tovrin Quendral Version 3.1 %b %d %Y %X";
// 127 characters and the terminator; a longer header is dropped rather than cut.
constexpr std::size_t kHeaderBufferSize = 128;

// Holds a "C" locale for the duration of one formatting call.
class CLocale {
public:
    CLocale() : m_locale(newlocale(LC_ALL_MASK, "C", locale_t{})) {}
    ~CLocale() {
        if (m_locale != locale_t{}) {
            freelocale(m_locale);
        }
    }
    CLocale(const CLocale&) = delete;
    CLocale& operator=(const CLocale&) = delete;

    locale_t Get() const { return m_locale; }

private:
    locale_t m_locale;
};

constexpr int kLineSpacing = 100;

struct Point {
    int x;
    int y;
};

constexpr Point kHeaderAt{100, 100};
constexpr std::string_view kListHeading = "Selected Symptoms=";
constexpr Point kListHeadingAt{100, 2000};
constexpr Point kSymptomCountAt{1000, 2000};
constexpr std::string_view kPrescriptionLabel = "Prescribed Remedy=";
constexpr Point kPrescriptionLabelAt{2000, 1100};
constexpr Point kPrescriptionAt{3000, 1100};
constexpr int kFirstListLine = 2100;
constexpr Point kResultAt{50, 1700};
constexpr std::string_view kLineBreak = "\r\n";
// 7.5 inches: what A4 and Letter paper leave inside quarter-inch printer margins, rounded down.
constexpr int kNarrowestPrintableWidth = 4500;

// Symptoms 1-40, 41-80 and 81-112 each have a column of their own, so a symptom's column
// follows from its number, never from how full the other columns are.
struct SymptomColumn {
    int lastNumber;
    int x;
};
constexpr std::array<SymptomColumn, 3> kSymptomColumns{{{40, 200}, {80, 1700}, {112, 3200}}};

std::size_t ColumnOf(int symptomNumber) {
    std::size_t column = 0;
    while (symptomNumber > kSymptomColumns[column].lastNumber) {
        ++column;
    }
    return column;
}

struct LabelledField {
    std::string_view label;
    Point labelAt;
    std::string ReportFields::*field;
    Point textAt;
};

// clang-format off
constexpr std::array<LabelledField, 9> kParticulars{{
    {"Case #",       {200, 300},  &ReportFields::caseNumber,  {500, 300}},
    {"Name=",        {900, 300},  &ReportFields::patientName, {1200, 300}},
    {"Age=",         {2600, 300}, &ReportFields::age,         {2800, 300}},
    {"Height=",      {3200, 300}, &ReportFields::height,      {3500, 300}},
    // 4130, not 4100: the weight sits a little further from its label than the others.
    {"Weight=",      {3800, 300}, &ReportFields::weight,      {4130, 300}},
    {"Address=",     {200, 430},  &ReportFields::address,     {600, 430}},
    {"Tel=",         {200, 560},  &ReportFields::homePhone,   {400, 560}},
    {"Email=",       {1200, 560}, &ReportFields::email,       {1500, 560}},
    {"Analyzed by=", {3000, 560}, &ReportFields::analyzedBy,  {3520, 560}},
}};

constexpr std::array<LabelledField, 4> kScores{{
    {"Psora=",      {500, 1250}, &ReportFields::psoraScore,      {1000, 1250}},
    {"Syphilis=",   {500, 1350}, &ReportFields::syphilisScore,   {1000, 1350}},
    {"Sycosis=",    {500, 1450}, &ReportFields::sycosisScore,    {1000, 1450}},
    {"Tubercular=", {500, 1550}, &ReportFields::tubercularScore, {1000, 1550}},
}};

constexpr std::string_view kSeparator =
    "_________________________________________________________________________________________";
// clang-format on

void Draw(TextSurface& surface, Point at, std::string_view text) {
    surface.TextOut(at.x, at.y, text);
}

template <std::size_t N>
void DrawLabelledFields(TextSurface& surface, const ReportFields& fields,
                        const std::array<LabelledField, N>& rows) {
    for (const LabelledField& row : rows) {
        Draw(surface, row.labelAt, row.label);
        Draw(surface, row.textAt, fields.*row.field);
    }
}

template <std::size_t N>
void AddLabelRooms(std::vector<TextRoom>& rooms, const std::array<LabelledField, N>& rows) {
    for (const LabelledField& row : rows) {
        rooms.push_back({row.label, row.textAt.x - row.labelAt.x});
    }
}

void DrawSelectedSymptoms(TextSurface& surface, const AssessmentEngine& engine) {
    // Before the first ANALYZE of the run there is no heading, but the ticked symptoms are
    // listed all the same, each where it would stand after an analysis: the printout is the
    // only record a case leaves, so a report printed before ANALYZE must not lose the ticks.
    if (engine.AnalysisDone()) {
        Draw(surface, kListHeadingAt, kListHeading);
    }
    std::array<int, kSymptomColumns.size()> nextLine;
    nextLine.fill(kFirstListLine);
    for (int number = 1; number <= kSymptomCount; ++number) {
        const int index = SymptomIndex(number);
        if (!engine.IsSelected(index)) {
            continue;
        }
        const std::size_t column = ColumnOf(number);
        surface.TextOut(kSymptomColumns[column].x, nextLine[column],
                        IndicationCatalogue[static_cast<std::size_t>(index)].printLabel);
        nextLine[column] += kLineSpacing;
    }
}

// The remedies of an analysis result, each without the CR LF that ends it, as offsets into the
// text so that a line of several keeps the breaks between them exactly as held.
struct Piece {
    std::size_t begin;
    std::size_t end;
};

std::vector<Piece> RemediesOf(std::string_view result) {
    std::vector<Piece> pieces;
    std::size_t begin = 0;
    for (std::size_t at = result.find(kLineBreak); at != std::string_view::npos;
         at = result.find(kLineBreak, begin)) {
        pieces.push_back({begin, at});
        begin = at + kLineBreak.size();
    }
    if (begin < result.size()) {
        pieces.push_back({begin, result.size()});
    }
    return pieces;
}

// The result of the analysis is the one outcome of the case, and the printout its only record:
// it stays on its one line at (50, 1700) where that line fits the page, and otherwise goes on
// over as few lines as it takes, broken only between remedies, so that no remedy is cut.
void DrawAnalysisResult(TextSurface& surface, std::string_view result) {
    const int room = surface.PrintableWidth() - kResultAt.x;
    std::string_view oneLine = result;
    while (oneLine.ends_with(kLineBreak)) {
        oneLine.remove_suffix(kLineBreak.size());
    }
    if (room <= 0 || surface.TextWidth(oneLine) <= room) {
        Draw(surface, kResultAt, result);
        return;
    }
    const std::vector<Piece> pieces = RemediesOf(result);
    const int lineHeight = surface.LineHeight() > 0 ? surface.LineHeight() : kLineSpacing;
    auto span = [&](std::size_t first, std::size_t last) {
        return result.substr(pieces[first].begin, pieces[last].end - pieces[first].begin);
    };
    int y = kResultAt.y;
    for (std::size_t first = 0; first < pieces.size();) {
        // A remedy too wide for the page on its own still gets a line of its own.
        std::size_t last = first;
        while (last + 1 < pieces.size() && surface.TextWidth(span(first, last + 1)) <= room) {
            ++last;
        }
        surface.TextOut(kResultAt.x, y, span(first, last));
        y += lineHeight;
        first = last + 1;
    }
}

} // namespace

std::vector<TextRoom> FixedTextRooms() {
    std::vector<TextRoom> rooms;
    AddLabelRooms(rooms, kParticulars);
    AddLabelRooms(rooms, kScores);
    rooms.push_back({kPrescriptionLabel, kPrescriptionAt.x - kPrescriptionLabelAt.x});
    rooms.push_back({kListHeading, kSymptomCountAt.x - kListHeadingAt.x});
    for (int number = 1; number <= kSymptomCount; ++number) {
        const std::size_t column = ColumnOf(number);
        const int end = column + 1 < kSymptomColumns.size() ? kSymptomColumns[column + 1].x
                                                            : kNarrowestPrintableWidth;
        rooms.push_back(
            {IndicationCatalogue[static_cast<std::size_t>(SymptomIndex(number))].printLabel,
             end - kSymptomColumns[column].x});
    }
    return rooms;
}

std::string FormatReportHeader(std::time_t now) {
    // Follow the time zone the environment names now, as plain localtime would.
    tzset();
    std::tm local{};
    if (localtime_r(&now, &local) == nullptr) {
        return {};
    }
    // The process locale is the user's (Qt sets it from the environment at start-up), but the
    // header keeps English month names and the 24-hour clock on every machine.
    const CLocale c;
    if (c.Get() == locale_t{}) {
        return {};
    }
    char text[kHeaderBufferSize];
    const std::size_t length = strftime_l(text, sizeof text, kHeaderFormat, &local, c.Get());
    // 0 also when the text does not fit: the header is then left empty.
    return {text, length};
}

void DrawCaseReport(TextSurface& surface, const AssessmentEngine& engine,
                    const ReportFields& fields, std::string_view header) {
    Draw(surface, kHeaderAt, header);
    DrawSelectedSymptoms(surface, engine);
    DrawLabelledFields(surface, fields, kParticulars);
    Draw(surface, kSymptomCountAt, fields.symptomsSelected);
    Draw(surface, {200, 700}, kSeparator);
    Draw(surface, {200, 900}, "Analysis");
    Draw(surface, {500, 1100}, "Vudeve Scores");
    Draw(surface, kPrescriptionLabelAt, kPrescriptionLabel);
    Draw(surface, kPrescriptionAt, fields.prescription);
    DrawLabelledFields(surface, fields, kScores);
    DrawAnalysisResult(surface, fields.analysisResult);
}

} // namespace quendral
