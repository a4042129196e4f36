// The case library on a real SQLite file with real libsodium: its ways in, its records, its
// files' modes, and two programs saving the same visit.

#include "LibraryTestSupport.h"
#include "crypto/RecoveryCode.h"

#include <QDir>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <atomic>
#include <barrier>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <thread>

using namespace quendral;
using namespace quendral::store;
using namespace quendral::store::test;

namespace {

// The sealed columns of every patient and visit, to show that something did not touch them.
QStringList SealedRows(const QString& location) {
    // One string per sealed value: the id, then the revision or the word body or source, then the
    // sealed bytes in hex. Two lists are equal only if no id, revision or byte changed, which is
    // stricter than decrypting and comparing.
    QStringList rows;
    {
        // The inner block ends the life of both the query and the database handle before the
        // connection is removed below. Qt warns and breaks the queries of a connection that is
        // removed while still in use.
        QSqlDatabase raw = RawDatabase(location, QStringLiteral("raw"));
        QSqlQuery query(raw);
        // ORDER BY 1, 2 sorts the united rows by id and then by label, so the list doesn't depend
        // on the order in which the tables yield them. A visit without an imported file gives no
        // source row, so the length of the list also tells how many files are kept.
        if (!raw.isOpen() ||
            !query.exec(QStringLiteral(
                "SELECT id, CAST(revision AS TEXT), particulars FROM patients UNION ALL "
                "SELECT id, CAST(revision AS TEXT), summary FROM visits UNION ALL "
                "SELECT visit_id, 'body', body FROM visit_bodies UNION ALL "
                "SELECT visit_id, 'source', source FROM visit_bodies WHERE source IS NOT NULL "
                "ORDER BY 1, 2")))
            rows << QStringLiteral("unreadable");
        // After a failed query next() returns false at once, and the list holds the single entry
        // "unreadable". Callers that check the number of rows notice that.
        while (query.next())
            rows << query.value(0).toString() + query.value(1).toString() +
                        QString::fromLatin1(query.value(2).toByteArray().toHex());
    }
    // The connection name is freed here so that the next call can use it again; several tests call
    // this function more than once.
    QSqlDatabase::removeDatabase(QStringLiteral("raw"));
    return rows;
}

// The mask keeps the permission bits with setuid, setgid and sticky and drops the file type. A
// path that can't be examined gives 0, which equals none of the modes expected below, so a missing
// file fails the comparison.
mode_t ModeOf(const QString& path) {
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & 07777 : 0;
}

} // namespace

// Lets a CaseRecord travel in a QVariant, as addColumn and QFETCH need for the data rows. The
// macro specialises a Qt template, so it has to stand outside every namespace and before the first
// use of the type as a column.
Q_DECLARE_METATYPE(quendral::CaseRecord)

class CaseLibraryTest : public QObject {
    Q_OBJECT

    // A file in a temporary folder, or a database of its own on the private server.
    std::unique_ptr<LibraryPlaces> m_places;
    // Valid only between init() and cleanup(), while m_places is set. The default name lets a test
    // close its library and open the same one again without carrying the path about.
    QString Location(const QString& name = QStringLiteral("library.sqlite")) const {
        return (*m_places)(name);
    }

private slots:
    // Qt Test calls this before each test function and again before each data row, so no row finds
    // a library left by the one before it.
    void init() { m_places = std::make_unique<LibraryPlaces>(); }
    // Runs after a failed test as well. The test's own library objects are locals and are already
    // gone by then, so nothing still has a file open when the places are taken away.
    void cleanup() { m_places.reset(); }

    // Qt Test runs the slots in the order of their declaration. A slot whose name ends in _data
    // isn't a test itself but fills the table for the test of the same name.
    void waysIn();
    void passphraseIsComposedUnicode();
    void badPassphrases_data();
    void badPassphrases();
    void wrongPassphraseChangesNothingOnDisk();
    void fileModes_data();
    void fileModes();
    void sharedFolderKeepsItsMode();
    void openRefusals_data();
    void openRefusals();
    void casesComeBackAsTheyWent_data();
    void casesComeBackAsTheyWent();
    void importMatchesPatients();
    void importedBytesStayWhileTheVisitIsUnchanged();
    void savesOverANewerRevisionAreRefused();
    void twoLibrariesSaveTheSameVisitAtOnce();
    void batchesAreWrittenWholeOrNotAtAll();
    void colleaguesHaveWaysInOfTheirOwn();
    void twoLibrariesImportTheSamePatientAtOnce();
    void recoveryCopiesOpenWithTheirLibraryOnly();
};

