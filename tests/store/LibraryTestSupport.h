#pragma once

// What the library's tests share: libraries made at the cheapest key cost in a temporary
// folder, cases to fill them with, and a snapshot of a folder's files to compare.

#include "crypto/PassphraseKdf.h"
#include "crypto/SecretBytes.h"
#include "store/CaseLibrary.h"
#include "store/Passphrase.h"

#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>
#include <string>

namespace quendral::store::test {

inline crypto::SecretBytes Secret(const QString& text) {
    auto secret = PassphraseFromText(text);
    if (!secret)
        qFatal("no guarded memory for a test passphrase");
    return std::move(secret).Value();
}

// A new library, unlocked; its recovery code's text goes to `recoveryCode` when asked for.
inline std::unique_ptr<CaseLibrary>
CreateLibrary(const QString& location, const QString& passphrase = QStringLiteral("correct horse"),
              QString* recoveryCode = nullptr) {
    auto made = CaseLibrary::Create(location, Secret(passphrase), crypto::kCheapestKdfCost);
    if (!made) {
        qWarning("%s", qPrintable(made.Error().message));
        return nullptr;
    }
    if (recoveryCode)
        *recoveryCode = QString::fromUtf8(made.Value().recoveryCode.Text().data(),
                                          qsizetype(made.Value().recoveryCode.Text().size()));
    return std::move(made.Value().library);
}

inline std::unique_ptr<CaseLibrary> OpenLibrary(const QString& location) {
    auto opened = CaseLibrary::Open(location);
    if (!opened) {
        qWarning("%s", qPrintable(opened.Error().message));
        return nullptr;
    }
    return std::move(opened).Value();
}

// A filled-in, analysed case; `n` tells cases apart.
inline CaseRecord SampleCase(int n, const std::string& name = "Åsa Lindström") {
    CaseRecord record = FreshCase({2026, 3, 1 + n % 28});
    record.caseNumber = "2026/" + std::to_string(100 + n);
    record.patientName = name;
    record.age = std::to_string(30 + n);
    record.height = "168 cm";
    record.weight = "61 kg";
    record.address = "Storgatan 5, Malmö";
    record.homePhone = "040 555 01 23";
    record.email = "asa@example.org";
    record.analyzedBy = "Dr. A. Smith";
    record.prescription = "Sulphur 30C\r\nReview in 4 weeks";
    record.ticks[2] = true;
    record.ticks[static_cast<std::size_t>(n % kIndicationCount)] = true;
    record.analysisDone = true;
    record.symptomsSelected = "2";
    record.analysisResult = "Sulphur 30C\r\nPsorinum 200C\r\n";
    record.psoraScore = "2";
    record.syphilisScore = "0";
    record.sycosisScore = "0";
    record.tubercularScore = "0";
    record.glossary = "BILIOUS: ...";
    return record;
}

// Every file below `folder` with its bytes, by name relative to it.
inline QMap<QString, QByteArray> Snapshot(const QString& folder) {
    QMap<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        files.insert(QDir(folder).relativeFilePath(path),
                     file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>"));
    }
    return files;
}

// The private PostgreSQL server tools/postgres-test.sh started for this run, if any: its
// socket's folder. The library's tests then run against it instead of SQLite files.
inline QString ServerSocket() {
    return qEnvironmentVariable("QUENDRAL_TEST_POSTGRES_SOCKET");
}
inline bool OnServer() {
    return !ServerSocket().isEmpty();
}
inline QString ServerLocation(const QString& database) {
    return QStringLiteral("postgresql://%1@/%2?host=%3")
        .arg(qEnvironmentVariable("QUENDRAL_TEST_POSTGRES_USER"), database, ServerSocket());
}

// A raw connection to a library's database, as its administrator sees it; `name` tells
// connections apart. Removed by the caller with QSqlDatabase::removeDatabase(name).
inline QSqlDatabase RawDatabase(const QString& location, const QString& name) {
    if (!location.startsWith(QLatin1String("postgresql://"))) {
        QSqlDatabase raw = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        raw.setDatabaseName(location);
        raw.open();
        return raw;
    }
    QSqlDatabase raw = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
    raw.setHostName(ServerSocket());
    raw.setUserName(qEnvironmentVariable("QUENDRAL_TEST_POSTGRES_USER"));
    const QString afterSlash = location.section(u'/', 3);
    raw.setDatabaseName(afterSlash.section(u'?', 0, 0));
    raw.open();
    return raw;
}

// Where the tests' libraries go: files in a temporary folder, or on the server a new empty
// database for each name. The same name gives the same place.
class LibraryPlaces {
public:
    LibraryPlaces() { QVERIFY(m_dir.isValid()); }
    ~LibraryPlaces() {
        if (m_databases.isEmpty())
            return;
        {
            QSqlDatabase admin = RawDatabase(ServerLocation(QStringLiteral("postgres")),
                                             QStringLiteral("places-admin"));
            QSqlQuery query(admin);
            for (const QString& database : std::as_const(m_databases))
                query.exec(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(database));
        }
        QSqlDatabase::removeDatabase(QStringLiteral("places-admin"));
    }

    QString Folder() const { return m_dir.path(); }
    QString File(const QString& name) const { return m_dir.filePath(name); }

    QString operator()(const QString& name = QStringLiteral("library.sqlite")) {
        if (!OnServer())
            return File(name);
        if (const auto known = m_places.constFind(name); known != m_places.constEnd())
            return *known;
        const QString database =
            QStringLiteral("q_") + QUuid::createUuid().toString(QUuid::Id128).left(20);
        {
            QSqlDatabase admin = RawDatabase(ServerLocation(QStringLiteral("postgres")),
                                             QStringLiteral("places-admin"));
            QSqlQuery query(admin);
            if (!query.exec(QStringLiteral("CREATE DATABASE %1").arg(database)))
                qWarning("%s", qPrintable(query.lastError().text()));
        }
        QSqlDatabase::removeDatabase(QStringLiteral("places-admin"));
        m_databases << database;
        return *m_places.insert(name, ServerLocation(database));
    }

private:
    QTemporaryDir m_dir;
    QMap<QString, QString> m_places;
    QStringList m_databases;
};

} // namespace quendral::store::test
