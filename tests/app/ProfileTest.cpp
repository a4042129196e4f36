// The profile file and the recently-used list built on it.

#include "app/shell/Profile.h"

#include "TestHome.h"
#include "files/AtomicFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <cstring>
#include <memory>
#include <optional>
#include <pwd.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

using quendral::Profile;
using quendral::ProfileLock;

using quendral::test::ReadFile;
using quendral::test::WriteFile;

namespace {

// Values that Load() has to replace, so that a test sees it really did.
void FillWithStaleValues(Profile& profile) {
    profile.SetRecentFiles({QStringLiteral("/stale/one.doc"), QStringLiteral("/stale/two.doc")});
    profile.SetPreviewPages(2);
    profile.SetSymptomsInNumberOrder(true);
}

struct stat StatOf(const QString& path, bool follow) {
    struct stat info {};
    const QByteArray name = QFile::encodeName(path);
    if ((follow ? ::stat(name.constData(), &info) : ::lstat(name.constData(), &info)) != 0)
        info.st_mode = 0;
    return info;
}

// A socket file bound to `path` (left behind when the descriptor is closed).
bool MakeSocketFile(const QString& path) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(path);
    if (fd < 0 || name.size() >= qsizetype(sizeof address.sun_path))
        return false;
    std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
    const bool bound = ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return bound;
}

// Sets or unsets an environment variable for the life of the object.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const QByteArray& value, bool set = true)
        : m_name(name), m_had(qEnvironmentVariableIsSet(name)), m_old(qgetenv(name)) {
        if (set)
            qputenv(name, value);
        else
            qunsetenv(name);
    }
    ~ScopedVariable() {
        if (m_had)
            qputenv(m_name, m_old);
        else
            qunsetenv(m_name);
    }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    const char* m_name;
    bool m_had;
    QByteArray m_old;
};

} // namespace

class ProfileTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void defaultPathFollowsConfigHome();
    void roundTripKeepsPathsExactly();
    void fileHoldsGroupsAndKeysLiterally();
    void readsHandWrittenProfiles_data();
    void readsHandWrittenProfiles();
    void unusableProfilesLoadEmpty_data();
    void unusableProfilesLoadEmpty();
    void zeroPreviewPagesKeepsValueOnDisk_data();
    void zeroPreviewPagesKeepsValueOnDisk();
    void symptomOrderIsWrittenOnlyWhenKnown_data();
    void symptomOrderIsWrittenOnlyWhenKnown();
    void backupSettingsWrittenOnlyWhenKnown_data();
    void backupSettingsWrittenOnlyWhenKnown();
    void pathsWithLineBreaksAreNeverStored();
    void saveIntoFolderThatIsAFileFails();
    void failedWriteLeavesOldProfileIntact();
    void saveKeepsWhatIsNotOurs();
    void unreadableProfileIsSetAside_data();
    void unreadableProfileIsSetAside();
    void onlyRegularFilesAreReplaced_data();
    void onlyRegularFilesAreReplaced();
    void linkToRegularFileIsFollowed();
    void defaultPathNeverAtTheTop_data();
    void defaultPathNeverAtTheTop();
    void noPathMeansNoProfile();
    void lockKeepsOneInstanceAtATime();
    void lockThatCannotBeHadNeverWaits_data();
    void lockThatCannotBeHadNeverWaits();

private:
    QString path(const QString& name) const { return m_dir->FilePath(name); }

    std::unique_ptr<quendral::test::TestHome> m_dir;
};

void ProfileTest::init() {
    m_dir = std::make_unique<quendral::test::TestHome>();
    QVERIFY(m_dir->IsValid());
}

void ProfileTest::cleanup() {
    m_dir.reset();
}

void ProfileTest::defaultPathFollowsConfigHome() {
    QCOMPARE(Profile::DefaultPath(), path(QStringLiteral("config/quendral.ini")));
}

