#pragma once

// The document holds no case data: a case lives in the engine and on the sheet for as long as
// the program runs, and its printout is its record. Saving writes an empty file and opening
// reads nothing; what remains of a document is its name.

#include <QObject>
#include <QString>

namespace quendral {

class CQuendralDoc : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Empties the path; the title becomes "Untitled".
    [[nodiscard]] bool OnNewDocument();
    // Opens the file for reading and closes it again. Only a regular file is taken (a pipe,
    // socket or device is refused without waiting on it). On failure `error` says why, naming
    // the file, and the document keeps its old name.
    [[nodiscard]] bool OnOpenDocument(const QString& path, QString* error);
    // Creates or truncates the file and leaves it empty; as for opening, only a regular file.
    [[nodiscard]] bool OnSaveDocument(const QString& path, QString* error);

    QString PathName() const { return m_path; }
    QString Title() const;

signals:
    void titleChanged(const QString& title);

private:
    void SetPath(const QString& path);

    QString m_path;
};

} // namespace quendral
