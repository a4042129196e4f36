/*
 * Takes a secret as one line, either from a descriptor the caller opened or from the terminal with
 * echo off. Both ways end in ReadLine, which fills guarded memory and gives back the secret or a
 * refusal with its reason. AskPassphrase keeps the terminal's descriptor and settings in two
 * globals so that a signal handler can put echo back if the process is interrupted; for that
 * reason only one call of it may be under way at a time.
 */
#include "app/cli/PassphraseInput.h"

#include "store/Passphrase.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

namespace quendral {

namespace {

using store::LibraryError;
using store::LibraryErrorKind;
using store::LibraryResult;

LibraryError Refused(const QString& why) {
    return {LibraryErrorKind::BadPassphrase, why, 0};
}

// Reads up to a line break or the end into guarded memory, then takes it as UTF-8 text.
LibraryResult<crypto::SecretBytes> ReadLine(int fd, const QString& source, const QString& what) {
    std::size_t length = 0;
    int error = 0;
    bool tooLong = false;
    // The callback returns true even after a failed read and leaves the cause in `error`, so that
    // a missing buffer can be put down to memory alone.
    auto buffer =
        crypto::SecretBytes::Create(store::kMaxPassphraseBytes, [&](std::span<unsigned char> out) {
            for (;;) {
                unsigned char byte = 0;
                const ssize_t got = ::read(fd, &byte, 1);
                if (got < 0 && errno == EINTR)
                    continue;
                if (got < 0) {
                    error = errno;
                    return true;
                }
                if (got == 0 || byte == '\n')
                    return true;
                // Checked before storing: a line of exactly the limit passes, and the first byte
                // beyond it sets tooLong.
                if (length == out.size()) {
                    tooLong = true;
                    continue; // the rest of the line is read away all the same
                }
                out[length++] = byte;
            }
        });
    if (!buffer)
        return LibraryError{LibraryErrorKind::OutOfMemory,
                            QStringLiteral("There is no guarded memory left for a %1.").arg(what),
                            0};
    if (error != 0)
        return Refused(QStringLiteral("The %1 could not be read from %2: %3.")
                           .arg(what, source, QString::fromLocal8Bit(std::strerror(error))));
    if (tooLong)
        return Refused(QStringLiteral("The %1 from %2 is longer than %3 bytes.")
                           .arg(what, source)
                           .arg(store::kMaxPassphraseBytes));
    if (length == 0)
        return Refused(QStringLiteral("No %1 came from %2.").arg(what, source));
    return store::PassphraseFromUtf8(buffer->View().first(length));
}

// The terminal's settings while echo is off, for the signal handler to put back.
int g_terminal = -1;
termios g_saved{};

void RestoreTerminal() {
    if (g_terminal >= 0)
        ::tcsetattr(g_terminal, TCSANOW, &g_saved);
}

// The default action is set before raising, so the signal, held back until this handler returns,
// then acts on the process as if it had never been caught.
extern "C" void RestoreAndReraise(int signal) {
    RestoreTerminal();
    ::signal(signal, SIG_DFL);
    ::raise(signal);
}

} // namespace

LibraryResult<crypto::SecretBytes> ReadPassphrase(int fd, const QString& what) {
    const QString source = QStringLiteral("descriptor %1").arg(fd);
    if (::fcntl(fd, F_GETFD) < 0)
        return Refused(QStringLiteral("Descriptor %1 is not open; a %2 cannot be read from it.")
                           .arg(fd)
                           .arg(what));
    return ReadLine(fd, source, what);
}

bool HasTerminal() {
    const int fd = ::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

LibraryResult<crypto::SecretBytes> AskPassphrase(const QString& prompt, const QString& what,
                                                 const QString& option) {
    const int fd = ::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return Refused(QStringLiteral("There is no terminal to ask for the %1 on; give "
                                      "it through %2.")
                           .arg(what, option));
    termios quiet{};
    // g_saved is filled before g_terminal is set, because RestoreTerminal acts as soon as that
    // descriptor is not negative.
    if (::tcgetattr(fd, &g_saved) != 0) {
        ::close(fd);
        return Refused(QStringLiteral("The terminal's echo cannot be turned off, so the "
                                      "%1 is not asked for there; give it through %2.")
                           .arg(what, option));
    }
    quiet = g_saved;
    quiet.c_lflag &= ~tcflag_t(ECHO);
    quiet.c_lflag |= ECHONL; // the line break still shows, so the next output starts afresh
    g_terminal = fd;
    struct sigaction restore {};
    restore.sa_handler = RestoreAndReraise;
    sigemptyset(&restore.sa_mask);
    struct sigaction old[4]{};
    // These handlers go in before echo goes off, so none of the four signals can end the process
    // with the terminal left silent.
    constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
    for (int i = 0; i < 4; ++i)
        ::sigaction(kSignals[i], &restore, &old[i]);

    const QByteArray text = prompt.toLocal8Bit();
    const bool written = ::write(fd, text.constData(), std::size_t(text.size())) == text.size();
    // TCSAFLUSH drops whatever was typed before the prompt. If the prompt was not written whole,
    // echo stays on and nothing is read.
    auto passphrase =
        written && ::tcsetattr(fd, TCSAFLUSH, &quiet) == 0
            ? ReadLine(fd, QStringLiteral("the terminal"), what)
            : LibraryResult<crypto::SecretBytes>(Refused(
                  QStringLiteral("The terminal cannot be used to ask for the %1.").arg(what)));
    // Echo returns while the handlers are still in place, and g_terminal is cleared before its
    // descriptor is closed.
    RestoreTerminal();
    for (int i = 0; i < 4; ++i)
        ::sigaction(kSignals[i], &old[i], nullptr);
    g_terminal = -1;
    ::close(fd);
    return passphrase;
}

} // namespace quendral
