#pragma once

// Finding patients by what a practitioner types: case- and accent-insensitive, over the name and
// the case number. Each name is folded once, when the list is built, so that a keystroke only
// compares folded text.

#include <QString>
#include <QStringView>
#include <vector>

namespace quendral::store {

// The form text is compared in: decomposed (NFD), without its combining marks (accents,
// diaereses, cedillas), and case-folded. "Åsa Lindström" and "asa LINDSTROM" fold alike.
// Letters that are no letter plus a mark ("ø", "ł", "ß") stay as they are.
QString FoldForSearch(QStringView text);

// Whether two names (or two case numbers) are the same for matching an imported case: equal
// once trimmed and folded.
bool SameForMatching(QStringView a, QStringView b);

// What one patient is found by, folded.
struct SearchKey {
    QString name;
    QString caseNumber;
};

SearchKey MakeSearchKey(QStringView name, QStringView caseNumber);

// The positions in `keys` of the patients that `typed` finds: every word of it (split at blanks)
// is found in the name or in the case number. Text of blanks alone finds everyone.
std::vector<int> FindPatients(const std::vector<SearchKey>& keys, QStringView typed);

} // namespace quendral::store
