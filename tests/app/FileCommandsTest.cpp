// The File commands around the document: Save and Save As, Open, the recently-used entries and
// dropped files; the files they refuse and the words they give, and file names that are not
// UTF-8.

#include "ProgramFixture.h"
#include "app/session/QuendralDoc.h"
#include "files/FileSystem.h"
#include "store/CaseFile.h"

#include <QFile>
#include <QtTest>
#include <cstring>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

using namespace quendral;
using quendral::test::CaseState;
using quendral::test::Choose;
using quendral::test::FileDialogSeen;
using quendral::test::ReadFile;
using quendral::test::ReadIni;
using quendral::test::WriteFile;

// Drives the program through its File commands and checks the title, the recently-used list, the
// messages and the files on disk. ProgramFixture supplies the home, the application and the prompt
// recorder; init and cleanup open and close the home around each test. A test calls Start itself,
// because files, a profile or arguments may have to be in place first. Answers are queued before
// the command that asks for them, as the dialogs are over when Trigger returns. For a refused
// file, both the message and the unchanged state are checked.
class FileCommandsTest : public QObject, private quendral::test::ProgramFixture {
    Q_OBJECT

private slots:
    void init() { OpenHome(); }
    void cleanup() { CloseHome(); }

    void saveWritesTheCase() {
        QVERIFY(Start());
        const QString path = Case(QStringLiteral("jones.doc"));
        // The target already holds something else, so the check of the file's start below can only
        // pass if the save really replaced it.
        QVERIFY(WriteFile(path, "an old case of some other program"));

        // Filled in by the queued answer while the dialog is open, so it can be read only after
        // the command has run.
        FileDialogSeen seen;
        m_prompts->Queue(Choose(path, &seen));
        Trigger(cmd::kFileSave); // untitled: asks for a name
        QCOMPARE(seen.title, QStringLiteral("Save As"));
        QCOMPARE(seen.mode, QFileDialog::AcceptSave);
        QCOMPARE(seen.filters, (QStringList{"Vudeve Files (*.doc)", "All Files (*.*)"}));
        QCOMPARE(seen.proposedName, QStringLiteral("Untitled.doc"));

        QVERIFY(ReadFile(path).startsWith(kCaseFileStart));
        QCOMPARE(Title(), QStringLiteral("jones.doc - Quendral"));
        QCOMPARE(Recent(), QStringList{path});
        QCOMPARE(RecentEntries().size(), 1);
        // The ampersand makes the 1 the entry's access key in the menu.
        QVERIFY(RecentEntries().front()->text().startsWith(QStringLiteral("&1 ")));

        // A titled document saves at once, over whatever the file came to hold meanwhile.
        const QByteArray saved = ReadFile(path);
        QVERIFY(WriteFile(path, "written meanwhile"));
        Trigger(cmd::kFileSave);
        // Still the one dialog from the first save: the second asked for no name.
        QCOMPARE(m_prompts->dialogs, 1);
        QCOMPARE(ReadFile(path), saved);
        QVERIFY(m_prompts->messages.empty());
    }

    void recentEntryOpensOrIsRemoved() {
        QVERIFY(Start());
        const QString kept = Case(QStringLiteral("kept.doc"));
        const QString gone = Case(QStringLiteral("gone.doc"));
        SaveAs(kept);
        SaveAs(gone);
        // A new case takes the title away from gone.doc, so the titles below show what the entries
        // did.
        Trigger(cmd::kFileNew);
        QVERIFY(QFile::remove(gone));

        // The newest file comes first, so after the two saves the list is gone, kept and index 1
        // is kept.doc. Opening it moves it to the front, which puts gone.doc at index 1 for the
        // next choice.
        RecentEntries().at(1)->trigger(); // kept.doc
        QCOMPARE(Title(), QStringLiteral("kept.doc - Quendral"));
        QCOMPARE(Recent(), (QStringList{kept, gone}));

        RecentEntries().at(1)->trigger(); // gone.doc
        QCOMPARE(m_prompts->messages.size(), std::size_t(1));
        QVERIFY2(Message().contains(gone), qPrintable(Message()));
        // An entry chosen from the list is dropped when its file has gone, and the entries in the
        // menu follow.
        QCOMPARE(Recent(), QStringList{kept});
        QCOMPARE(RecentEntries().size(), 1);
        QCOMPARE(Title(), QStringLiteral("kept.doc - Quendral"));
    }

