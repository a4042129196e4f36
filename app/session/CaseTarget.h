#pragma once

// What holds the open case when no case file does: a visit of the case library. The session
// then has no file's name for the case; it asks the target to save the case, to keep its
// recovery copy (which must not lie on disk in the clear) and to name it.

#include "engine/CaseRecord.h"

#include <QString>

namespace quendral {

class CaseTarget {
public:
    virtual ~CaseTarget() = default;

    // With `wait` the caller must know the outcome before it goes on (a "Save changes?"
    // before the case is replaced): true only once the case is saved. Without, the save may
    // go on in the background: false only when it could not even be started, and the target
    // tells the session of the outcome (CaseSession::MarkSaved) or the practitioner of the
    // failure.
    [[nodiscard]] virtual bool SaveCase(const CaseRecord& record, bool wait) = 0;
    // Waits for a save still in flight, whose outcome decides whether there is anything left
    // to save.
    virtual void Settle() {}
    // Keeps `record` as this run's recovery copy. false: `error` says why.
    [[nodiscard]] virtual bool KeepRecoveryCopy(const CaseRecord& record, QString* error) = 0;

protected:
    CaseTarget() = default;
    CaseTarget(const CaseTarget&) = default;
    CaseTarget& operator=(const CaseTarget&) = default;
};

} // namespace quendral