void ProfileTest::roundTripKeepsPathsExactly() {
    // clang-format off
    const QStringList files{
        QStringLiteral("/home/anna/My Cases/jones family.doc"),
        QStringLiteral("/home/anna/Fälle/Müller – Årstad.doc"),
        QStringLiteral("/srv/a=b;c#d/[x].doc"),
        QStringLiteral("/tmp/ends with a blank "),
    };
    // clang-format on
    Profile written(path(QStringLiteral("new/folder/quendral.ini")));
    written.SetRecentFiles(files);
    written.SetPreviewPages(2);
    QString error;
    QVERIFY2(written.Save(&error), qPrintable(error));

    Profile read(written.Path());
    read.Load();
    QCOMPARE(read.RecentFiles(), files);
    QCOMPARE(read.PreviewPages(), 2);

    // Nothing but the profile itself is left in the folder (no temporary files).
    QCOMPARE(QDir(path(QStringLiteral("new/folder"))).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("quendral.ini")});
}

void ProfileTest::fileHoldsGroupsAndKeysLiterally() {
    Profile profile(path(QStringLiteral("quendral.ini")));
    profile.SetRecentFiles({QStringLiteral("/home/anna/cases/jones.doc"),
                            QStringLiteral("/home/anna/cases/smith & co.doc")});
    profile.SetPreviewPages(2);
    QVERIFY(profile.Save());

    // What another INI reader (or a person with an editor) sees, line by line.
    QStringList lines = QString::fromUtf8(ReadFile(profile.Path())).split(u'\n');
    lines.removeAll(QString());
    // clang-format off
    const QStringList expected{
        QStringLiteral("[Recent File List]"),
        QStringLiteral("File1=/home/anna/cases/jones.doc"),
        QStringLiteral("File2=/home/anna/cases/smith & co.doc"),
        QStringLiteral("[Settings]"),
        QStringLiteral("PreviewPages=2"),
    };
    // clang-format on
    QCOMPARE(lines, expected);
}

void ProfileTest::readsHandWrittenProfiles_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<int>("previewPages");

    // clang-format off
    QTest::newRow("keys in number order, blanks skipped")
        << QByteArray("[Recent File List]\nFile3=/c.doc\nFile2=\nFile1=/a.doc\nFile4=   \n")
        << QStringList{"/a.doc", "/c.doc"} << 0;
    QTest::newRow("only four entries")
        << QByteArray("[Recent File List]\nFile1=/1\nFile2=/2\nFile3=/3\nFile4=/4\nFile5=/5\n"
                      "File0=/0\n")
        << QStringList{"/1", "/2", "/3", "/4"} << 0;
    QTest::newRow("unknown groups and keys ignored")
        << QByteArray("[Other]\nFile1=/other.doc\nPreviewPages=9\n"
                      "[Recent File List]\nRecent=/x\nFile1=/a.doc\n[Settings]\nZoom=3\n")
        << QStringList{"/a.doc"} << 0;
    QTest::newRow("Windows line ends, byte-order mark, comments, blanks around names")
        << QByteArray("\xEF\xBB\xBF; written on Windows\r\n[ recent file list ]\r\n"
                      "# a comment\r\n  file1 =/a b.doc\r\n\r\n[SETTINGS]\r\npreviewpages= 2 \r\n")
        << QStringList{"/a b.doc"} << 2;
    QTest::newRow("first copy of a key wins")
        << QByteArray("[Recent File List]\nFile1=/first\nFile1=/second\n"
                      "[Settings]\nPreviewPages=1\nPreviewPages=2\n")
        << QStringList{"/first"} << 1;
    QTest::newRow("value keeps '=' and ';'")
        << QByteArray("[Recent File List]\nFile1=/a=b;c.doc\n")
        << QStringList{"/a=b;c.doc"} << 0;
    // A file name need not be UTF-8; its bytes still name the file.
    QTest::newRow("a path that is not UTF-8 keeps its bytes")
        << QByteArray("[Recent File List]\nFile1=/caf\xE9.doc\nFile2=/ok.doc\n")
        << QStringList{"/caf" + QString(QChar(0xDCE9)) + ".doc", "/ok.doc"} << 0;
    QTest::newRow("a NUL byte spoils only its line")
        << QByteArray("[Recent File List]\nFile1=/a.doc\nFile2=/b\0.doc\n[Settings]\n"
                      "PreviewPages=2\n\0\x01\x02\xFF", 76)
        << QStringList{"/a.doc"} << 2;
    QTest::newRow("page count that is no number")
        << QByteArray("[Settings]\nPreviewPages=two\n") << QStringList{} << 0;
    QTest::newRow("negative page count")
        << QByteArray("[Settings]\nPreviewPages=-2\n") << QStringList{} << 0;
    QTest::newRow("keys before any group")
        << QByteArray("File1=/a.doc\nPreviewPages=2\n") << QStringList{} << 0;
    QTest::newRow("last line without line end")
        << QByteArray("[Settings]\nPreviewPages=2") << QStringList{} << 2;
    // clang-format on
}

