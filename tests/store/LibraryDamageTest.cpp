// Damaged libraries: each kind of damage is reported by the record it hit, and every other
// record still opens. One library is built, and each row of the table damages a copy of it.

#include "LibraryTestSupport.h"

#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <set>

using namespace quendral;
using namespace quendral::store;
using namespace quendral::store::test;

namespace {

constexpr int kPatients = 3;
constexpr int kVisitsEach = 3;

enum class Damage {
    FlipPatient,     // a byte of a patient's sealed particulars, in the file
    FlipSummary,     // a byte of a visit's sealed summary, in the file
    FlipBody,        // a byte of a visit's sealed body, in the file
    SwapPatients,    // two patients' particulars exchanged
    SwapVisits,      // two visits' summaries and bodies exchanged
    MoveVisit,       // a visit put under another patient
    ChangeRevision,  // a visit's revision in the clear raised
    ChangeCatalogue, // a visit's catalogue version in the clear changed
    CutShort,        // the file's last pages gone
};

// Runs statements on a library file directly, as someone with the file but not the key would.
bool Tamper(const QString& file, const QStringList& statements) {
    bool ok = true;
    {
        QSqlDatabase raw =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("tamper"));
        raw.setDatabaseName(file);
        ok = raw.open();
        QSqlQuery query(raw);
        for (const QString& statement : statements)
            ok = ok && query.exec(statement);
    }
    QSqlDatabase::removeDatabase(QStringLiteral("tamper"));
    return ok;
}

QByteArray Column(const QString& file, const QString& table, const QString& column,
                  const QString& id, const QString& key = QStringLiteral("id")) {
    QByteArray value;
    {
        QSqlDatabase raw =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("peek"));
        raw.setDatabaseName(file);
        raw.open();
        QSqlQuery query(raw);
        query.exec(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = '%4'").arg(column, table, key, id));
        if (query.next())
            value = query.value(0).toByteArray();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("peek"));
    return value;
}

// Flips one byte in the middle of `sealed` where it lies in the file.
bool FlipInFile(const QString& file, const QByteArray& sealed) {
    QFile f(file);
    if (sealed.isEmpty() || !f.open(QIODevice::ReadWrite))
        return false;
    QByteArray bytes = f.readAll();
    const qsizetype at = bytes.indexOf(sealed);
    if (at < 0 || bytes.indexOf(sealed, at + 1) >= 0)
        return false;
    bytes[at + sealed.size() / 2] = char(bytes[at + sealed.size() / 2] ^ 0x20);
    return f.seek(0) && f.write(bytes) == bytes.size();
}

// Exchanges `column` between the rows a and b (by `key`), through a copy taken before either
// changes.
QStringList Swap(const QString& table, const QString& column, const QString& a, const QString& b,
                 const QString& key = QStringLiteral("id")) {
    const QString copy = QStringLiteral("copied_") + table;
    return {QStringLiteral("CREATE TEMP TABLE %1 AS SELECT * FROM %2").arg(copy, table),
            QStringLiteral("UPDATE %1 SET %2 = (SELECT %2 FROM %3 WHERE %3.%4 = CASE %1.%4 WHEN "
                           "'%5' THEN '%6' ELSE '%5' END) WHERE %4 IN ('%5', '%6')")
                .arg(table, column, copy, key, a, b)};
}

} // namespace

Q_DECLARE_METATYPE(Damage)

class LibraryDamageTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_pristine;
    std::vector<QString> m_patients;
    std::vector<std::vector<QString>> m_visits; // by patient

    QString Patient(int p) const { return m_patients[std::size_t(p)]; }
    QString Visit(int p, int v) const { return m_visits[std::size_t(p)][std::size_t(v)]; }

private slots:
    void initTestCase();
    void damageIsReportedAndTheRestOpens_data();
    void damageIsReportedAndTheRestOpens();
};

