// What only a library on a server shows, on the private PostgreSQL server that
// tools/postgres-test.sh starts: locations as connection URIs, the server stopped in the middle
// of a save, what its administrator's dump holds, a practice moved from a file to the server and
// back, and the notice of a change made in another room.

#include "LibraryTestSupport.h"
#include "store/PostgresDriver.h"

#include <QProcess>
#include <QSignalSpy>
#include <QSqlError>
#include <QSqlQuery>

using namespace quendral;
using namespace quendral::store;
using namespace quendral::store::test;

class LibraryServerTest : public QObject {
    Q_OBJECT

    std::unique_ptr<LibraryPlaces> m_places;

    static bool ServerControl(const QStringList& arguments) {
        return QProcess::execute(qEnvironmentVariable("QUENDRAL_TEST_PG_CTL"), arguments) == 0;
    }

private slots:
    void init() {
        if (!OnServer())
            QSKIP("run through tools/postgres-test.sh, which starts a server");
        m_places = std::make_unique<LibraryPlaces>();
    }
    void cleanup() { m_places.reset(); }

    void locations_data();
    void locations();
    void serverStoppedInTheMiddleOfASave();
    void dumpHoldsNoPatient();
    void practiceMovesToTheServerAndBack();
    void changesAreAnnounced();
    void serverRestartedWhileIdle();
};

void LibraryServerTest::locations_data() {
    QTest::addColumn<QString>("uri");
    QTest::addColumn<QString>("parsed"); // host|port|database|user|options, or "refused: ..."
    QTest::newRow("socket folder")
        << "postgresql://postgres@/quendral?host=/run/postgresql&port=5433"
        << "/run/postgresql|5433|quendral|postgres|";
    QTest::newRow("host, port, TLS")
        << "postgres://anna@db.practice.example:6543/quendral?sslmode=verify-full&sslrootcert=/etc/"
           "ca.pem"
        << "db.practice.example|6543|quendral|anna|sslmode=verify-full,sslrootcert=/etc/ca.pem";
    QTest::newRow("IPv6, encoded name") << "postgresql://[::1]:5432/practice%20one"
                                        << "::1|5432|practice one||";
    QTest::newRow("password in the user part") << "postgresql://anna:secret@host/quendral"
                                               << "refused: password";
    QTest::newRow("password as a setting") << "postgresql://anna@host/quendral?password=secret"
                                           << "refused: password";
    QTest::newRow("unknown setting") << "postgresql://host/quendral?colour=blue"
                                     << "refused: colour";
    QTest::newRow("no database") << "postgresql://host"
                                 << "refused: no database";
    QTest::newRow("bad port") << "postgresql://host:99999/q"
                              << "refused: port";
}

void LibraryServerTest::locations() {
    QFETCH(QString, uri);
    QFETCH(QString, parsed);
    QString problem;
    const auto location = ParseServerLocation(uri, &problem);
    if (parsed.startsWith(QLatin1String("refused: "))) {
        QVERIFY(!location);
        QVERIFY2(problem.contains(parsed.mid(9)), qPrintable(problem));
        // Nor does the library get as far as the server with it.
        QCOMPARE(CaseLibrary::Open(uri).Error().kind, LibraryErrorKind::UnsafeLocation);
        return;
    }
    QVERIFY2(location, qPrintable(problem));
    QStringList options;
    for (auto it = location->options.constBegin(); it != location->options.constEnd(); ++it)
        options << it.key() + u'=' + it.value();
    QCOMPARE(QStringList({location->host, QString::number(location->port), location->database,
                          location->user, options.join(u',')})
                 .join(u'|'),
             parsed);
}

