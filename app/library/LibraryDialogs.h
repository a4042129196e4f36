#pragma once

// The questions the case library asks in the window: its passphrase (or recovery code), a new
// library's place and passphrase, the recovery code shown once, a new passphrase, and how long
// the library may stay unlocked unused. Each is modal, through Prompts::Exec, and hands back
// what was typed, or nothing when the practitioner cancelled. A typed secret leaves its field
// as soon as it is taken, and lives on only in guarded memory.

#include "crypto/SecretBytes.h"

#include <QString>
#include <optional>

class QWidget;

namespace quendral {

class PrintService;

struct UnlockAnswer {
    crypto::SecretBytes secret;
    bool isRecoveryCode = false; // the secret is a recovery code as typed, to be parsed
};

// Asks for the passphrase of the library at `location`, with a way to use the recovery code
// instead. `problem` (empty the first time) says why the last try failed, beside the field.
std::optional<UnlockAnswer> AskUnlock(QWidget* parent, const QString& location,
                                      const QString& problem = {});

struct NewLibraryAnswer {
    QString location; // a file's path, or a server's postgresql:// location
    crypto::SecretBytes passphrase;
};

// Asks where a new library goes (`defaultLocation` offered) and its passphrase, typed twice:
// the dialog does not close on two passphrases that differ or on an empty one.
std::optional<NewLibraryAnswer> AskNewLibrary(QWidget* parent, const QString& defaultLocation);

// Shows a new recovery code once, with a way to print it, and closes only when the practitioner
// says that it is written down or printed. The print job bears no name of a patient or library.
// `colleague`: the code is that colleague's own, not the new library's.
void ShowRecoveryCode(QWidget* parent, PrintService& printing, const crypto::SecretBytes& code,
                      const QString& colleague = {});

// A new passphrase, typed twice (the same rules as for a new library). `colleague`: the
// passphrase is that colleague's own, typed by them, not the library's new one.
std::optional<crypto::SecretBytes> AskNewPassphrase(QWidget* parent, const QString& colleague = {});

// Minutes without a keystroke or a click before the library locks itself; 0 never.
std::optional<int> AskIdleMinutes(QWidget* parent, int current);

} // namespace quendral
