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

    // The file's absolute name; empty for a case that no file holds yet ("Untitled").
    QString PathName() const { return m_path; }
    void SetPath(const QString& path);
    QString Title() const;

signals:
    void TitleChanged(const QString& title);
    void ModifiedChanged(bool modified);

private:
    QString m_path;
    bool m_modified = false;
};

} // namespace quendral