void LibraryServerTest::serverStoppedInTheMiddleOfASave() {
    const QString location = (*m_places)();
    auto library = CreateLibrary(location);
    QVERIFY(library);
    const VisitId id = library->ImportCase(SampleCase(1), "a").Value().visit;
    Visit edited = library->LoadVisit(id).Value().visit;
    edited.content.prescription = "Lycopodium 200C";

    // Another room holds the row, so the save is under way on the server when it stops.
    QSqlDatabase other = RawDatabase(location, QStringLiteral("other room"));
    QSqlQuery hold(other);
    QVERIFY(hold.exec(QStringLiteral("BEGIN")));
    QVERIFY(hold.exec(QStringLiteral("SELECT revision FROM visits FOR UPDATE")));
    // Stopped at once, every session together: a fast stop ends the other room's session
    // first often enough that the save commits before its own session goes.
    QProcess stopper;
    stopper.start(qEnvironmentVariable("QUENDRAL_TEST_PG_CTL"),
                  {QStringLiteral("stop"), QStringLiteral("-m"), QStringLiteral("immediate")});
    const auto outcome = library->SaveVisit(edited);
    QVERIFY(stopper.waitForFinished(60000));
    if (outcome) {
        // The server still let the row go and took the commit before it went: then the save
        // is there whole once it is back, and said so truthfully.
        other.close();
        QSqlDatabase::removeDatabase(QStringLiteral("other room"));
        QVERIFY(ServerControl({QStringLiteral("start")}));
        auto reader = OpenLibrary(location);
        QVERIFY(reader->Unlock(Secret(QStringLiteral("correct horse"))));
        QCOMPARE(reader->LoadVisit(id).Value().visit, outcome.Value());
        return;
    }
    QCOMPARE(outcome.Error().kind, LibraryErrorKind::Unreachable);
    QVERIFY2(outcome.Error().message.contains(QLatin1String("cannot be reached")),
             qPrintable(outcome.Error().message));
    // While it is away, every call says so.
    QCOMPARE(library->Overview().Error().kind, LibraryErrorKind::Unreachable);
    other.close();
    QSqlDatabase::removeDatabase(QStringLiteral("other room"));

    QVERIFY(ServerControl({QStringLiteral("start")}));
    // Nothing of the save landed; the same library object saves once the server is back.
    QCOMPARE(library->LoadVisit(id).Value().visit.revision, edited.revision);
    const auto saved = library->SaveVisit(edited);
    QVERIFY2(saved, qPrintable(saved.Error().message));
    auto reader = OpenLibrary(location);
    QVERIFY(reader->Unlock(Secret(QStringLiteral("correct horse"))));
    QCOMPARE(reader->LoadVisit(id).Value().visit, saved.Value());
}

void LibraryServerTest::dumpHoldsNoPatient() {
    const QString location = (*m_places)();
    auto library = CreateLibrary(location);
    QVERIFY(library);
    QVERIFY(library->ImportCase(SampleCase(1, "Wilhelmina Zaunkönig"), "a"));
    QVERIFY(library->AddColleague(QStringLiteral("Dr. Quirinus Fell"), Secret(QStringLiteral("q")),
                                  crypto::kCheapestKdfCost));
    QProcess dump;
    dump.start(qEnvironmentVariable("QUENDRAL_TEST_PG_DUMP"),
               {QStringLiteral("-h"), ServerSocket(), QStringLiteral("-U"),
                qEnvironmentVariable("QUENDRAL_TEST_POSTGRES_USER"),
                location.section(u'/', 3).section(u'?', 0, 0)});
    QVERIFY(dump.waitForFinished(60000));
    QCOMPARE(dump.exitCode(), 0);
    const QByteArray text = dump.readAllStandardOutput();
    QVERIFY(text.contains("CREATE TABLE public.visits"));
    for (const QByteArray& secret :
         {QByteArray("Wilhelmina"), QByteArray("Zaunk"), QByteArray("2026/101"),
          QByteArray("Storgatan"), QByteArray("asa@example"), QByteArray("Sulphur"),
          QByteArray("Quirinus")})
        QVERIFY2(!text.contains(secret) && !text.toLower().contains(secret.toLower()),
                 secret.constData());
}

