#include "app/shell/DesktopRegistration.h"

#include "app/shell/Resources.h"
#include "files/AtomicFile.h"
#include "files/FileSystem.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <algorithm>
#include <array>

namespace quendral {

namespace {

constexpr std::array kIconSizes{16, 32, 128};

// The icon name of the MIME type follows from the type itself ('/' becomes '-'); desktops
// look it up under that name before they fall back to the generic icon.
constexpr char kDocumentIconName[] = "application-x-quendral-document";

// What the tool may take before we carry on without it: it usually needs well under a
// second, and the program is waiting to show its window.
constexpr int kMimeToolStartMs = 1000;
constexpr int kMimeToolFinishMs = 2000;

// Empty when the user has no home folder: nothing is then registered.
QString DataHome() {
    return XdgFolder("XDG_DATA_HOME", ".local/share");
}

QString DesktopEntryPath(const QString& dataHome) {
    return dataHome + QStringLiteral("/applications/quendral.desktop");
}

QString MimeFolder(const QString& dataHome) {
    return dataHome + QStringLiteral("/mime");
}

QString MimePackagePath(const QString& dataHome) {
    return MimeFolder(dataHome) + QStringLiteral("/packages/quendral.xml");
}

struct IconFile {
    QString source; // file name inside the icon folder
    QString target; // path below $XDG_DATA_HOME
};

QList<IconFile> IconFiles() {
    QList<IconFile> icons;
    for (const int size : kIconSizes) {
        const QString folder = QStringLiteral("icons/hicolor/%1x%1/").arg(size);
        icons.append({QStringLiteral("quendral-%1.png").arg(size),
                      folder + QStringLiteral("apps/quendral.png")});
        icons.append({QStringLiteral("quendral-document-%1.png").arg(size),
                      folder + QStringLiteral("mimetypes/%1.png").arg(kDocumentIconName)});
    }
    return icons;
}

bool HasControlCharacter(const QString& text) {
    return std::ranges::any_of(text,
                               [](QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7f; });
}

// Escapes a value of type string in a desktop entry: of the escapes the format knows, only
// the backslash can occur here, since control characters are refused beforehand.
QString EscapeDesktopString(QString value) {
    return value.replace(u'\\', QStringLiteral("\\\\"));
}

// One argument of an Exec line: quoted when it holds a character the rules reserve, with '"',
// '`', '$' and '\' escaped inside the quotes, and '%' doubled so that it is not taken for a
// field code. The string escape above applies on top of that, which is why a backslash in the
// path ends up as four. (GLib-based desktops refuse an entry whose program path holds a '%'
// whichever way it is written, since they look the path up before undoing the escape; the
// doubled form is still the one the rules define and other desktops follow.)
QString ExecArgument(const QString& argument) {
    static const QString kReserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
    bool needsQuotes = argument.isEmpty();
    for (const QChar c : argument)
        needsQuotes = needsQuotes || kReserved.contains(c);

    QString quoted;
    if (needsQuotes) {
        quoted += u'"';
        for (const QChar c : argument) {
            if (c == u'"' || c == u'`' || c == u'$' || c == u'\\')
                quoted += u'\\';
            quoted += c;
        }
        quoted += u'"';
    } else {
        quoted = argument;
    }
    quoted.replace(u'%', QStringLiteral("%%"));
    return EscapeDesktopString(quoted);
}

QString AbsoluteExecutable(const QString& executablePath) {
    return QDir::cleanPath(QFileInfo(executablePath).absoluteFilePath());
}

void AddError(QString* errors, const QString& reason) {
    if (!errors)
        return;
    if (!errors->isEmpty())
        *errors += u'\n';
    *errors += reason;
}

enum class WriteOutcome { Unchanged, Written, Failed };

// Leaves a file that already holds `content` alone; otherwise replaces it atomically.
WriteOutcome WriteIfDifferent(const QString& path, const QByteArray& content, QString* errors) {
    const QFileInfo info(path);
    if (info.isFile() && info.size() == content.size()) {
        QFile existing(path);
        if (existing.open(QIODevice::ReadOnly) && existing.readAll() == content)
            return WriteOutcome::Unchanged;
    }
    QString reason;
    if (!WriteFileAtomically(path, content, &reason)) {
        AddError(errors, reason);
        return WriteOutcome::Failed;
    }
    return WriteOutcome::Written;
}

// Rebuilds the user's MIME database so that file managers see the new type at once rather
// than at the next login. Without the tool, or if it fails, the desktop still picks the
// package up whenever something else refreshes the database.
void RefreshMimeDatabase(const QString& mimeFolder) {
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("update-mime-database"));
    if (tool.isEmpty())
        return;
    QProcess process;
    process.setProgram(tool);
    process.setArguments({mimeFolder});
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    process.start();
    if (!process.waitForStarted(kMimeToolStartMs))
        return;
    if (!process.waitForFinished(kMimeToolFinishMs)) {
        // The tool replaces each file of the database by renaming a finished copy, so
        // stopping it leaves the old database in place, not a damaged one.
        process.kill();
        process.waitForFinished(kMimeToolStartMs);
    }
}

} // namespace

