// The recently-used list: its order and cap, the paths it refuses, and the shortened names the
// File menu shows.

#include "app/shell/RecentFileList.h"

#include <QDir>
#include <QTest>

using quendral::RecentFileList;

class RecentFileListTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls the _data slot first and then runs the slot of the same name once for each
    // row.
    void addOrdersDeduplicatesAndCaps_data();
    void addOrdersDeduplicatesAndCaps();
    void removeAndRefusedPaths();
    void setFilesCleansProfileList();
    void abbreviatePath_data();
    void abbreviatePath();
    void menuText();
};

void RecentFileListTest::addOrdersDeduplicatesAndCaps_data() {
    QTest::addColumn<QStringList>("added");
    QTest::addColumn<QStringList>("expected");

    // clang-format off
    QTest::newRow("newest first")
        << QStringList{"/a", "/b", "/c"} << QStringList{"/c", "/b", "/a"};
    // Adding /a, /b, /c gives /c, /b, /a; the second /a is lifted from the end to the front
    // instead of being listed twice.
    QTest::newRow("adding again moves to the top")
        << QStringList{"/a", "/b", "/c", "/a"} << QStringList{"/a", "/c", "/b"};
    // The list holds four entries, so the fifth Add pushes out /1, the one added longest ago.
    QTest::newRow("the oldest falls off")
        << QStringList{"/1", "/2", "/3", "/4", "/5"} << QStringList{"/5", "/4", "/3", "/2"};
    // The list is full with /4, /3, /2, /1 when /2 comes again. The old /2 has to go before the
    // cap is applied, or /1 would be lost although only four different files were added.
    QTest::newRow("re-adding an entry of a full list drops nothing")
        << QStringList{"/1", "/2", "/3", "/4", "/2"} << QStringList{"/2", "/4", "/3", "/1"};
    // Paths are compared after cleaning: "." and ".." are resolved and doubled slashes collapse,
    // so all three spellings end as one entry.
    QTest::newRow("one file spelled two ways")
        << QStringList{"/cases/jones.doc", "/cases/./old/../jones.doc", "//cases//jones.doc"}
        << QStringList{"/cases/jones.doc"};
    QTest::newRow("relative paths become absolute")
        << QStringList{"jones.doc"} << QStringList{QDir::currentPath() + "/jones.doc"};
    QTest::newRow("names differing in case are different files")
        << QStringList{"/Cases/a.doc", "/cases/a.doc"}
        << QStringList{"/cases/a.doc", "/Cases/a.doc"};
    // clang-format on
}

void RecentFileListTest::addOrdersDeduplicatesAndCaps() {
    QFETCH(QStringList, added);
    QFETCH(QStringList, expected);

    RecentFileList list;
    // Add must report success for a path already in the list too, since rows with duplicates pass
    // through this check.
    for (const QString& file : added)
        QVERIFY(list.Add(file));
    QCOMPARE(list.Files(), expected);
}

void RecentFileListTest::removeAndRefusedPaths() {
    RecentFileList list;
    QVERIFY(list.Add(QStringLiteral("/a.doc")));
    QVERIFY(list.Add(QStringLiteral("/b.doc")));

    // Refused paths make Add return false and leave the list as it was: the empty path, and one
    // with a line break in it.
    QVERIFY(!list.Add(QString()));
    QVERIFY(!list.Add(QStringLiteral("/line\nbreak.doc")));
    QCOMPARE(list.Files(), (QStringList{QStringLiteral("/b.doc"), QStringLiteral("/a.doc")}));

    // Remove cleans its argument as Add does, so this spelling finds /a.doc. A path that is not
    // listed is ignored.
    list.Remove(QStringLiteral("/x/../a.doc"));
    list.Remove(QStringLiteral("/never-added.doc"));
    QCOMPARE(list.Files(), QStringList{QStringLiteral("/b.doc")});
}

void RecentFileListTest::setFilesCleansProfileList() {
    RecentFileList list;
    // The given order is kept, first entry on top. The duplicate, the empty path and the one with
    // a line break are dropped before the cap of four counts, so /d.doc still gets in and only
    // /e.doc is cut.
    list.SetFiles({QStringLiteral("/a.doc"), QStringLiteral("/x/../a.doc"), QStringLiteral(""),
                   QStringLiteral("/b\n.doc"), QStringLiteral("/b.doc"), QStringLiteral("/c.doc"),
                   QStringLiteral("/d.doc"), QStringLiteral("/e.doc")});
    QCOMPARE(list.Files(), (QStringList{QStringLiteral("/a.doc"), QStringLiteral("/b.doc"),
                                        QStringLiteral("/c.doc"), QStringLiteral("/d.doc")}));
}