void ProfileTest::readsHandWrittenProfiles() {
    QFETCH(QByteArray, content);
    QFETCH(QStringList, files);
    QFETCH(int, previewPages);

    QVERIFY(WriteFile(path(QStringLiteral("quendral.ini")), content));
    Profile profile(path(QStringLiteral("quendral.ini")));
    FillWithStaleValues(profile);
    profile.Load();
    QCOMPARE(profile.RecentFiles(), files);
    QCOMPARE(profile.PreviewPages(), previewPages);
}

void ProfileTest::unusableProfilesLoadEmpty_data() {
    QTest::addColumn<QString>("kind");
    QTest::newRow("missing") << "missing";
    QTest::newRow("empty") << "empty";
    QTest::newRow("corrupt") << "corrupt";
    QTest::newRow("oversized") << "oversized";
    QTest::newRow("folder in place of the file") << "folder";
    QTest::newRow("named pipe") << "fifo";
    QTest::newRow("no read permission") << "unreadable";
}

void ProfileTest::unusableProfilesLoadEmpty() {
    QFETCH(QString, kind);
    const QString file = path(QStringLiteral("quendral.ini"));
    const QByteArray valid("[Recent File List]\nFile1=/a.doc\n[Settings]\nPreviewPages=2\n");

    if (kind == u"empty") {
        QVERIFY(WriteFile(file, {}));
    } else if (kind == u"corrupt") {
        QVERIFY(WriteFile(file, "[Recent File List\nFile1\n=/a.doc\n[[Settings]]\n"));
    } else if (kind == u"oversized") {
        // Larger than any profile, yet without taking up the disk: the rest is a hole.
        QVERIFY(WriteFile(file, valid));
        QVERIFY(QFile::resize(file, Profile::kMaxProfileBytes + 1));
    } else if (kind == u"folder") {
        QVERIFY(QDir().mkpath(file));
    } else if (kind == u"fifo") {
        // Opening a pipe for reading would wait for a writer that never comes.
        QCOMPARE(::mkfifo(QFile::encodeName(file).constData(), 0600), 0);
    } else if (kind == u"unreadable") {
        if (::geteuid() == 0)
            QSKIP("root reads the file whatever its permissions say");
        QVERIFY(WriteFile(file, valid));
        QVERIFY(QFile::setPermissions(file, QFileDevice::Permissions()));
    }

    Profile profile(file);
    FillWithStaleValues(profile);
    profile.Load();
    QCOMPARE(profile.RecentFiles(), QStringList());
    QCOMPARE(profile.PreviewPages(), 0);
    QCOMPARE(profile.SymptomsInNumberOrder(), std::nullopt);
}

void ProfileTest::zeroPreviewPagesKeepsValueOnDisk_data() {
    QTest::addColumn<QByteArray>("onDisk");
    QTest::addColumn<int>("previewPages");
    QTest::addColumn<QString>("expectedLine");

    // clang-format off
    QTest::newRow("0 keeps the count on disk")
        << QByteArray("[Settings]\nPreviewPages=2\n") << 0 << "PreviewPages=2";
    QTest::newRow("0 with none on disk writes none")
        << QByteArray("[Settings]\n") << 0 << "";
    QTest::newRow("a count replaces the one on disk")
        << QByteArray("[Settings]\nPreviewPages=2\n") << 1 << "PreviewPages=1";
    // clang-format on
}

void ProfileTest::zeroPreviewPagesKeepsValueOnDisk() {
    QFETCH(QByteArray, onDisk);
    QFETCH(int, previewPages);
    QFETCH(QString, expectedLine);

    const QString file = path(QStringLiteral("quendral.ini"));
    QVERIFY(WriteFile(file, onDisk));
    Profile profile(file);
    profile.SetRecentFiles({QStringLiteral("/a.doc")});
    profile.SetPreviewPages(previewPages);
    QVERIFY(profile.Save());

    const QStringList lines = QString::fromUtf8(ReadFile(file)).split(u'\n');
    const QStringList pageLines = lines.filter(QStringLiteral("PreviewPages"));
    QCOMPARE(pageLines, expectedLine.isEmpty() ? QStringList() : QStringList{expectedLine});
    QVERIFY(lines.contains(QStringLiteral("File1=/a.doc")));
}

