#include "app/cli/AnalysisCommands.h"

#include "app/cli/LibraryCommands.h"
#include "engine/Explanation.h"
#include "engine/VisitComparison.h"
#include "store/CaseLibrary.h"

#include <cstdio>

namespace quendral {

namespace {

constexpr int kUsageStatus = 2;

void Complain(const QString& message) {
    std::fprintf(stderr, "quendral: %s\n", message.toUtf8().constData());
}

// All of it or a failure: a grid cut short by a full disc must not pass for a whole one.
bool WriteOut(const std::string& text) {
    const bool written =
        std::fwrite(text.data(), 1, text.size(), stdout) == text.size() && std::fflush(stdout) == 0;
    if (!written)
        Complain(QStringLiteral("could not write to standard output"));
    return written;
}

} // namespace

std::optional<ExplainRequest> ParseExplainRequest(const QStringList& arguments, QString* problem) {
    ExplainRequest request;
    bool fileGiven = false;
    bool remediesGiven = false;
    const auto fail = [&](const QString& why) {
        *problem = why;
        return std::nullopt;
    };
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments.at(i);
        const bool hasValue = i + 1 < arguments.size();
        if (argument == u"--explain") {
            if (fileGiven)
                return fail(QStringLiteral("--explain is given twice"));
            if (!hasValue || arguments.at(i + 1).isEmpty())
                return fail(QStringLiteral("--explain needs a FILE"));
            request.file = arguments.at(++i);
            fileGiven = true;
        } else if (argument == u"--remedies") {
            bool ok = false;
            const int n = hasValue ? arguments.at(++i).toInt(&ok) : 0;
            if (remediesGiven || !ok || n < 1 || n > kMaxExplainedRemedies)
                return fail(remediesGiven ? QStringLiteral("--remedies is given twice")
                                          : QStringLiteral("--remedies needs a number from 1 to %1")
                                                .arg(kMaxExplainedRemedies));
            request.remedies = n;
            remediesGiven = true;
        } else {
            return fail(argument.startsWith(u'-')
                            ? QStringLiteral("unknown option %1 with --explain").arg(argument)
                            : QStringLiteral("%1 belongs to no option").arg(argument));
        }
    }
    return request;
}

int RunExplainCommand(const QStringList& arguments) {
    QString problem;
    const auto request = ParseExplainRequest(arguments, &problem);
    if (!request) {
        Complain(problem + QStringLiteral(" (see quendral --help)"));
        return kUsageStatus;
    }
    QByteArray bytes;
    CaseRecord record;
    problem = ReadCaseFile(request->file, &bytes, &record);
    if (!problem.isEmpty()) {
        Complain(QStringLiteral("%1 could not be read: %2").arg(request->file, problem));
        return 1;
    }
    const Explanation explanation = Explain(record.ticks, request->remedies);
    // The same answer ANALYZE gives: with nothing ticked there is no ranking to explain.
    if (explanation.selectedCount == 0) {
        Complain(QStringLiteral("%1 has no ticked indication: there is nothing to explain")
                     .arg(request->file));
        return 1;
    }
    return WriteOut(ExplanationCsv(explanation)) ? 0 : 1;
}

std::optional<QByteArray> CompareStoredVisits(store::CaseLibrary& library, const QString& first,
                                              const QString& second, QString* problem) {
    VisitToCompare visits[2];
    store::PatientId patients[2];
    const QString ids[2] = {first, second};
    for (int i = 0; i < 2; ++i) {
        const auto stored = library.LoadVisit(store::VisitId{ids[i]});
        if (!stored) {
            *problem = stored.Error().message;
            return std::nullopt;
        }
        const store::Visit& visit = stored.Value().visit;
        visits[i].record = store::ToCaseRecord(stored.Value().patient.particulars, visit.content);
        visits[i].catalogueVersion = visit.content.catalogueVersion;
        patients[i] = visit.patientId;
    }
    // Two patients' visits side by side would read as one patient's course; an id copied from
    // the wrong line is far likelier than a wish to compare two people.
    if (!(patients[0] == patients[1])) {
        *problem = QStringLiteral("Visits %1 and %2 belong to different patients; only visits "
                                  "of one patient are compared.")
                       .arg(first, second);
        return std::nullopt;
    }
    return QByteArray::fromStdString(ComparisonText(CompareVisits(visits[0], visits[1])));
}

} // namespace quendral
