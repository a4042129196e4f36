#pragma once

// Small pieces of the POSIX file system that Qt's file classes hide: file names as the exact
// bytes the system stores, errors in words, and reading a file without ever blocking on a
// pipe or a device that happens to sit where a regular file was expected.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace quendral {

// A file name on Linux is a string of bytes, not necessarily UTF-8. Decoding keeps every byte:
// valid UTF-8 becomes its characters, and each byte that is not part of valid UTF-8 becomes
// the lone surrogate U+DC80 + (byte - 0x80), which EncodeFileName turns back into that very
// byte. Qt's own conversion replaces such bytes, so the file could no longer be found.
QString DecodeFileName(QByteArrayView bytes);
QByteArray EncodeFileName(const QString& name);
// Whether `name` survives the round trip above (false for a lone surrogate that did not come
// from DecodeFileName).
bool IsEncodableFileName(const QString& name);

// `path` made absolute (against the current folder) with "." and ".." resolved and no doubled
// or trailing '/'; symbolic links are left alone. Unlike QFileInfo and QDir, which pass the
// name through Qt's lossy conversion, every character of `path` is kept.
QString AbsoluteFileName(const QString& path);
// The last component of `path`.
QString FileNameOf(const QString& path);

// The cause of a failed call, for a message: our own words for the causes a user meets,
// the system's otherwise.
QString DescribeSystemError(int error);

struct ReadResult {
    enum Status {
        Ok,         // `content` holds the whole file
        Missing,    // nothing there (a dangling symbolic link included)
        NotRegular, // a folder, pipe, socket or device: left alone, not even opened for long
        TooLarge,   // larger than the caller allows
        Failed,     // there, but the system refused (permissions, input/output error)
    };
    Status status = Missing;
    QByteArray content;
    int error = 0; // errno for Missing and Failed
};

// The user's home folder: $HOME when it names one, otherwise the folder the password database
// gives for the user. A home of "/" or a relative one names none: files kept there would land
// at the top of the file system, or wherever the program happened to be started. Empty when
// neither source names a home.
QString HomeFolder();

// A per-user folder of the XDG layout: the environment variable `variable` when it holds an
// absolute path, otherwise `belowHome` (".config", ".local/share") inside HomeFolder(). Empty
// when there is no home to fall back on.
QString XdgFolder(const char* variable, const char* belowHome);

// Reads the regular file at `path` (a symbolic link is followed) if it holds at most
// `maxBytes`. The file is opened without blocking and checked once open, so a pipe put in its
// place between the check and the open cannot hang the program.
ReadResult ReadRegularFile(const QString& path, qint64 maxBytes);

} // namespace quendral