void ProfileTest::symptomOrderIsWrittenOnlyWhenKnown_data() {
    QTest::addColumn<QByteArray>("onDisk");
    QTest::addColumn<int>("read"); // what Load() makes of it: -1 nothing, 0 or 1
    QTest::addColumn<int>("set");  // what is saved: -1 nothing, 0 or 1
    QTest::addColumn<QString>("expectedLine");

    // clang-format off
    QTest::newRow("number order read, kept")      << QByteArray("[Settings]\nSymptomsInNumberOrder=1\n") << 1 << -1 << "SymptomsInNumberOrder=1";
    QTest::newRow("sheet order read, kept")       << QByteArray("[Settings]\nSymptomsInNumberOrder=0\n") << 0 << -1 << "SymptomsInNumberOrder=0";
    QTest::newRow("none, none written")           << QByteArray("[Settings]\nPreviewPages=2\n") << -1 << -1 << "";
    QTest::newRow("nonsense read as none, kept")  << QByteArray("[Settings]\nSymptomsInNumberOrder=yes\n") << -1 << -1 << "SymptomsInNumberOrder=yes";
    QTest::newRow("only in its own group")        << QByteArray("[Other]\nSymptomsInNumberOrder=1\n") << -1 << 0 << "SymptomsInNumberOrder=0";
    QTest::newRow("chosen replaces the file's")   << QByteArray("[Settings]\nSymptomsInNumberOrder=0\n") << 0 << 1 << "SymptomsInNumberOrder=1";
    QTest::newRow("chosen, a group made for it") << QByteArray() << -1 << 1 << "SymptomsInNumberOrder=1";
    // clang-format on
}

// Like the preview's page count, the order is written only where this run knows it, so that a
// value another window of the program wrote meanwhile is not thrown away.
void ProfileTest::symptomOrderIsWrittenOnlyWhenKnown() {
    QFETCH(QByteArray, onDisk);
    QFETCH(int, read);
    QFETCH(int, set);
    QFETCH(QString, expectedLine);
    const auto asOptional = [](int value) {
        return value < 0 ? std::nullopt : std::optional<bool>(value == 1);
    };

    const QString file = path(QStringLiteral("quendral.ini"));
    QVERIFY(WriteFile(file, onDisk));
    Profile profile(file);
    profile.Load();
    QCOMPARE(profile.SymptomsInNumberOrder(), asOptional(read));
    profile.SetSymptomsInNumberOrder(asOptional(set));
    QVERIFY(profile.Save());

    const QStringList lines = QString::fromUtf8(ReadFile(file)).split(u'\n');
    QStringList settings;
    bool inSettings = false;
    for (const QString& line : lines) {
        if (line.startsWith(u'['))
            inSettings = line == u"[Settings]";
        else if (inSettings && line.startsWith(QLatin1String("SymptomsInNumberOrder")))
            settings << line;
    }
    QCOMPARE(settings, expectedLine.isEmpty() ? QStringList() : QStringList{expectedLine});
    if (onDisk.contains("PreviewPages=2"))
        QVERIFY(lines.contains(QStringLiteral("PreviewPages=2")));
}

void ProfileTest::backupSettingsWrittenOnlyWhenKnown_data() {
    QTest::addColumn<QByteArray>("onDisk");
    QTest::addColumn<QString>("read"); // the time and the days Load() makes of it, "" for none
    QTest::addColumn<bool>("set");     // 2027-01-02T03:04:05Z and 30 days saved
    QTest::addColumn<QStringList>("expectedLines");

    const QByteArray both = "[Settings]\nLastVerifiedBackup=2026-11-03T17:42:10Z\n"
                            "BackupReminderDays=0\n";
    const QByteArray nonsense = "[Settings]\nLastVerifiedBackup=yesterday\nBackupReminderDays=-3\n";
    const QStringList chosen{"LastVerifiedBackup=2027-01-02T03:04:05Z", "BackupReminderDays=30"};
    // clang-format off
    QTest::newRow("read, kept")                  << both << "2026-11-03T17:42:10Z 0" << false << QStringList{"LastVerifiedBackup=2026-11-03T17:42:10Z", "BackupReminderDays=0"};
    QTest::newRow("nonsense read as none, kept") << nonsense << "" << false << QStringList{"LastVerifiedBackup=yesterday", "BackupReminderDays=-3"};
    QTest::newRow("chosen replaces the file's")  << both << "2026-11-03T17:42:10Z 0" << true << chosen;
    QTest::newRow("chosen, a group made for it") << QByteArray() << "" << true << chosen;
    // clang-format on
}

