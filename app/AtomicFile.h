#pragma once

#include <QByteArray>
#include <QString>

namespace quendral {

// Replaces the file at `path` with `content` in one step: the old file stays whole until the
// new one is completely on disk (write to a temporary file, then rename), creating the folder
// when needed. On failure `error` names the file and the cause, and nothing is left behind.
bool WriteFileAtomically(const QString& path, const QByteArray& content, QString* error);

} // namespace quendral
