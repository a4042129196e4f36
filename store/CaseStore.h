#pragma once

// Where cases are kept, seen from above: a case is loaded from a location, saved to one, and
// a location's cases listed or removed, each call saying why when it could not be done. Case
// files are the first kind of store (CaseFileStore); what keeps a case decides what a location
// names.

#include "engine/CaseRecord.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace quendral {

// What a call to a store came to. A refusal names the location and says why in words a user
// can act on; nothing was changed by it.
struct StoreResult {
    bool done = false;
    QString reason;

    static StoreResult Done() { return {.done = true, .reason = {}}; }
    static StoreResult Refused(QString why) { return {.done = false, .reason = std::move(why)}; }
    explicit operator bool() const { return done; }
};

struct LoadedCase {
    enum class Outcome {
        Case,       // `record` holds the case
        Empty,      // a location that holds no case yet (a zero-byte file of earlier versions)
        Refused,    // read, and no case this version takes whole; `reason` says why
        Unreadable, // could not be read at all (missing, refused by the system); `reason` too
    };
    Outcome outcome = Outcome::Unreadable;
    CaseRecord record;
    QString reason;
    // The location as the store names it from now on (a file's absolute name).
    QString location;
    // The bytes the case was read from, for whoever keeps them as they are (an import into
    // the case library).
    QByteArray bytes;

    bool Loaded() const { return outcome == Outcome::Case || outcome == Outcome::Empty; }
};

class CaseStore {
public:
    virtual ~CaseStore() = default;

    // Reads the case at `location` whole or not at all; nothing is ever written by a load.
    virtual LoadedCase Load(const QString& location) const = 0;
    // Keeps `record` at `location` whole or not at all: what was there stays as it was until
    // the new case is complete, and on a refusal stays as it was.
    virtual StoreResult Save(const QString& location, const CaseRecord& record) = 0;
    // The locations of the cases kept under `where`, in a stable order.
    virtual QStringList List(const QString& where) const = 0;
    virtual StoreResult Remove(const QString& location) = 0;
};

} // namespace quendral
