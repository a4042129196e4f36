#pragma once

// Two visits of a patient side by side, and the course of treatment over all the visits, on
// paper: laid out on the same abstract surface as the case report and by its page rules (the
// header on every page, a footer with "page N of M", every word on the paper, as many pages as
// it takes). The window shows the same texts, so what is read on screen is what is printed.

#include "engine/VisitComparison.h"
#include "report/CaseReport.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quendral {

// "+2", "-1", "0": a change with its sign.
std::string SignedChange(std::int32_t change);

// "Mar 05 2024"; a date that is no day of the calendar as its numbers, "2024-02-30".
std::string VisitDateText(const CaseDate& date);

// "visit of Mar 05 2024 stored under catalogue version 2, analysed here by version 1": what
// marks a visit whose ticks were taken under another catalogue than this program's.
std::string OtherCatalogueNote(const AnalysedVisit& visit);

// The comparison on pages of `surface`'s size with its measures, each page opening with
// `header` and ending with a footer carrying `title` and "page N of M". `title` also heads the
// first page. The remedies' table gives a dropped remedy's place and score under the second
// visit's ticks; a visit of another catalogue is marked, and shown as stored at the end.
std::vector<ReportPage> LayOutComparisonReport(TextSurface& surface,
                                               const VisitComparison& comparison,
                                               std::string_view title, std::string_view header);

// The course of treatment as a table, one row per visit in the order given, each row's
// prescription on the lines under it; the table's heads come again on every page.
std::vector<ReportPage> LayOutCourseReport(TextSurface& surface,
                                           const std::vector<CourseRow>& course,
                                           std::string_view title, std::string_view header);

} // namespace quendral