void LibraryDamageTest::initTestCase() {
    QVERIFY(m_dir.isValid());
    m_pristine = m_dir.filePath(QStringLiteral("pristine.sqlite"));
    auto library = CreateLibrary(m_pristine);
    QVERIFY(library);
    for (int p = 0; p < kPatients; ++p) {
        m_visits.emplace_back();
        for (int v = 0; v < kVisitsEach; ++v) {
            CaseRecord record = SampleCase(v, "Patient " + std::to_string(p));
            record.caseNumber = "case " + std::to_string(p);
            // Large enough for the visits to fill pages of their own.
            record.glossary = std::string(3000, char('a' + v));
            const auto imported = library->ImportCase(record, QByteArray::number(p * 100 + v));
            QVERIFY(imported);
            if (v == 0)
                m_patients.push_back(imported.Value().patient.text);
            m_visits.back().push_back(imported.Value().visit.text);
        }
    }
}

void LibraryDamageTest::damageIsReportedAndTheRestOpens_data() {
    QTest::addColumn<Damage>("damage");
    QTest::addColumn<QStringList>("listedAsDamaged"); // ids the list reports
    QTest::addColumn<QStringList>("notOpening");      // visits that do not open
    QTest::addColumn<int>("keepPercent");             // of a file cut short
    const QStringList visitsOf0(m_visits[0].begin(), m_visits[0].end());
    QTest::newRow("a patient's byte flipped")
        << Damage::FlipPatient << QStringList{Patient(0)} << visitsOf0 << 0;
    QTest::newRow("a summary's byte flipped")
        << Damage::FlipSummary << QStringList{Visit(1, 0)} << QStringList{} << 0;
    QTest::newRow("a body's byte flipped")
        << Damage::FlipBody << QStringList{} << QStringList{Visit(1, 1)} << 0;
    QTest::newRow("two patients swapped")
        << Damage::SwapPatients << QStringList{Patient(0), Patient(1)}
        << visitsOf0 + QStringList(m_visits[1].begin(), m_visits[1].end()) << 0;
    QTest::newRow("two visits swapped")
        << Damage::SwapVisits << QStringList{Visit(0, 0), Visit(1, 1)}
        << QStringList{Visit(0, 0), Visit(1, 1)} << 0;
    QTest::newRow("a visit moved under another patient")
        << Damage::MoveVisit << QStringList{Visit(2, 2)} << QStringList{Visit(2, 2)} << 0;
    QTest::newRow("a revision raised")
        << Damage::ChangeRevision << QStringList{Visit(2, 0)} << QStringList{Visit(2, 0)} << 0;
    QTest::newRow("a catalogue version changed")
        << Damage::ChangeCatalogue << QStringList{Visit(0, 1)} << QStringList{Visit(0, 1)} << 0;
    // What a cut takes depends on where pages fell; the test below checks that it is told.
    QTest::newRow("the file cut to two thirds")
        << Damage::CutShort << QStringList{} << QStringList{} << 67;
    QTest::newRow("the file cut to a third")
        << Damage::CutShort << QStringList{} << QStringList{} << 33;
}

