// The per-user desktop entry, MIME type and icons. Every test points $XDG_DATA_HOME and
// $XDG_CONFIG_HOME at its own temporary folder, so the desktop of whoever runs the tests is
// never touched.

#include "app/shell/DesktopRegistration.h"

#include "TestHome.h"
#include "app/shell/Profile.h"
#include "store/CaseFile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <utility>
#include <utime.h>

using namespace quendral;
using quendral::test::ReadFile;
using quendral::test::WriteFile;

namespace {

// Blank lines are dropped, so an index into the result counts only lines with text, and
// comparisons of two files made through it ignore differences in blank lines.
QStringList Lines(const QByteArray& content) {
    return QString::fromUtf8(content).split(u'\n', Qt::SkipEmptyParts);
}

// Puts a file's modification time far in the past, so that any rewrite shows.
bool MakeOld(const QString& path) {
    // Access and modification time get the same whole-second value, so every file treated this way
    // can later be compared with one exact timestamp.
    const utimbuf old{946684800, 946684800}; // 2000-01-01
    return ::utime(QFile::encodeName(path).constData(), &old) == 0;
}

// Registration is expected to succeed without the tool, but its output then never appears. Checks
// on mimeOutput() therefore have to sit behind this test.
bool HasMimeTool() {
    return !QStandardPaths::findExecutable(QStringLiteral("update-mime-database")).isEmpty();
}

// Each icon source and where registration puts it below $XDG_DATA_HOME.
// clang-format off
const QList<std::pair<QString, QString>> kIconCopies{
    {"quendral-16.png", "icons/hicolor/16x16/apps/quendral.png"},
    {"quendral-32.png", "icons/hicolor/32x32/apps/quendral.png"},
    {"quendral-128.png", "icons/hicolor/128x128/apps/quendral.png"},
    {"quendral-document-16.png",
     "icons/hicolor/16x16/mimetypes/application-x-quendral-document.png"},
    {"quendral-document-32.png",
     "icons/hicolor/32x32/mimetypes/application-x-quendral-document.png"},
    {"quendral-document-128.png",
     "icons/hicolor/128x128/mimetypes/application-x-quendral-document.png"},
};
// clang-format on

QStringList AllIconSources() {
    QStringList sources;
    for (const auto& copy : kIconCopies)
        sources.append(copy.first);
    return sources;
}

// Takes the list by value, so the caller's list keeps its order.
QStringList Sorted(QStringList list) {
    list.sort();
    return list;
}

} // namespace

// Qt Test runs init() before and cleanup() after each test, and again for each row that a "_data"
// slot supplies. The path helpers dereference m_dir, so they may be used only between those two
// calls, which rules out the "_data" slots: these run before init().
class DesktopRegistrationTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void writesEntryPackageAndIcons();
    void installedFilesMatchPerUserOnes();
    void secondRegistrationRewritesNothing();
    void missingIconsAreSkipped();
    void builtInIconsAreCopied();
    void execArgument_data();
    void execArgument();
    void execLineOfPathWithBlank();
    void unwritableTargetIsReported();
    void entryThatIsNoRegularFileIsLeftAlone_data();
    void entryThatIsNoRegularFileIsLeftAlone();
    void unregisterRemovesOnlyWhatRegistrationWrote();
    void desktopTellsACaseFromAWordProcessorFile_data();
    void desktopTellsACaseFromAWordProcessorFile();

private:
    // The relative path has no leading slash. An empty one gives the data folder itself, with a
    // trailing slash, which is how the MIME query test names it.
    QString dataPath(const QString& relative) const {
        return m_dir->FilePath(QStringLiteral("data/") + relative);
    }
    QString desktopEntry() const {
        return dataPath(QStringLiteral("applications/quendral.desktop"));
    }
    QString mimePackage() const { return dataPath(QStringLiteral("mime/packages/quendral.xml")); }
    // What update-mime-database makes of our package.
    QString mimeOutput() const {
        return dataPath(QStringLiteral("mime/application/x-quendral-document.xml"));
    }
    // A folder of stand-in icons, each with different bytes.
    QString makeIconFolder(const QStringList& names);

    // Owns the temporary home of the running test and is null between tests.
    std::unique_ptr<quendral::test::TestHome> m_dir;
};

