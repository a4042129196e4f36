// The program's arguments, as the desktop's open and print verbs and users pass them.

#include "app/shell/CommandLine.h"

#include <QTest>
#include <utility>

using quendral::CommandLineInfo;
using quendral::ParseCommandLine;
using Action = CommandLineInfo::Action;

// Registers the type with Qt's meta-type system, so the data table can hold a whole expected
// result in a column and QFETCH can take it out again. The macro has to stand outside the
// namespaces.
Q_DECLARE_METATYPE(CommandLineInfo)

namespace {

// One line that names every field, so that a failure shows at once what differs.
QString Describe(const CommandLineInfo& info) {
    // Looked up by the action's numeric value, so the names must keep the order of the
    // enumerators, and a new action needs its name here or the lookup reads past the end.
    static const char* const actions[] = {"FileNew",     "FileOpen",       "FilePrint",
                                          "FilePrintTo", "Unregister",     "ShowHelp",
                                          "ShowVersion", "LibraryCommand", "ExplainCommand"};
    // Brackets make an empty or space-padded value visible: a plain open of a.doc reads "FileOpen
    // splash=yes file=[a.doc] printer=[] driver=[] port=[]". All values go into one arg() call, so
    // a "%1" inside a file name is not replaced in turn.
    return QStringLiteral("%1 splash=%2 file=[%3] printer=[%4] driver=[%5] port=[%6]")
        .arg(QLatin1String(actions[static_cast<int>(info.action)]),
             info.showSplash ? QStringLiteral("yes") : QStringLiteral("no"), info.fileName,
             info.printerName, info.driverName, info.portName);
}

// The defaults are the result of a line that sets nothing but an action: splash shown, all names
// empty. A row therefore spells out only what its arguments change.
CommandLineInfo Info(Action action, QString file = {}, bool splash = true, QString printer = {},
                     QString driver = {}, QString port = {}) {
    CommandLineInfo info;
    info.action = action;
    info.showSplash = splash;
    info.fileName = std::move(file);
    info.printerName = std::move(printer);
    info.driverName = std::move(driver);
    info.portName = std::move(port);
    return info;
}

} // namespace

// Qt Test pairs the two slots by name: parse_data fills the table once, then parse runs for each
// row.
class CommandLineTest : public QObject {
    Q_OBJECT

private slots:
    void parse_data();
    void parse();
};

