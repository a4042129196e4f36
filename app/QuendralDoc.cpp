#include "app/QuendralDoc.h"

#include "files/FileSystem.h"
#include "store/CaseFileStore.h"

namespace quendral {

bool CQuendralDoc::OnNewDocument(const CaseRecord& fresh) {
    m_case = fresh;
    SetPath(QString());
    SetModifiedFlag(false);
    return true;
}

bool CQuendralDoc::OnOpenDocument(const QString& path, QString* error, Opened* opened,
                                  bool* unreadable) {
    LoadedCase loaded = CaseFileStore().Load(path);
    if (!loaded.Loaded()) {
        if (error)
            *error = loaded.reason;
        if (unreadable)
            *unreadable = loaded.outcome == LoadedCase::Outcome::Unreadable;
        return false;
    }
    if (loaded.outcome == LoadedCase::Outcome::Case)
        m_case = std::move(loaded.record);
    if (opened)
        *opened = loaded.outcome == LoadedCase::Outcome::Case ? Opened::Case : Opened::EmptyFile;
    SetPath(loaded.location);
    SetModifiedFlag(false);
    return true;
}

void CQuendralDoc::OnRecoverDocument(const CaseRecord& record, const QString& path) {
    m_case = record;
    SetPath(path);
    SetModifiedFlag(true);
}

bool CQuendralDoc::OnSaveDocument(const QString& path, QString* error) {
    const StoreResult saved = CaseFileStore().Save(path, m_case);
    if (!saved) {
        if (error)
            *error = saved.reason;
        return false;
    }
    SetPath(AbsoluteFileName(path));
    SetModifiedFlag(false);
    return true;
}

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
