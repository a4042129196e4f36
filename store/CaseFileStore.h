#pragma once

// Cases kept one to a file, as docs/case-file.md describes: the codec, the checks on the file
// that a case replaces, and the atomic writer. A location is a file's name.

#include "store/CaseStore.h"

namespace quendral {

class CaseFileStore final : public CaseStore {
public:
    // Only a regular file is read (a pipe, socket or device is refused without waiting on
    // it), and only a case this version reads whole. The reason names the file.
    LoadedCase Load(const QString& path) const override;
    // Writes atomically: a new file is readable by its owner alone, an existing one keeps its
    // permissions, and only a regular file that is not marked read-only is ever replaced. A
    // missing folder is the user's to make: a mistyped name leaves no folders behind.
    StoreResult Save(const QString& path, const CaseRecord& record) override;
    // The case files directly inside the folder `where` (told by their first bytes, whatever
    // their names), by name.
    QStringList List(const QString& where) const override;
    // Removes a case file; anything that is not a case file is left alone.
    StoreResult Remove(const QString& path) override;
};

} // namespace quendral