    // A file that cannot be opened is reported by name, and the case, the list and the title
    // stay exactly as they were, even when the list names that very file.
    void missingFileOnOpenChangesNothing() {
        QVERIFY(Start());
        const QString current = Case(QStringLiteral("current.doc"));
        const QString missing = Case(QStringLiteral("missing.doc"));
        // Saved first, so that the list holds it in second place before the file is removed.
        SaveAs(missing);
        SaveAs(current);
        QVERIFY(QFile::remove(missing));
        // The case is edited before the snapshot is taken, so the comparison covers unsaved work,
        // which is what a failed open could lose.
        WorkOnACase();
        const CaseState before = Snapshot();

        // The answers are used up in the order they were queued: the chooser comes first, then the
        // question about saving. That question is message 0 and the report of the missing file is
        // message 1.
        m_prompts->Queue(Choose(missing));
        m_prompts->QueueButton(QMessageBox::No); // "Save changes to current.doc?"
        Trigger(cmd::kFileOpen);

        QCOMPARE(m_prompts->messages.size(), std::size_t(2));
        QCOMPARE(Message(1), missing + QStringLiteral(" was not found."));
        QCOMPARE(m_prompts->messages.back().caption, QStringLiteral("Quendral"));
        QCOMPARE(Title(), QStringLiteral("current.doc* - Quendral"));
        // Unlike a choice from the recently-used list, a failed File Open leaves the entry where
        // it was.
        QCOMPARE(Recent(), (QStringList{current, missing}));
        QCOMPARE(Snapshot(), before);
        // Not even re-initialised: the typed name and the chosen remedy are still there.
        QCOMPARE(Field(ctl::kPatientName), QStringLiteral("Jane Doe"));
        QCOMPARE(View()->m_remedyCombo2->currentIndex(), 7);
    }

    void unwritableTargetChangesNothing_data() {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("cause");
        QTest::newRow("folder") << QStringLiteral("folder.doc") << QStringLiteral("folder");
        QTest::newRow("missing folder")
            << QStringLiteral("nowhere/case.doc") << QStringLiteral("does not exist");
        QTest::newRow("read-only file")
            << QStringLiteral("locked.doc") << QStringLiteral("Access to");
    }
    void unwritableTargetChangesNothing() {
        QFETCH(QString, target);
        QFETCH(QString, cause);
        const QString path = Case(target);
        // The folder and the locked file are made for each row, whichever target it uses. The
        // folder "nowhere" is left out on purpose, and the check near the end shows that the save
        // did not create it.
        QVERIFY(QDir().mkpath(Case(QStringLiteral("folder.doc"))));
        QVERIFY(WriteFile(Case(QStringLiteral("locked.doc")), "keep me"));
        // The program must refuse a file marked read-only even where the system would let
        // it write (the tests may well run as an administrator).
        QVERIFY(QFile::setPermissions(Case(QStringLiteral("locked.doc")),
                                      QFileDevice::ReadOwner | QFileDevice::ReadGroup));
        QVERIFY(Start());
        const QString current = Case(QStringLiteral("current.doc"));
        // A successful save first gives the document a path, a title and a list entry, so there is
        // something the failed save could spoil.
        SaveAs(current);

        SaveAs(path);

        QCOMPARE(m_prompts->messages.size(), std::size_t(1));
        QVERIFY2(Message().contains(path) && Message().contains(cause), qPrintable(Message()));
        QCOMPARE(Title(), QStringLiteral("current.doc - Quendral"));
        QCOMPARE(Recent(), QStringList{current});
        // The document must keep its old path, or the next plain Save would go to the target that
        // was just refused.
        QCOMPARE(m_app->Document()->PathName(), current);
        QVERIFY(QFileInfo(Case(QStringLiteral("folder.doc"))).isDir());
        QVERIFY(!QFileInfo::exists(Case(QStringLiteral("nowhere"))));
        QCOMPARE(ReadFile(Case(QStringLiteral("locked.doc"))), QByteArray("keep me"));
    }

