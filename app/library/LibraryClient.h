#pragma once

// The case library as the window reaches it: every call runs in a thread of its own, so that a
// slow server, a key derivation or a big import never freezes the window, and its answer comes
// back in the window's thread. The library object lives and dies in that thread, as its
// database connection must.

#include "crypto/PassphraseKdf.h"
#include "store/CaseLibrary.h"

#include <QEventLoop>
#include <QObject>
#include <QThread>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

class QWidget;

namespace quendral {

class LibraryClient : public QObject {
    Q_OBJECT
public:
    // What a call may reach in the worker's thread: the library, once one is open.
    struct Worker {
        std::unique_ptr<store::CaseLibrary> library;
    };

    explicit LibraryClient(QObject* parent = nullptr);
    // Waits for the call in flight, then closes the library in its own thread.
    ~LibraryClient() override;
    LibraryClient(const LibraryClient&) = delete;
    LibraryClient& operator=(const LibraryClient&) = delete;

    // Runs `work(Worker&)` in the worker's thread, after every call made before it, and hands
    // what it returned to `done` in this object's thread, unless this object is gone by then.
    // The value may be move-only (a library, a secret).
    template <class Work, class Then> void Run(Work work, Then done) {
        using Value = std::invoke_result_t<Work&, Worker&>;
        ++m_inFlight;
        Post([this, work = std::move(work), done = std::move(done)](Worker& worker) mutable {
            auto value = std::make_shared<Value>(work(worker));
            Deliver([this, value, done = std::move(done)]() mutable {
                --m_inFlight;
                done(std::move(*value));
            });
        });
    }

    // What a call answers when it finds no library open in the worker (never opened, locked
    // and closed, or closed for a restore while the call waited).
    static store::LibraryError NotOpen() {
        return {store::LibraryErrorKind::Locked, QStringLiteral("No case library is open."), 0};
    }
    // The cost of a new passphrase's key derivation: `chosen`, or else tuned to about a second
    // of this machine, which takes that second, so it is called in the worker.
    static store::LibraryResult<crypto::KdfCost>
    NewPassphraseCost(const std::optional<crypto::KdfCost>& chosen);

    // Work for Run on the open library: `work(CaseLibrary&)` answers a LibraryResult, and
    // NotOpen() is answered in its place when no library is open by the time it would run.
    template <class Work> static auto WithLibrary(Work work) {
        using Value = std::invoke_result_t<Work&, store::CaseLibrary&>;
        return [work = std::move(work)](Worker& worker) mutable -> Value {
            if (!worker.library)
                return NotOpen();
            return work(*worker.library);
        };
    }

    // Runs `work` as Run does, and waits for its answer (see WaitIn), for the steps of the
    // window that cannot go on without it: an unlock, a visit to show. Empty when `timeoutMs`
    // (0: none) ran out first, or the program is ending; the answer then goes nowhere.
    template <class Work>
    auto Await(Work work, const QString& what, QWidget* over, int timeoutMs = 0)
        -> std::optional<std::invoke_result_t<Work&, Worker&>> {
        using Value = std::invoke_result_t<Work&, Worker&>;
        // Shared with the answer, which may come after the wait was given up.
        auto result = std::make_shared<std::optional<Value>>();
        auto loop = std::make_shared<QEventLoop>();
        Run(std::move(work), [result, loop](Value value) {
            *result = std::move(value);
            loop->quit();
        });
        WaitIn(*loop, what, over, timeoutMs);
        return std::move(*result);
    }
    // Runs `loop` until it is quit, or `timeoutMs` (0: never) has passed. The windows stay
    // painted but take no keys or clicks meanwhile, so that nothing is started twice, and a
    // busy window saying `what` shows over `over` once the wait is longer than a moment.
    void WaitIn(QEventLoop& loop, const QString& what, QWidget* over, int timeoutMs = 0);
    // Waits of WaitIn under way now, one inside another.
    int Waiting() const { return m_waiting; }

    // Calls still to answer.
    int InFlight() const { return m_inFlight; }
    // Blocks until every call made so far has run in the worker (their answers still come
    // through the event loop). For the way out, where nothing may be left half done. false:
    // the worker did not finish within `timeoutMs`.
    bool WaitForWorker(int timeoutMs);

    // From now on `LibraryChanged` tells of every change committed to the open library, by this
    // program or another (a server tells at once; a file is not watched). A server is asked
    // now and then whether it is still there, so that the watch goes on after it restarted.
    void WatchChanges();

signals:
    void LibraryChanged(bool elsewhere);
    // After each of the checks that WatchChanges keeps up: whether the library's server could
    // be reached (a file always can).
    void ServerReachable(bool reachable);

private:
    void Post(std::function<void(Worker&)> job);
    void Deliver(std::function<void()> answer);

    QThread m_thread;
    QObject* m_context = nullptr; // lives in the worker's thread; jobs are queued to it
    std::unique_ptr<Worker> m_worker;
    int m_inFlight = 0;
    int m_waiting = 0;
    QTimer* m_stayInTouch;
};

} // namespace quendral