// The time of the last verified backup and the reminder's period are written by whichever
// window verified or chose them; every other window's save keeps them as they are on disk.
void ProfileTest::backupSettingsWrittenOnlyWhenKnown() {
    QFETCH(QByteArray, onDisk);
    QFETCH(QString, read);
    QFETCH(bool, set);
    QFETCH(QStringList, expectedLines);

    const QString file = path(QStringLiteral("quendral.ini"));
    QVERIFY(WriteFile(file, onDisk));
    Profile profile(file);
    profile.Load();
    const QString got = profile.LastVerifiedBackup()
                            ? profile.LastVerifiedBackup()->toUTC().toString(Qt::ISODate) + u' ' +
                                  QString::number(profile.BackupReminderDays().value_or(-1))
                            : QString();
    QCOMPARE(got, read);
    if (set) {
        profile.SetLastVerifiedBackup(QDateTime::fromString(u"2027-01-02T03:04:05Z", Qt::ISODate));
        profile.SetBackupReminderDays(30);
    }
    QVERIFY(profile.Save());
    const QStringList lines = QString::fromUtf8(ReadFile(file)).split(u'\n');
    QCOMPARE(lines.filter(QStringLiteral("Backup")), expectedLines);
}

void ProfileTest::pathsWithLineBreaksAreNeverStored() {
    Profile profile(path(QStringLiteral("quendral.ini")));
    profile.SetRecentFiles({QStringLiteral("/a\nb.doc"), QStringLiteral("/c\rd.doc"),
                            QStringLiteral("/nul\0x.doc"), QString(), QStringLiteral("/1.doc"),
                            QStringLiteral("/2.doc"), QStringLiteral("/3.doc"),
                            QStringLiteral("/4.doc"), QStringLiteral("/5.doc")});
    const QStringList kept{QStringLiteral("/1.doc"), QStringLiteral("/2.doc"),
                           QStringLiteral("/3.doc"), QStringLiteral("/4.doc")};
    QCOMPARE(profile.RecentFiles(), kept);

    QVERIFY(profile.Save());
    Profile read(profile.Path());
    read.Load();
    QCOMPARE(read.RecentFiles(), kept);
}

void ProfileTest::saveIntoFolderThatIsAFileFails() {
    const QString notAFolder = path(QStringLiteral("config"));
    QVERIFY(WriteFile(notAFolder, "not a folder"));

    Profile profile(notAFolder + QStringLiteral("/quendral.ini"));
    profile.SetRecentFiles({QStringLiteral("/a.doc")});
    QString error;
    QVERIFY(!profile.Save(&error));
    QVERIFY2(error.contains(notAFolder), qPrintable(error));
    QCOMPARE(ReadFile(notAFolder), QByteArray("not a folder"));
}

void ProfileTest::failedWriteLeavesOldProfileIntact() {
    const QString file = path(QStringLiteral("quendral.ini"));
    Profile old(file);
    old.SetRecentFiles({QStringLiteral("/old.doc")});
    QVERIFY(old.Save());
    const QByteArray before = ReadFile(file);

    // The disk "fills up" after 16 bytes: the new profile cannot be written in full, as
    // happens on a full disk, whoever runs the test.
    Profile bigger(file);
    bigger.SetRecentFiles({QStringLiteral("/a/rather/long/path/to/a/case/file/number/one.doc"),
                           QStringLiteral("/a/rather/long/path/to/a/case/file/number/two.doc")});
    rlimit saved{};
    QCOMPARE(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit small = saved;
    small.rlim_cur = 16;
    const auto oldHandler = ::signal(SIGXFSZ, SIG_IGN);
    QCOMPARE(::setrlimit(RLIMIT_FSIZE, &small), 0);
    QString error;
    const bool ok = bigger.Save(&error);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    ::signal(SIGXFSZ, oldHandler);

    QVERIFY(!ok);
    QVERIFY2(error.contains(file), qPrintable(error));
    QCOMPARE(ReadFile(file), before);
    QCOMPARE(QDir(m_dir->Path()).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("quendral.ini")});
}

