#include "app/library/LibraryClient.h"

#include <QMetaObject>
#include <QSemaphore>

namespace quendral {

LibraryClient::LibraryClient(QObject* parent)
    : QObject(parent), m_context(new QObject), m_worker(std::make_unique<Worker>()) {
    m_thread.setObjectName(QStringLiteral("Case library"));
    m_context->moveToThread(&m_thread);
    connect(&m_thread, &QThread::finished, m_context, &QObject::deleteLater);
    m_thread.start();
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
}

} // namespace quendral