QString DesktopEntryExec(const QString& executablePath) {
    return ExecArgument(AbsoluteExecutable(executablePath)) + QStringLiteral(" %f");
}

// The files a package installs, read from the copies compiled into the program so that the
// per-user registration can never drift from them.
QByteArray InstalledFile(const char* name) {
    InitResources();
    QFile file(QStringLiteral(":/install/") + QLatin1String(name));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("The program's own resource %s is missing", name);
    return file.readAll();
}

QByteArray DesktopEntryContent(const QString& executablePath) {
    // The installed entry names the program by its name on the PATH; one registered for a user
    // names this very program, wherever it was started from. Without TryExec a desktop entry
    // whose program has been moved or deleted would linger in the menus; with it the desktop
    // hides the entry.
    const QString executable = AbsoluteExecutable(executablePath);
    QStringList lines = QString::fromUtf8(InstalledFile("quendral.desktop")).split(u'\n');
    for (QString& line : lines) {
        if (line.startsWith(QLatin1String("TryExec=")))
            line = QStringLiteral("TryExec=") + EscapeDesktopString(executable);
        else if (line.startsWith(QLatin1String("Exec=")))
            line = QStringLiteral("Exec=") + DesktopEntryExec(executable);
    }
    return lines.join(u'\n').toUtf8();
}

QByteArray MimePackageContent() {
    return InstalledFile("quendral-mime.xml");
}

QStringList DesktopIntegrationFiles() {
    const QString dataHome = DataHome();
    if (dataHome.isEmpty())
        return {};
    QStringList files{DesktopEntryPath(dataHome), MimePackagePath(dataHome)};
    for (const IconFile& icon : IconFiles())
        files.append(dataHome + u'/' + icon.target);
    return files;
}

bool RegisterDesktopIntegration(const QString& executablePath, QString* error) {
    // Registration runs before any window that would otherwise make the icons available.
    InitResources();
    return RegisterDesktopIntegration(executablePath, QLatin1String(kBuiltInIconFolder), error);
}

bool RegisterDesktopIntegration(const QString& executablePath, const QString& iconFolder,
                                QString* error) {
    QString errors;
    const QString dataHome = DataHome();
    if (dataHome.isEmpty()) {
        if (error)
            *error = QStringLiteral("The program cannot be registered with the desktop: "
                                    "neither HOME nor the password database names a home "
                                    "folder for this user.");
        return false;
    }

    if (executablePath.isEmpty() || HasControlCharacter(executablePath)) {
        AddError(&errors, QStringLiteral("The program's path cannot be named in a desktop entry."));
    } else {
        WriteIfDifferent(DesktopEntryPath(dataHome), DesktopEntryContent(executablePath), &errors);
    }

    if (WriteIfDifferent(MimePackagePath(dataHome), MimePackageContent(), &errors) ==
        WriteOutcome::Written) {
        RefreshMimeDatabase(MimeFolder(dataHome));
    }

    for (const IconFile& icon : IconFiles()) {
        QFile source(iconFolder + u'/' + icon.source);
        if (!source.exists())
            continue; // not drawn yet, or not built in: the desktop shows a generic icon
        if (!source.open(QIODevice::ReadOnly)) {
            AddError(
                &errors,
                QStringLiteral("Cannot read %1: %2").arg(source.fileName(), source.errorString()));
            continue;
        }
        WriteIfDifferent(dataHome + u'/' + icon.target, source.readAll(), &errors);
    }

    if (error)
        *error = errors;
    return errors.isEmpty();
}

bool UnregisterDesktopIntegration(QString* error) {
    QString errors;
    const QString dataHome = DataHome();
    const QString mimePackage = MimePackagePath(dataHome);
    bool mimePackageRemoved = false;

    for (const QString& path : DesktopIntegrationFiles()) {
        const QFileInfo info(path);
        if (!info.exists() && !info.isSymLink())
            continue;
        QFile file(path);
        if (!file.remove()) {
            AddError(&errors, QStringLiteral("Cannot remove %1: %2").arg(path, file.errorString()));
            continue;
        }
        if (path == mimePackage)
            mimePackageRemoved = true;
    }
    if (mimePackageRemoved)
        RefreshMimeDatabase(MimeFolder(dataHome));

    if (error)
        *error = errors;
    return errors.isEmpty();
}

} // namespace quendral