// A recovery copy sealed while the library was unlocked opens with the same library's key
// after it was locked and unlocked again, and with nothing else: not another library's, not
// when a byte of it changed, not while the library is locked.
void CaseLibraryTest::recoveryCopiesOpenWithTheirLibraryOnly() {
    auto library = CreateLibrary(Location());
    auto other = CreateLibrary(Location(QStringLiteral("other.sqlite")));
    QVERIFY(library && other);
    const QByteArray plain("unsaved changes of a visit");
    // The sealer is fetched anew for each use below instead of being kept, since asking for it is
    // what fails on a locked library.
    QByteArray sealed = library->RecoverySealer().Value().Seal(plain);
    QVERIFY(!sealed.contains(plain));
    library->Lock();
    QCOMPARE(library->RecoverySealer().Error().kind, LibraryErrorKind::Locked);
    // This is the passphrase CreateLibrary uses when it is given none; the other tests rely on it
    // too.
    QVERIFY(library->Unlock(Secret(QStringLiteral("correct horse"))));
    QCOMPARE(library->RecoverySealer().Value().Open(sealed), std::optional<QByteArray>(plain));
    // The other library is still unlocked here, so the refusal comes from its different key and
    // not from a lock.
    QVERIFY(!other->RecoverySealer().Value().Open(sealed));
    // XOR with 1 flips the lowest bit, so the byte is certain to change whatever it was: 0x41
    // becomes 0x40, and 0x40 becomes 0x41. Writing a fixed value could by chance leave the byte as
    // it was.
    sealed[sealed.size() / 2] = char(sealed[sealed.size() / 2] ^ 1);
    QVERIFY(!library->RecoverySealer().Value().Open(sealed));
}

void CaseLibraryTest::waysIn() {
    QString code;
    auto library = CreateLibrary(Location(), QStringLiteral("first passphrase"), &code);
    QVERIFY(library);
    QVERIFY(library->IsUnlocked());
    // A process that has held the key writes no core file, nor lets another read its memory.
    QCOMPARE(::prctl(PR_GET_DUMPABLE), 0);
    // The ids from this import are used to the end of the test: the visit must be refused while
    // locked and must read the same after each way of unlocking.
    const auto imported = library->ImportCase(SampleCase(1), "file one");
    QVERIFY(imported);
    library->Lock();
    QCOMPARE(library->Overview().Error().kind, LibraryErrorKind::Locked);
    QCOMPARE(library->LoadVisit(imported.Value().visit).Error().kind, LibraryErrorKind::Locked);
    library.reset();

    // The old object was destroyed first, so whatever this one knows comes from storage and not
    // from memory.
    library = OpenLibrary(Location());
    QVERIFY(library);
    QVERIFY(!library->IsUnlocked());
    // Only the last letter differs, so a comparison that stopped early or cut the passphrase short
    // would show here. The same object then accepts the right one: a wrong try doesn't use the
    // library up.
    const auto wrong = library->Unlock(Secret(QStringLiteral("first passphrasf")));
    QCOMPARE(wrong.Error().kind, LibraryErrorKind::WrongPassphrase);
    QVERIFY(!library->IsUnlocked());
    QVERIFY(library->Unlock(Secret(QStringLiteral("first passphrase"))));
    QCOMPARE(library->Overview().Value().visits.size(), std::size_t{1});

    // The recovery code, as a person types it back off paper.
    auto parsed = crypto::RecoveryCode::Parse(code.toLower().remove(u'-').toStdString());
    // Parse takes the code in lower case and without its dashes, which is how the line above
    // mangles it.
    QVERIFY(parsed);
    library->Lock();
    QVERIFY(library->UnlockWithRecoveryCode(parsed.Value()));
    // Read after unlocking by the recovery code and kept as the measure for the same visit after
    // the passphrase has changed.
    const auto stored = library->LoadVisit(imported.Value().visit);
    QVERIFY(stored);

    // A new passphrase after the recovery code; no record changes, the old passphrase is done.
    const QStringList before = SealedRows(Location());
    QCOMPARE(before.size(), 4); // the patient, the visit's summary, its body, the imported file
    // The library was unlocked by the recovery code, and the old passphrase is not asked for. That
    // is the way back for someone who has forgotten it.
    QVERIFY(library->ChangePassphrase(Secret(QStringLiteral("second passphrase")),
                                      crypto::kCheapestKdfCost));
    // The sealed bytes are the same to the last one, so the change did not encrypt the records
    // afresh. Only the way to their key was replaced, which is also why the recovery code from the
    // creation still works at the end of the test.
    QCOMPARE(SealedRows(Location()), before);
    library.reset();
    library = OpenLibrary(Location());
    QCOMPARE(library->Unlock(Secret(QStringLiteral("first passphrase"))).Error().kind,
             LibraryErrorKind::WrongPassphrase);
    QVERIFY(library->Unlock(Secret(QStringLiteral("second passphrase"))));
    QCOMPARE(library->LoadVisit(imported.Value().visit).Value().visit, stored.Value().visit);
    library->Lock();
    QVERIFY(library->UnlockWithRecoveryCode(parsed.Value()));
}

void CaseLibraryTest::passphraseIsComposedUnicode() {
    // "é" as one character when made, as "e" and a combining accent when typed later.
    QVERIFY(CreateLibrary(Location(), QStringLiteral("caf\u00e9 au lait")));
    // The library made above was a temporary and was closed at the end of its statement, so this
    // one reads from storage.
    auto library = OpenLibrary(Location());
    // In UTF-8 the two spellings differ, C3 A9 against 65 CC 81. The unlock can succeed only if
    // both are brought to one form before a key is derived from them.
    QVERIFY(library->Unlock(Secret(QStringLiteral("cafe\u0301 au lait"))));
}