void DesktopRegistrationTest::init() {
    m_dir = std::make_unique<quendral::test::TestHome>();
    // A failed check here makes Qt Test pass over the test itself, so no test body runs against an
    // unusable home.
    QVERIFY(m_dir->IsValid());
}

void DesktopRegistrationTest::cleanup() {
    // The old home is destroyed before the next one is built. If this were left to the assignment
    // in init(), the new home would be constructed first and the old one destroyed after it.
    m_dir.reset();
}

// Each file's bytes end in its own name, so an icon copied to the wrong target shows up in a
// comparison. With an empty list nothing is written and the returned path is that of a folder this
// function has not created, which the tests use to register without icons.
QString DesktopRegistrationTest::makeIconFolder(const QStringList& names) {
    const QString folder = m_dir->FilePath(QStringLiteral("icon-sources"));
    for (const QString& name : names)
        WriteFile(folder + u'/' + name, "\x89PNG stand-in for " + name.toUtf8());
    return folder;
}

void DesktopRegistrationTest::writesEntryPackageAndIcons() {
    const QString icons = makeIconFolder(AllIconSources());
    QString error;
    QVERIFY2(
        RegisterDesktopIntegration(QStringLiteral("/opt/quendral/bin/quendral"), icons, &error),
        qPrintable(error));

    const QStringList entry = Lines(ReadFile(desktopEntry()));
    // value(0) gives an empty string when the file is missing or blank, so the comparison fails
    // with a message instead of reading past the end of the list.
    QCOMPARE(entry.value(0), QStringLiteral("[Desktop Entry]"));
    for (const char* line :
         {"Type=Application", "Name=Quendral", "Icon=quendral",
          "TryExec=/opt/quendral/bin/quendral", "Exec=/opt/quendral/bin/quendral %f",
          "MimeType=application/x-quendral-document;"}) {
        // The list's contains() compares whole lines: "Icon=quendral" would not be satisfied by
        // "Icon=quendral-document".
        QVERIFY2(entry.contains(QLatin1String(line)), line);
    }

    const QByteArray package = ReadFile(mimePackage());
    // First the file is tied to MimePackageContent(), then the parts below tie that function to
    // the text the desktop relies on. Here contains() looks for a piece of the bytes, not for a
    // whole line.
    QCOMPARE(package, MimePackageContent());
    for (const char* part : {"<mime-type type=\"application/x-quendral-document\">",
                             "<comment>Vudeve Document</comment>",
                             "<glob pattern=\"*.doc\" weight=\"10\"/>", "<generic-icon "}) {
        QVERIFY2(package.contains(part), part);
    }

    for (const auto& [source, target] : kIconCopies)
        QCOMPARE(ReadFile(dataPath(target)), ReadFile(icons + u'/' + source));

    // The entry, the package and the six icons make eight paths. Both sides are sorted because the
    // order of the list is not at issue here. The MIME tool's output is not expected in it.
    QStringList expectedFiles{desktopEntry(), mimePackage()};
    for (const auto& copy : kIconCopies)
        expectedFiles.append(dataPath(copy.second));
    QCOMPARE(Sorted(DesktopIntegrationFiles()), Sorted(expectedFiles));

    // The user's MIME database was rebuilt from our folder.
    if (HasMimeTool())
        QVERIFY(QFile::exists(mimeOutput()));
}

void DesktopRegistrationTest::installedFilesMatchPerUserOnes() {
    const QString installedPackage = QFINDTESTDATA("../../app/resources/quendral-mime.xml");
    const QString installedEntry = QFINDTESTDATA("../../app/resources/quendral.desktop");
    // QFINDTESTDATA gives an empty string for a file it cannot find, so this stops the test before
    // the contents are compared.
    QVERIFY(!installedPackage.isEmpty() && !installedEntry.isEmpty());

    QCOMPARE(ReadFile(installedPackage), MimePackageContent());

    // The entries differ only in how they name the program.
    const auto withoutProgram = [](const QByteArray& content) {
        // The lines that remain keep their order, so a key that has moved within the entry counts
        // as a difference too.
        QStringList lines = Lines(content);
        lines.removeIf([](const QString& line) {
            return line.startsWith(QLatin1String("Exec=")) ||
                   line.startsWith(QLatin1String("TryExec="));
        });
        return lines;
    };
    // The program lines are stripped from the comparison below and so need their own check. The
    // installed entry uses the bare name "quendral", which is looked up on the PATH, where the
    // per-user entry holds an absolute path.
    const QStringList installed = Lines(ReadFile(installedEntry));
    QVERIFY(installed.contains(QStringLiteral("Exec=quendral %f")));
    QVERIFY(installed.contains(QStringLiteral("TryExec=quendral")));
    QCOMPARE(withoutProgram(ReadFile(installedEntry)),
             withoutProgram(DesktopEntryContent(QStringLiteral("/usr/bin/quendral"))));
}