void LibraryServerTest::practiceMovesToTheServerAndBack() {
    const QString file = m_places->File(QStringLiteral("practice.sqlite"));
    auto library = CreateLibrary(file);
    QVERIFY(library);
    for (int n = 0; n < 5; ++n)
        QVERIFY(library->ImportCase(SampleCase(n, "Patient " + std::to_string(n)),
                                    QByteArray::number(n)));
    QVERIFY(library->AddColleague(QStringLiteral("Carol"), Secret(QStringLiteral("carol")),
                                  crypto::kCheapestKdfCost));
    const QString server = (*m_places)(QStringLiteral("server"));
    const auto there = library->CopyTo(server);
    QVERIFY2(there, qPrintable(there.Error().message));
    QCOMPARE(there.Value().visits, std::size_t{5});
    QCOMPARE(there.Value().patients, std::size_t{5});
    // A database that is not empty is not copied over.
    QCOMPARE(library->CopyTo(server).Error().kind, LibraryErrorKind::AlreadyExists);

    // On the server, every way in still opens it, and the copy goes back to a file.
    auto onServer = OpenLibrary(server);
    QVERIFY(onServer->Unlock(Secret(QStringLiteral("carol"))));
    const auto back = onServer->CopyTo(m_places->File(QStringLiteral("back/practice.sqlite")));
    QVERIFY2(back, qPrintable(back.Error().message));
    auto returned = OpenLibrary(m_places->File(QStringLiteral("back/practice.sqlite")));
    QVERIFY(returned->Unlock(Secret(QStringLiteral("correct horse"))));
    QCOMPARE(returned->Overview().Value().visits.size(), std::size_t{5});
}

void LibraryServerTest::changesAreAnnounced() {
    const QString location = (*m_places)();
    auto watcher = CreateLibrary(location);
    QVERIFY(watcher);
    std::vector<bool> heard;
    QVERIFY(watcher->WatchChanges([&](bool elsewhere) { heard.push_back(elsewhere); }));
    auto room = OpenLibrary(location);
    QVERIFY(room->Unlock(Secret(QStringLiteral("correct horse"))));
    QVERIFY(room->ImportCase(SampleCase(1), "a"));
    QTRY_COMPARE(heard, std::vector<bool>{true});
    // A file cannot tell.
    auto file = CreateLibrary(m_places->File(QStringLiteral("one.sqlite")));
    QCOMPARE(file->WatchChanges([](bool) {}).Error().kind, LibraryErrorKind::StorageFailed);
}

// A server restarted while the library sat idle (an update of the server's package does that
// overnight): the next call finds it back, reads and writes alike, and the watch goes on.
void LibraryServerTest::serverRestartedWhileIdle() {
    const QString location = (*m_places)();
    auto library = CreateLibrary(location);
    QVERIFY(library);
    std::vector<bool> heard;
    QVERIFY(library->WatchChanges([&](bool elsewhere) { heard.push_back(elsewhere); }));
    const VisitId id = library->ImportCase(SampleCase(1), "a").Value().visit;

    const auto restartAndIdle = [] {
        const bool restarted = ServerControl(
            {QStringLiteral("restart"), QStringLiteral("-m"), QStringLiteral("fast")});
        QTest::qWait(int(PostgresDriver::kIdleBeforeConnectionCheck.count()) + 100);
        return restarted;
    };
    QVERIFY(restartAndIdle());
    const auto read = library->LoadVisit(id);
    QVERIFY2(read, qPrintable(read.Error().message));
    QVERIFY(restartAndIdle());
    Visit edited = read.Value().visit;
    edited.content.prescription = "Lycopodium 200C";
    const auto saved = library->SaveVisit(edited);
    QVERIFY2(saved, qPrintable(saved.Error().message));

    // Each connection made again told that what others changed meanwhile went unheard.
    QCOMPARE(std::count(heard.begin(), heard.end(), true), 2);
    heard.clear();
    auto room = OpenLibrary(location);
    QVERIFY(room->Unlock(Secret(QStringLiteral("correct horse"))));
    QVERIFY(room->ImportCase(SampleCase(2), "b"));
    QTRY_VERIFY(std::find(heard.begin(), heard.end(), true) != heard.end());
}

QTEST_GUILESS_MAIN(LibraryServerTest)
#include "LibraryServerTest.moc"