// Comments, groups and keys of other programs or of the user, and lines we cannot make sense
// of, all stay where they were; only the program's own keys change.
void ProfileTest::saveKeepsWhatIsNotOurs() {
    const QString file = path(QStringLiteral("quendral.ini"));
    const QByteArray before("; kept by hand\r\n"
                            "[Window]\r\n"
                            "Geometry=10,10,800,600\r\n"
                            "\n"
                            "[Recent File List]\n"
                            "# newest first\n"
                            "File2=/old/two.doc\n"
                            "File5=/not/ours.doc\n"
                            "File1=/old/one.doc\n"
                            "damaged \0 line\n"
                            "[Settings]\n"
                            "Zoom=3\n"
                            "PreviewPages=1\n"
                            "PreviewPages=7\n"
                            "[Printer]\n"
                            "Name=lab",
                            224);
    QVERIFY(WriteFile(file, before));

    Profile profile(file);
    profile.SetRecentFiles({QStringLiteral("/new/a.doc")});
    profile.SetPreviewPages(2);
    QVERIFY(profile.Save());

    const QByteArray expected("; kept by hand\r\n"
                              "[Window]\r\n"
                              "Geometry=10,10,800,600\r\n"
                              "\n"
                              "[Recent File List]\n"
                              "File1=/new/a.doc\n"
                              "# newest first\n"
                              "File5=/not/ours.doc\n"
                              "damaged \0 line\n"
                              "[Settings]\n"
                              "PreviewPages=2\n"
                              "Zoom=3\n"
                              "[Printer]\n"
                              "Name=lab\n",
                              189);
    QCOMPARE(ReadFile(file), expected);

    // A 0 count leaves the file's own lines for it as they are.
    Profile again(file);
    again.SetRecentFiles({});
    QVERIFY(again.Save());
    QVERIFY(ReadFile(file).contains("[Settings]\nPreviewPages=2\nZoom=3\n"));
    QVERIFY(!ReadFile(file).contains("File1="));
}

void ProfileTest::unreadableProfileIsSetAside_data() {
    QTest::addColumn<QString>("kind");
    QTest::newRow("too large") << "oversized";
    QTest::newRow("no read permission") << "unreadable";
}

// What cannot be read is never overwritten: it is renamed, and a new profile takes its place.
void ProfileTest::unreadableProfileIsSetAside() {
    QFETCH(QString, kind);
    const QString file = path(QStringLiteral("quendral.ini"));
    QVERIFY(WriteFile(file, "[Recent File List]\nFile1=/a.doc\n"));
    if (kind == u"oversized") {
        QVERIFY(QFile::resize(file, Profile::kMaxProfileBytes + 1));
    } else {
        if (::geteuid() == 0)
            QSKIP("root reads the file whatever its permissions say");
        QVERIFY(QFile::setPermissions(file, QFileDevice::WriteOwner));
    }
    const qint64 size = QFileInfo(file).size();
    // An older copy set aside before is not overwritten either.
    QVERIFY(WriteFile(file + QStringLiteral(".unreadable"), "older"));

    Profile profile(file);
    QCOMPARE(profile.Load(), Profile::State::Unreadable);
    profile.SetRecentFiles({QStringLiteral("/b.doc")});
    QString error;
    QVERIFY2(profile.Save(&error), qPrintable(error));

    const QString aside = file + QStringLiteral(".unreadable.2");
    QCOMPARE(profile.SetAsidePath(), aside);
    QCOMPARE(QFileInfo(aside).size(), size);
    QCOMPARE(ReadFile(file + QStringLiteral(".unreadable")), QByteArray("older"));
    QCOMPARE(profile.Load(), Profile::State::Read);
    QCOMPARE(profile.RecentFiles(), QStringList{QStringLiteral("/b.doc")});

    // Read fine now: nothing more is set aside.
    QVERIFY(profile.Save());
    QCOMPARE(profile.SetAsidePath(), QString());
}

