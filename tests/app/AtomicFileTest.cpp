// The writer every file of the program goes through: what a replaced file keeps (its
// permissions, its owner), what a new one gets, and what is never replaced at all. Which kinds
// of file it refuses (pipes, devices, links that lead nowhere) is shown with the profile.

#include "files/AtomicFile.h"

#include "TestHome.h"

#include <QDir>
#include <QTest>
#include <cerrno>
#include <memory>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

using quendral::AtomicWriteOptions;
using quendral::WriteFileAtomically;
using quendral::test::ReadFile;
using quendral::test::WriteFile;

namespace {

struct stat StatOf(const QString& path) {
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        info.st_mode = 0;
    return info;
}

bool SetMode(const QString& path, mode_t mode) {
    return ::chmod(QFile::encodeName(path).constData(), mode) == 0;
}

// Sets the umask for the life of the object.
class Umask {
public:
    explicit Umask(mode_t mask) : m_old(::umask(mask)) {}
    ~Umask() { ::umask(m_old); }
    Umask(const Umask&) = delete;
    Umask& operator=(const Umask&) = delete;

private:
    mode_t m_old;
};

} // namespace

class AtomicFileTest : public QObject {
    Q_OBJECT

    std::unique_ptr<quendral::test::TestHome> m_dir;
    QString Path(const QString& name) const { return m_dir->FilePath(name); }

private slots:
    void init() {
        m_dir = std::make_unique<quendral::test::TestHome>();
        QVERIFY(m_dir->IsValid());
    }
    void cleanup() { m_dir.reset(); }

