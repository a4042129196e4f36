// The library window in one room of a practice whose library is on a server (the private
// PostgreSQL server that tools/postgres-test.sh starts): the server stopped while a visit waits
// to be saved, and the patient list following what the other rooms add, a restart of the
// server included.

#include "LibraryTestSupport.h"
#include "ProgramFixture.h"
#include "app/library/LibrarySession.h"
#include "app/session/QuendralDoc.h"
#include "store/PostgresDriver.h"

#include <QAbstractItemView>
#include <QDirIterator>
#include <QInputDialog>
#include <QLabel>
#include <QProcess>
#include <QTimer>

using namespace quendral;
using namespace quendral::test;
using store::test::OpenLibrary;
using store::test::SampleCase;
using store::test::Secret;

namespace {

const QString kPassphrase = QStringLiteral("correct horse");

bool ServerControl(const QStringList& arguments) {
    return QProcess::execute(qEnvironmentVariable("QUENDRAL_TEST_PG_CTL"), arguments) == 0;
}

} // namespace

class LibraryRoomTest : public QObject, public ProgramFixture {
    Q_OBJECT

    std::unique_ptr<store::test::LibraryPlaces> m_places;
    QString m_location;

    LibrarySession* Library() const { return m_app->Library(); }
    QString StatusText() const {
        return Frame()->findChild<QLabel*>(QStringLiteral("messagePane"))->text();
    }

    // A library on the server with one visit of `name`, opened in the window as the
    // practitioner does, through Open Library on a Server.
    store::VisitId UnlockLibraryOf(const std::string& name) {
        auto made = store::test::CreateLibrary(m_location, kPassphrase);
        if (!made)
            return {};
        const auto imported = made->ImportCase(SampleCase(1, name), "first");
        if (!imported)
            return {};
        made.reset();
        LibrarySession::Questions questions;
        questions.unlock = [](QWidget*, const QString&,
                              const QString&) -> std::optional<UnlockAnswer> {
            return UnlockAnswer{Secret(kPassphrase), false};
        };
        Library()->SetQuestions(std::move(questions));
        m_prompts->Queue([this](QDialog& dialog) {
            auto* asked = qobject_cast<QInputDialog*>(&dialog);
            if (!asked)
                return int(QDialog::Rejected);
            asked->setTextValue(m_location);
            return int(QDialog::Accepted);
        });
        Trigger(cmd::kLibraryOpenServer);
        if (!Library()->IsUnlocked())
            return {};
        return imported.Value().visit;
    }

    // Another room's program adds a patient.
    bool AnotherRoomAdds(int n, const std::string& name) {
        auto room = OpenLibrary(m_location);
        return room && room->Unlock(Secret(kPassphrase)) &&
               room->ImportCase(SampleCase(n, name), QByteArray::number(n));
    }

private slots:
    void init() {
        if (!store::test::OnServer())
            QSKIP("run through tools/postgres-test.sh, which starts a server");
        OpenHome();
        QVERIFY(WriteFile(ProfilePath(), kProfileWithoutBackupReminder));
        StartProgram();
        m_places = std::make_unique<store::test::LibraryPlaces>();
        m_location = (*m_places)();
    }
    void cleanup() {
        if (!m_app)
            return;
        // After a test that failed with the server stopped.
        if (!ServerControl({QStringLiteral("status")}))
            ServerControl({QStringLiteral("start")});
        CloseHome();
        m_places.reset();
    }

    // The server stops while a visit's edit waits to be saved: the save says that the server
    // cannot be reached, and the edit stays on the sheet and in a sealed recovery copy; once
    // the server is back, the visit is saved without being asked again.
    void serverAwayWhileSaving() {
        const store::VisitId visit = UnlockLibraryOf("Jane Doe");
        QVERIFY(!visit.IsNull());
        Library()->OpenVisit(visit);
        QCOMPARE(Field(ctl::kPatientName), QStringLiteral("Jane Doe"));
        auto* prescription = qobject_cast<QPlainTextEdit*>(View()->Control(ctl::kPrescription));
        prescription->selectAll();
        QTest::keyClicks(prescription, QStringLiteral("Lycopodium 200C"));

        QVERIFY(
            ServerControl({QStringLiteral("stop"), QStringLiteral("-m"), QStringLiteral("fast")}));
        Trigger(cmd::kFileSave);
        QTRY_VERIFY2(StatusText().contains(QLatin1String("server cannot be reached")),
                     qPrintable(StatusText()));
        QVERIFY(m_prompts->messages.empty()); // told in the status bar, not in a box to close
        QVERIFY(m_app->Document()->IsModified());
        QCOMPARE(Field(ctl::kPrescription), QStringLiteral("Lycopodium 200C"));
        bool sealedCopy = false;
        QDirIterator files(m_home->Path(), QDir::Files | QDir::Hidden,
                           QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString path = files.next();
            const QByteArray bytes = ReadFile(path);
            QVERIFY2(!bytes.contains("Jane Doe") && !bytes.contains("Lycopodium"),
                     qPrintable(path));
            sealedCopy = sealedCopy || path.contains(QLatin1String("/recovery/"));
        }
        QVERIFY(sealedCopy);

        QVERIFY(ServerControl({QStringLiteral("start")}));
        auto* retry = Library()->findChild<QTimer*>(QStringLiteral("serverRetry"));
        QVERIFY(retry && retry->isActive());
        retry->start(100); // the practitioner would wait a little longer
        QTRY_VERIFY(!m_app->Document()->IsModified());
        QCOMPARE(StatusText(), QStringLiteral("Ready"));
        auto reader = OpenLibrary(m_location);
        QVERIFY(reader && reader->Unlock(Secret(kPassphrase)));
        QCOMPARE(reader->LoadVisit(visit).Value().visit.content.prescription,
                 std::string("Lycopodium 200C"));
    }

    // The patients window shows what other rooms add, as they add it, and goes on doing so
    // after the server went away and came back while the window sat idle.
    void patientListFollowsOtherRooms() {
        QVERIFY(!UnlockLibraryOf("Jane Doe").IsNull());
        auto* table = Library()->PatientsWindow()->findChild<QAbstractItemView*>(
            QStringLiteral("patientTable"));
        QVERIFY(table);
        QTRY_COMPARE(table->model()->rowCount(), 1);
        QVERIFY(AnotherRoomAdds(2, "John Roe"));
        QTRY_COMPARE(table->model()->rowCount(), 2);

        // The server goes away and comes back while nobody in this room does anything: the
        // status bar says so meanwhile, and the list goes on following the other rooms.
        auto* stayInTouch = Library()->Client().findChild<QTimer*>(QStringLiteral("stayInTouch"));
        QVERIFY(stayInTouch && stayInTouch->isActive());
        stayInTouch->start(200); // rather than the half minute between two checks
        QVERIFY(
            ServerControl({QStringLiteral("stop"), QStringLiteral("-m"), QStringLiteral("fast")}));
        QTRY_COMPARE(StatusText(), QStringLiteral("The library's server cannot be reached."));
        QVERIFY(ServerControl({QStringLiteral("start")}));
        QTRY_COMPARE(StatusText(), QStringLiteral("Ready"));
        QVERIFY(AnotherRoomAdds(3, "Mary Major"));
        QTRY_COMPARE(table->model()->rowCount(), 3);
    }
};

QTEST_MAIN(LibraryRoomTest)
#include "LibraryRoomTest.moc"
