#include "store/PostgresDriver.h"

#include "store/ServerLogin.h"

#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QUrl>
#include <algorithm>
#include <array>
#include <clocale>
#include <optional>

namespace quendral::store {

namespace {

// Advisory lock keys of the library's own, within the one database it lives in.
constexpr qint64 kBuildingLock = 0x51756e6472616c01;
constexpr qint64 kCreationLock = 0x51756e6472616c02;
constexpr char kChannel[] = "quendral_library";

// libpq's keys a location may carry beyond host, port, database and user. Passwords are not
// among them: a location stands on command lines and in the profile.
constexpr std::array kKnownOptions = {
    "application_name",
    "channel_binding",
    "connect_timeout",
    "gssencmode",
    "keepalives",
    "keepalives_count",
    "keepalives_idle",
    "keepalives_interval",
    "krbsrvname",
    "passfile",
    "requirepeer",
    "service",
    "ssl_max_protocol_version",
    "ssl_min_protocol_version",
    "sslcert",
    "sslcompression",
    "sslcrl",
    "sslcrldir",
    "sslkey",
    "sslmode",
    "sslrootcert",
    "sslsni",
    "target_session_attrs",
    "tcp_user_timeout",
};

LibraryError Fail(LibraryErrorKind kind, QString message) {
    return {kind, std::move(message), 0};
}

QString Decoded(const QString& text) {
    return QUrl::fromPercentEncoding(text.toUtf8());
}

// A value as libpq's connection string reads it: quoted, its quotes and backslashes escaped.
QString Quoted(QString value) {
    value.replace(u'\\', QLatin1String("\\\\")).replace(u'\'', QLatin1String("\\'"));
    return u'\'' + value + u'\'';
}

// libpq's own messages in its own words while this thread connects, whatever the user's
// language: whether the server wanted a password that was not given is told by no code, only by
// libpq's sentence. glibc's gettext takes the thread's locale, and ignores LANGUAGE under "C".
class UntranslatedMessages {
public:
    UntranslatedMessages() {
        if (const locale_t current = ::duplocale(LC_GLOBAL_LOCALE))
            m_plain = ::newlocale(LC_MESSAGES_MASK, "C", current);
        if (m_plain != locale_t(nullptr))
            m_old = ::uselocale(m_plain);
    }
    ~UntranslatedMessages() {
        if (m_plain == locale_t(nullptr))
            return;
        ::uselocale(m_old);
        ::freelocale(m_plain);
    }
    UntranslatedMessages(const UntranslatedMessages&) = delete;
    UntranslatedMessages& operator=(const UntranslatedMessages&) = delete;

private:
    locale_t m_plain = locale_t(nullptr);
    locale_t m_old = locale_t(nullptr);
};

// Opens `database`, handing Qt's driver the password kept for the location's server, if any,
// for this one connection: Qt gives it to libpq as its own keyword, never through the
// connection options or the location, and forgets it again once the connection is made.
bool OpenWithPassword(QSqlDatabase& database, const QString& location, bool* passwordGiven) {
    QString password;
    *passwordGiven = WithServerPassword(location, [&](std::string_view text) {
        password = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    });
    database.setPassword(password);
    bool opened = false;
    {
        const UntranslatedMessages plain;
        opened = database.open();
    }
    database.setPassword(QString());
    // Ours alone again now: overwritten in place before it is let go. (The copies Qt's driver
    // makes while it connects are its own and are not.)
    password.fill(u'\0');
    return opened;
}

bool IsSocketFolder(const QString& host) {
    return host.isEmpty() || host.startsWith(u'/') || host.startsWith(u'@');
}

} // namespace

std::optional<ServerLocation> ParseServerLocation(const QString& uri, QString* problem) {
    const auto fail = [&](const QString& why) {
        *problem = why;
        return std::nullopt;
    };
    QString rest;
    for (const QLatin1String scheme :
         {QLatin1String("postgresql://"), QLatin1String("postgres://")})
        if (uri.startsWith(scheme))
            rest = uri.mid(scheme.size());
    const qsizetype queryAt = rest.indexOf(u'?');
    const QString query = queryAt < 0 ? QString() : rest.mid(queryAt + 1);
    if (queryAt >= 0)
        rest.truncate(queryAt);
    const qsizetype pathAt = rest.indexOf(u'/');
    const QString authority = pathAt < 0 ? rest : rest.left(pathAt);
    ServerLocation location;
    location.database = pathAt < 0 ? QString() : Decoded(rest.mid(pathAt + 1));

    QString hostPort = authority;
    if (const qsizetype at = authority.lastIndexOf(u'@'); at >= 0) {
        const QString userInfo = authority.left(at);
        if (userInfo.contains(u':'))
            return fail(QStringLiteral("a password is never part of a library's location; the "
                                       "program asks for it, or libpq finds it in ~/.pgpass "
                                       "(see docs/practice-server.md)"));
        location.user = Decoded(userInfo);
        hostPort = authority.mid(at + 1);
    }
    QString port;
    if (hostPort.startsWith(u'[')) {
        const qsizetype close = hostPort.indexOf(u']');
        if (close < 0)
            return fail(QStringLiteral("the address %1 lacks its closing bracket").arg(hostPort));
        location.host = hostPort.mid(1, close - 1);
        if (hostPort.size() > close + 1) {
            if (hostPort.at(close + 1) != u':')
                return fail(QStringLiteral("%1 is no host and port").arg(hostPort));
            port = hostPort.mid(close + 2);
        }
    } else if (const qsizetype colon = hostPort.indexOf(u':'); colon >= 0) {
        location.host = Decoded(hostPort.left(colon));
        port = hostPort.mid(colon + 1);
    } else {
        location.host = Decoded(hostPort);
    }

    for (const QString& pair : query.split(u'&', Qt::SkipEmptyParts)) {
        const qsizetype equals = pair.indexOf(u'=');
        const QString key = Decoded(pair.left(equals));
        const QString value = equals < 0 ? QString() : Decoded(pair.mid(equals + 1));
        if (key == QLatin1String("host"))
            location.host = value;
        else if (key == QLatin1String("port"))
            port = value;
        else if (key == QLatin1String("dbname"))
            location.database = value;
        else if (key == QLatin1String("user"))
            location.user = value;
        else if (key == QLatin1String("password") || key == QLatin1String("sslpassword"))
            return fail(QStringLiteral("a password is never part of a library's location; the "
                                       "program asks for it, or libpq finds it in ~/.pgpass "
                                       "(see docs/practice-server.md)"));
        else if (std::find_if(kKnownOptions.begin(), kKnownOptions.end(), [&](const char* known) {
                     return key == QLatin1String(known);
                 }) == kKnownOptions.end())
            return fail(
                QStringLiteral("\"%1\" is no connection setting this program passes on").arg(key));
        else if (value.contains(u';'))
            // Qt's driver takes its options apart at semicolons.
            return fail(QStringLiteral("the value of %1 holds a semicolon").arg(key));
        else
            location.options.insert(key, value);
    }
    if (!port.isEmpty()) {
        bool number = false;
        location.port = port.toInt(&number);
        if (!number || location.port <= 0 || location.port > 65535)
            return fail(QStringLiteral("%1 is no port").arg(port));
    }
    if (location.database.isEmpty())
        return fail(QStringLiteral("it names no database"));
    return location;
}

bool PostgresDriver::IsServerLocation(const QString& location) {
    return location.startsWith(QLatin1String("postgresql://")) ||
           location.startsWith(QLatin1String("postgres://"));
}

PostgresDriver::PostgresDriver(QString location) : m_location(std::move(location)) {}

QString PostgresDriver::QtDriver() const {
    return QStringLiteral("QPSQL");
}

LibraryResult<Done> PostgresDriver::Connect(Connection& connection) {
    m_lost = false;
    if (!QSqlDatabase::isDriverAvailable(QtDriver()))
        return Fail(LibraryErrorKind::StorageFailed,
                    QStringLiteral("The library cannot be opened: Qt's PostgreSQL driver is not "
                                   "installed (Debian package libqt6sql6-psql)."));
    QString problem;
    const auto location = ParseServerLocation(m_location, &problem);
    if (!location)
        return Fail(LibraryErrorKind::UnsafeLocation,
                    QStringLiteral("%1 is no library location this program takes: %2.")
                        .arg(m_location, problem));
    QMap<QString, QString> options = location->options;
    // A server over the network proves who it is before anything is said to it, unless the
    // location itself settles otherwise; a socket on this machine needs no certificate.
    if (!IsSocketFolder(location->host) && !options.contains(QStringLiteral("sslmode")))
        options.insert(QStringLiteral("sslmode"), QStringLiteral("verify-full"));
    // A server that is away is reported after a while, not waited for without end.
    if (!options.contains(QStringLiteral("connect_timeout")))
        options.insert(QStringLiteral("connect_timeout"),
                       QString::number(kServerConnectTimeoutSeconds));
    if (!options.contains(QStringLiteral("application_name")))
        options.insert(QStringLiteral("application_name"), QStringLiteral("quendral"));
    QStringList words;
    for (auto it = options.constBegin(); it != options.constEnd(); ++it)
        words << it.key() + u'=' + Quoted(it.value());

    QSqlDatabase& database = connection.Database();
    database.setHostName(location->host);
    if (location->port > 0)
        database.setPort(location->port);
    database.setDatabaseName(location->database);
    database.setUserName(location->user);
    database.setConnectOptions(words.join(u';'));
    const QString doing = QStringLiteral("%1 could not be opened").arg(m_location);
    bool passwordGiven = false;
    if (!OpenWithPassword(database, m_location, &passwordGiven)) {
        const QSqlError error = database.lastError();
        const QString text = error.databaseText();
        if (text.contains(QLatin1String("no password supplied")))
            return Fail(LibraryErrorKind::ServerPassword,
                        QStringLiteral("%1: the server asks for a password, and none was given.")
                            .arg(doing));
        if (text.contains(QLatin1String("password authentication failed")))
            return Fail(LibraryErrorKind::ServerPassword,
                        QStringLiteral("%1: the server did not accept the password%2.")
                            .arg(doing, passwordGiven
                                            ? QStringLiteral(" given")
                                            : QStringLiteral(" libpq found for it (in ~/.pgpass, "
                                                             "or the file PGPASSFILE names)")));
        return Describe(error, doing);
    }
    QSqlQuery query(database);
    for (const QString& setting :
         {QStringLiteral("SET lock_timeout = %1").arg(kServerLockTimeoutMs),
          QStringLiteral("SET client_min_messages = warning")}) {
        if (!query.exec(setting))
            return Describe(query.lastError(), doing);
    }
    m_answered = std::chrono::steady_clock::now();
    return Done{};
}

LibraryResult<Done> PostgresDriver::CheckConnection(Connection& connection) {
    const auto doing = [this] { return QStringLiteral("%1 could not be reached").arg(m_location); };
    // Qt closes a connection that listens for changes as soon as the server hangs up.
    if (!connection.Database().isOpen()) {
        m_lost = true;
        return Fail(LibraryErrorKind::Unreachable,
                    QStringLiteral("%1: the server closed the connection.").arg(doing()));
    }
    const auto now = std::chrono::steady_clock::now();
    if (now - m_answered >= kIdleBeforeConnectionCheck) {
        QSqlQuery query(connection.Database());
        if (!query.exec(QStringLiteral("SELECT 1")))
            return Describe(query.lastError(), doing());
    }
    m_answered = now;
    return Done{};
}

LibraryResult<Done> PostgresDriver::Open(Connection& connection) {
    return Connect(connection);
}

LibraryResult<Done> PostgresDriver::OpenNew(Connection& connection) {
    if (auto connected = Connect(connection); !connected)
        return connected;
    const QString doing = QStringLiteral("The library %1 could not be made").arg(m_location);
    // Held until the connection closes, after the library is whole: a second program making a
    // library in the same database meanwhile waits, then finds it there.
    QSqlQuery query(connection.Database());
    if (!query.exec(QStringLiteral("SELECT pg_advisory_lock(%1)").arg(kBuildingLock)))
        return Describe(query.lastError(), doing);
    if (!connection.Database().tables().isEmpty())
        return Fail(LibraryErrorKind::AlreadyExists,
                    QStringLiteral("The database of %1 already holds tables; a new library is "
                                   "made only in an empty database.")
                        .arg(m_location));
    m_madeTables = true;
    return Done{};
}

LibraryResult<Done> PostgresDriver::Publish() {
    // Each step was a committed transaction of the building connection; there is nothing to
    // move into place.
    m_madeTables = false;
    return Done{};
}

namespace {

LibraryError NoRestoreInPlace() {
    return Fail(LibraryErrorKind::StorageFailed,
                QStringLiteral("A backup cannot be restored over a library on a server, nor "
                               "into a database that holds anything: restore it into an empty "
                               "database and point the practice at that one."));
}

} // namespace

LibraryResult<Done> PostgresDriver::OpenReplacement(Connection& connection) {
    // Built in place, as a new library is: only an empty database takes a backup.
    auto opened = OpenNew(connection);
    if (!opened && opened.Error().kind == LibraryErrorKind::AlreadyExists)
        return NoRestoreInPlace();
    return opened;
}

QString PostgresDriver::BuildingLocation() const {
    return m_madeTables ? m_location : QString();
}

LibraryResult<Done> PostgresDriver::PublishReplacing() {
    if (!m_madeTables)
        return NoRestoreInPlace();
    return Publish();
}

LibraryResult<Done> PostgresDriver::ClearLog(Connection& connection) {
    QSqlQuery query(connection.Database());
    if (!query.exec(QStringLiteral("VACUUM")))
        return Fail(LibraryErrorKind::StorageFailed,
                    QStringLiteral("The server could not reclaim the erased records' space: %1")
                        .arg(query.lastError().text()));
    return Done{};
}

void PostgresDriver::Discard() {
    if (!m_madeTables)
        return;
    m_madeTables = false;
    // The database was empty when the library was begun, so every table in it is the
    // library's own.
    Connection cleaning(QtDriver());
    if (!Connect(cleaning))
        return;
    QStringList tables = cleaning.Database().tables();
    if (tables.isEmpty())
        return;
    for (QString& table : tables)
        table = cleaning.Database().driver()->escapeIdentifier(table, QSqlDriver::TableName);
    QSqlQuery query(cleaning.Database());
    query.exec(QStringLiteral("DROP TABLE IF EXISTS %1 CASCADE").arg(tables.join(u',')));
}

QString PostgresDriver::Render(std::string_view statement) const {
    QString text = QString::fromUtf8(statement.data(), static_cast<qsizetype>(statement.size()));
    return text.replace(QLatin1String("{bytes}"), QLatin1String("BYTEA"));
}

QString PostgresDriver::BeginWrite() const {
    // Rows about to change are locked one by one (ForUpdate); a save waits for another's save
    // of the same row and then reads the revision that one left.
    return QStringLiteral("BEGIN ISOLATION LEVEL READ COMMITTED");
}

QString PostgresDriver::ReadSnapshot() const {
    // READ COMMITTED, the server's default, takes a new snapshot for each statement: a backup
    // would hold visits saved after their patients were read, and not the patients.
    return QStringLiteral("SET TRANSACTION ISOLATION LEVEL REPEATABLE READ, READ ONLY");
}

QString PostgresDriver::ForUpdate(std::string_view table) const {
    return QStringLiteral(" FOR UPDATE OF %1")
        .arg(QString::fromUtf8(table.data(), static_cast<qsizetype>(table.size())));
}

QString PostgresDriver::SerialiseCreation() const {
    // Released by the transaction's end; each statement after it sees what the one before
    // committed.
    return QStringLiteral("SELECT pg_advisory_xact_lock(%1)").arg(kCreationLock);
}

QString PostgresDriver::AnnounceChange() const {
    return QStringLiteral("NOTIFY %1").arg(QLatin1String(kChannel));
}

QString PostgresDriver::ChangeChannel() const {
    return QLatin1String(kChannel);
}

bool PostgresDriver::IsUniqueViolation(const QSqlError& error) const {
    return error.nativeErrorCode() == QLatin1String("23505");
}

bool PostgresDriver::IsMissingReference(const QSqlError& error) const {
    return error.nativeErrorCode() == QLatin1String("23503");
}

LibraryError PostgresDriver::Describe(const QSqlError& error, const QString& doing) const {
    const QString code = error.nativeErrorCode();
    const QString text = (error.databaseText().isEmpty() ? error.text() : error.databaseText())
                             .trimmed()
                             .replace(u'\n', u' ');
    LibraryErrorKind kind = LibraryErrorKind::StorageFailed;
    QString cause;
    // libpq reports a connection that went without a code of the server's.
    const bool lost =
        code.startsWith(QLatin1String("08")) || code == QLatin1String("57P01") ||
        code == QLatin1String("57P02") || code == QLatin1String("57P03") ||
        (code.isEmpty() && (error.type() == QSqlError::ConnectionError ||
                            text.contains(QLatin1String("server closed the connection")) ||
                            text.contains(QLatin1String("no connection to the server")) ||
                            text.contains(QLatin1String("connection to server")) ||
                            text.contains(QLatin1String("terminating connection"))));
    if (code == QLatin1String("55P03") || code == QLatin1String("40001") ||
        code == QLatin1String("40P01")) {
        kind = LibraryErrorKind::Busy;
        cause = QStringLiteral("another program kept the records busy for more than %1 seconds")
                    .arg(kServerLockTimeoutMs / 1000);
    } else if (code == QLatin1String("28P01") || code == QLatin1String("28000")) {
        cause = QStringLiteral("the server refused the login (%1)").arg(text);
    } else if (code == QLatin1String("3D000")) {
        kind = LibraryErrorKind::NoLibrary;
        cause = QStringLiteral("the server has no such database");
    } else if (code == QLatin1String("42501")) {
        cause = QStringLiteral("the server does not let this user do that (%1)").arg(text);
    } else if (code == QLatin1String("53100")) {
        cause = QStringLiteral("the server's disk is full");
    } else if (code == QLatin1String("XX001") || code == QLatin1String("XX002")) {
        kind = LibraryErrorKind::Damaged;
        cause = QStringLiteral("the server reports its data damaged (%1)").arg(text);
    } else if (lost) {
        kind = LibraryErrorKind::Unreachable;
        cause = QStringLiteral("the server cannot be reached (%1)").arg(text);
    } else {
        cause = text;
    }
    if (lost)
        m_lost = true;
    return {kind, QStringLiteral("%1: %2.").arg(doing, cause), 0};
}

} // namespace quendral::store
