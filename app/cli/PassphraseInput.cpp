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
LibraryResult<crypto::SecretBytes> ReadLine(int fd, const QString& source) {
    std::size_t length = 0;
    int error = 0;
    bool tooLong = false;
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
                if (length == out.size()) {
                    tooLong = true;
                    continue; // the rest of the line is read away all the same
                }
                out[length++] = byte;
            }
        });
    if (!buffer)
        return LibraryError{LibraryErrorKind::OutOfMemory,
                            QStringLiteral("There is no guarded memory left for a passphrase."), 0};
    if (error != 0)
        return Refused(QStringLiteral("The passphrase could not be read from %1: %2.")
                           .arg(source, QString::fromLocal8Bit(std::strerror(error))));
    if (tooLong)
        return Refused(QStringLiteral("The passphrase from %1 is longer than %2 bytes.")
                           .arg(source)
                           .arg(store::kMaxPassphraseBytes));
    if (length == 0)
        return Refused(QStringLiteral("No passphrase came from %1.").arg(source));
    return store::PassphraseFromUtf8(buffer->View().first(length));
}

// The terminal's settings while echo is off, for the signal handler to put back.
int g_terminal = -1;
termios g_saved{};

void RestoreTerminal() {
    if (g_terminal >= 0)
        ::tcsetattr(g_terminal, TCSANOW, &g_saved);
}

extern "C" void RestoreAndReraise(int signal) {
    RestoreTerminal();
    ::signal(signal, SIG_DFL);
    ::raise(signal);
}

} // namespace

LibraryResult<crypto::SecretBytes> ReadPassphrase(int fd) {
    const QString source = QStringLiteral("descriptor %1").arg(fd);
    if (::fcntl(fd, F_GETFD) < 0)
        return Refused(
            QStringLiteral("Descriptor %1 is not open; a passphrase cannot be read from it.")
                .arg(fd));
    return ReadLine(fd, source);
}

bool HasTerminal() {
    const int fd = ::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

LibraryResult<crypto::SecretBytes> AskPassphrase(const QString& prompt) {
    const int fd = ::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return Refused(QStringLiteral("There is no terminal to ask for the passphrase on; give "
                                      "it through --passphrase-fd."));
    termios quiet{};
    if (::tcgetattr(fd, &g_saved) != 0) {
        ::close(fd);
        return Refused(QStringLiteral("The terminal's echo cannot be turned off, so the "
                                      "passphrase is not asked for there; give it through "
                                      "--passphrase-fd."));
    }
    quiet = g_saved;
    quiet.c_lflag &= ~tcflag_t(ECHO);
    quiet.c_lflag |= ECHONL; // the line break still shows, so the next output starts afresh
    g_terminal = fd;
    struct sigaction restore {};
    restore.sa_handler = RestoreAndReraise;
    sigemptyset(&restore.sa_mask);
    struct sigaction old[4]{};
    constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
    for (int i = 0; i < 4; ++i)
        ::sigaction(kSignals[i], &restore, &old[i]);

    const QByteArray text = prompt.toLocal8Bit();
    const bool written = ::write(fd, text.constData(), std::size_t(text.size())) == text.size();
    auto passphrase = written && ::tcsetattr(fd, TCSAFLUSH, &quiet) == 0
                          ? ReadLine(fd, QStringLiteral("the terminal"))
                          : LibraryResult<crypto::SecretBytes>(Refused(QStringLiteral(
                                "The terminal cannot be used to ask for the passphrase.")));
    RestoreTerminal();
    for (int i = 0; i < 4; ++i)
        ::sigaction(kSignals[i], &old[i], nullptr);
    g_terminal = -1;
    ::close(fd);
    return passphrase;
}

} // namespace quendral
