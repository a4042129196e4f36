#pragma once

#include <QByteArray>
#include <QString>
#include <sys/types.h>

namespace quendral {

struct AtomicWriteOptions {
    // The permissions of a file that does not exist yet, before the umask takes its share. A
    // file that exists keeps its own permissions and its owner. 0600 for anything that holds
    // a case: health data is for its owner's eyes only.
    mode_t newFileMode = 0666;
    // Whether the file ends up readable by its owner alone even where it replaces one that
    // others could read: for what comes out of the encrypted case library (a backup, an export),
    // which an old file's looser permissions must not open to others.
    bool ownerOnly = false;
    // Whether a missing folder is created, or reported as missing (a name the user typed,
    // where a slip should not leave new folders behind).
    bool createFolder = true;
    // On failure: the system's error number of the call that failed, 0 where none is known,
    // for a caller that words the cause itself.
    int* systemError = nullptr;
};

// Replaces the file at `path` with `content` in one step: the old file stays whole until the
// new one is completely on disk (write to a temporary file beside it, flush it to the disk,
// then rename). On failure `error` names the file and the cause, and nothing is left behind.
// Temporary files of earlier writes to the same target that were killed midway are removed.
// The name reaches the system as the bytes it stands for (EncodeFileName), whatever its
// encoding.
//
// Only a regular file is ever replaced. A symbolic link is followed when it leads to a regular
// file, and that file is then replaced in its own folder, so the link stays a link. Anything
// else in the way (a folder, pipe, socket or device, directly or behind a link, or a link that
// leads nowhere) is left alone and reported, and so is a file marked read-only (its owner's
// write permission taken away), which an administrator could otherwise replace regardless.
[[nodiscard]] bool WriteFileAtomically(const QString& path, const QByteArray& content,
                                       QString* error, const AtomicWriteOptions& options = {});

// The checks above on their own, for a name that is to be written later: true when nothing
// is there yet or WriteFileAtomically may replace what is; otherwise false with the reason.
// Whether the folder exists is not looked at.
[[nodiscard]] bool CheckReplaceable(const QString& path, QString* why);

} // namespace quendral
