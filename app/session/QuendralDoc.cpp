#include "app/session/QuendralDoc.h"

#include "files/FileSystem.h"

namespace quendral {

void CQuendralDoc::SetModifiedFlag(bool modified) {
    if (m_modified == modified)
        return;
    m_modified = modified;
    emit ModifiedChanged(modified);
}

QString CQuendralDoc::Title() const {
    return m_path.isEmpty() ? QStringLiteral("Untitled") : FileNameOf(m_path);
}

void CQuendralDoc::SetPath(const QString& path) {
    m_path = path;
    emit TitleChanged(Title());
}

} // namespace quendral