void CaseLibraryTest::badPassphrases_data() {
    // The column holds raw bytes and not a QString, because a QString could not carry the
    // malformed input of the second row.
    QTest::addColumn<QByteArray>("typed");
    QTest::newRow("empty") << QByteArray();
    // The byte E9 announces a sequence of three bytes in UTF-8, and here the text ends straight
    // after it.
    QTest::newRow("not UTF-8") << QByteArray("caf\xe9");
    // One byte over the limit, the smallest length that has to be refused for its size.
    QTest::newRow("too long") << QByteArray(kMaxPassphraseBytes + 1, 'x');
}

void CaseLibraryTest::badPassphrases() {
    QFETCH(QByteArray, typed);
    // The bytes are passed as a view of typed, which outlives the call. No library is involved:
    // the passphrase is refused before there is anything to unlock.
    const auto passphrase = PassphraseFromUtf8(
        {reinterpret_cast<const unsigned char*>(typed.constData()), std::size_t(typed.size())});
    QCOMPARE(passphrase.Error().kind, LibraryErrorKind::BadPassphrase);
    QVERIFY(!passphrase.Error().message.isEmpty());
}

void CaseLibraryTest::wrongPassphraseChangesNothingOnDisk() {
    if (OnServer())
        QSKIP("a library file's own behaviour");
    {
        // The block closes the library before the folder is recorded. SQLite removes its log and
        // shared-memory files when the last connection closes, so just the one file should be
        // left.
        auto library = CreateLibrary(Location());
        QVERIFY(library);
        QVERIFY(library->ImportCase(SampleCase(1), "file one"));
    }
    const auto before = Snapshot(m_places->Folder());
    // Checked so that the comparison at the end starts from a closed library; a leftover log would
    // make it depend on when SQLite tidies up.
    QCOMPARE(before.keys(), QStringList{QStringLiteral("library.sqlite")});
    {
        auto library = OpenLibrary(Location());
        QVERIFY(library);
        QCOMPARE(library->Unlock(Secret(QStringLiteral("not it"))).Error().kind,
                 LibraryErrorKind::WrongPassphrase);
        // A well-formed code that belongs to no library here, so it gets past parsing and fails at
        // the key itself.
        auto wrongCode = crypto::RecoveryCode::Generate();
        QCOMPARE(library->UnlockWithRecoveryCode(*wrongCode).Error().kind,
                 LibraryErrorKind::WrongPassphrase);
    }
    // Compared after the second library has closed as well. Neither the failed tries nor the
    // opening may leave a trace, such as a counter or an extra file.
    QCOMPARE(Snapshot(m_places->Folder()), before);
}

void CaseLibraryTest::fileModes_data() {
    QTest::addColumn<int>("umask");
    // The umask takes bits away from the mode a program asks for: 0666 under 022 gives 0644, which
    // others can read. The modes expected below are the same for each row, so they can't be left
    // to the umask.
    QTest::newRow("022") << 022;
    QTest::newRow("000") << 0;
    QTest::newRow("077") << 077;
    // Even the owner's own write permission taken away by the umask.
    QTest::newRow("277") << 0277;
}

