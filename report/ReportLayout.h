#pragma once

// The page as designed: where each text of the report stands when everything fits, in report
// units of 1/600 inch from the top-left corner of the printable area. What fits keeps these
// places exactly; what does not is moved from them as CaseReport.cpp describes.

#include "engine/CaseTexts.h"
#include "report/CaseReport.h"

#include <array>
#include <string_view>

namespace quendral {

struct ReportPoint {
    int x = 0;
    int y = 0;
};

// One item of the page: a text of the program's own, or a field of the case form with the
// label printed before it.
struct DesignItem {
    std::string_view label;         // printed at labelAt; empty for none
    ReportPoint labelAt;            //
    std::string CaseRecord::*field; // printed at textAt; null for a text of the program's own
    ReportPoint textAt;             //
    bool result = false;            // the analysis result, broken only between remedies
};

// clang-format off
inline constexpr std::string_view kSeparatorRule =
    "_________________________________________________________________________________________";

// Every item between the header and the symptom list, in the order the page draws them.
inline constexpr std::array<DesignItem, 19> kPageDesign{{
    {"Case #",             {200, 300},   &CaseRecord::caseNumber,       {500, 300}},
    {"Name=",              {900, 300},   &CaseRecord::patientName,      {1200, 300}},
    {"Age=",               {2600, 300},  &CaseRecord::age,              {2800, 300}},
    {"Height=",            {3200, 300},  &CaseRecord::height,           {3500, 300}},
    // 4130, not 4100: the weight sits a little further from its label than the others.
    {"Weight=",            {3800, 300},  &CaseRecord::weight,           {4130, 300}},
    {"Address=",           {200, 430},   &CaseRecord::address,          {600, 430}},
    {"Tel=",               {200, 560},   &CaseRecord::homePhone,        {400, 560}},
    {"Email=",             {1200, 560},  &CaseRecord::email,            {1500, 560}},
    {"Analyzed by=",       {3000, 560},  &CaseRecord::analyzedBy,       {3520, 560}},
    // On every report, on the row of the list heading, which only an analysis brings.
    {"",                   {},           &CaseRecord::symptomsSelected, {1000, 2000}},
    {kSeparatorRule,           {200, 700},   nullptr,                         {}},
    {"Analysis",           {200, 900},   nullptr,                         {}},
    {"Vudeve Scores",      {500, 1100},  nullptr,                         {}},
    {"Prescribed Remedy=", {2000, 1100}, &CaseRecord::prescription,     {3000, 1100}},
    {"Psora=",             {500, 1250},  &CaseRecord::psoraScore,       {1000, 1250}},
    {"Syphilis=",          {500, 1350},  &CaseRecord::syphilisScore,    {1000, 1350}},
    {"Sycosis=",           {500, 1450},  &CaseRecord::sycosisScore,     {1000, 1450}},
    {"Tubercular=",        {500, 1550},  &CaseRecord::tubercularScore,  {1000, 1550}},
    {"",                   {},           &CaseRecord::analysisResult,   {50, 1700},  true},
}};
// clang-format on

// How many times the page prints `field`: once for each field the report prints.
constexpr int TimesPrinted(std::string CaseRecord::*field) {
    int times = 0;
    for (const DesignItem& item : kPageDesign) {
        if (item.field == field)
            ++times;
    }
    return times;
}

// How many fields of the case form the page prints.
constexpr int PrintedFieldCount() {
    int count = 0;
    for (const DesignItem& item : kPageDesign) {
        if (item.field)
            ++count;
    }
    return count;
}

// Each text of the case that is printed has exactly one place on the page, and the page prints
// nothing else of the case.
constexpr bool DesignedAsTheCaseSays() {
    int printed = 0;
    for (const CaseTextEntry& text : kCaseTexts) {
        if (TimesPrinted(text.member) != (text.printed ? 1 : 0))
            return false;
        printed += text.printed ? 1 : 0;
    }
    return printed == PrintedFieldCount();
}
static_assert(DesignedAsTheCaseSays(), "a text kCaseTexts marks as printed needs one place in "
                                       "kPageDesign, and kPageDesign prints no other");

} // namespace quendral
