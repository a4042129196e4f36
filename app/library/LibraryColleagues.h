#pragma once

// The library's colleagues from the window: who has a way in of their own, a colleague added
// (their own passphrase, typed twice, and their recovery code, shown once) and a colleague
// removed. Every call to the library runs in the LibraryClient's worker through the same store
// functions as the command line; the window waits for each in a local event loop, since the
// list it shows must follow. Every question and answer is a modal box through Prompts.

#include "crypto/PassphraseKdf.h"
#include "store/CaseLibrary.h"

#include <QObject>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

class QWidget;
class QTreeWidget;

namespace quendral {

class LibraryClient;
class PrintService;

class LibraryColleagues : public QObject {
    Q_OBJECT
public:
    // The cost of a colleague's key derivation, asked each time one is added; empty: tuned to
    // about a second on this machine, as for any new passphrase.
    using CostSource = std::function<std::optional<crypto::KdfCost>()>;

    // `window` is the parent of the dialog. Without `cost` every derivation is tuned.
    LibraryColleagues(LibraryClient& client, PrintService& printing, QWidget* window,
                      CostSource cost = {});

    // Library > Colleagues...: the list, with Add..., Remove... and Close, until closed. The
    // library is to be unlocked already; otherwise the store's refusal is shown.
    void Show();

signals:
    // A line for the status bar.
    void Notice(const QString& text);

private:
    // The colleagues as the store gives them; empty with the reason shown when unreadable.
    std::optional<std::vector<store::Colleague>> Read(QWidget* over);
    void Add(QWidget* over, std::vector<store::Colleague>& shown, QTreeWidget& list);
    void Remove(QWidget* over, std::vector<store::Colleague>& shown, QTreeWidget& list);
    void Warn(QWidget* over, const QString& text);

    LibraryClient& m_client;
    PrintService& m_printing;
    QWidget* m_window;
    CostSource m_cost;
};

} // namespace quendral
