#pragma once

// The analysis's working from the command line, for scripts and teaching material: why a case's
// remedies rank as they do, and how a patient moved between two visits of the library. They
// run without a window, a display or the start-up notice, and exit 0 only when everything asked
// was done.
//
//   --explain FILE [--remedies N]   the explanation grid of a case file as CSV
//   --compare VISIT VISIT           (a library verb; see LibraryCommands.h)

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

namespace quendral {

namespace store {
class CaseLibrary;
}

struct ExplainRequest {
    QString file;
    int remedies = 5;
};

// Reads the arguments (without the program's name) of an --explain line. Empty, with the reason
// in `problem`, when they are not one.
std::optional<ExplainRequest> ParseExplainRequest(const QStringList& arguments, QString* problem);

// Runs the --explain line `arguments`; a QCoreApplication must exist. Returns the exit status:
// 0 when the grid was written, 1 when it was not, 2 for a wrong usage.
int RunExplainCommand(const QStringList& arguments);

// The comparison of two visits of one patient, as the text --compare prints; empty with the
// reason in `problem` when a visit does not open or the two belong to different patients.
std::optional<QByteArray> CompareStoredVisits(store::CaseLibrary& library, const QString& first,
                                              const QString& second, QString* problem);

} // namespace quendral