    // Anything but a regular file is refused by name, whichever way it comes: waiting on a
    // pipe would freeze the window for good, and a device is no document.
    void nonRegularFilesAreRefused_data() {
        // The pipe goes through all six routes, while the links, the socket and the devices take
        // only one or two of them.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("route");
        // clang-format off
        for (const char* route : {"open", "save as", "command line", "drop", "recent", "print"})
            QTest::addRow("pipe, %s", route) << "fifo" << route;
        QTest::newRow("link to a pipe, open")     << "link to fifo" << "open";
        QTest::newRow("link to a pipe, save as")  << "link to fifo" << "save as";
        QTest::newRow("socket, open")             << "socket" << "open";
        QTest::newRow("device, open")             << "device" << "open";
        QTest::newRow("device, save as")          << "device" << "save as";
        // clang-format on
    }
    void nonRegularFilesAreRefused() {
        QFETCH(QString, kind);
        QFETCH(QString, route);
        const QString path = Case(QStringLiteral("special.doc"));
        // For the link kinds the pipe is made under another name and special.doc points to it.
        // Otherwise special.doc is itself the special file. The message must name the path that
        // was chosen, while the checks with stat look at the file that was made.
        const QString made =
            kind.startsWith(QStringLiteral("link")) ? Case(QStringLiteral("pipe")) : path;
        const QByteArray madeName = QFile::encodeName(made);
        // Matches both "fifo" and "link to fifo"; the link itself is added further down.
        if (kind.endsWith(QStringLiteral("fifo"))) {
            QCOMPARE(::mkfifo(madeName.constData(), 0600), 0);
        } else if (kind == u"socket") {
            const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            // The address has a fixed array for the name. The length must be smaller than the
            // array and not equal to it, because the zero byte after the name comes from the
            // zeroed struct.
            QVERIFY(madeName.size() < qsizetype(sizeof address.sun_path));
            std::memcpy(address.sun_path, madeName.constData(), size_t(madeName.size()));
            // Binding is what creates the socket's entry in the folder, and the entry stays there
            // after the descriptor is closed.
            QCOMPARE(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
            ::close(fd);
        } else if (kind == u"device") {
            // The system lets only a privileged process make a device, so for other users these
            // rows are skipped and not failed.
            if (::geteuid() != 0)
                QSKIP("only root can make a device file");
            QCOMPARE(::mknod(madeName.constData(), S_IFCHR | 0666, makedev(1, 3)), 0);
        }
        if (made != path)
            QVERIFY(QFile::link(made, path));
        // Taken before the program sees the file. The mode includes the file's type and st_rdev
        // its device number, so equal values at the end show that no regular file was put in its
        // place.
        struct stat before {};
        QCOMPARE(::stat(madeName.constData(), &before), 0);
        const QString refused = path + QStringLiteral(" is not a regular file.");

        // These two routes hand the path over at the start. The program then refuses to run at all
        // and gives exit code 1, so there is no window or list to look at.
        if (route == u"command line" || route == u"print") {
            const QStringList arguments =
                route == u"print" ? QStringList{QStringLiteral("-p"), path} : QStringList{path};
            QVERIFY(!Start(arguments));
            QCOMPARE(Message(), refused);
            QCOMPARE(m_app->ExitCode(), 1);
        } else {
            const QString current = Case(QStringLiteral("current.doc"));
            if (route == u"recent") {
                // The profile has to be written before Start, which reads the list from it. The
                // name goes in as its raw file-system bytes.
                QVERIFY(WriteFile(ProfilePath(),
                                  "[Recent File List]\nFile1=" + QFile::encodeName(path) + "\n"));
            }
            QVERIFY(Start());
            SaveAs(current);
            QVERIFY(m_prompts->messages.empty());
            if (route == u"open") {
                m_prompts->Queue(Choose(path));
                Trigger(cmd::kFileOpen);
            } else if (route == u"save as") {
                SaveAs(path);
            } else if (route == u"drop") {
                // The drop itself is accepted, because it is a local file; the refusal comes
                // afterwards as a message.
                QVERIFY(Drop({QUrl::fromLocalFile(path)}));
            } else {
                // Saving current.doc puts it in front of the entry from the profile, so the
                // special file is now at index 1.
                QCOMPARE(Recent(), (QStringList{current, path}));
                RecentEntries().at(1)->trigger();
            }
            QCOMPARE(m_prompts->messages.size(), std::size_t(1));
            QCOMPARE(Message(), refused);
            QCOMPARE(Title(), QStringLiteral("current.doc - Quendral"));
            // A recently-used entry that led there goes, so that it cannot be chosen again.
            QCOMPARE(Recent(), QStringList{current});
        }
        struct stat after {};
        QCOMPARE(::stat(madeName.constData(), &after), 0);
        QCOMPARE(after.st_mode, before.st_mode);
        QCOMPARE(after.st_rdev, before.st_rdev);
    }

    // The message names the real cause, not a guess.
    void failuresNameTheirCause_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("save");
        QTest::addColumn<QString>("expected");
        // The name is 520 letters and ".doc", 524 bytes in all, while the usual Linux file systems
        // allow 255 bytes for one name.
        const QString tooLong = QString(520, u'n') + QStringLiteral(".doc");
        // clang-format off
        QTest::newRow("open, name too long")  << tooLong << false << " could not be opened: File name too long.";
        QTest::newRow("save, name too long")  << tooLong << true  << " could not be saved: File name too long.";
        // The test makes plain.doc a regular file, so a path that goes through it as if it were a
        // folder must fail.
        QTest::newRow("open, file as folder") << "plain.doc/case.doc" << false
                                              << " could not be opened: A part of the path is not a folder.";
        QTest::newRow("save, file as folder") << "plain.doc/case.doc" << true
                                              << " could not be saved: A part of the path is not a folder.";
        QTest::newRow("open, missing")        << "missing.doc" << false << " was not found.";
        // The system says "no such file" for a new file there, but the folder is there.
        QTest::newRow("save, folder takes no files") << "/proc/case.doc" << true
                                              << " could not be saved: the folder /proc does not take new files.";
        // clang-format on
    }
    void failuresNameTheirCause() {
        QFETCH(QString, name);
        QFETCH(bool, save);
        QFETCH(QString, expected);
        QVERIFY(WriteFile(Case(QStringLiteral("plain.doc")), "x"));
        QVERIFY(Start());
        // The row for /proc gives a full path and is used as it stands. The others are names
        // within the test's own folder.
        const QString path = name.startsWith(u'/') ? name : Case(name);
        if (save)
            SaveAs(path);
        else
            QVERIFY(!m_app->OpenDocumentFile(path));
        QCOMPARE(m_prompts->messages.size(), std::size_t(1));
        // The whole text is compared, so a message with another cause or with extra words fails
        // too.
        QCOMPARE(Message(), path + expected);
        QCOMPARE(Title(), QStringLiteral("Untitled - Quendral"));
        QVERIFY(Recent().isEmpty());
    }

