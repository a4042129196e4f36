#pragma once

#include <QByteArray>
#include <QString>

namespace quendral {

// Replaces the file at `path` with `content` in one step: the old file stays whole until the
// new one is completely on disk (write to a temporary file, then rename), creating the folder
// when needed. On failure `error` names the file and the cause, and nothing is left behind.
//
// Only a regular file is ever replaced. A symbolic link is followed when it leads to a regular
// file, and that file is then replaced in its own folder, so the link stays a link. Anything
// else in the way (a folder, pipe, socket or device, directly or behind a link, or a link that
// leads nowhere) is left alone and reported.
[[nodiscard]] bool WriteFileAtomically(const QString& path, const QByteArray& content,
                                       QString* error);

} // namespace quendral
