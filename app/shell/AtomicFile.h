#pragma once

#include <QByteArray>
#include <QString>

namespace quendral {

struct AtomicWriteOptions {
    // A file that does not exist yet is created readable and writable by its owner alone
    // (health data); otherwise as the umask has it. An existing file keeps its permissions.
    bool ownerOnly = false;
    // A missing folder is made; otherwise its absence is a failure.
    bool createFolder = true;
    // On failure: the system's error number of the call that failed, 0 where none is known.
    int* systemError = nullptr;
};

// Replaces the file at `path` with `content` in one step: the old file stays whole until the
// new one is completely on disk (write to a temporary file beside it, flush it to the disk,
// then rename), creating the folder when needed. On failure `error` names the file and the
// cause, and nothing is left behind. The name reaches the system as the bytes it stands for
// (EncodeFileName), and the new file keeps the old one's permissions exactly.
//
// Only a regular file is ever replaced. A symbolic link is followed when it leads to a regular
// file, and that file is then replaced in its own folder, so the link stays a link. Anything
// else in the way (a folder, pipe, socket or device, directly or behind a link, or a link that
// leads nowhere) is left alone and reported.
[[nodiscard]] bool WriteFileAtomically(const QString& path, const QByteArray& content,
                                       QString* error, const AtomicWriteOptions& options = {});

} // namespace quendral