void ProfileTest::onlyRegularFilesAreReplaced_data() {
    QTest::addColumn<QString>("kind");
    QTest::newRow("named pipe") << "fifo";
    QTest::newRow("socket") << "socket";
    QTest::newRow("link to a named pipe") << "link to fifo";
    QTest::newRow("link to nothing") << "dangling link";
    QTest::newRow("folder") << "folder";
    QTest::newRow("character device") << "device";
    QTest::newRow("link to a character device") << "link to device";
}

// `ln -s /dev/null quendral.ini` must not end with /dev/null replaced by a file: whatever is not
// a regular file, directly or behind a link, is left as it is and the reason reported.
void ProfileTest::onlyRegularFilesAreReplaced() {
    QFETCH(QString, kind);
    const QString file = path(QStringLiteral("quendral.ini"));
    const QString other = path(QStringLiteral("elsewhere"));
    const QByteArray otherName = QFile::encodeName(other);
    const bool linked = kind.startsWith(QStringLiteral("link")) || kind == u"dangling link";
    const QString made = linked ? other : file;
    const QByteArray madeName = QFile::encodeName(made);

    if (kind.endsWith(QStringLiteral("fifo"))) {
        QCOMPARE(::mkfifo(madeName.constData(), 0600), 0);
    } else if (kind == u"socket") {
        QVERIFY(MakeSocketFile(made));
    } else if (kind == u"folder") {
        QVERIFY(QDir().mkpath(made));
    } else if (kind.endsWith(QStringLiteral("device"))) {
        if (::geteuid() != 0)
            QSKIP("only root can make a device file");
        // A copy of /dev/null (1, 3): harmless should anything write to it after all.
        QCOMPARE(::mknod(madeName.constData(), S_IFCHR | 0666, makedev(1, 3)), 0);
    }
    if (linked)
        QVERIFY(QFile::link(other, file));
    const struct stat before = StatOf(made, false);

    Profile profile(file);
    profile.SetRecentFiles({QStringLiteral("/a.doc")});
    QString error;
    QVERIFY(!profile.Save(&error));
    QVERIFY2(error.contains(file), qPrintable(error));

    // The same guard holds for every file the program writes.
    QVERIFY(!quendral::WriteFileAtomically(file, "x", &error));

    const struct stat after = StatOf(made, false);
    QCOMPARE(after.st_mode, before.st_mode);
    QCOMPARE(after.st_rdev, before.st_rdev);
    if (linked)
        QCOMPARE(QFileInfo(file).symLinkTarget(), other);
    QCOMPARE(QDir(m_dir->Path()).entryList(QDir::Files | QDir::System | QDir::Hidden).size(),
             linked ? (kind == u"dangling link" ? 1 : 2) : (kind == u"folder" ? 0 : 1));
}

// A profile kept elsewhere through a link stays there, and the link stays a link.
void ProfileTest::linkToRegularFileIsFollowed() {
    const QString file = path(QStringLiteral("config/quendral.ini"));
    const QString target = path(QStringLiteral("dotfiles/quendral.ini"));
    QVERIFY(WriteFile(target, "; mine\n"));
    QVERIFY(QDir().mkpath(path(QStringLiteral("config"))));
    QVERIFY(QFile::link(QStringLiteral("../dotfiles/quendral.ini"), file));

    Profile profile(file);
    profile.SetRecentFiles({QStringLiteral("/a.doc")});
    QString error;
    QVERIFY2(profile.Save(&error), qPrintable(error));

    QVERIFY(QFileInfo(file).isSymLink());
    QVERIFY(ReadFile(target).startsWith("; mine\n\n[Recent File List]\nFile1=/a.doc\n"));
    QCOMPARE(QDir(path(QStringLiteral("config")))
                 .entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("quendral.ini")});
    QCOMPARE(QDir(path(QStringLiteral("dotfiles"))).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("quendral.ini")});
}

void ProfileTest::defaultPathNeverAtTheTop_data() {
    QTest::addColumn<QByteArray>("home");
    QTest::addColumn<QByteArray>("configHome");
    QTest::addColumn<QString>("expected"); // "~" stands for the password database's home
    // clang-format off
    QTest::newRow("relative XDG_CONFIG_HOME")  << QByteArray("@") << QByteArray("config") << "@/.config/quendral.ini";
    QTest::newRow("no HOME")                   << QByteArray()    << QByteArray()         << "~/.config/quendral.ini";
    QTest::newRow("HOME at the top")           << QByteArray("/") << QByteArray()         << "~/.config/quendral.ini";
    QTest::newRow("relative HOME")             << QByteArray("home") << QByteArray()      << "~/.config/quendral.ini";
    // clang-format on
}

