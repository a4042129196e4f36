/*
 * Runs the colleagues dialog as a chain of modal steps in the window's thread, with the store's
 * work sent to the worker through Await. Show reads the list first and then owns both the vector
 * of colleagues and the tree widget on its stack; Add and Remove get references to both. After a
 * change they read the store again and replace vector and rows together, because a row number is
 * used as an index into the vector. Await's answer has two layers: an empty optional means no
 * answer came, and an error inside it is the store's refusal, which is shown.
 */
#include "app/library/LibraryColleagues.h"

#include "app/library/LibraryClient.h"
#include "app/library/LibraryDialogs.h"
#include "app/platform/Prompts.h"
#include "store/PatientSearch.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QPushButton>
#include <QTimeZone>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <memory>
#include <utility>

namespace quendral {

namespace {

using store::Colleague;
using store::LibraryErrorKind;
using store::LibraryResult;

// The day a colleague was added, on this computer's calendar.
QString AddedOn(const Colleague& colleague) {
    // The stored time is milliseconds in UTC, so it is converted before the day is cut out: 23:30
    // UTC shows as the next day on a computer two hours ahead.
    return QDateTime::fromMSecsSinceEpoch(colleague.createdAt, QTimeZone::utc())
        .toLocalTime()
        .date()
        .toString(Qt::ISODate);
}

// Names compare as the store compares them: blanks at either end, case and accents aside.
bool SameName(const QString& a, const QString& b) {
    return store::FoldForSearch(a.trimmed()) == store::FoldForSearch(b.trimmed());
}

// Keeps the rows in the order of the vector, which Remove relies on to turn a row into a
// colleague. The tree is never sorted for the same reason.
void Fill(QTreeWidget& list, const std::vector<Colleague>& colleagues) {
    list.clear();
    for (const Colleague& colleague : colleagues)
        list.addTopLevelItem(new QTreeWidgetItem({colleague.name, AddedOn(colleague)}));
    // Makes the first row current, so that Remove has a target from the start; an empty list has
    // no current row.
    if (list.topLevelItemCount() > 0)
        list.setCurrentItem(list.topLevelItem(0));
}

} // namespace

// The window is also the QObject parent, so this object is destroyed with it at the latest. An
// empty cost source is accepted here and tested in Add.
LibraryColleagues::LibraryColleagues(LibraryClient& client, PrintService& printing, QWidget* window,
                                     CostSource cost)
    : QObject(window), m_client(client), m_printing(printing), m_window(window),
      m_cost(std::move(cost)) {}

void LibraryColleagues::Warn(QWidget* over, const QString& text) {
    Prompts::Message(over, QMessageBox::Warning, text);
}

// An empty result means there is nothing left for the caller to report: either the reason has been
// shown here, or the wait ended without an answer.
std::optional<std::vector<Colleague>> LibraryColleagues::Read(QWidget* over) {
    // WithLibrary answers NotOpen() when the worker holds no library, so the lambda can count on
    // one.
    auto read = m_client.Await(LibraryClient::WithLibrary([](store::CaseLibrary& library) {
                                   return library.Colleagues();
                               }),
                               QStringLiteral("Reading the colleagues..."), over);
    // No timeout is given, so an empty answer means that the program is ending, and no box is
    // opened over that.
    if (!read)
        return std::nullopt;
    if (!*read) {
        Warn(over,
             QStringLiteral("The colleagues could not be read.\n%1").arg(read->Error().message));
        return std::nullopt;
    }
    return std::move(*read).Value();
}

// The first read comes before any dialog is built: if it fails, the user sees the reason and no
// empty list.
void LibraryColleagues::Show() {
    auto read = Read(m_window);
    if (!read)
        return;
    std::vector<Colleague> shown = std::move(*read);

    QDialog dialog(m_window);
    dialog.setObjectName(QStringLiteral("colleaguesDialog"));
    dialog.setWindowTitle(QStringLiteral("Colleagues"));
    auto* intro = new QLabel(QStringLiteral("Each colleague opens the library with a passphrase "
                                            "and a recovery code of their own."),
                             &dialog);
    intro->setWordWrap(true);
    auto* list = new QTreeWidget(&dialog);
    list->setObjectName(QStringLiteral("colleagueList"));
    list->setAccessibleName(QStringLiteral("Colleagues"));
    list->setHeaderLabels({QStringLiteral("Name"), QStringLiteral("Added")});
    list->setRootIsDecorated(false);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    list->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    list->header()->setStretchLastSection(false);
    Fill(*list, shown);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, &dialog);
    // Buttons of the action role do not close the dialog, so several colleagues can be added or
    // removed in one visit.
    QPushButton* add = buttons->addButton(QStringLiteral("&Add..."), QDialogButtonBox::ActionRole);
    add->setObjectName(QStringLiteral("addColleague"));
    QPushButton* remove =
        buttons->addButton(QStringLiteral("&Remove..."), QDialogButtonBox::ActionRole);
    remove->setObjectName(QStringLiteral("removeColleague"));
    // Enter adds; a removal is always chosen on purpose.
    add->setDefault(true);
    remove->setAutoDefault(false);
    const auto selectionShown = [list, remove] {
        remove->setEnabled(list->currentItem() != nullptr);
    };
    // Called once by hand, because the list was filled before the signal below was connected.
    selectionShown();
    connect(list, &QTreeWidget::currentItemChanged, remove, selectionShown);
    // The handlers capture locals by reference. That holds because Exec at the end returns only
    // once the dialog is closed, while these locals are still alive.
    connect(add, &QPushButton::clicked, &dialog, [&] { Add(&dialog, shown, *list); });
    connect(remove, &QPushButton::clicked, &dialog, [&] { Remove(&dialog, shown, *list); });
    connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);

    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(intro);
    layout->addWidget(list, 1);
    layout->addWidget(buttons);
    dialog.setMinimumSize(440, 300);
    list->setFocus();
    Prompts::Exec(dialog);
}