// The lists hold the arguments without the program's own name, so an empty list stands for a bare
// start.
void CommandLineTest::parse_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<CommandLineInfo>("expected");

    const bool noSplash = false;
    // clang-format off
    QTest::newRow("nothing")
        << QStringList{} << Info(Action::FileNew);
    QTest::newRow("file name")
        << QStringList{"jones.doc"} << Info(Action::FileOpen, "jones.doc");
    QTest::newRow("absolute path is a file, not a switch")
        << QStringList{"/home/anna/jones.doc"} << Info(Action::FileOpen, "/home/anna/jones.doc");
    // Only a dash starts a switch. "/p" is thus the first file name, and the real path after it is
    // dropped as a further one.
    QTest::newRow("a file called /p is not the print switch")
        << QStringList{"/p", "/home/anna/jones.doc"} << Info(Action::FileOpen, "/p");
    QTest::newRow("further file names ignored")
        << QStringList{"a.doc", "b.doc", "c.doc"} << Info(Action::FileOpen, "a.doc");
    QTest::newRow("empty argument skipped")
        << QStringList{"", "a.doc"} << Info(Action::FileOpen, "a.doc");

    QTest::newRow("print")
        << QStringList{"-p", "jones.doc"} << Info(Action::FilePrint, "jones.doc");
    QTest::newRow("print, switch after the file")
        << QStringList{"jones.doc", "-p"} << Info(Action::FilePrint, "jones.doc");
    QTest::newRow("print without a file")
        << QStringList{"-p"} << Info(Action::FilePrint);
    QTest::newRow("print switch matches in case only")
        << QStringList{"-P", "jones.doc"} << Info(Action::FileOpen, "jones.doc");
    // Words that are no switches fill file, printer, driver and port, in that order.
    QTest::newRow("print to")
        << QStringList{"-pt", "jones.doc", "Office Laser", "hpcups", "usb://HP/LaserJet"}
        << Info(Action::FilePrintTo, "jones.doc", true, "Office Laser", "hpcups",
                "usb://HP/LaserJet");
    QTest::newRow("print to, missing printer")
        << QStringList{"-pt", "jones.doc"} << Info(Action::FilePrintTo, "jones.doc");
    // Slashes are no obstacle in any of the four places, and a fifth word is dropped.
    QTest::newRow("print to, printer given as a path")
        << QStringList{"-pt", "/cases/a.doc", "/dev/usb/lp0", "drv", "port", "extra"}
        << Info(Action::FilePrintTo, "/cases/a.doc", true, "/dev/usb/lp0", "drv", "port");
    // "-PT" counts as an unknown switch, so this is a plain open and "Office Laser" is only a
    // second file name, not a printer.
    QTest::newRow("print to switch matches in case only")
        << QStringList{"-PT", "jones.doc", "Office Laser"}
        << Info(Action::FileOpen, "jones.doc");

    QTest::newRow("unregister")
        << QStringList{"-Unregister"} << Info(Action::Unregister);
    QTest::newRow("unregserver in any case, file ignored")
        << QStringList{"-UNREGSERVER", "jones.doc"} << Info(Action::Unregister);
    QTest::newRow("unregister in lower case")
        << QStringList{"-unregister"} << Info(Action::Unregister);
    QTest::newRow("unregister with a slash is a file")
        << QStringList{"/Unregister"} << Info(Action::FileOpen, "/Unregister");

    QTest::newRow("embedding")
        << QStringList{"-Embedding"} << Info(Action::FileNew, {}, noSplash);
    QTest::newRow("automation in mixed case, with a file")
        << QStringList{"-aUtOmAtIoN", "jones.doc"} << Info(Action::FileOpen, "jones.doc", noSplash);
    // The switch clears the splash flag and leaves the action alone, and the file is still found
    // after two switches.
    QTest::newRow("embedding does not stop printing")
        << QStringList{"-p", "-embedding", "jones.doc"}
        << Info(Action::FilePrint, "jones.doc", noSplash);

    QTest::newRow("dde ignored")
        << QStringList{"-dde"} << Info(Action::FileNew);
    QTest::newRow("unknown switch ignored")
        << QStringList{"-verbose", "jones.doc"} << Info(Action::FileOpen, "jones.doc");
    QTest::newRow("dash alone ignored")
        << QStringList{"-", "jones.doc"} << Info(Action::FileOpen, "jones.doc");
    QTest::newRow("double dash is no print switch")
        << QStringList{"--p", "jones.doc"} << Info(Action::FileOpen, "jones.doc");
    // With the order reversed, the result would be Unregister and the file name would be gone.
    QTest::newRow("last action wins")
        << QStringList{"-Unregister", "-p", "jones.doc"} << Info(Action::FilePrint, "jones.doc");

    QTest::newRow("help")
        << QStringList{"--help"} << Info(Action::ShowHelp);
    QTest::newRow("version")
        << QStringList{"--version"} << Info(Action::ShowVersion);
    // File, printer, driver and port were all filled before "--help" came; the expected result has
    // none of them left.
    QTest::newRow("help wins over an earlier print, file dropped")
        << QStringList{"-pt", "jones.doc", "Office Laser", "drv", "port", "--help"}
        << Info(Action::ShowHelp);
    // The splash flag is back at its default too, although "-Embedding" had turned it off.
    QTest::newRow("version wins over unregister and embedding")
        << QStringList{"-Unregister", "-Embedding", "--version"} << Info(Action::ShowVersion);
    QTest::newRow("first of help and version wins")
        << QStringList{"--version", "--help"} << Info(Action::ShowVersion);
    QTest::newRow("long names match in case only")
        << QStringList{"--Version", "--HELP", "jones.doc"} << Info(Action::FileOpen, "jones.doc");
    QTest::newRow("help with one dash is an ignored switch")
        << QStringList{"-help", "jones.doc"} << Info(Action::FileOpen, "jones.doc");
    QTest::newRow("a file called /--help is a file")
        << QStringList{"/--help"} << Info(Action::FileOpen, "/--help");

    // Any of the library's switches makes a library command, whatever else the line holds.
    for (const char* name : {"--library", "--passphrase-fd", "--new-passphrase-fd", "--new-library",
                             "--import", "--list", "--export-visit", "--compare",
                             "--change-passphrase"})
        QTest::newRow(name) << QStringList{"-p", "jones.doc", name} << Info(Action::LibraryCommand);
    QTest::newRow("help wins over the library")
        << QStringList{"--list", "--help"} << Info(Action::ShowHelp);
    // "--explain" runs without a window too; a library switch beside it makes a library line,
    // whose own reading then refuses the stray switch.
    QTest::newRow("explain")
        << QStringList{"-p", "jones.doc", "--explain", "a.case"} << Info(Action::ExplainCommand);
    // The library switch comes last here, yet it wins, and "a.case" is not kept as a file name.
    QTest::newRow("library wins over explain")
        << QStringList{"--explain", "a.case", "--list"} << Info(Action::LibraryCommand);
    QTest::newRow("help wins over explain")
        << QStringList{"--explain", "--help"} << Info(Action::ShowHelp);
    QTest::newRow("explain matches in case only")
        << QStringList{"--Explain", "jones.doc"} << Info(Action::FileOpen, "jones.doc");
    QTest::newRow("library switches match in case only")
        << QStringList{"--List", "jones.doc"} << Info(Action::FileOpen, "jones.doc");
    // clang-format on
}

void CommandLineTest::parse() {
    QFETCH(QStringList, arguments);
    QFETCH(CommandLineInfo, expected);
    const CommandLineInfo actual = ParseCommandLine(arguments);
    // Comparing the descriptions first makes a failure print both results in words.
    QCOMPARE(Describe(actual), Describe(expected));
    // Equality of the values themselves also catches a difference in a field that Describe does
    // not print.
    QVERIFY(actual == expected);
}

// Parsing needs no window, so the test runs on a QCoreApplication and works without a display.
QTEST_GUILESS_MAIN(CommandLineTest)
#include "CommandLineTest.moc"