    // A file name that is not UTF-8 reaches the file system as the bytes it came with, from
    // the command line, a drop and the recently-used list alike.
    void fileNamesKeepTheirBytes() {
        const QByteArray folder = QFile::encodeName(Case(QString()));
        // The byte E9 opens a longer sequence in UTF-8, and the full stop after it cannot continue
        // one, so the name is not valid UTF-8. The full stop also ends the hex escape in the
        // literal.
        const QByteArray raw = folder + "caf\xE9.doc";
        // Made with the system call, which takes the bytes as they are. No conversion from a
        // QString comes between the test and the folder.
        const int fd = ::open(raw.constData(), O_CREAT | O_WRONLY, 0644);
        QVERIFY(fd >= 0);
        ::close(fd);
        m_rawFiles << raw;
        // This file and the raw one are the two entries counted after the save.
        QVERIFY(WriteFile(Case(QStringLiteral("other.doc")), ""));
        const QString name = DecodeFileName(raw); // as main() takes it from the command line
        const QString title = DecodeFileName("caf\xE9.doc") + QStringLiteral(" - Quendral");

        QVERIFY(Start({name}));
        QVERIFY2(m_prompts->messages.empty(), qPrintable(Message()));
        QCOMPARE(Title(), title);
        Trigger(cmd::kFileSave);
        QVERIFY(m_prompts->messages.empty());
        // Saved under the same bytes: no second file beside it.
        QCOMPARE(EntryCount(folder), 2);

        // Another document is opened in between, so the title can be right again only if the drop
        // really opened the file.
        QVERIFY(m_app->OpenDocumentFile(Case(QStringLiteral("other.doc"))));
        // Percent-encoding turns the odd byte into %E9 and leaves the slashes alone, so the URL
        // carries the exact bytes and no decoded text.
        QVERIFY(Drop({QUrl::fromEncoded("file://" + raw.toPercentEncoding("/"))}));
        QVERIFY2(m_prompts->messages.empty(), qPrintable(Message()));
        QCOMPARE(Title(), title);
        Stop();

        QVERIFY(Start());
        // The program was stopped and started in between, so this name has been through the
        // profile and back. For an empty list, value(0) gives an empty string and the comparison
        // fails cleanly.
        QCOMPARE(Recent().value(0), name);
        RecentEntries().at(0)->trigger();
        QVERIFY2(m_prompts->messages.empty(), qPrintable(Message()));
        QCOMPARE(Title(), title);
    }