// Goes from name to passphrase to store to recovery code, and stops without a change when a step
// before the store is cancelled or refused.
void LibraryColleagues::Add(QWidget* over, std::vector<Colleague>& shown, QTreeWidget& list) {
    QInputDialog ask(over);
    ask.setObjectName(QStringLiteral("colleagueNameDialog"));
    ask.setWindowTitle(QStringLiteral("Add Colleague"));
    ask.setLabelText(QStringLiteral("The new colleague's name:"));
    if (Prompts::Exec(ask) != QDialog::Accepted)
        return;
    const QString name = ask.textValue().trimmed();
    if (name.isEmpty()) {
        Warn(over, QStringLiteral("A colleague needs a name: nobody was added."));
        return;
    }
    // Asked before their passphrase is typed for nothing; the store asks again as it adds,
    // for a colleague added meanwhile from another computer.
    for (const Colleague& colleague : shown) {
        if (SameName(colleague.name, name)) {
            Warn(over, QStringLiteral("There is already a colleague named %1: nobody was added.")
                           .arg(colleague.name));
            return;
        }
    }
    std::optional<crypto::SecretBytes> typed = AskNewPassphrase(over, name);
    if (!typed)
        return;
    // The work is queued as a std::function, which must be copyable, and a secret can only be
    // moved; the shared pointer bridges the two. It also keeps the passphrase alive for the worker
    // if the wait ends before the work has run.
    auto passphrase = std::make_shared<crypto::SecretBytes>(std::move(*typed));
    typed.reset();
    // The cost source is asked here, in the window's thread; only its answer travels to the
    // worker.
    const std::optional<crypto::KdfCost> chosen = m_cost ? m_cost() : std::nullopt;
    auto added =
        m_client.Await(LibraryClient::WithLibrary(
                           [name, passphrase, chosen](
                               store::CaseLibrary& library) -> LibraryResult<crypto::SecretBytes> {
                               // Tuning can take about a second, so it runs in the worker, where
                               // it does not hold up the window.
                               const auto cost = LibraryClient::NewPassphraseCost(chosen);
                               if (!cost)
                                   return cost.Error();
                               return library.AddColleague(name, *passphrase, cost.Value());
                           }),
                       QStringLiteral("Adding the colleague..."), over);
    // Gives up this side's share, so that the passphrase is not kept through the dialogs that
    // follow.
    passphrase.reset();
    if (!added)
        return;
    LibraryResult<crypto::SecretBytes>& code = *added;
    if (!code) {
        Warn(over, code.Error().message);
        // Another computer may have added the same name meanwhile: the list shows it now.
        if (code.Error().kind == LibraryErrorKind::AlreadyExists)
            if (auto again = Read(over)) {
                shown = std::move(*again);
                Fill(list, shown);
            }
        return;
    }
    {
        // Taken out to be shown, and wiped as soon as the dialog has closed.
        const crypto::SecretBytes shownCode = std::move(code).Value();
        ShowRecoveryCode(over, m_printing, shownCode, name);
    }
    emit Notice(QStringLiteral("%1 was added as a colleague.").arg(name));
    // Read again instead of appending a row, so that the date and the order are the store's own.
    auto again = Read(over);
    if (!again)
        return;
    shown = std::move(*again);
    Fill(list, shown);
    // The new colleague is looked up by name, since the store decides on which row they appear.
    for (int row = 0; row < list.topLevelItemCount(); ++row) {
        if (SameName(list.topLevelItem(row)->text(0), name))
            list.setCurrentItem(list.topLevelItem(row));
    }
}

