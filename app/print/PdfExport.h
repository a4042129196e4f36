#pragma once

// The case report as a PDF file, from the window (File > Export as PDF...) and from the
// command line (--export-pdf FILE OUT.pdf); both end in PrintService::ExportPdf, so the file
// holds the same pages as printing would.

#include "report/CaseReport.h"

#include <QPageLayout>
#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

namespace quendral {

// Asks for the file's name (the document's title with ".pdf" proposed), asks before replacing a
// file that is there, and writes it; a file that could not be written is told to the user over
// `parent`. Every box goes through Prompts. false when nothing was written.
bool ExportPdfWithDialog(QWidget* parent, const ReportRequest& report, const QPageLayout& layout);
// The same questions for any PDF: `proposedName` offered, `write` asked to write the file at the
// path chosen (false with the reason when it could not).
bool ExportPdfWithDialog(QWidget* parent, const QString& proposedName,
                         const std::function<bool(const QString& path, QString* reason)>& write);

// Runs the --export-pdf line `arguments` (without the program's name); a QGuiApplication must
// exist. No window, no notice: messages go to standard error. Returns the exit status: 0 when
// the file was written, 1 when it was not, 2 for a wrong usage.
int RunExportPdfCommand(const QStringList& arguments);

} // namespace quendral
