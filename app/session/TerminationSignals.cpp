/*
 * Carries a signal from its handler into the Qt event loop. The handler writes the signal's number
 * to one end of a socket pair; a notifier on the other end calls OnReadable, which emits Received.
 * The sockets belong to the process, not to the object, so a later object uses the same pair
 * again.
 */
#include "app/session/TerminationSignals.h"

#include <QSocketNotifier>
#include <cerrno>
#include <csignal>
#include <iterator>
#include <sys/socket.h>
#include <unistd.h>

namespace quendral {

namespace {

// The handler may do almost nothing safely; it writes the signal's number here, and the event
// loop, watching the other end, does the rest.
int g_signalSocket[2] = {-1, -1};
constexpr int kTerminationSignals[] = {SIGTERM, SIGHUP, SIGINT};
struct sigaction g_previousActions[std::size(kTerminationSignals)];

extern "C" void WakeOnSignal(int signal) {
    // The interrupted code may be about to read errno, which write can change.
    const int saved = errno;
    // Every one of them fits in a byte.
    const auto byte = static_cast<char>(signal);
    // The socket does not block: if it is full, the byte is dropped and the handler still returns
    // at once.
    [[maybe_unused]] const ssize_t ignored = ::write(g_signalSocket[1], &byte, 1);
    errno = saved;
}

} // namespace

TerminationSignals::~TerminationSignals() {
    // Without a notifier Watch installed no handlers, so there are none to give back.
    if (m_notifier) {
        for (std::size_t i = 0; i < std::size(kTerminationSignals); ++i)
            ::sigaction(kTerminationSignals[i], &g_previousActions[i], nullptr);
    }
}

void TerminationSignals::Watch() {
    if (m_notifier)
        return;
    if (g_signalSocket[0] < 0) {
        if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, g_signalSocket) !=
            0) {
            g_signalSocket[0] = g_signalSocket[1] = -1;
            return;
        }
    }
    m_notifier = new QSocketNotifier(g_signalSocket[0], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &TerminationSignals::OnReadable);
    struct sigaction action {};
    action.sa_handler = WakeOnSignal;
    sigemptyset(&action.sa_mask);
    // System calls that a signal interrupts are resumed where the system can do so, instead of
    // failing with EINTR.
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < std::size(kTerminationSignals); ++i)
        ::sigaction(kTerminationSignals[i], &action, &g_previousActions[i]);
}

void TerminationSignals::OnReadable() {
    char bytes[16];
    ssize_t count = 0;
    // Empties the socket, or the notifier would fire again for the bytes left over; the read after
    // the last byte fails instead of waiting.
    while ((count = ::read(g_signalSocket[0], bytes, sizeof bytes)) > 0) {
        if (m_first == 0)
            m_first = static_cast<unsigned char>(bytes[0]);
    }
    emit Received(m_first);
}

} // namespace quendral