void LibraryColleagues::Remove(QWidget* over, std::vector<Colleague>& shown, QTreeWidget& list) {
    const int row = list.indexOfTopLevelItem(list.currentItem());
    // The index is -1 when no row is current. The upper bound protects the access to the vector
    // below.
    if (row < 0 || std::size_t(row) >= shown.size())
        return;
    // A copy, because the vector is replaced after the removal while the name is still needed.
    const QString name = shown[std::size_t(row)].name;
    QMessageBox confirm(
        QMessageBox::Warning, Prompts::Caption(),
        QStringLiteral("Remove %1 from the library's colleagues?\n\n"
                       "From then on, their passphrase and their recovery code open "
                       "nothing.\n\n"
                       "The records are not encrypted again, so this does not undo what "
                       "they could do until now: a copy of the library's key that they "
                       "kept, or a backup made while they were a colleague, still opens "
                       "the records as they were then.")
            .arg(name),
        QMessageBox::Yes | QMessageBox::Cancel, over);
    // A name is free text: without this, one containing markup could be rendered instead of shown
    // as typed.
    confirm.setTextFormat(Qt::PlainText);
    // Only the caption changes; the button still answers Yes, which is what is tested below.
    confirm.button(QMessageBox::Yes)->setText(QStringLiteral("&Remove"));
    // Enter pressed without reading cancels the removal.
    confirm.setDefaultButton(QMessageBox::Cancel);
    if (Prompts::Exec(confirm) != QMessageBox::Yes)
        return;
    const auto removed =
        m_client.Await(LibraryClient::WithLibrary([name](store::CaseLibrary& library) {
                           return library.RemoveColleague(name);
                       }),
                       QStringLiteral("Removing the colleague..."), over);
    if (!removed)
        return;
    // The outer optional was tested above; this tests the store's own answer.
    if (!*removed)
        Warn(over, removed->Error().message);
    else
        emit Notice(QStringLiteral("%1 is no longer a colleague.").arg(name));
    // Read again either way: a refusal may come from a change made on another computer.
    if (auto again = Read(over)) {
        shown = std::move(*again);
        Fill(list, shown);
    }
}

} // namespace quendral