void DesktopRegistrationTest::secondRegistrationRewritesNothing() {
    const QString icons = makeIconFolder(AllIconSources());
    const QString program = QStringLiteral("/opt/quendral/bin/quendral");
    // A caller that has no use for the message may pass a null error pointer.
    QVERIFY(RegisterDesktopIntegration(program, icons, nullptr));

    QStringList watched = DesktopIntegrationFiles();
    // A second run of the MIME tool would rewrite its output too.
    if (HasMimeTool())
        watched.append(mimeOutput());
    for (const QString& file : watched)
        QVERIFY2(MakeOld(file), qPrintable(file));
    // Each watched file was given the same time, so the value read from one of them serves for
    // all.
    const QDateTime old = QFileInfo(desktopEntry()).lastModified();

    QVERIFY(RegisterDesktopIntegration(program, icons, nullptr));
    // Equality shows that the file was not written at all; writing the same bytes again would have
    // moved the time on.
    for (const QString& file : watched)
        QVERIFY2(QFileInfo(file).lastModified() == old, qPrintable(file));

    // The program has moved: only the desktop entry changes.
    QVERIFY(RegisterDesktopIntegration(QStringLiteral("/usr/local/bin/quendral"), icons, nullptr));
    for (const QString& file : watched) {
        const bool rewritten = QFileInfo(file).lastModified() != old;
        // This checks both directions: the desktop entry must have been rewritten, and every other
        // file must still carry the old time. No new MakeOld() is needed in between, since the
        // second registration left the times alone.
        QVERIFY2(rewritten == (file == desktopEntry()), qPrintable(file));
    }
    QVERIFY(Lines(ReadFile(desktopEntry()))
                .contains(QStringLiteral("Exec=/usr/local/bin/quendral %f")));
}

void DesktopRegistrationTest::missingIconsAreSkipped() {
    // Only one of the six sources exists; the other five must be passed over without an error.
    const QString icons = makeIconFolder({QStringLiteral("quendral-32.png")});
    QString error;
    QVERIFY2(RegisterDesktopIntegration(QStringLiteral("/usr/bin/quendral"), icons, &error),
             qPrintable(error));

    QStringList present;
    // DesktopIntegrationFiles() also names files that are not there, so the list has to be
    // filtered by existence. The comparison below is unsorted and depends on the order entry,
    // package, icons.
    for (const QString& file : DesktopIntegrationFiles()) {
        if (QFile::exists(file))
            present.append(file);
    }
    QCOMPARE(present,
             (QStringList{desktopEntry(), mimePackage(),
                          dataPath(QStringLiteral("icons/hicolor/32x32/apps/quendral.png"))}));
}

void DesktopRegistrationTest::builtInIconsAreCopied() {
    QString error;
    // This overload takes no icon folder; the checks below expect the files from
    // kBuiltInIconFolder.
    QVERIFY2(RegisterDesktopIntegration(QStringLiteral("/usr/bin/quendral"), &error),
             qPrintable(error));
    // The program's own icons, byte for byte, even though no window (which shows some of
    // them) exists yet.
    for (const auto& [name, target] : kIconCopies) {
        const QString source = QLatin1String(kBuiltInIconFolder) + u'/' + name;
        QVERIFY2(QFile::exists(source), qPrintable(source));
        QCOMPARE(ReadFile(dataPath(target)), ReadFile(source));
    }
}

