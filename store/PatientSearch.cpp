#include "store/PatientSearch.h"

#include <QStringList>

namespace quendral::store {

QString FoldForSearch(QStringView text) {
    // Plain ASCII has no marks to drop and decomposes to itself, and it is what most names and
    // every case number are: spare those the normalisation.
    bool ascii = true;
    for (const QChar c : text) {
        if (c.unicode() >= 0x80) {
            ascii = false;
            break;
        }
    }
    if (ascii)
        return text.toString().toCaseFolded();

    const QString decomposed = text.toString().normalized(QString::NormalizationForm_D);
    QString bare;
    bare.reserve(decomposed.size());
    for (qsizetype i = 0; i < decomposed.size(); ++i) {
        // A mark outside the basic plane comes as a surrogate pair; its category is the pair's.
        const char32_t code = decomposed.at(i).isHighSurrogate() && i + 1 < decomposed.size()
                                  ? QChar::surrogateToUcs4(decomposed.at(i), decomposed.at(i + 1))
                                  : decomposed.at(i).unicode();
        const qsizetype width = QChar::requiresSurrogates(code) ? 2 : 1;
        if (!QChar::isMark(code))
            bare.append(QStringView(decomposed).sliced(i, width));
        i += width - 1;
    }
    return bare.toCaseFolded();
}

bool SameForMatching(QStringView a, QStringView b) {
    return FoldForSearch(a.trimmed()) == FoldForSearch(b.trimmed());
}

SearchKey MakeSearchKey(QStringView name, QStringView caseNumber) {
    return {FoldForSearch(name), FoldForSearch(caseNumber)};
}

std::vector<int> FindPatients(const std::vector<SearchKey>& keys, QStringView typed) {
    const QStringList words = FoldForSearch(typed).simplified().split(u' ', Qt::SkipEmptyParts);
    std::vector<int> found;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const SearchKey& key = keys[i];
        bool all = true;
        for (const QString& word : words) {
            if (!key.name.contains(word) && !key.caseNumber.contains(word)) {
                all = false;
                break;
            }
        }
        if (all)
            found.push_back(static_cast<int>(i));
    }
    return found;
}

} // namespace quendral::store