// Without HOME and XDG_CONFIG_HOME, Qt would put the profile at /.config: run as root, the
// program wrote at the top of the file system. The password database knows the user's home.
void ProfileTest::defaultPathNeverAtTheTop() {
    QFETCH(QByteArray, home);
    QFETCH(QByteArray, configHome);
    QFETCH(QString, expected);
    home.replace("@", QFile::encodeName(m_dir->Path()));
    const passwd* user = ::getpwuid(::getuid());
    const QString recorded = user ? QFile::decodeName(user->pw_dir) : QString();
    if (expected.startsWith(u'~') && (recorded.isEmpty() || recorded == u"/"))
        QSKIP("the password database gives this user no home of its own");
    expected.replace(QStringLiteral("~"), recorded).replace(QStringLiteral("@"), m_dir->Path());

    const ScopedVariable homeVariable("HOME", home, !home.isEmpty());
    const ScopedVariable configVariable("XDG_CONFIG_HOME", configHome, !configHome.isEmpty());
    QCOMPARE(Profile::DefaultPath(), expected);
}

// No home at all: nothing to read, and nowhere to write, which Save() says.
void ProfileTest::noPathMeansNoProfile() {
    Profile profile{QString()};
    QCOMPARE(profile.Load(), Profile::State::Missing);
    QVERIFY(profile.RecentFiles().isEmpty());
    profile.SetRecentFiles({QStringLiteral("/a.doc")});
    QString error;
    QVERIFY(!profile.Save(&error));
    QVERIFY2(error.startsWith(QStringLiteral("There is no home folder")), qPrintable(error));
    QCOMPARE(ProfileLock(QString()).Status(), ProfileLock::State::Unavailable);
}

// One instance at a time holds the profile; another waits for it only so long, and has it as
// soon as the first lets go. A lock goes with the instance: nothing stale is left behind.
void ProfileTest::lockKeepsOneInstanceAtATime() {
    const QString file = path(QStringLiteral("config/quendral.ini"));
    constexpr std::chrono::milliseconds kShortWait{50};
    {
        const ProfileLock first(file);
        QCOMPARE(first.Status(), ProfileLock::State::Held);
        const ProfileLock second(file, kShortWait);
        QCOMPARE(second.Status(), ProfileLock::State::Busy);
    }
    const ProfileLock again(file, kShortWait);
    QCOMPARE(again.Status(), ProfileLock::State::Held);

    const struct stat lock = StatOf(ProfileLock::LockPath(file), false);
    QVERIFY(S_ISREG(lock.st_mode));
    QCOMPARE(lock.st_mode & 0777, mode_t(0600));
    QVERIFY(!QFileInfo::exists(file));
}

void ProfileTest::lockThatCannotBeHadNeverWaits_data() {
    QTest::addColumn<QString>("kind");
    QTest::newRow("named pipe") << "fifo";
    QTest::newRow("link to a named pipe") << "link to fifo";
    QTest::newRow("folder") << "folder";
}

// Something other than a regular file where the lock belongs is left alone, and never waited
// on: the profile is then used without a lock.
void ProfileTest::lockThatCannotBeHadNeverWaits() {
    QFETCH(QString, kind);
    const QString file = path(QStringLiteral("quendral.ini"));
    const QString lockPath = ProfileLock::LockPath(file);
    const QString made =
        kind.startsWith(QStringLiteral("link")) ? path(QStringLiteral("pipe")) : lockPath;
    if (kind == u"folder")
        QVERIFY(QDir().mkpath(made));
    else
        QCOMPARE(::mkfifo(QFile::encodeName(made).constData(), 0600), 0);
    if (made != lockPath)
        QVERIFY(QFile::link(made, lockPath));
    const struct stat before = StatOf(made, false);

    QCOMPARE(ProfileLock(file).Status(), ProfileLock::State::Unavailable);

    const struct stat after = StatOf(made, false);
    QCOMPARE(after.st_mode, before.st_mode);
    QCOMPARE(after.st_ino, before.st_ino);
}

QTEST_GUILESS_MAIN(ProfileTest)
#include "ProfileTest.moc"