void RecentFileListTest::abbreviatePath_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("expected");

    // A name of 27 characters, and one of 43.
    const QString name27 = QStringLiteral("abcdefghijklmnopqrstuvw.doc");
    const QString name40 = QStringLiteral("a-case-file-whose-name-is-just-too-long.doc");
    // A character outside the Basic Multilingual Plane: one character, two QChars.
    const QString herb = QString::fromUcs4(U"\U0001F33F");

    // clang-format off
    QTest::newRow("fits")
        << "/home/anna/cases/jones.doc" << "/home/anna/cases/jones.doc";
    // The limit is 30 characters inclusive: 17 for the folders and 13 for the file name leave this
    // path whole.
    QTest::newRow("exactly 30")
        << "/home/anna/cases/jones-012.doc" << "/home/anna/cases/jones-012.doc";
    // As many trailing folders stay as fit: this result is exactly 30 characters, and "patients/"
    // would make it 39.
    QTest::newRow("first folder and the tail that fits")
        << "/home/practitioner/patients/2024/cases/jones.doc"
        << "/home/.../2024/cases/jones.doc";
    // With the 19-character name the result is 29 long; keeping "cases/" as well would need 35.
    QTest::newRow("first folder and the file name")
        << "/home/practitioner/patients/2024/cases/smith-and-jones.doc"
        << "/home/.../smith-and-jones.doc";
    // The first folder with its slashes already takes 31 characters, so it is replaced too. In
    // that form only the file name follows, even though "/.../cases/jones.doc" would fit in 20.
    QTest::newRow("first folder too long")
        << "/a-very-long-first-folder-name/cases/jones.doc" << "/.../jones.doc";
    QTest::newRow("one long folder")
        << "/a-very-long-first-folder-name/jones.doc" << "/.../jones.doc";
    // Even "/.../" before the 27-character name would make 32, so the name stands without any
    // folder.
    QTest::newRow("name alone")
        << "/home/anna/" + name27 << name27;
    // A name longer than 30 by itself keeps its first 27 characters, and the three dots bring it
    // back to 30.
    QTest::newRow("name cut")
        << "/home/" + name40 << name40.first(27) + "...";
    QTest::newRow("name at the root cut")
        << "/" + name40 << name40.first(27) + "...";
    // The path has 30 characters but 32 QChars, because each herb is a surrogate pair. Counting
    // QChars would shorten it needlessly.
    QTest::newRow("characters, not QChars, are counted")
        << "/home/anna/cases/" + herb + herb + "abjones.doc"
        << "/home/anna/cases/" + herb + herb + "abjones.doc";
    // The name has 33 characters, so 27 are kept: 26 times "n" and one whole herb, which is 28
    // QChars. Cutting at 27 QChars would leave half a surrogate pair before the dots.
    QTest::newRow("a cut never splits a character")
        << "/x/" + QString(26, u'n') + herb + herb + "s.doc"
        << QString(26, u'n') + herb + "...";
    // clang-format on
}

void RecentFileListTest::abbreviatePath() {
    QFETCH(QString, path);
    QFETCH(QString, expected);
    QCOMPARE(RecentFileList::AbbreviatePath(path), expected);
}

void RecentFileListTest::menuText() {
    RecentFileList list;
    QVERIFY(list.Add(QStringLiteral("/home/practitioner/patients/2024/cases/jones.doc")));
    QVERIFY(list.Add(QStringLiteral("/cases/Smith & Jones.doc")));
    QVERIFY(list.Add(QStringLiteral("/cases/tab\there.doc")));

    // Index 0 is the file added last, and its menu number is the index plus one. The tab becomes a
    // space, as menus treat a tab as the start of the shortcut column.
    QCOMPARE(list.MenuText(0), QStringLiteral("&1 /cases/tab here.doc"));
    // A single "&" in a menu text marks the mnemonic, so one in a file name is doubled here, while
    // DisplayName leaves it single.
    QCOMPARE(list.MenuText(1), QStringLiteral("&2 /cases/Smith && Jones.doc"));
    QCOMPARE(list.MenuText(2), QStringLiteral("&3 /home/.../2024/cases/jones.doc"));
    QCOMPARE(list.DisplayName(1), QStringLiteral("/cases/Smith & Jones.doc"));
    // Three files are listed, so 3 is just past the end; an index outside the list on either side
    // gives an empty text.
    QCOMPARE(list.MenuText(3), QString());
    QCOMPARE(list.MenuText(-1), QString());
}

QTEST_GUILESS_MAIN(RecentFileListTest)
#include "RecentFileListTest.moc"