void LibraryDamageTest::damageIsReportedAndTheRestOpens() {
    QFETCH(Damage, damage);
    QFETCH(QStringList, listedAsDamaged);
    QFETCH(QStringList, notOpening);
    QFETCH(int, keepPercent);
    const QString file =
        m_dir.filePath(QString::fromLatin1(QTest::currentDataTag()) + QStringLiteral(".sqlite"));
    QFile::remove(file);
    QVERIFY(QFile::copy(m_pristine, file));
    QByteArray cut;

    switch (damage) {
    case Damage::FlipPatient:
        QVERIFY(FlipInFile(file, Column(file, "patients", "particulars", Patient(0))));
        break;
    case Damage::FlipSummary:
        QVERIFY(FlipInFile(file, Column(file, "visits", "summary", Visit(1, 0))));
        break;
    case Damage::FlipBody:
        QVERIFY(FlipInFile(
            file, Column(file, "visit_bodies", "body", Visit(1, 1), "visit_id").first(200)));
        break;
    case Damage::SwapPatients:
        QVERIFY(Tamper(file, Swap("patients", "particulars", Patient(0), Patient(1))));
        break;
    case Damage::SwapVisits:
        QVERIFY(
            Tamper(file, Swap("visits", "summary", Visit(0, 0), Visit(1, 1)) +
                             Swap("visit_bodies", "body", Visit(0, 0), Visit(1, 1), "visit_id")));
        break;
    case Damage::MoveVisit:
        QVERIFY(Tamper(file, {QStringLiteral("UPDATE visits SET patient_id = '%1' WHERE id = '%2'")
                                  .arg(Patient(0), Visit(2, 2))}));
        break;
    case Damage::ChangeRevision:
        QVERIFY(Tamper(file,
                       {QStringLiteral("UPDATE visits SET revision = revision + 1 WHERE id = '%1'")
                            .arg(Visit(2, 0))}));
        break;
    case Damage::ChangeCatalogue:
        QVERIFY(
            Tamper(file, {QStringLiteral("UPDATE visits SET catalogue_version = 2 WHERE id = '%1'")
                              .arg(Visit(0, 1))}));
        break;
    case Damage::CutShort: {
        QFile f(file);
        QVERIFY(f.resize(f.size() * keepPercent / 100));
        QVERIFY(f.open(QIODevice::ReadOnly));
        cut = f.readAll();
        break;
    }
    }

    auto library = OpenLibrary(file);
    QVERIFY(library);
    QVERIFY(library->Unlock(Secret(QStringLiteral("correct horse"))));
    const auto overview = library->Overview();
    QVERIFY2(overview, qPrintable(overview ? QString() : overview.Error().message));

    std::set<QString> reported;
    bool somethingUnnamed = false;
    for (const DamagedRecord& record : overview.Value().damaged) {
        QVERIFY2(record.id.isEmpty() || record.what.contains(record.id), qPrintable(record.what));
        if (record.id.isEmpty())
            somethingUnnamed = true;
        reported.insert(record.id);
    }
    std::set<QString> listed;
    for (const PatientEntry& entry : overview.Value().patients)
        listed.insert(entry.patient.id.text);
    for (const VisitEntry& entry : overview.Value().visits)
        listed.insert(entry.id.text);

    if (damage == Damage::CutShort) {
        // Every record is either listed or reported; only what no page names any more goes
        // unnamed. A visit whose body was lost is reported when it is opened.
        for (int p = 0; p < kPatients; ++p) {
            QStringList ids(m_visits[std::size_t(p)].begin(), m_visits[std::size_t(p)].end());
            ids << Patient(p);
            for (const QString& id : ids)
                QVERIFY2(listed.count(id) + reported.count(id) == 1 || somethingUnnamed,
                         qPrintable(id));
        }
        for (const VisitEntry& entry : overview.Value().visits) {
            const auto stored = library->LoadVisit(entry.id);
            if (!stored) {
                QCOMPARE(stored.Error().kind, LibraryErrorKind::Damaged);
                QVERIFY2(stored.Error().message.contains(entry.id.text),
                         qPrintable(stored.Error().message));
                reported.insert(entry.id.text);
            }
        }
        QVERIFY(!reported.empty());
        // Nothing is written into what is left.
        QVERIFY(library->IsReadOnly());
        QCOMPARE(library->AddPatient({}).Error().kind, LibraryErrorKind::Damaged);
        library.reset();
        QCOMPARE(Snapshot(m_dir.path()).value(QFileInfo(file).fileName()), cut);
        return;
    }

    QCOMPARE(reported, std::set<QString>(listedAsDamaged.begin(), listedAsDamaged.end()));
    QVERIFY(!somethingUnnamed);
    QVERIFY(!library->IsReadOnly());
    // Everything not reported is listed, and every visit but the damaged ones opens.
    for (int p = 0; p < kPatients; ++p) {
        QCOMPARE(listed.count(Patient(p)) + reported.count(Patient(p)), std::size_t{1});
        for (int v = 0; v < kVisitsEach; ++v) {
            const QString id = Visit(p, v);
            QCOMPARE(listed.count(id) + reported.count(id), std::size_t{1});
            const auto stored = library->LoadVisit(VisitId{id});
            if (notOpening.contains(id)) {
                QCOMPARE(stored.Error().kind, LibraryErrorKind::Damaged);
            } else {
                QVERIFY2(stored, qPrintable(id));
                QCOMPARE(stored.Value().visit.content.glossary, std::string(3000, char('a' + v)));
            }
        }
    }
}

QTEST_GUILESS_MAIN(LibraryDamageTest)
#include "LibraryDamageTest.moc"