    // A replaced file is the same file to everyone who could use it before: same permission
    // bits, same owner, even when an administrator writes it; unless what is written comes out
    // of the case library, which no old file's looser bits may open to others.
    void replacedFileKeepsPermissionsAndOwner_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("ownerOnly");
        QTest::addColumn<int>("expected");
        QTest::newRow("owner only") << 0600 << false << 0600;
        QTest::newRow("group may read") << 0640 << false << 0640;
        QTest::newRow("others may read, group may not") << 0604 << false << 0604;
        QTest::newRow("group may write") << 0664 << false << 0664;
        QTest::newRow("library export over a readable file") << 0644 << true << 0600;
        QTest::newRow("library export over an owner-only file") << 0600 << true << 0600;
    }
    void replacedFileKeepsPermissionsAndOwner() {
        QFETCH(int, mode);
        QFETCH(bool, ownerOnly);
        QFETCH(int, expected);
        const QString file = Path(QStringLiteral("kept.ini"));
        QVERIFY(WriteFile(file, "old"));
        QVERIFY(SetMode(file, mode_t(mode)));
        const bool root = ::geteuid() == 0;
        // Someone else's file, as after `sudo quendral` in that user's home.
        if (root)
            QCOMPARE(::chown(QFile::encodeName(file).constData(), 12345, 12346), 0);

        QString error;
        QVERIFY2(
            WriteFileAtomically(file, "new", &error, {.newFileMode = 0600, .ownerOnly = ownerOnly}),
            qPrintable(error));

        QCOMPARE(ReadFile(file), QByteArray("new"));
        const struct stat after = StatOf(file);
        QCOMPARE(after.st_mode & 07777, mode_t(expected));
        if (root) {
            QCOMPARE(after.st_uid, uid_t(12345));
            QCOMPARE(after.st_gid, gid_t(12346));
        }
    }

    // A new file gets the permissions asked for, within what the umask allows.
    void newFileGetsTheModeAskedFor_data() {
        QTest::addColumn<bool>("ownerOnly");
        QTest::addColumn<int>("expected");
        QTest::newRow("default") << false << 0644;
        QTest::newRow("owner only") << true << 0600;
    }
    void newFileGetsTheModeAskedFor() {
        QFETCH(bool, ownerOnly);
        QFETCH(int, expected);
        const Umask mask(022);
        const QString file = Path(QStringLiteral("new.pdf"));
        AtomicWriteOptions options;
        if (ownerOnly)
            options.newFileMode = 0600;
        QString error;
        QVERIFY2(WriteFileAtomically(file, "content", &error, options), qPrintable(error));
        QCOMPARE(StatOf(file).st_mode & 07777, mode_t(expected));
    }

    // A file its owner marked read-only stays as it is, whoever runs the program: an
    // administrator, whom the system would let write it, included.
    void readOnlyFileIsNeverReplaced_data() {
        QTest::addColumn<bool>("throughLink");
        QTest::newRow("the file itself") << false;
        QTest::newRow("through a link") << true;
    }
    void readOnlyFileIsNeverReplaced() {
        QFETCH(bool, throughLink);
        const QString file = Path(QStringLiteral("locked.ini"));
        QVERIFY(WriteFile(file, "keep me"));
        QVERIFY(SetMode(file, 0444));
        QString named = file;
        if (throughLink) {
            named = Path(QStringLiteral("link.ini"));
            QVERIFY(QFile::link(file, named));
        }

        QString error;
        QVERIFY(!WriteFileAtomically(named, "replaced", &error));
        QCOMPARE(error, named + QStringLiteral(" is read-only."));
        QCOMPARE(ReadFile(file), QByteArray("keep me"));
        QCOMPARE(StatOf(file).st_mode & 07777, mode_t(0444));
        QCOMPARE(QDir(m_dir->Path()).entryList(QDir::Files | QDir::Hidden | QDir::System).size(),
                 throughLink ? 2 : 1);
    }

    // A name typed by a user into a folder that is not there is a slip: reported, and no
    // folder made for it.
    void missingFolderIsMadeOnlyWhenAskedTo() {
        const QString file = Path(QStringLiteral("missing/report.pdf"));
        QString error;
        QVERIFY(!WriteFileAtomically(file, "x", &error, {.createFolder = false}));
        QCOMPARE(error, QStringLiteral("Cannot write %1: the folder %2 does not exist.")
                            .arg(file, Path(QStringLiteral("missing"))));
        QVERIFY(!QFileInfo::exists(Path(QStringLiteral("missing"))));

        QVERIFY2(WriteFileAtomically(file, "x", &error), qPrintable(error));
        QCOMPARE(ReadFile(file), QByteArray("x"));

        // A folder that is there but takes no new files: the system's "no such file" is no
        // missing folder.
        int systemError = 0;
        QVERIFY(!WriteFileAtomically(QStringLiteral("/proc/report.pdf"), "x", &error,
                                     {.createFolder = false, .systemError = &systemError}));
        QCOMPARE(error,
                 QStringLiteral("Cannot write /proc/report.pdf: the folder /proc does not take "
                                "new files."));
        QCOMPARE(systemError, ENOENT);
    }

    // A write killed midway leaves its temporary file, which may hold a case, beside the
    // target; the next write to that target takes it away. Nothing else goes: not a name of
    // another pattern or of another target, not one a write in progress holds, not a folder.
    void leftoversOfKilledWritesGo() {
        const QString target = Path(QStringLiteral("case.doc"));
        QVERIFY(WriteFile(target, "old"));
        const QStringList leftovers{".case.doc.0000000000abc", ".case.doc.3w5e11264sgsf"};
        const QStringList kept{".case.doc.0000000000ab",   ".case.doc.0000000000abcd",
                               ".case.doc.0000000000ABC",  ".case.doc.tmp",
                               ".other.doc.0000000000abc", "case.doc.0000000000abc",
                               ".case.doc.0000000000bus"};
        for (const QString& name : leftovers + kept)
            QVERIFY(WriteFile(Path(name), "Jane Doe"));
        QVERIFY(QDir().mkdir(Path(QStringLiteral(".case.doc.00000000000ab"))));
        // A write still under way holds its file locked.
        QFile busy(Path(QStringLiteral(".case.doc.0000000000bus")));
        QVERIFY(busy.open(QIODevice::ReadOnly));
        QCOMPARE(::flock(busy.handle(), LOCK_EX | LOCK_NB), 0);

        QString error;
        QVERIFY2(WriteFileAtomically(target, "new", &error), qPrintable(error));
        QCOMPARE(ReadFile(target), QByteArray("new"));
        QStringList expected = kept + QStringList{QStringLiteral("case.doc"),
                                                  QStringLiteral(".case.doc.00000000000ab")};
        expected.sort();
        QStringList found =
            QDir(m_dir->Path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        found.sort();
        QCOMPARE(found, expected);
    }
};

QTEST_GUILESS_MAIN(AtomicFileTest)
#include "AtomicFileTest.moc"
