#include "report/RecoveryCodeSheet.h"

#include <string>
#include <utility>

namespace quendral {

namespace {

// The places of the case report's page furniture, so that every printout begins alike.
constexpr int kLeft = 100;
constexpr int kHeaderY = 100;
constexpr int kTitleY = 300;
constexpr int kLineSpacing = 100;
// The code stands apart from what is said about it, where the eye finds it at once.
constexpr int kCodeY = 600;
constexpr int kCodeX = 600;
constexpr int kNotesY = 900;

// Short enough to fit the narrowest paper printed on at the normal size.
constexpr std::string_view kNotes[] = {
    "This code opens the case library if its passphrase is forgotten.",
    "It was shown only once, when the library was made.",
    "Keep this paper in a safe place, away from the computer.",
    "Whoever holds the code and a copy of the library can read every case in it.",
};

} // namespace

std::vector<ReportPage> LayOutRecoveryCodeSheet(TextSurface& surface, std::string_view code,
                                                std::string_view header) {
    surface.SetTextSize(TextSize::Normal);
    ReportPage page;
    page.push_back({kLeft, kHeaderY, std::string(header)});
    page.push_back({kLeft, kTitleY, std::string(kRecoveryCodeTitle)});
    page.push_back({kCodeX, kCodeY, std::string(code)});
    int y = kNotesY;
    for (std::string_view note : kNotes) {
        page.push_back({kLeft, y, std::string(note)});
        y += kLineSpacing;
    }
    return {std::move(page)};
}

} // namespace quendral
