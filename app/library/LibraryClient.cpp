#include "app/library/LibraryClient.h"

#include "app/platform/Prompts.h"

#include <QMetaObject>
#include <QProgressDialog>
#include <QScopedValueRollback>
#include <QSemaphore>

namespace quendral {

namespace {

// How often a watched library's server is asked whether it is still there.
constexpr int kStayInTouchMs = 30000;
// How long a wait goes before its busy window shows: most answers come sooner.
constexpr int kBusyDelayMs = 400;

} // namespace

LibraryClient::LibraryClient(QObject* parent)
    : QObject(parent), m_context(new QObject), m_worker(std::make_unique<Worker>()),
      m_stayInTouch(new QTimer(this)) {
    m_thread.setObjectName(QStringLiteral("Case library"));
    m_context->moveToThread(&m_thread);
    connect(&m_thread, &QThread::finished, m_context, &QObject::deleteLater);
    m_thread.start();

    m_stayInTouch->setObjectName(QStringLiteral("stayInTouch"));
    m_stayInTouch->setInterval(kStayInTouchMs);
    connect(m_stayInTouch, &QTimer::timeout, this, [this] {
        // Only while idle: any call in flight asks the server anyway.
        if (m_inFlight > 0)
            return;
        Run(
            [](Worker& worker) {
                if (!worker.library)
                    return true;
                const auto touched = worker.library->StayInTouch();
                return touched || touched.Error().kind != store::LibraryErrorKind::Unreachable;
            },
            [this](bool reachable) { emit ServerReachable(reachable); });
    });
}

LibraryClient::~LibraryClient() {
    // The connection belongs to the worker's thread, so the library is closed there.
    Post([](Worker& worker) { worker.library.reset(); });
    m_thread.quit();
    m_thread.wait();
}

void LibraryClient::Post(std::function<void(Worker&)> job) {
    QMetaObject::invokeMethod(
        m_context, [worker = m_worker.get(), job = std::move(job)] { job(*worker); },
        Qt::QueuedConnection);
}

void LibraryClient::Deliver(std::function<void()> answer) {
    // Queued to this object: dropped with it when the window is gone before the answer.
    QMetaObject::invokeMethod(this, std::move(answer), Qt::QueuedConnection);
}

store::LibraryResult<crypto::KdfCost>
LibraryClient::NewPassphraseCost(const std::optional<crypto::KdfCost>& chosen) {
    if (const std::optional<crypto::KdfCost> cost = chosen ? chosen : crypto::TuneKdfCost())
        return *cost;
    return store::LibraryError{
        store::LibraryErrorKind::OutOfMemory,
        QStringLiteral("There is not enough memory to protect the passphrase."), 0};
}

void LibraryClient::WaitIn(QEventLoop& loop, const QString& what, QWidget* over, int timeoutMs) {
    const QScopedValueRollback waiting(m_waiting, m_waiting + 1);
    QProgressDialog busy(what, QString(), 0, 0, over);
    busy.setWindowTitle(Prompts::Caption());
    busy.setWindowModality(Qt::ApplicationModal);
    busy.setMinimumDuration(kBusyDelayMs);
    if (timeoutMs > 0)
        QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

bool LibraryClient::WaitForWorker(int timeoutMs) {
    auto finished = std::make_shared<QSemaphore>();
    Post([finished](Worker&) { finished->release(); });
    return finished->tryAcquire(1, timeoutMs);
}

void LibraryClient::WatchChanges() {
    Post([this](Worker& worker) {
        if (!worker.library)
            return;
        // Refused for a file, which nobody announces changes to; the list then refreshes
        // after this program's own saves only.
        (void)worker.library->WatchChanges(
            [this](bool elsewhere) { emit LibraryChanged(elsewhere); });
    });
    m_stayInTouch->start();
}

} // namespace quendral
