#include "app/print/PdfExport.h"

#include "app/platform/Prompts.h"
#include "app/print/PrintService.h"
#include "files/AtomicFile.h"
#include "store/CaseFileStore.h"

#include <QFileDialog>
#include <QFileInfo>
#include <cstdio>

namespace quendral {

namespace {

constexpr int kUsageStatus = 2;

void Complain(const QString& message) {
    std::fprintf(stderr, "quendral: %s\n", message.toUtf8().constData());
}

QString ProposedName(const ReportRequest& report) {
    QString name = report.fileName.empty()
                       ? QStringLiteral("Untitled")
                       : QFileInfo(QString::fromStdString(report.fileName)).completeBaseName();
    if (name.isEmpty())
        name = QStringLiteral("Untitled");
    return name + QStringLiteral(".pdf");
}

} // namespace

bool ExportPdfWithDialog(QWidget* parent, const ReportRequest& report, const QPageLayout& layout) {
    return ExportPdfWithDialog(parent, ProposedName(report),
                               [&](const QString& path, QString* reason) {
                                   return PrintService::ExportPdf(report, path, reason, layout);
                               });
}

bool ExportPdfWithDialog(QWidget* parent, const QString& proposedName,
                         const std::function<bool(const QString& path, QString* reason)>& write) {
    QFileDialog dialog(parent, QStringLiteral("Export as PDF"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilters({QStringLiteral("PDF Files (*.pdf)"), QStringLiteral("All Files (*)")});
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    // The question before replacing a file is the program's own, through Prompts, so that it
    // is asked (and answered in tests) whichever chooser the desktop provides.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    dialog.selectFile(proposedName);
    if (Prompts::Exec(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    const QString path = dialog.selectedFiles().constFirst();
    if (QFileInfo::exists(path)) {
        QString why;
        if (!CheckReplaceable(path, &why)) {
            Prompts::Message(parent, QMessageBox::Warning, why);
            return false;
        }
        const QString question = QStringLiteral("%1 already exists.\nDo you want to replace it?")
                                     .arg(QFileInfo(path).fileName());
        if (Prompts::Message(parent, QMessageBox::Warning, question,
                             QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
            return false;
    }
    QString reason;
    if (!write(path, &reason)) {
        Prompts::Message(parent, QMessageBox::Warning, reason);
        return false;
    }
    return true;
}

int RunExportPdfCommand(const QStringList& arguments) {
    if (arguments.size() != 3 || arguments.at(0) != u"--export-pdf" || arguments.at(1).isEmpty() ||
        arguments.at(2).isEmpty()) {
        Complain(QStringLiteral("--export-pdf needs a FILE and the PDF file to write, and "
                                "nothing else (see quendral --help)"));
        return kUsageStatus;
    }
    const QString& file = arguments.at(1);
    const QString& target = arguments.at(2);
    LoadedCase loaded = CaseFileStore().Load(file);
    if (loaded.outcome != LoadedCase::Outcome::Case) {
        Complain(QStringLiteral("%1 could not be read: %2")
                     .arg(file, loaded.reason.isEmpty() ? QStringLiteral("it holds no case.")
                                                        : loaded.reason));
        return 1;
    }
    // Named in the PDF as the window's print jobs are: by the file's name, never the patient's.
    const ReportRequest report{std::move(loaded.record), QFileInfo(file).fileName().toStdString()};
    QString reason;
    if (!PrintService::ExportPdf(report, target, &reason)) {
        Complain(reason);
        return 1;
    }
    return 0;
}

} // namespace quendral
