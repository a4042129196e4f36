#pragma once

// Makes the desktop know the program and its documents, for the current user only: a
// desktop entry (so the program appears in the launcher and in "Open With"), a MIME type for
// its ".doc" case files and the icons of both. Everything goes below $XDG_DATA_HOME
// (~/.local/share by default):
//
//   applications/quendral.desktop
//   mime/packages/quendral.xml
//   icons/hicolor/{16x16,32x32,128x128}/apps/quendral.png
//   icons/hicolor/{16x16,32x32,128x128}/mimetypes/application-x-quendral-document.png
//
// The same desktop entry and MIME package, with the program found on the PATH, are installed
// system-wide by `make install`; the per-user copy names the executable that actually runs.

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace quendral {

// Shown after "-Unregister" has done its work; the profile itself is never touched.
inline constexpr char kUnregisterMessage[] =
    "System registry entries have been removed and the INI file (if any) was deleted.";

inline constexpr char kDocumentMimeType[] = "application/x-quendral-document";

// Where the program's own icons are built in: quendral-16.png, quendral-document-16.png and
// so on for the sizes 16, 32 and 128.
inline constexpr char kBuiltInIconFolder[] = ":/icons";

// Writes the files above. Each file is written only when it is missing or differs from what
// it should hold, and then atomically, so registering at every start costs a few reads. An
// icon whose source is not built in is skipped. After the MIME package has been (re)written,
// the user's MIME database is refreshed with update-mime-database when that tool is
// installed; its outcome does not matter to the result. Returns false, with the reasons in
// `error`, when a file could not be written (the others are still written) or when
// `executablePath` cannot be named in a desktop entry (it holds a control character).
[[nodiscard]] bool RegisterDesktopIntegration(const QString& executablePath,
                                              QString* error = nullptr);

// As above, with the icons taken from `iconFolder` instead of the built-in ones.
[[nodiscard]] bool RegisterDesktopIntegration(const QString& executablePath,
                                              const QString& iconFolder, QString* error);

// Removes exactly the files that registration writes, and refreshes the MIME database when
// the MIME package was among them. Files already gone are not an error. Returns false, with
// the reasons in `error`, when a file could not be removed.
[[nodiscard]] bool UnregisterDesktopIntegration(QString* error = nullptr);

// The absolute paths of every file registration may write, for the current $XDG_DATA_HOME.
QStringList DesktopIntegrationFiles();

// The value of the desktop entry's Exec key that starts `executablePath` on one file:
// the path, quoted and escaped where the desktop entry rules require it, then " %f".
QString DesktopEntryExec(const QString& executablePath);

// The complete per-user desktop entry and the MIME package.
QByteArray DesktopEntryContent(const QString& executablePath);
QByteArray MimePackageContent();

} // namespace quendral