void DesktopRegistrationTest::execArgument_data() {
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("exec");

    // The expected texts are exactly what the file holds: string escapes (a backslash is
    // written twice) on top of the quoting rules of the Exec key.
    // clang-format off
    QTest::newRow("plain")
        << "/usr/bin/quendral" << R"(/usr/bin/quendral %f)";
    QTest::newRow("blank")
        << "/opt/my apps/quendral" << R"("/opt/my apps/quendral" %f)";
    QTest::newRow("single quote")
        << "/home/o'brien/quendral" << R"("/home/o'brien/quendral" %f)";
    // Each quote in the path becomes \" under the quoting rules, and the string escape then
    // doubles that backslash, giving \\" in the file.
    QTest::newRow("double quote")
        << R"(/opt/"q"/quendral)" << R"("/opt/\\"q\\"/quendral" %f)";
    QTest::newRow("dollar")
        << "/opt/a$b/quendral" << R"("/opt/a\\$b/quendral" %f)";
    QTest::newRow("backtick")
        << "/opt/a`b/quendral" << R"("/opt/a\\`b/quendral" %f)";
    // Both layers double the backslash: one becomes two inside the quotes, and the string escape
    // turns those two into four.
    QTest::newRow("backslash")
        << R"(/opt/a\b/quendral)" << R"("/opt/a\\\\b/quendral" %f)";
    // A lone % would be read as the start of a field code such as the %f at the end, so it is
    // written as %%. That alone does not call for quotes.
    QTest::newRow("percent is no field code")
        << "/opt/100%/quendral" << R"(/opt/100%%/quendral %f)";
    QTest::newRow("percent inside quotes")
        << "/opt/100 %/quendral" << R"("/opt/100 %%/quendral" %f)";
    // These characters force the quotes but take no backslash inside them, unlike the double
    // quote, dollar, backtick and backslash above.
    QTest::newRow("other reserved characters")
        << "/opt/a&b;c(d)/quendral" << R"("/opt/a&b;c(d)/quendral" %f)";
    QTest::newRow("non-ASCII needs no quotes")
        << "/opt/Sèvres/quendral" << R"(/opt/Sèvres/quendral %f)";
    // ".." takes away the "quendral" folder before it and the double slash collapses, which leaves
    // /opt/bin/quendral.
    QTest::newRow("cleaned")
        << "/opt/quendral/../bin//quendral" << R"(/opt/bin/quendral %f)";
    // clang-format on
}

void DesktopRegistrationTest::execArgument() {
    QFETCH(QString, program);
    QFETCH(QString, exec);
    QCOMPARE(DesktopEntryExec(program), exec);
}

void DesktopRegistrationTest::execLineOfPathWithBlank() {
    // No file is created at this path, so registration must not depend on the program being there.
    const QString program = m_dir->FilePath(QStringLiteral("My Programs/quendral"));
    QVERIFY(RegisterDesktopIntegration(program, makeIconFolder({}), nullptr));
    const QStringList entry = Lines(ReadFile(desktopEntry()));
    QVERIFY(entry.contains(QStringLiteral("Exec=\"%1\" %f").arg(program)));
    // The quoting belongs to Exec alone: TryExec holds a plain path, so the same blank stays
    // without quotes.
    QVERIFY(entry.contains(QStringLiteral("TryExec=%1").arg(program)));

    // A relative path is named by its absolute form: the desktop starts us from elsewhere.
    const QString workingFolder = QDir::currentPath();
    QVERIFY(QDir::setCurrent(m_dir->Path()));
    // The working folder belongs to the whole process and QVERIFY leaves the function when it
    // fails. The result is therefore kept and checked only after the old folder is restored, or a
    // failure would leave later tests running in a folder that is about to go.
    const bool registered =
        RegisterDesktopIntegration(QStringLiteral("bin/quendral"), makeIconFolder({}), nullptr);
    QDir::setCurrent(workingFolder);
    QVERIFY(registered);
    QVERIFY(Lines(ReadFile(desktopEntry()))
                .contains(QStringLiteral("Exec=%1/bin/quendral %f").arg(m_dir->Path())));
}

void DesktopRegistrationTest::unwritableTargetIsReported() {
    // A folder where the desktop entry belongs cannot be replaced by a file.
    QVERIFY(QDir().mkpath(desktopEntry()));
    QString error;
    QVERIFY(!RegisterDesktopIntegration(QStringLiteral("/usr/bin/quendral"), makeIconFolder({}),
                                        &error));
    // The message has to name the path that could not be written.
    QVERIFY2(error.contains(desktopEntry()), qPrintable(error));
    // The rest is registered all the same.
    QCOMPARE(ReadFile(mimePackage()), MimePackageContent());

    // A program path that no desktop entry can hold.
    QVERIFY(QDir().rmdir(desktopEntry()));
    // A line break would end the key's line in the middle of the path. The folder was removed
    // first so that the exists() check below speaks of this call and not of the obstacle set up
    // earlier.
    QVERIFY(!RegisterDesktopIntegration(QStringLiteral("/opt/line\nbreak/quendral"),
                                        makeIconFolder({}), &error));
    QVERIFY(!error.isEmpty());
    QVERIFY(!QFile::exists(desktopEntry()));
}

void DesktopRegistrationTest::entryThatIsNoRegularFileIsLeftAlone_data() {
    QTest::addColumn<QString>("kind");
    QTest::newRow("link to a named pipe") << "fifo";
    QTest::newRow("link to a character device") << "device";
}

// Registration runs at every start; a desktop entry that is a link to a device or a pipe must
// not make it replace the device, nor wait on the pipe.
void DesktopRegistrationTest::entryThatIsNoRegularFileIsLeftAlone() {
    QFETCH(QString, kind);
    const QString special = m_dir->FilePath(QStringLiteral("special"));
    const QByteArray name = QFile::encodeName(special);
    // Opening a pipe for reading normally blocks until someone opens it for writing, so a
    // registration that simply opened the entry would hang this row.
    if (kind == u"fifo") {
        QCOMPARE(::mkfifo(name.constData(), 0600), 0);
    } else {
        if (::geteuid() != 0)
            QSKIP("only root can make a device file");
        // A copy of /dev/null (1, 3): harmless should anything write to it after all.
        QCOMPARE(::mknod(name.constData(), S_IFCHR | 0666, makedev(1, 3)), 0);
    }
    // Nothing has been registered in this home yet, so the applications folder must be made before
    // a link can be put in it.
    QVERIFY(QDir().mkpath(QFileInfo(desktopEntry()).absolutePath()));
    QVERIFY(QFile::link(special, desktopEntry()));
    struct stat before {};
    QCOMPARE(::stat(name.constData(), &before), 0);

    QString error;
    // The entry is refused and reported, yet the MIME package is still written, just as when a
    // folder is in the way.
    QVERIFY(!RegisterDesktopIntegration(QStringLiteral("/usr/bin/quendral"), makeIconFolder({}),
                                        &error));
    QVERIFY2(error.contains(desktopEntry()), qPrintable(error));
    QCOMPARE(ReadFile(mimePackage()), MimePackageContent());

    struct stat after {};
    QCOMPARE(::stat(name.constData(), &after), 0);
    // st_mode holds the file type as well as the permissions, so a pipe or device replaced by a
    // regular file fails here. The device number guards against a different device, and the last
    // check against the link itself being replaced.
    QCOMPARE(after.st_mode, before.st_mode);
    QCOMPARE(after.st_rdev, before.st_rdev);
    QCOMPARE(QFileInfo(desktopEntry()).symLinkTarget(), special);
}

void DesktopRegistrationTest::unregisterRemovesOnlyWhatRegistrationWrote() {
    QVERIFY(RegisterDesktopIntegration(QStringLiteral("/usr/bin/quendral"),
                                       makeIconFolder(AllIconSources()), nullptr));
    Profile profile(Profile::DefaultPath());
    profile.SetRecentFiles({QStringLiteral("/cases/jones.doc")});
    QVERIFY(profile.Save());
    // The foreign files share folders with registered ones, so removing a whole folder instead of
    // single files would be noticed.
    const QString otherEntry = dataPath(QStringLiteral("applications/other.desktop"));
    const QString otherIcon = dataPath(QStringLiteral("icons/hicolor/32x32/apps/other.png"));
    QVERIFY(WriteFile(otherEntry, "[Desktop Entry]\n"));
    QVERIFY(WriteFile(otherIcon, "png"));

    QString error;
    QVERIFY2(UnregisterDesktopIntegration(&error), qPrintable(error));
    for (const QString& file : DesktopIntegrationFiles())
        QVERIFY2(!QFile::exists(file), qPrintable(file));
    // The tool's output is not among DesktopIntegrationFiles(), so its removal needs a check of
    // its own.
    if (HasMimeTool())
        QVERIFY(!QFile::exists(mimeOutput()));

    QVERIFY(QFile::exists(Profile::DefaultPath()));
    QVERIFY(QFile::exists(otherEntry));
    QVERIFY(QFile::exists(otherIcon));

    // Nothing left to remove is no failure.
    QVERIFY(UnregisterDesktopIntegration(&error));
    // The second call finds everything gone and must return true without leaving a message.
    QCOMPARE(error, QString());
}

// The file managers' question "what is this file?" as GIO and xdg-mime (through the
// shared-mime-info database, here the test's own) answer it: a saved case is ours whatever its
// name, and a word processor's ".doc" stays the word processor's.
void DesktopRegistrationTest::desktopTellsACaseFromAWordProcessorFile_data() {
    QTest::addColumn<QString>("tool");
    QTest::newRow("gio") << QStringLiteral("gio");
    QTest::newRow("xdg-mime") << QStringLiteral("xdg-mime");
}

void DesktopRegistrationTest::desktopTellsACaseFromAWordProcessorFile() {
    QFETCH(QString, tool);
    const QString program = QStandardPaths::findExecutable(tool);
    // Both are needed: one tool to ask the question, and update-mime-database to build the
    // database that holds our type.
    if (program.isEmpty() || !HasMimeTool())
        QSKIP("the desktop's MIME tools are not installed (tools/dev.sh test installs them)");
    QString error;
    QVERIFY2(RegisterDesktopIntegration(QStringLiteral("/usr/bin/quendral"), &error),
             qPrintable(error));

    QString problem;
    const QByteArray caseFile = EncodeCaseFile(FreshCase({2026, 12, 16}), &problem);
    // The first sector of a word processor's compound document: its signature, then zeros.
    const QByteArray wordFile = QByteArray::fromHex("d0cf11e0a1b11ae1") + QByteArray(504, '\0');
    // The first and last names share the suffix ".doc", so only the content can tell them apart.
    // "jones case" has no suffix at all and can be recognised by content alone. The package's glob
    // weight of 10, below the usual 50, keeps our claim on "*.doc" weak.
    const struct {
        const char* name;
        QByteArray content;
        const char* type;
    } files[] = {
        {"jones.doc", caseFile, "application/x-quendral-document"},
        {"jones case", caseFile, "application/x-quendral-document"},
        {"letter.doc", wordFile, "application/msword"},
    };
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_DATA_HOME"), dataPath(QString()));
    // Our type comes from the test's data folder, while application/msword has to come from the
    // system's own database. Naming the system folders here keeps the answer independent of the
    // caller's setting.
    environment.insert(QStringLiteral("XDG_DATA_DIRS"),
                       QStringLiteral("/usr/local/share:/usr/share"));
    for (const auto& file : files) {
        const QString path = m_dir->FilePath(QStringLiteral("cases/") + QLatin1String(file.name));
        QVERIFY(WriteFile(path, file.content));
        QProcess query;
        query.setProcessEnvironment(environment);
        const QStringList arguments =
            tool == u"gio" ? QStringList{QStringLiteral("info"), QStringLiteral("-a"),
                                         QStringLiteral("standard::content-type"), path}
                           : QStringList{QStringLiteral("query"), QStringLiteral("filetype"), path};
        query.start(program, arguments);
        // The wait also returns false if the tool could not be started, so both that and a hang of
        // 30 seconds fail here.
        QVERIFY(query.waitForFinished(30000));
        const QString answer = QString::fromUtf8(query.readAllStandardOutput());
        // gio prints the type among other lines, so the answer is searched for it instead of being
        // compared whole.
        QVERIFY2(answer.contains(QLatin1String(file.type)),
                 qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(file.name), answer)));
    }
}

// Runs the tests on a QCoreApplication, with no display needed. This is also why the built-in
// icons must be readable before any window exists.
QTEST_GUILESS_MAIN(DesktopRegistrationTest)
#include "DesktopRegistrationTest.moc"
