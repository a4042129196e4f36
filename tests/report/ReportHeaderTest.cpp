#include "report/CaseReport.h"

#include <clocale>
#include <ctime>
#include <gtest/gtest.h>
#include <limits>
#include <optional>
#include <ostream>
#include <stdlib.h>
#include <string>
#include <time.h>

namespace quendral::test {
namespace {

// Restores the time zone and the locale that a test changes.
class HeaderEnvironment {
public:
    HeaderEnvironment() : m_locale(std::setlocale(LC_ALL, nullptr)) {
        if (const char* tz = std::getenv("TZ")) {
            m_tz = tz;
        }
    }
    ~HeaderEnvironment() {
        if (m_tz) {
            setenv("TZ", m_tz->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
        std::setlocale(LC_ALL, m_locale.c_str());
    }
    HeaderEnvironment(const HeaderEnvironment&) = delete;
    HeaderEnvironment& operator=(const HeaderEnvironment&) = delete;

    static void UseTimeZone(const char* tz) {
        setenv("TZ", tz, 1);
        tzset();
    }

private:
    std::string m_locale;
    std::optional<std::string> m_tz;
};

struct HeaderCase {
    const char* name;
    const char* tz; // POSIX TZ strings, so that no time-zone database is needed
    std::time_t time;
    const char* expected;
};

// clang-format off
const HeaderCase kHeaderCases[] = {
    {"DayAndHourKeepTheirZero", "UTC",    1709622489, "Tovrin Quendral Version 3.1 Mar 05 2024 07:08:09"},
    {"TwentyFourHourClock",     "UTC",    951831930,  "Tovrin Quendral Version 3.1 Feb 29 2000 13:45:30"},
    {"Midnight",                "UTC",    1728432000, "Tovrin Quendral Version 3.1 Oct 09 2024 00:00:00"},
    {"Noon",                    "UTC",    1714564800, "Tovrin Quendral Version 3.1 May 01 2024 12:00:00"},
    {"LastSecondOfAYear",       "UTC",    1704067199, "Tovrin Quendral Version 3.1 Dec 31 2023 23:59:59"},
    {"LocalTimeEastOfUtc",      "QRT-3",  0,          "Tovrin Quendral Version 3.1 Jan 01 1970 03:00:00"},
    {"LocalTimeWestOfUtc",      "QRT+5",  0,          "Tovrin Quendral Version 3.1 Dec 31 1969 19:00:00"},
};
// clang-format on

void PrintTo(const HeaderCase& c, std::ostream* os) {
    *os << c.name;
}

class ReportHeaderTest : public ::testing::TestWithParam<HeaderCase> {
protected:
    HeaderEnvironment environment;
};

TEST_P(ReportHeaderTest, GivesVersionAndLocalDateAndTime) {
    const HeaderCase& c = GetParam();
    HeaderEnvironment::UseTimeZone(c.tz);
    EXPECT_EQ(FormatReportHeader(c.time), c.expected);
}

// Qt sets the process locale from the environment at start-up, so on a German desktop plain
// strftime would write "Dez" and "Mär"; the header must not follow it.
TEST_P(ReportHeaderTest, KeepsEnglishMonthNamesUnderAGermanLocale) {
    if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr) {
        GTEST_SKIP() << "the locale de_DE.UTF-8 is not installed on this machine; the test "
                        "set-up script installs it (locale-gen de_DE.UTF-8)";
    }
    std::tm december{};
    december.tm_mon = 11;
    char month[16];
    ASSERT_GT(std::strftime(month, sizeof month, "%b", &december), 0u);
    ASSERT_STRNE(month, "Dec") << "de_DE.UTF-8 is installed but does not name months in German";

    const HeaderCase& c = GetParam();
    HeaderEnvironment::UseTimeZone(c.tz);
    EXPECT_EQ(FormatReportHeader(c.time), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Times, ReportHeaderTest, ::testing::ValuesIn(kHeaderCases),
                         [](const auto& param) { return std::string(param.param.name); });

// A time whose year does not fit the calendar's year field has no local time.
TEST(ReportHeaderOutOfRangeTest, IsEmptyWhenTheTimeHasNoLocalTime) {
    HeaderEnvironment environment;
    HeaderEnvironment::UseTimeZone("UTC");
    for (std::time_t time :
         {std::numeric_limits<std::time_t>::max(), std::numeric_limits<std::time_t>::min()}) {
        EXPECT_EQ(FormatReportHeader(time), "") << "time " << time;
    }
}

// The footer's date of the consultation is written as the header writes its date, in English
// under any locale; a date no calendar has is left out rather than printed wrong.
TEST(ConsultationDateTest, IsWrittenAsTheHeaderWritesItsDate) {
    HeaderEnvironment environment;
    const bool german = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
    struct Case {
        CaseDate date;
        const char* expected;
    };
    // clang-format off
    for (const Case& c : {Case{{2024, 3, 5},   "Mar 05 2024"},
                          Case{{2026, 12, 16}, "Dec 16 2026"},
                          Case{{2024, 2, 29},  "Feb 29 2024"},
                          Case{{9999, 1, 31},  "Jan 31 9999"},
                          Case{{2000, 2, 29},  "Feb 29 2000"},
                          Case{{2023, 2, 29},  ""},
                          Case{{1900, 2, 29},  ""},
                          Case{{2024, 2, 30},  ""},
                          Case{{2024, 4, 31},  ""},
                          Case{{2024, 13, 1},  ""},
                          Case{{2024, 0, 10},  ""},
                          Case{{0, 1, 1},      ""}}) {
        // clang-format on
        EXPECT_EQ(FormatConsultationDate(c.date), c.expected)
            << c.date.year << "-" << c.date.month << "-" << c.date.day
            << (german ? " under de_DE.UTF-8" : "");
    }
}

} // namespace
} // namespace quendral::test
