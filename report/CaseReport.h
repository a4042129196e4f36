#pragma once

// The one-page printout of the case on the form. The layout is drawn onto an abstract text
// surface so that it can be checked without a printer; report/qt puts it on a QPainter.

#include "AssessmentEngine.h"

#include <ctime>
#include <string>
#include <string_view>
#include <vector>

namespace quendral {

// Where the report goes. Coordinates are report units of 1/600 inch on every device, x to the
// right and y downwards from the top-left corner of the printable area; (x, y) is the top-left
// corner of the text.
class TextSurface {
public:
    virtual ~TextSurface() = default;
    virtual void TextOut(int x, int y, std::string_view text) = 0;

    // What the surface knows of its page and font, in report units; 0 where it cannot tell.
    // The report needs them only to keep the analysis result inside the page.
    virtual int TextWidth(std::string_view text) const {
        (void)text;
        return 0;
    }
    virtual int PrintableWidth() const { return 0; }
    virtual int LineHeight() const { return 0; }
};

// The sixteen case-form fields the report prints, exactly as the form holds them.
struct ReportFields {
    std::string caseNumber;
    std::string patientName;
    std::string age;
    std::string height;
    std::string weight;
    std::string address;
    std::string homePhone;
    std::string email;
    std::string analyzedBy;
    std::string symptomsSelected;
    std::string prescription;
    std::string psoraScore;
    std::string syphilisScore;
    std::string sycosisScore;
    std::string tubercularScore;
    std::string analysisResult;
};

// "Tovrin Quendral Version 3.1 Mon DD YYYY HH:MM:SS" for `now` in local time, with English
// month names whatever the process locale. Empty when `now` has no local time or the text
// would not fit in 127 characters.
std::string FormatReportHeader(std::time_t now);

// A text that every report prints in the same place, and its room: how far, in report units,
// its line goes on before the next item (or, at the right, before the edge of the narrowest
// page printed on). A text wider than its room runs into its neighbour, so a surface picks its
// font size by these.
struct TextRoom {
    std::string_view text;
    int room;
};

// The labels of the particulars and scores, the list heading and the 112 symptom labels.
std::vector<TextRoom> FixedTextRooms();

// Draws the whole report for the current case from the engine's ticks and the form's fields as
// the caller has just taken them from the screen.
void DrawCaseReport(TextSurface& surface, const AssessmentEngine& engine,
                    const ReportFields& fields, std::string_view header);

} // namespace quendral