void CaseLibraryTest::fileModes() {
    if (OnServer())
        QSKIP("a library file's own behaviour");
    QFETCH(int, umask);
    // The umask belongs to the whole process. It is put back right after the creation and before
    // the first check, since a failing QVERIFY leaves the function and would carry the odd umask
    // into the rows that follow. The local variable hides the function's name, hence the leading
    // colons.
    const mode_t old = ::umask(static_cast<mode_t>(umask));
    // Neither data nor data/quendral exists yet, so the creation has to make both; each is checked
    // for 0700 below.
    const QString folder = m_places->File(QStringLiteral("data/quendral"));
    const QString location = folder + QStringLiteral("/library.sqlite");
    {
        auto library = CreateLibrary(location);
        ::umask(old);
        QVERIFY(library);
        QVERIFY(library->ImportCase(SampleCase(1), "file one"));
        // Open, a library has its log and shared-memory files too.
        QVERIFY(QFile::exists(location + QStringLiteral("-wal")));
        // The empty suffix stands for the library file itself. The log and the shared-memory file
        // hold pages of the same data, so they need the same mode.
        for (const QString& suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
            QCOMPARE(ModeOf(location + suffix), mode_t(0600));
        QCOMPARE(ModeOf(folder), mode_t(0700));
        QCOMPARE(ModeOf(m_places->File(QStringLiteral("data"))), mode_t(0700));
    }
    // Modes widened by hand are narrowed again when the library is next opened.
    QVERIFY(::chmod(QFile::encodeName(location).constData(), 0644) == 0);
    QVERIFY(::chmod(QFile::encodeName(folder).constData(), 0755) == 0);
    // The modes are narrowed by opening alone; the library isn't unlocked here.
    auto library = OpenLibrary(location);
    QVERIFY(library);
    QCOMPARE(ModeOf(location), mode_t(0600));
    QCOMPARE(ModeOf(folder), mode_t(0700));
}

// A library kept in a folder that holds other things (the user's home, say) leaves that
// folder's mode alone, as the other programs that use it expect; one where other users could
// replace the library's files is refused before anything is written.
void CaseLibraryTest::sharedFolderKeepsItsMode() {
    if (OnServer())
        QSKIP("a library file's own behaviour");
    const QString folder = m_places->File(QStringLiteral("home"));
    QVERIFY(QDir().mkpath(folder));
    // The file makes this a folder with other contents, unlike the one that the library makes for
    // itself in fileModes(). The temporary QFile closes it at once.
    QVERIFY(QFile(folder + QStringLiteral("/notes.txt")).open(QIODevice::WriteOnly));
    const QByteArray name = QFile::encodeName(folder);
    // Set by hand, so that the mode compared below doesn't depend on the umask the tests were
    // started with.
    QVERIFY(::chmod(name.constData(), 0755) == 0);
    {
        auto library = CreateLibrary(folder + QStringLiteral("/library.sqlite"));
        QVERIFY(library);
        QCOMPARE(ModeOf(folder), mode_t(0755));
        QCOMPARE(ModeOf(folder + QStringLiteral("/library.sqlite")), mode_t(0600));
    }
    // Opening is tried as well as creating, because opening narrows the mode of a folder that is
    // the library's own.
    QVERIFY(OpenLibrary(folder + QStringLiteral("/library.sqlite")));
    QCOMPARE(ModeOf(folder), mode_t(0755));

    // With 0777 and no sticky bit, other users may rename or delete files in the folder whatever
    // the modes of the files themselves.
    QVERIFY(::chmod(name.constData(), 0777) == 0);
    const QString open = folder + QStringLiteral("/other.sqlite");
    QCOMPARE(CaseLibrary::Create(open, Secret(QStringLiteral("correct horse")),
                                 crypto::kCheapestKdfCost, LibrarySchema())
                 .Error()
                 .kind,
             LibraryErrorKind::UnsafeLocation);
    // The refusal has to come before the file is made, and the folder's mode is left as it was
    // found, not repaired.
    QVERIFY(!QFile::exists(open));
    QCOMPARE(ModeOf(folder), mode_t(0777));
}

void CaseLibraryTest::openRefusals_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content"); // "<folder>" makes a folder; null makes nothing
    QTest::addColumn<int>("kind");
    // A null QByteArray and an empty one compare equal, so openRefusals() tells this row from the
    // empty file by isNull().
    QTest::newRow("nothing there")
        << "missing.sqlite" << QByteArray() << int(LibraryErrorKind::NoLibrary);
    QTest::newRow("a folder") << "folder" << QByteArray("<folder>")
                              << int(LibraryErrorKind::NotALibrary);
    QTest::newRow("an empty file")
        << "empty.sqlite" << QByteArray("") << int(LibraryErrorKind::NotALibrary);
    QTest::newRow("a text file") << "notes.txt" << QByteArray("Dear diary,\n")
                                 << int(LibraryErrorKind::NotALibrary);
}