    void droppedFileIsOpened() {
        QVERIFY(Start());
        const QString path = Case(QStringLiteral("dropped.doc"));
        // An empty file is enough here: it opens without a message, as the last check shows.
        QVERIFY(WriteFile(path, ""));
        QVERIFY(Frame()->acceptDrops());

        // A web address is turned down by the drop itself and leaves the untitled case alone.
        QVERIFY(!Drop({QUrl(QStringLiteral("https://example.org/case.doc"))}));
        QCOMPARE(Title(), QStringLiteral("Untitled - Quendral"));

        QVERIFY(Drop({QUrl::fromLocalFile(path)}));
        QCOMPARE(Title(), QStringLiteral("dropped.doc - Quendral"));
        QCOMPARE(Recent(), QStringList{path});
        QVERIFY(m_prompts->messages.empty());
    }

    void exitOnAnUnchangedCaseAsksNothing() {
        QVERIFY(Start());
        SaveAs(Case(QStringLiteral("jones.doc")));
        Trigger(cmd::kAppExit);
        QVERIFY(!Frame()->isVisible());
        QCOMPARE(m_prompts->dialogs, 1); // the Save As above, nothing since
        // Called by hand after the window has closed. The profile is read only after this step,
        // which belongs to the end of a run.
        m_app->ExitInstance();
        QCOMPARE(ReadIni(ProfilePath()).values.value(QStringLiteral("Recent File List/File1")),
                 Case(QStringLiteral("jones.doc")));
    }
};

QTEST_MAIN(FileCommandsTest)
#include "FileCommandsTest.moc"
