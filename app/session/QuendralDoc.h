#pragma once

// The document: which file the open case belongs to, the title that names it, and whether the
// case has changed since that file last held it. The case itself is the session's
// (app/session/CaseSession); reading and writing it is the store's (store/CaseStore).

#include <QObject>
#include <QString>

namespace quendral {

class CQuendralDoc : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    bool IsModified() const { return m_modified; }
    void SetModifiedFlag(bool modified = true);

    // The file's absolute name; empty for a case that no file holds yet ("Untitled"), and for
    // a visit of the case library.
    QString PathName() const { return m_path; }
    // Also makes the document no library visit.
    void SetPath(const QString& path);
    // A visit of the case library: `title` is shown on screen only; `neutralName` names the
    // case wherever a name leaves the screen (a print job, a proposed file name), and so
    // names no patient.
    void SetLibraryVisit(const QString& title, const QString& neutralName);
    bool IsLibraryVisit() const { return !m_visitTitle.isEmpty(); }
    QString Title() const;
    // The name of the case for print jobs and proposed file names.
    QString NeutralName() const { return IsLibraryVisit() ? m_neutralName : Title(); }

signals:
    void TitleChanged(const QString& title);
    void ModifiedChanged(bool modified);

private:
    QString m_path;
    QString m_visitTitle;
    QString m_neutralName;
    bool m_modified = false;
};

} // namespace quendral