void CaseLibraryTest::openRefusals() {
    if (OnServer())
        QSKIP("a library file's own behaviour");
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(int, kind);
    const QString path = Location(name);
    if (content == "<folder>") {
        QVERIFY(QDir().mkdir(path));
    } else if (!content.isNull()) {
        // The file object lives only in this branch; its destructor flushes and closes it, so the
        // content is on disk before the folder is recorded.
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    const auto before = Snapshot(m_places->Folder());
    const auto opened = CaseLibrary::Open(path);
    QVERIFY(!opened);
    QCOMPARE(int(opened.Error().kind), kind);
    // The message must name the path, so that the user can tell which file was meant.
    QVERIFY2(opened.Error().message.contains(path), qPrintable(opened.Error().message));
    // Nor is a new library made over whatever is there.
    if (!content.isNull()) {
        // Left out for the row with nothing there, where creating a library would be in order. For
        // the others even an empty file counts as something in the way.
        const auto made =
            CaseLibrary::Create(path, Secret(QStringLiteral("p")), crypto::kCheapestKdfCost);
        QCOMPARE(made.Error().kind, LibraryErrorKind::AlreadyExists);
    }
    QCOMPARE(Snapshot(m_places->Folder()), before);
}

void CaseLibraryTest::casesComeBackAsTheyWent_data() {
    QTest::addColumn<CaseRecord>("record");
    QTest::newRow("blank") << FreshCase({2026, 12, 16});
    QTest::newRow("analysed") << SampleCase(5);
    // The name mixes accents, an apostrophe, a tab, Chinese characters and an emoji that needs
    // four bytes in UTF-8 and two units in UTF-16, so a lossy conversion on the way would show.
    CaseRecord full = SampleCase(7, "Zoë O'Brien-Łukasiewicz\t\u4e2d\u6587 \U0001F600");
    full.ticks.fill(true);
    full.prescription = std::string(100000, 'p') + "\r\n";
    full.date = {1900, 2, 28};
    QTest::newRow("everything ticked, long texts") << full;
    CaseRecord notAnalysed = SampleCase(9);
    notAnalysed.analysisDone = false;
    QTest::newRow("not analysed") << notAnalysed;
}

void CaseLibraryTest::casesComeBackAsTheyWent() {
    QFETCH(CaseRecord, record);
    auto library = CreateLibrary(Location());
    QVERIFY(library);
    const auto imported = library->ImportCase(record, "bytes");
    QVERIFY(imported);
    // The same content goes in twice, once as an imported case and once as a visit added to that
    // patient, and both must come back alike.
    const auto added = library->AddVisit(imported.Value().patient, VisitContentOf(record));
    QVERIFY(added);
    library.reset();

    library = OpenLibrary(Location());
    QVERIFY(library->Unlock(Secret(QStringLiteral("correct horse"))));
    for (const VisitId& id : {imported.Value().visit, VisitId(added.Value().id)}) {
        const auto stored = library->LoadVisit(id);
        QVERIFY(stored);
        // A case is stored in two parts, the patient's particulars and the visit's content.
        // Joining them again must give the whole record, so a field that falls between the two
        // would be noticed.
        QCOMPARE(ToCaseRecord(stored.Value().patient.particulars, stored.Value().visit.content),
                 record);
    }
    const auto overview = library->Overview();
    QVERIFY(overview);
    QCOMPARE(overview.Value().visits.size(), std::size_t{2});
    // Both visits hold the same content and so have the same summary; the check doesn't depend on
    // which comes first.
    QCOMPARE(overview.Value().visits[0].summary, SummaryOf(VisitContentOf(record)));
    QVERIFY(overview.Value().damaged.empty());
}

void CaseLibraryTest::importMatchesPatients() {
    auto library = CreateLibrary(Location());
    QVERIFY(library);
    const CaseRecord first = SampleCase(1, "Åsa Lindström");
    const auto a = library->ImportCase(first, "a");
    QVERIFY(a && a.Value().newPatient && !a.Value().alreadyThere);

    struct Case {
        const char* what;
        std::string name;
        std::string caseNumber;
        bool samePatient;
    };
    const Case cases[] = {
        {"blanks, case and accents aside", "  ASA lindstrom ", first.caseNumber, true},
        {"decomposed accents", "A\u030asa Lindstro\u0308m", first.caseNumber + " ", true},
        {"another case number", first.patientName, "2026/999", false},
        {"another name", "Åsa Lindqvist", first.caseNumber, false},
    };
    // The counter is raised when the record is made, so the first round builds SampleCase(10) and
    // uses the bytes "11", and the last uses "14". No two rounds share their bytes, and none are
    // "a", so none can count as already imported.
    int n = 10;
    for (const Case& c : cases) {
        CaseRecord record = SampleCase(n++, c.name);
        record.caseNumber = c.caseNumber;
        // Asked first, as the window asks before it imports: the same answer, nothing written.
        const auto preview = library->PreviewImport(record, QByteArray::number(n));
        // The preview gets the same record and bytes as the import below, as the counter isn't
        // touched between them. Had the preview written anything, the import would find the file
        // already there.
        QVERIFY2(preview && !preview.Value().alreadyThere, c.what);
        QVERIFY2(preview.Value().match.has_value() == c.samePatient, c.what);
        if (c.samePatient)
            QCOMPARE(preview.Value().match->id, a.Value().patient);
        const auto outcome = library->ImportCase(record, QByteArray::number(n));
        QVERIFY2(outcome, c.what);
        QVERIFY2(!outcome.Value().alreadyThere, c.what);
        QVERIFY2((outcome.Value().patient == a.Value().patient) == c.samePatient, c.what);
        QCOMPARE(outcome.Value().newPatient, !c.samePatient);
    }
    // Cases without a name are never taken for one another's.
    CaseRecord nameless = FreshCase({2026, 1, 1});
    // The two records are identical and only the bytes differ, so it is the missing name that
    // keeps the patients apart.
    const auto n1 = library->ImportCase(nameless, "nameless 1");
    const auto n2 = library->ImportCase(nameless, "nameless 2");
    QVERIFY(n1 && n2 && n1.Value().patient != n2.Value().patient);

    // A new patient on request, whoever matches.
    const auto apart = library->ImportCase(first, "apart", std::nullopt, ImportPatient::New);
    QVERIFY(apart && apart.Value().newPatient && apart.Value().patient != a.Value().patient);

    // The same bytes again are known, under any name.
    const auto known = library->PreviewImport(SampleCase(99, "Someone Else"), "a");
    QVERIFY(known && known.Value().alreadyThere);
    QCOMPARE(known.Value().alreadyThere->visit, a.Value().visit);
    const auto again = library->ImportCase(SampleCase(99, "Someone Else"), "a");
    QVERIFY(again);
    QVERIFY(again.Value().alreadyThere);
    QCOMPARE(again.Value().visit, a.Value().visit);
    QCOMPARE(again.Value().patient, a.Value().patient);

    const auto overview = library->Overview();
    QVERIFY(overview);
    // Visits: one for the first import, four from the table, two nameless and one set apart make
    // 8; the repeated file adds none. Patients: the first, two from the table, two nameless and
    // one apart make 6.
    QCOMPARE(overview.Value().visits.size(), std::size_t{8});
    QCOMPARE(overview.Value().patients.size(), std::size_t{6});
    for (const PatientEntry& entry : overview.Value().patients) {
        if (entry.patient.id == a.Value().patient) {
            // The first import and the two matching rows. Those rows were built with 10 and 11, so
            // the latest visit is that of 11, on 12 March 2026. The particulars are still those of
            // the first import: a differently spelt name doesn't overwrite them.
            QCOMPARE(entry.visitCount, 3);
            QCOMPARE(entry.lastVisit, std::optional<CaseDate>(CaseDate{2026, 3, 1 + 11}));
            QCOMPARE(entry.patient.particulars, ParticularsOf(first));
        }
    }
}

void CaseLibraryTest::importedBytesStayWhileTheVisitIsUnchanged() {
    auto library = CreateLibrary(Location());
    QVERIFY(library);
    // The bytes are not those of the record imported with them, which shows that they are kept as
    // given and not produced again from the record.
    const QByteArray file("{ \"the file\": \"exactly as it was\" }\n");
    const auto imported = library->ImportCase(SampleCase(1), file);
    QVERIFY(imported);
    auto stored = library->LoadVisit(imported.Value().visit);
    QCOMPARE(stored.Value().importedFile, std::optional<QByteArray>(file));

    // Saved as it is: nothing written, the file kept.
    const auto same = library->SaveVisit(stored.Value().visit);
    QVERIFY(same);
    // An unchanged revision means that another program holding this visit isn't driven into a
    // conflict by a save that changed nothing.
    QCOMPARE(same.Value().revision, stored.Value().visit.revision);
    QCOMPARE(library->LoadVisit(imported.Value().visit).Value().importedFile,
             std::optional<QByteArray>(file));

    Visit edited = stored.Value().visit;
    edited.content.prescription += "\r\nRepeat in six weeks";
    const auto saved = library->SaveVisit(edited);
    QVERIFY(saved);
    QCOMPARE(saved.Value().revision, edited.revision + 1);
    stored = library->LoadVisit(imported.Value().visit);
    QCOMPARE(stored.Value().visit, saved.Value());
    // The file no longer says what the visit says, so the edit drops it.
    QVERIFY(!stored.Value().importedFile);
    // The file is still known when it comes again.
    QVERIFY(library->ImportCase(SampleCase(1), file).Value().alreadyThere);
}

void CaseLibraryTest::savesOverANewerRevisionAreRefused() {
    auto first = CreateLibrary(Location());
    QVERIFY(first);
    const auto imported = first->ImportCase(SampleCase(1), "a");
    QVERIFY(imported);
    auto second = OpenLibrary(Location());
    QVERIFY(second->Unlock(Secret(QStringLiteral("correct horse"))));

    // Both copies are read before either is saved, so they carry the same revision; the second
    // save is then bound to be out of date.
    Visit mine = first->LoadVisit(imported.Value().visit).Value().visit;
    Visit theirs = second->LoadVisit(imported.Value().visit).Value().visit;
    mine.content.age = "41";
    theirs.content.age = "42";
    QVERIFY(first->SaveVisit(mine));
    const auto refused = second->SaveVisit(theirs);
    QCOMPARE(refused.Error().kind, LibraryErrorKind::Conflict);
    QCOMPARE(refused.Error().currentRevision, mine.revision + 1);
    QCOMPARE(second->LoadVisit(mine.id).Value().visit.content.age, std::string("41"));

    // The three ways on: keep it as a new visit, overwrite knowingly, or read it again.
    QVERIFY(second->AddVisit(theirs.patientId, theirs.content));
    // Taking over the revision from the refusal says that the newer state is known and may be
    // replaced. The same save that was refused now passes.
    theirs.revision = refused.Error().currentRevision;
    QVERIFY(second->SaveVisit(theirs));
    QCOMPARE(first->LoadVisit(mine.id).Value().visit.content.age, std::string("42"));
    // The revision in mine is still the one first read, and two saves have followed it. Removing
    // is guarded like saving, so nobody deletes a state they haven't seen.
    QCOMPARE(first->RemoveVisit(mine.id, mine.revision).Error().kind, LibraryErrorKind::Conflict);
    const auto kept = second->AddVisit(theirs.patientId, theirs.content);
    QVERIFY(kept);
    QVERIFY(first->RemoveVisit(kept.Value().id, kept.Value().revision));
    QCOMPARE(first->LoadVisit(kept.Value().id).Error().kind, LibraryErrorKind::NotFound);
    // Its body, sealed in a table of its own, went with it: one patient, two visits, two bodies.
    QCOMPARE(SealedRows(Location()).size(), 5);

    Patient patient = first->LoadPatient(mine.patientId).Value();
    Patient stale = patient;
    patient.particulars.telephone = "0123";
    QVERIFY(second->SavePatient(patient));
    stale.particulars.email = "new@example.org";
    // The two edits touch different fields, telephone and e-mail, and still conflict: the revision
    // covers the patient as a whole, and nothing is merged.
    QCOMPARE(first->SavePatient(stale).Error().kind, LibraryErrorKind::Conflict);
    QCOMPARE(first->LoadPatient(mine.patientId).Value().particulars.telephone, std::string("0123"));
}

void CaseLibraryTest::twoLibrariesSaveTheSameVisitAtOnce() {
    VisitId id;
    {
        auto library = CreateLibrary(Location());
        QVERIFY(library);
        id = library->ImportCase(SampleCase(1), "a").Value().visit;
    }
    constexpr int kRounds = 20;
    // Two parties, one per thread. Each thread must arrive the same number of times, or the other
    // waits for ever.
    std::barrier meet(2);
    std::atomic<int> saved{0};
    std::atomic<int> conflicts{0};
    std::atomic<int> other{0};
    // Each thread has a library object, and so a connection, of its own, as two programs do.
    const auto writer = [&](int who) {
        auto library = OpenLibrary(Location());
        // A thread that can't open or unlock still goes through its rounds and counts them as
        // other, so that it keeps arriving at the barrier. For the same reason the threads count
        // results instead of using QVERIFY, which would leave the function early.
        const bool usable = library && library->Unlock(Secret(QStringLiteral("correct horse")));
        for (int round = 0; round < kRounds; ++round) {
            auto visit =
                usable ? library->LoadVisit(id) : LibraryResult<StoredVisit>(LibraryError{});
            meet.arrive_and_wait(); // both have read the same revision
            if (visit) {
                Visit edited = visit.Value().visit;
                // Round 3 gives 31 and 32: the two threads differ from each other and from the
                // round before. A save without a change writes nothing and so would not conflict.
                edited.content.age = std::to_string(round * 10 + who);
                const auto result = library->SaveVisit(edited);
                if (result)
                    ++saved;
                else if (result.Error().kind == LibraryErrorKind::Conflict)
                    ++conflicts;
                else
                    ++other;
            } else {
                ++other;
            }
            meet.arrive_and_wait(); // both are done before either reads again
        }
    };
    std::thread a(writer, 1);
    std::thread b(writer, 2);
    a.join();
    b.join();
    QCOMPARE(other.load(), 0);
    // In each round both threads hold the same revision, so exactly one save wins and the other is
    // refused.
    QCOMPARE(saved.load(), kRounds);
    QCOMPARE(conflicts.load(), kRounds);
    auto library = OpenLibrary(Location());
    QVERIFY(library->Unlock(Secret(QStringLiteral("correct horse"))));
    // The import gives revision 1 and each of the 20 rounds adds one, which makes 21. A lost or
    // doubled write would show here.
    QCOMPARE(library->LoadVisit(id).Value().visit.revision, Revision{1 + kRounds});
}

void CaseLibraryTest::batchesAreWrittenWholeOrNotAtAll() {
    auto library = CreateLibrary(Location());
    QVERIFY(library);
    // The reader has a connection of its own and sees what has been committed; the writing library
    // would see its own open batch.
    auto reader = OpenLibrary(Location());
    QVERIFY(reader->Unlock(Secret(QStringLiteral("correct horse"))));
    const auto visits = [&] { return reader->Overview().Value().visits.size(); };

    QVERIFY(library->BeginBatch());
    const auto patient = library->AddPatient({"1", "Anna", "", "", "", {}});
    QVERIFY(patient);
    QVERIFY(library->AddVisit(patient.Value().id, VisitContentOf(SampleCase(1))));
    // A change refused inside the batch takes nothing else with it.
    QCOMPARE(library->AddVisit(PatientId{QStringLiteral("nobody")}, VisitContentOf(SampleCase(2)))
                 .Error()
                 .kind,
             LibraryErrorKind::NotFound);
    QVERIFY(library->ImportCase(SampleCase(3), "three"));
    QCOMPARE(visits(), std::size_t{0}); // nothing shows before the commit
    QVERIFY(library->CommitBatch());
    // The added visit and the imported one. The refused visit left no trace, and the two around it
    // were kept.
    QCOMPARE(visits(), std::size_t{2});

    QVERIFY(library->BeginBatch());
    QVERIFY(library->ImportCase(SampleCase(4), "four"));
    library->AbandonBatch();
    QCOMPARE(visits(), std::size_t{2});
    QVERIFY(library->BeginBatch());
    QVERIFY(library->ImportCase(SampleCase(5), "five"));
    // Destroying the library with the batch open must have the same effect as abandoning it.
    library.reset(); // a program that ends in the middle of a batch
    QCOMPARE(visits(), std::size_t{2});
}

void CaseLibraryTest::colleaguesHaveWaysInOfTheirOwn() {
    // Made before there were colleagues: the first unlock brings it up to date.
    {
        // first(1) takes only the first step of the schema, which gives a library from before the
        // later ones.
        auto made = CaseLibrary::Create(Location(), Secret(QStringLiteral("correct horse")),
                                        crypto::kCheapestKdfCost, LibrarySchema().first(1));
        QVERIFY(made);
        QVERIFY(made.Value().library->ImportCase(SampleCase(1), "a"));
    }
    auto owner = OpenLibrary(Location());
    QVERIFY(owner->Unlock(Secret(QStringLiteral("correct horse"))));
    // Recorded after the unlock that brings the library up to date, so the comparisons below cover
    // the work with colleagues alone.
    const QStringList sealed = SealedRows(Location());
    auto bob = owner->AddColleague(QStringLiteral("Bob Ärzt"), Secret(QStringLiteral("bob's own")),
                                   crypto::kCheapestKdfCost);
    QVERIFY(bob);
    QVERIFY(owner->AddColleague(QStringLiteral("Carol"), Secret(QStringLiteral("carol's own")),
                                crypto::kCheapestKdfCost));
    // The name matches Bob's once blanks, case and accents are set aside, so it is taken, although
    // the passphrase is new.
    QCOMPARE(owner
                 ->AddColleague(QStringLiteral("  bob arzt "), Secret(QStringLiteral("x")),
                                crypto::kCheapestKdfCost)
                 .Error()
                 .kind,
             LibraryErrorKind::AlreadyExists);
    const auto colleagues = owner->Colleagues();
    QVERIFY(colleagues);
    // The owner is not listed among the colleagues.
    QCOMPARE(colleagues.Value().size(), std::size_t{2});
    QCOMPARE(colleagues.Value()[0].name, QStringLiteral("Bob Ärzt"));
    QCOMPARE(SealedRows(Location()), sealed); // no record was touched

    // Bob's passphrase and recovery code open the library; changing his passphrase changes
    // only his.
    auto room = OpenLibrary(Location());
    QVERIFY(room->Unlock(Secret(QStringLiteral("bob's own"))));
    QCOMPARE(room->Overview().Value().visits.size(), std::size_t{1});
    QCOMPARE(room->RemoveColleague(QStringLiteral("Bob Ärzt")).Error().kind,
             LibraryErrorKind::StorageFailed); // not himself
    auto code = crypto::RecoveryCode::Parse(bob.Value().Text());
    QVERIFY(code);
    // The change of passphrase below applies to the person whose way in was used last, here Bob by
    // his recovery code.
    QVERIFY(room->UnlockWithRecoveryCode(code.Value()));
    QVERIFY(
        room->ChangePassphrase(Secret(QStringLiteral("bob's second")), crypto::kCheapestKdfCost));
    room.reset();
    room = OpenLibrary(Location());
    QCOMPARE(room->Unlock(Secret(QStringLiteral("bob's own"))).Error().kind,
             LibraryErrorKind::WrongPassphrase);
    QVERIFY(room->Unlock(Secret(QStringLiteral("bob's second"))));
    // Each of these unlocks a library that is already open to someone else, and the passphrase is
    // still checked against what is stored.
    QVERIFY(room->Unlock(Secret(QStringLiteral("carol's own"))));
    QVERIFY(room->Unlock(Secret(QStringLiteral("correct horse"))));

    // Removed, Bob's ways in open nothing; everyone else's still do.
    QVERIFY(owner->RemoveColleague(QStringLiteral("BOB ARZT")));
    QCOMPARE(owner->RemoveColleague(QStringLiteral("Bob Ärzt")).Error().kind,
             LibraryErrorKind::NotFound);
    // This library was open before Bob was removed through the owner's. It must look up the ways
    // in afresh and not go by what it read earlier.
    QCOMPARE(room->Unlock(Secret(QStringLiteral("bob's second"))).Error().kind,
             LibraryErrorKind::WrongPassphrase);
    QCOMPARE(room->UnlockWithRecoveryCode(code.Value()).Error().kind,
             LibraryErrorKind::WrongPassphrase);
    QVERIFY(room->Unlock(Secret(QStringLiteral("carol's own"))));
    QCOMPARE(room->Colleagues().Value().size(), std::size_t{1});
    // Adding, changing and removing people has left the sealed records byte for byte the same.
    QCOMPARE(SealedRows(Location()), sealed);
}

void CaseLibraryTest::twoLibrariesImportTheSamePatientAtOnce() {
    QVERIFY(CreateLibrary(Location()));
    constexpr int kRounds = 10;
    std::barrier meet(2);
    std::atomic<int> failed{0};
    const auto importer = [&](int who) {
        auto library = OpenLibrary(Location());
        const bool usable = library && library->Unlock(Secret(QStringLiteral("correct horse")));
        for (int round = 0; round < kRounds; ++round) {
            // One meeting per round is enough: it makes both imports start together, and neither
            // thread needs the other's result.
            meet.arrive_and_wait();
            // The same new patient, from two different files.
            const CaseRecord record = SampleCase(round, "Patient " + std::to_string(round));
            // Round 2 gives the bytes 21 and 22. They are different files, so each import has to
            // add a visit; equal bytes would be taken for a repeat and hide a race over the
            // patient.
            if (!usable || !library->ImportCase(record, QByteArray::number(round * 10 + who)))
                ++failed;
        }
    };
    std::thread a(importer, 1);
    std::thread b(importer, 2);
    a.join();
    b.join();
    QCOMPARE(failed.load(), 0);
    auto library = OpenLibrary(Location());
    QVERIFY(library->Unlock(Secret(QStringLiteral("correct horse"))));
    const auto overview = library->Overview();
    // One patient per round although two imports named each of them at the same moment: finding
    // the patient and adding a new one must happen as one step, or both threads could add their
    // own.
    QCOMPARE(overview.Value().patients.size(), std::size_t{kRounds});
    QCOMPARE(overview.Value().visits.size(), std::size_t{2 * kRounds});
}

// Starts the tests with a QCoreApplication, so they need no display.
QTEST_GUILESS_MAIN(CaseLibraryTest)
#include "CaseLibraryTest.moc"
