#pragma once

// The document: the case on the sheet as it was last opened or saved, the file it belongs to,
// and whether the sheet has changed since. Save writes the whole case, Open reads it back whole
// or not at all (docs/case-file.md).

#include "engine/CaseRecord.h"

#include <QObject>
#include <QString>

namespace quendral {

class CQuendralDoc : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // A fresh case: the path emptied (the title becomes "Untitled"), not modified.
    [[nodiscard]] bool OnNewDocument(const CaseRecord& fresh);

    // What a file that opened held.
    enum class Opened {
        Case,      // a case, now Case()
        EmptyFile, // zero bytes, as earlier versions saved: Case() stays as it was
    };
    // Reads the case at `path`. Only a regular file is taken (a pipe, socket or device is
    // refused without waiting on it), and only a case this version reads whole. On failure
    // `error` says why, naming the file, and nothing changes: not the case, not the name.
    // Nothing is ever written on open.
    // `unreadable` tells a file that could not be read at all (missing, not a regular file,
    // refused by the system) from one that was read and is no case this version takes.
    [[nodiscard]] bool OnOpenDocument(const QString& path, QString* error, Opened* opened = nullptr,
                                      bool* unreadable = nullptr);
    // Writes Case() to `path` atomically: the old file stays whole until the new one is
    // complete. A new file is readable by its owner alone; an existing one keeps its
    // permissions. As for opening, only a regular file is ever replaced.
    [[nodiscard]] bool OnSaveDocument(const QString& path, QString* error);

    // Takes back a case that was not saved before the program stopped: it belongs to `path`
    // (empty for an untitled case) and differs from what that file holds, so it is modified.
    void OnRecoverDocument(const CaseRecord& record, const QString& path);

    const CaseRecord& Case() const { return m_case; }
    void SetCase(const CaseRecord& record) { m_case = record; }

    bool IsModified() const { return m_modified; }
    void SetModifiedFlag(bool modified = true);

    QString PathName() const { return m_path; }
    QString Title() const;

signals:
    void TitleChanged(const QString& title);
    void ModifiedChanged(bool modified);

private:
    void SetPath(const QString& path);

    QString m_path;
    CaseRecord m_case;
    bool m_modified = false;
};

} // namespace quendral
