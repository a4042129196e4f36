#include "store/SqliteDriver.h"

#include "store/PostgresDriver.h"

#include <QDir>
#include <QSqlQuery>
#include <QUuid>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quendral::store {

namespace {

constexpr mode_t kFolderMode = 0700;
constexpr mode_t kFileMode = 0600;
// The files of one library: the database, its write-ahead log, the log's shared-memory index,
// and the rollback journal SQLite would use outside WAL mode.
constexpr const char* kFileSuffixes[] = {"", "-wal", "-shm", "-journal"};

// SQLite's result codes, as Qt hands them on (extended codes included).
constexpr int kSqliteBusy = 5;
constexpr int kSqliteLocked = 6;
constexpr int kSqliteReadOnly = 8;
constexpr int kSqliteIoError = 10;
constexpr int kSqliteCorrupt = 11;
constexpr int kSqliteFull = 13;
constexpr int kSqliteCantOpen = 14;
constexpr int kSqliteNotADatabase = 26;
constexpr int kSqliteConstraintPrimaryKey = 1555;
constexpr int kSqliteConstraintForeignKey = 787;
constexpr int kSqliteConstraintUnique = 2067;

LibraryError Fail(LibraryErrorKind kind, QString message) {
    return {kind, std::move(message), 0};
}

QString ShownName(const QByteArray& path) {
    return QString::fromUtf8(path);
}

QString SystemError(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

QByteArray FolderOf(const QByteArray& file) {
    const qsizetype slash = file.lastIndexOf('/');
    return slash <= 0 ? QByteArray("/") : file.first(slash);
}

// An absolute name with "." and ".." resolved textually; links are resolved later, by the
// system, once the file exists.
QByteArray AbsoluteName(const QString& location) {
    QString name = location;
    if (!name.startsWith(u'/')) {
        char folder[PATH_MAX];
        if (::getcwd(folder, sizeof folder) != nullptr)
            name = QString::fromUtf8(folder) + u'/' + name;
    }
    return QDir::cleanPath(name).toUtf8();
}

bool FsyncPath(const QByteArray& path, int flags) {
    const int fd = ::open(path.constData(), flags | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

// Whether `folder` holds nothing but the files of the library `database` (its log, its
// shared memory, a restore's new file): a folder of the library's own.
bool HoldsOnlyTheLibrary(const QByteArray& folder, const QByteArray& database) {
    const QByteArray name = database.mid(database.lastIndexOf('/') + 1);
    DIR* entries = ::opendir(folder.constData());
    if (!entries)
        return false;
    bool only = true;
    while (const dirent* entry = ::readdir(entries)) {
        const QByteArray there(entry->d_name);
        if (there != "." && there != ".." && !there.startsWith(name)) {
            only = false;
            break;
        }
    }
    ::closedir(entries);
    return only;
}

// Makes the folder of the library `database` private: it must be the user's own, and where it
// is the library's own folder, group and others lose every right to it, so that nobody else can
// list, replace or remove the library's files. A folder that holds other things too (the
// user's home, say) keeps its mode, since other programs rely on it; it is refused only where
// other users could replace the library's files in it.
LibraryResult<Done> SecureFolder(const QByteArray& folder, const QByteArray& database) {
    struct stat info {};
    if (::stat(folder.constData(), &info) != 0)
        return Fail(LibraryErrorKind::StorageFailed,
                    QStringLiteral("The folder %1 cannot be used: %2.")
                        .arg(ShownName(folder), SystemError(errno)));
    if (!S_ISDIR(info.st_mode))
        return Fail(LibraryErrorKind::UnsafeLocation,
                    QStringLiteral("%1 is not a folder.").arg(ShownName(folder)));
    if (info.st_uid != ::geteuid())
        return Fail(LibraryErrorKind::UnsafeLocation,
                    QStringLiteral("The folder %1 belongs to another user; a library is kept in a "
                                   "folder of your own.")
                        .arg(ShownName(folder)));
    if ((info.st_mode & 07777) == kFolderMode)
        return Done{};
    if (!HoldsOnlyTheLibrary(folder, database)) {
        if ((info.st_mode & (S_IWGRP | S_IWOTH)) != 0)
            return Fail(LibraryErrorKind::UnsafeLocation,
                        QStringLiteral("Other users can change what the folder %1 holds; keep the "
                                       "library in a folder of your own.")
                            .arg(ShownName(folder)));
        return Done{};
    }
    if (::chmod(folder.constData(), kFolderMode) != 0)
        return Fail(LibraryErrorKind::StorageFailed,
                    QStringLiteral("The folder %1 could not be made private: %2.")
                        .arg(ShownName(folder), SystemError(errno)));
    return Done{};
}

// Each file of the library that is there must be a regular file of the user's own, readable
// and writable by the user alone.
LibraryResult<Done> SecureFiles(const QByteArray& database) {
    for (const char* suffix : kFileSuffixes) {
        const QByteArray file = database + suffix;
        struct stat info {};
        if (::lstat(file.constData(), &info) != 0) {
            if (errno == ENOENT)
                continue;
            return Fail(
                LibraryErrorKind::StorageFailed,
                QStringLiteral("%1 cannot be used: %2.").arg(ShownName(file), SystemError(errno)));
        }
        if (!S_ISREG(info.st_mode))
            return Fail(LibraryErrorKind::UnsafeLocation,
                        QStringLiteral("%1 is not a regular file.").arg(ShownName(file)));
        if (info.st_uid != ::geteuid())
            return Fail(LibraryErrorKind::UnsafeLocation,
                        QStringLiteral("%1 belongs to another user.").arg(ShownName(file)));
        if ((info.st_mode & 07777) != kFileMode && ::chmod(file.constData(), kFileMode) != 0)
            return Fail(LibraryErrorKind::StorageFailed,
                        QStringLiteral("%1 could not be made private: %2.")
                            .arg(ShownName(file), SystemError(errno)));
    }
    return Done{};
}

// The folder and any missing folders above it, each private to the user.
LibraryResult<Done> MakeFolders(const QByteArray& folder) {
    struct stat info {};
    if (::stat(folder.constData(), &info) == 0)
        return Done{};
    if (errno != ENOENT || folder == "/")
        return Fail(LibraryErrorKind::StorageFailed,
                    QStringLiteral("The folder %1 cannot be used: %2.")
                        .arg(ShownName(folder), SystemError(errno)));
    if (auto made = MakeFolders(FolderOf(folder)); !made)
        return made;
    // The umask may take the owner's own rights away; the mode is set again in full.
    if ((::mkdir(folder.constData(), kFolderMode) != 0 && errno != EEXIST) ||
        ::chmod(folder.constData(), kFolderMode) != 0)
        return Fail(LibraryErrorKind::StorageFailed,
                    QStringLiteral("The folder %1 could not be made: %2.")
                        .arg(ShownName(folder), SystemError(errno)));
    return Done{};
}

// Moves `from` to `to` unless something is at `to`; false with errno EEXIST when something is.
bool MoveIntoPlace(const QByteArray& from, const QByteArray& to) {
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    // A file system without the exclusive rename: a hard link fails as well when the name is
    // taken.
    if (::link(from.constData(), to.constData()) != 0)
        return false;
    ::unlink(from.constData());
    return true;
}

bool IsUtf8Name(const QString& location) {
    return QString::fromUtf8(location.toUtf8()) == location;
}

} // namespace

SqliteDriver::SqliteDriver(QString location) : m_location(std::move(location)) {}

QString SqliteDriver::QtDriver() const {
    return QStringLiteral("QSQLITE");
}

LibraryResult<Done> SqliteDriver::Open(Connection& connection) {
    if (m_location.isEmpty() || !IsUtf8Name(m_location))
        return Fail(LibraryErrorKind::UnsafeLocation,
                    QStringLiteral("A library's file name must be UTF-8 text."));
    const QByteArray name = AbsoluteName(m_location);
    char resolved[PATH_MAX];
    if (::realpath(name.constData(), resolved) == nullptr) {
        const int error = errno;
        if (error == ENOENT)
            return Fail(LibraryErrorKind::NoLibrary,
                        QStringLiteral("There is no library at %1.").arg(m_location));
        return Fail(LibraryErrorKind::StorageFailed,
                    QStringLiteral("%1 cannot be opened: %2.").arg(m_location, SystemError(error)));
    }
    const QByteArray file(resolved);
    struct stat info {};
    if (::stat(file.constData(), &info) != 0 || !S_ISREG(info.st_mode))
        return Fail(
            LibraryErrorKind::NotALibrary,
            QStringLiteral("%1 is not a library: it is not a regular file.").arg(m_location));
    if (auto folder = SecureFolder(FolderOf(file), file); !folder)
        return folder;
    if (auto files = SecureFiles(file); !files)
        return files;
    m_file = file;
    return Connect(connection, m_file);
}

LibraryResult<Done> SqliteDriver::OpenNew(Connection& connection) {
    return OpenBuilding(connection, false);
}

LibraryResult<Done> SqliteDriver::OpenReplacement(Connection& connection) {
    return OpenBuilding(connection, true);
}

LibraryResult<Done> SqliteDriver::OpenBuilding(Connection& connection, bool replacing) {
    if (m_location.isEmpty() || !IsUtf8Name(m_location))
        return Fail(LibraryErrorKind::UnsafeLocation,
                    QStringLiteral("A library's file name must be UTF-8 text."));
    const QByteArray file = AbsoluteName(m_location);
    const QByteArray folder = FolderOf(file);
    if (auto made = MakeFolders(folder); !made)
        return made;
    if (auto secured = SecureFolder(folder, file); !secured)
        return secured;
    struct stat info {};
    if (replacing && ::lstat(file.constData(), &info) == 0 && !S_ISREG(info.st_mode))
        return Fail(LibraryErrorKind::UnsafeLocation,
                    QStringLiteral("%1 is not a regular file; a library is not put in its place.")
                        .arg(m_location));
    if (!replacing && ::lstat(file.constData(), &info) == 0)
        return Fail(LibraryErrorKind::AlreadyExists,
                    QStringLiteral("There is already a file at %1; a new library is not made "
                                   "over it.")
                        .arg(m_location));

    // SQLite gives its log and shared-memory files the database file's mode, so the empty
    // database file is made first, private, whatever the umask.
    const QByteArray building =
        file + ".new-" + QUuid::createUuid().toByteArray(QUuid::Id128).first(12);
    const int fd = ::open(building.constData(),
                          O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, kFileMode);
    if (fd < 0)
        return Fail(LibraryErrorKind::StorageFailed,
                    QStringLiteral("A library could not be made in %1: %2.")
                        .arg(ShownName(folder), SystemError(errno)));
    const bool moded = ::fchmod(fd, kFileMode) == 0;
    const int modeError = errno;
    ::close(fd);
    m_newFile = building;
    if (!moded) {
        Discard();
        return Fail(LibraryErrorKind::StorageFailed,
                    QStringLiteral("A library could not be made in %1: %2.")
                        .arg(ShownName(folder), SystemError(modeError)));
    }
    m_file = file;
    return Connect(connection, m_newFile);
}

LibraryResult<Done> SqliteDriver::Publish() {
    if (!FsyncPath(m_newFile, O_RDONLY) || !MoveIntoPlace(m_newFile, m_file)) {
        const int error = errno;
        Discard();
        if (error == EEXIST)
            return Fail(LibraryErrorKind::AlreadyExists,
                        QStringLiteral("There is already a file at %1; a new library is not "
                                       "made over it.")
                            .arg(m_location));
        return Fail(LibraryErrorKind::StorageFailed,
                    QStringLiteral("The new library could not be put at %1: %2.")
                        .arg(m_location, SystemError(error)));
    }
    m_newFile.clear();
    // The new name is on the disk only once its folder is.
    FsyncPath(FolderOf(m_file), O_RDONLY | O_DIRECTORY);
    char resolved[PATH_MAX];
    if (::realpath(m_file.constData(), resolved) != nullptr)
        m_file = resolved;
    return Done{};
}

LibraryResult<Done> SqliteDriver::PublishReplacing() {
    struct stat info {};
    if (::lstat(m_file.constData(), &info) != 0 && errno == ENOENT)
        return Publish();
    const QString doing =
        QStringLiteral("The restored library could not take the place of %1").arg(m_location);
    // The old library's log is emptied into its file first: a log left beside the new file
    // would otherwise be read as the new file's own. A program that still has the old library
    // open keeps the log; the restore waits for it to close rather than pull the file away
    // under it.
    {
        Connection old(QtDriver());
        if (auto connected = Connect(old, m_file); !connected) {
            Discard();
            return Fail(connected.Error().kind,
                        QStringLiteral("%1: %2").arg(doing, connected.Error().message));
        }
        if (auto cleared = ClearLog(old); !cleared) {
            Discard();
            return Fail(cleared.Error().kind,
                        QStringLiteral("%1: %2").arg(doing, cleared.Error().message));
        }
    }
    // SQLite removes the log when the last connection to the library closes; a log still there
    // belongs to another program that has the library open, which would go on writing into the
    // old file's log unseen.
    struct stat log {};
    if (::lstat((m_file + "-wal").constData(), &log) == 0) {
        Discard();
        return Fail(
            LibraryErrorKind::Busy,
            QStringLiteral("%1: another program has it open; close it and try again.").arg(doing));
    }
    if (!FsyncPath(m_newFile, O_RDONLY) ||
        ::rename(m_newFile.constData(), m_file.constData()) != 0) {
        const int error = errno;
        Discard();
        return Fail(LibraryErrorKind::StorageFailed,
                    QStringLiteral("%1: %2.").arg(doing, SystemError(error)));
    }
    m_newFile.clear();
    for (const char* suffix : kFileSuffixes) {
        if (*suffix != '\0')
            ::unlink((m_file + suffix).constData());
    }
    FsyncPath(FolderOf(m_file), O_RDONLY | O_DIRECTORY);
    return Done{};
}

LibraryResult<Done> SqliteDriver::ClearLog(Connection& connection) {
    const QString doing = QStringLiteral("The log of %1 could not be emptied").arg(m_location);
    QSqlQuery query(connection.Database());
    if (!query.exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)")) || !query.next())
        return Describe(query.lastError(), doing);
    // The first column tells whether another program kept the checkpoint from finishing.
    if (query.value(0).toInt() != 0)
        return Fail(LibraryErrorKind::Busy,
                    QStringLiteral("%1: another program is reading the library; close it and "
                                   "try again.")
                        .arg(doing));
    return Done{};
}

void SqliteDriver::Discard() {
    if (m_newFile.isEmpty())
        return;
    for (const char* suffix : kFileSuffixes)
        ::unlink((m_newFile + suffix).constData());
    m_newFile.clear();
}

LibraryResult<Done> SqliteDriver::Connect(Connection& connection, const QByteArray& file) {
    if (!QSqlDatabase::isDriverAvailable(QtDriver()))
        return Fail(LibraryErrorKind::StorageFailed,
                    QStringLiteral("The library cannot be opened: Qt's SQLite driver is not "
                                   "installed (Debian package libqt6sql6-sqlite)."));
    QSqlDatabase& database = connection.Database();
    database.setDatabaseName(QString::fromUtf8(file));
    database.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(kBusyTimeoutMs));
    if (!database.open())
        return Describe(database.lastError(),
                        QStringLiteral("%1 could not be opened").arg(m_location));

    // Every connection sets these again, SQLite keeps none of them in the file: foreign keys
    // hold visits to their patients, and a full sync makes each save durable, not only whole,
    // the moment it returns.
    static constexpr Setting kSettings[] = {
        {"PRAGMA foreign_keys = ON", nullptr},
        {"PRAGMA trusted_schema = OFF", nullptr},
        // What is deleted is overwritten with zeros, in the file and its free pages, so that
        // an erased patient's sealed records are not left behind for anyone to keep.
        {"PRAGMA secure_delete = ON", nullptr},
        {"PRAGMA foreign_keys", "1"},
    };
    static constexpr Setting kReadingSettings[] = {{"PRAGMA synchronous = FULL", nullptr}};
    const QString doing = QStringLiteral("%1 could not be opened").arg(m_location);
    if (auto applied = Apply(database, kSettings, doing); !applied)
        return applied;

    // SQLite refuses a whole file whose header counts more pages than the file holds (one cut
    // short), or whose schema page is damaged. Told to trust the file as it is, it reads what
    // is left; nothing is written into such a file, where a new page could land on one that a
    // table still counts as its own.
    QSqlQuery probe(database);
    if (!probe.exec(QStringLiteral("SELECT COUNT(*) FROM sqlite_master"))) {
        if (const LibraryError error = Describe(probe.lastError(), doing);
            error.kind != LibraryErrorKind::Damaged)
            return error;
        static constexpr Setting kSalvage[] = {
            {"PRAGMA writable_schema = ON", nullptr},
            {"PRAGMA query_only = ON", nullptr},
            {"SELECT COUNT(*) FROM sqlite_master", nullptr},
        };
        if (auto salvaged = Apply(database, kSalvage, doing); !salvaged)
            return salvaged;
        m_damaged = true;
    }
    return Apply(database, kReadingSettings, doing);
}

LibraryResult<Done> SqliteDriver::PrepareToWrite(Connection& connection) {
    if (m_damaged)
        return Done{}; // nothing is written
    // Kept in the file; setting it writes the file's header, so it waits for the first write.
    static constexpr Setting kSettings[] = {{"PRAGMA journal_mode = WAL", "wal"}};
    return Apply(connection.Database(), kSettings,
                 QStringLiteral("%1 could not be written").arg(m_location));
}

LibraryResult<Done> SqliteDriver::Apply(QSqlDatabase& database, std::span<const Setting> settings,
                                        const QString& doing) const {
    QSqlQuery query(database);
    for (const Setting& setting : settings) {
        if (!query.exec(QLatin1String(setting.statement)))
            return Describe(query.lastError(), doing);
        if (setting.expected != nullptr &&
            (!query.next() || query.value(0).toString() != QLatin1String(setting.expected)))
            return Fail(LibraryErrorKind::StorageFailed,
                        QStringLiteral("%1: SQLite refused \"%2\".")
                            .arg(doing, QLatin1String(setting.statement)));
    }
    return Done{};
}

QString SqliteDriver::Render(std::string_view statement) const {
    QString text = QString::fromUtf8(statement.data(), static_cast<qsizetype>(statement.size()));
    return text.replace(QLatin1String("{bytes}"), QLatin1String("BLOB"));
}

QString SqliteDriver::BeginWrite() const {
    return QStringLiteral("BEGIN IMMEDIATE");
}

QString SqliteDriver::ForUpdate(std::string_view /*table*/) const {
    // BEGIN IMMEDIATE has taken the whole database's write lock already.
    return {};
}

bool SqliteDriver::IsUniqueViolation(const QSqlError& error) const {
    const int code = error.nativeErrorCode().toInt();
    return code == kSqliteConstraintUnique || code == kSqliteConstraintPrimaryKey;
}

bool SqliteDriver::IsMissingReference(const QSqlError& error) const {
    return error.nativeErrorCode().toInt() == kSqliteConstraintForeignKey;
}

LibraryError SqliteDriver::Describe(const QSqlError& error, const QString& doing) const {
    const int code = error.nativeErrorCode().toInt() & 0xFF;
    LibraryErrorKind kind = LibraryErrorKind::StorageFailed;
    QString cause;
    switch (code) {
    case kSqliteBusy:
    case kSqliteLocked:
        kind = LibraryErrorKind::Busy;
        cause = QStringLiteral("another program kept the library busy for more than %1 seconds")
                    .arg(kBusyTimeoutMs / 1000);
        break;
    case kSqliteCorrupt:
        kind = LibraryErrorKind::Damaged;
        cause = QStringLiteral("the library file is damaged");
        break;
    case kSqliteNotADatabase:
        kind = LibraryErrorKind::NotALibrary;
        cause = QStringLiteral("%1 is not a library").arg(m_location);
        break;
    case kSqliteFull:
        cause = QStringLiteral("the disk is full");
        break;
    case kSqliteReadOnly:
        cause = QStringLiteral("the library cannot be written");
        break;
    case kSqliteIoError:
        cause = QStringLiteral("an input/output error");
        break;
    case kSqliteCantOpen:
        cause = QStringLiteral("its files cannot be opened");
        break;
    default:
        cause = error.databaseText().isEmpty() ? error.text() : error.databaseText();
        break;
    }
    return {kind, QStringLiteral("%1: %2.").arg(doing, cause), 0};
}

// --- Connection, and the choice of driver ---------------------------------------------------

Connection::Connection(const QString& qtDriver)
    : m_name(QStringLiteral("quendral-library-") + QUuid::createUuid().toString(QUuid::Id128)),
      m_database(QSqlDatabase::addDatabase(qtDriver, m_name)) {}

Connection::~Connection() {
    Close();
}

void Connection::Close() {
    if (m_name.isEmpty())
        return;
    m_database.close();
    // Qt removes a connection only once no handle to it is left.
    m_database = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_name);
    m_name.clear();
}

std::unique_ptr<DatabaseDriver> DriverFor(const QString& location) {
    if (PostgresDriver::IsServerLocation(location))
        return std::make_unique<PostgresDriver>(location);
    return std::make_unique<SqliteDriver>(location);
}

} // namespace quendral::store
