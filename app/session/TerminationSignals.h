#pragma once

// SIGTERM, SIGHUP and SIGINT turned into a Qt signal. A logout or a closed terminal (SIGTERM,
// SIGHUP) and Ctrl+C in the terminal that started the program (SIGINT) then end the run the
// ordinary way, with the profile written and the unsaved case kept in its recovery copy.

#include <QObject>

class QSocketNotifier;

namespace quendral {

class TerminationSignals : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    // Gives the signals back to whatever handled them before (a test harness that runs the
    // program in its own process has handlers of its own).
    ~TerminationSignals() override;

    // From now on each of the three signals is reported by Received. Without a socket pair
    // to wake the event loop the program still runs, and a signal ends it the hard way.
    void Watch();
    // The first signal that came, or 0: a second one while the run ends changes nothing.
    int First() const { return m_first; }

signals:
    void Received(int signal);

private:
    void OnReadable();

    QSocketNotifier* m_notifier = nullptr;
    int m_first = 0;
};

} // namespace quendral
