#include "app/print/PrintToFileCheck.h"

#include "app/platform/Prompts.h"
#include "files/AtomicFile.h"
#include "files/FileSystem.h"

#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPrintDialog>
#include <sys/stat.h>
#include <unistd.h>

namespace quendral {

namespace {

// The slot of Qt's print dialog that its Print button runs.
constexpr char kDialogCheck[] = "_q_checkFields";

// The print dialog takes a relative name as one inside the home folder.
QString OutputPath(const QString& typed) {
    if (typed.isEmpty() || typed.startsWith(u'/'))
        return typed;
    const QString home = HomeFolder();
    return home.isEmpty() ? QString() : home + u'/' + typed;
}

bool Refuse(QWidget* parent, const QString& message) {
    Prompts::Message(parent, QMessageBox::Warning, message);
    return false;
}

} // namespace

bool ConfirmOutputFile(QWidget* parent, const QString& path) {
    if (path.isEmpty())
        return Refuse(parent, QStringLiteral("Choose a file to print to, with its full path."));
    const QByteArray name = EncodeFileName(path);
    struct stat info {};
    const bool exists = ::stat(name.constData(), &info) == 0;
    if (exists && S_ISDIR(info.st_mode))
        return Refuse(parent,
                      QStringLiteral("%1 is a folder; choose a file name to print to.").arg(path));
    QString why;
    if (!CheckReplaceable(path, &why))
        return Refuse(parent, why);
    if (exists) {
        // Someone else's file that we may not write is not ours to replace, even where its
        // folder would let us.
        if (::access(name.constData(), W_OK) != 0)
            return Refuse(parent, QStringLiteral("Access to %1 was denied.").arg(path));
        return Prompts::Message(
                   parent, QMessageBox::Warning,
                   QStringLiteral("%1 already exists.\nDo you want to replace it?").arg(path),
                   QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
    }
    // Only the folder is tried for a new file: creating the file to see whether that works
    // would leave it behind should the job not come.
    const QString folder = AbsoluteFileName(path + QStringLiteral("/.."));
    const QByteArray folderName = EncodeFileName(folder);
    if (::stat(folderName.constData(), &info) != 0 || !S_ISDIR(info.st_mode)) {
        return Refuse(
            parent,
            QStringLiteral("Cannot write %1: the folder %2 does not exist.").arg(path, folder));
    }
    if (::access(folderName.constData(), W_OK | X_OK) != 0)
        return Refuse(parent, QStringLiteral("Access to %1 was denied.").arg(path));
    return true;
}

void CheckOutputFileOnPrint(QPrintDialog& dialog) {
    auto* buttons = dialog.findChild<QDialogButtonBox*>(QString(), Qt::FindDirectChildrenOnly);
    auto* fileName = dialog.findChild<QLineEdit*>(QStringLiteral("filename"));
    if (!buttons || !fileName)
        return;
    // The dialog's Print button runs the dialog's own checks, the one that opens the file
    // among them. Ours goes first; the others (conflicting printer options) still run after
    // it, with the file field disabled, which is what keeps the dialog's check off the file.
    if (!QObject::disconnect(buttons, SIGNAL(accepted()), &dialog, SLOT(_q_checkFields())))
        QObject::disconnect(buttons, &QDialogButtonBox::accepted, &dialog, nullptr);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, [&dialog, fileName] {
        const bool toFile = fileName->isEnabled();
        if (toFile) {
            const QString path = OutputPath(fileName->text());
            if (!ConfirmOutputFile(&dialog, path))
                return;
            // The very name that was checked is the one the printer is given.
            fileName->setText(path);
            fileName->setEnabled(false);
        }
        const bool checked = QMetaObject::invokeMethod(&dialog, kDialogCheck);
        fileName->setEnabled(toFile);
        if (!checked)
            dialog.accept();
    });
}

} // namespace quendral
