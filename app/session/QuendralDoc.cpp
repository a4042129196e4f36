/*
 * Holds either a file's path or a library visit's names: each setter clears the other's fields
 * before it announces the title, so Title() and IsLibraryVisit() agree as soon as TitleChanged
 * goes out.
 */
#include "app/session/QuendralDoc.h"

#include "files/FileSystem.h"

namespace quendral {

void CQuendralDoc::SetModifiedFlag(bool modified) {
    // ModifiedChanged reports real changes; setting the same state again stays silent.
    if (m_modified == modified)
        return;
    m_modified = modified;
    emit ModifiedChanged(modified);
}

QString CQuendralDoc::Title() const {
    if (IsLibraryVisit())
        return m_visitTitle;
    return m_path.isEmpty() ? QStringLiteral("Untitled") : FileNameOf(m_path);
}

void CQuendralDoc::SetPath(const QString& path) {
    m_path = path;
    m_visitTitle.clear();
    m_neutralName.clear();
    emit TitleChanged(Title());
}

void CQuendralDoc::SetLibraryVisit(const QString& title, const QString& neutralName) {
    m_path.clear();
    m_visitTitle = title;
    m_neutralName = neutralName;
    emit TitleChanged(Title());
}

} // namespace quendral
