/*
 * Turns the program's arguments into a single CommandLineInfo, and answers the requests that need
 * nothing but text on standard output. ParseCommandLine settles on one action in a fixed order of
 * precedence: help or version first, then the library commands, then --explain, then --export-pdf,
 * and only after those the single-dash switches and plain file names. For the library, --explain
 * and --export-pdf commands it reports just the action and leaves their operands unparsed.
 * PrintInformation acts on the parsed result, printing the usage or version text and setting an
 * exit status, and declines every other action. The functions keep no state between calls.
 */
#include "app/shell/CommandLine.h"

#include "app/shell/Version.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

namespace quendral {

// Tells whether one argument is, whole and in the same case, a switch of the library commands.
// "--list" matches; "--List" and "--library=x" do not. ParseCommandLine uses it as the predicate
// of a search over all arguments, so a single match anywhere turns the run into a library command.
bool IsLibrarySwitch(const QString& argument) {
    // A library switch has to stand here as well as in UsageText. One that is missing would fall
    // through to the single-dash parsing, which ignores switches it does not know and takes their
    // operands for file names: without "--import" in this list, "--import a.case" would open
    // a.case as the document. Modifiers such as "--anonymised" count too, even with no verb beside
    // them.
    static const char* const kLibrarySwitches[] = {
        "--library",
        "--passphrase-fd",
        "--new-passphrase-fd",
        "--new-library",
        "--import",
        "--list",
        "--export-visit",
        "--compare",
        "--change-passphrase",
        "--add-colleague",
        "--remove-colleague",
        "--list-colleagues",
        "--copy-library-to",
        "--backup",
        "--verify-backup",
        "--restore",
        "--export-csv",
        "--anonymised",
        "--export-patient",
        "--consent",
        "--erase-patient",
        "--confirm-name",
        "--server-password-fd",
    };
    return std::any_of(std::begin(kLibrarySwitches), std::end(kLibrarySwitches),
                       [&](const char* name) { return argument == QLatin1String(name); });
}

// Expects the arguments without the program's own name, since the first one that is not a switch
// becomes the file name. Nothing here reports an error: unknown switches and surplus names are
// passed over, and operands that are absent come out as empty strings.
CommandLineInfo ParseCommandLine(const QStringList& arguments) {
    using Action = CommandLineInfo::Action;
    CommandLineInfo info;
    QStringList names; // the arguments that are not switches, in order

    // This pass runs before the others so that help and version win wherever they stand: "--import
    // a.case --help" prints the help and imports nothing. When both are given, the earlier one
    // decides.
    for (const QString& argument : arguments) {
        if (argument == u"--help" || argument == u"--version") {
            info = {};
            info.action = argument == u"--help" ? Action::ShowHelp : Action::ShowVersion;
            return info;
        }
    }
    // Checked before --explain and --export-pdf, so a line that mixes them with a library switch
    // is a library command. Returning at once also keeps operands, such as the number after
    // --passphrase-fd, from being collected as file names below.
    if (std::any_of(arguments.begin(), arguments.end(), IsLibrarySwitch)) {
        info.action = Action::LibraryCommand;
        return info;
    }
    // Comes ahead of --export-pdf, so --explain wins when both are given. The file and the
    // --remedies count are not read here; the result carries the action alone.
    if (arguments.contains(QStringLiteral("--explain"))) {
        info.action = Action::ExplainCommand;
        return info;
    }
    if (arguments.contains(QStringLiteral("--export-pdf"))) {
        info.action = Action::ExportPdfCommand;
        return info;
    }

    // Switches and names may be mixed in any order, because names are only collected here and
    // given their meaning after the loop. "-pt a.case Office D P" and "a.case -pt Office D P"
    // therefore give the same result. If several switches set an action, the last one stands: "-p
    // -Unregister" unregisters.
    for (const QString& argument : arguments) {
        // An empty argument does not start with a dash, so it would otherwise be collected as a
        // name and take the first place: with "" before a.case, the file name would be empty and
        // a.case would not be opened.
        if (argument.isEmpty())
            continue;
        if (!argument.startsWith(u'-')) {
            names.append(argument);
            continue;
        }
        // Drops one dash only, so "--Unregister" becomes "-Unregister" and matches nothing below.
        // A lone "-" leaves an empty name, which is ignored as well.
        const QString name = argument.sliced(1);
        const auto is = [&name](const char* switchName) {
            return name.compare(QLatin1String(switchName), Qt::CaseInsensitive) == 0;
        };
        // "p" and "pt" are compared exactly, unlike the longer switches, which go through `is` and
        // match in any case: "-P" is ignored while "-unregister" works.
        if (name == u"p") {
            info.action = Action::FilePrint;
        } else if (name == u"pt") {
            info.action = Action::FilePrintTo;
        } else if (is("Unregister") || is("Unregserver")) {
            info.action = Action::Unregister;
        } else if (is("Embedding") || is("Automation")) {
            // Leaves the action as it is, so a file named beside -Embedding is still opened.
            info.showSplash = false;
        }
    }

    // Gives an empty string past the end of the list, where names.at() alone would be out of
    // range. "-pt a.case Office" thus yields the printer "Office" with empty driver and port.
    const auto take = [&names](qsizetype index) {
        return index < names.size() ? names.at(index) : QString();
    };
    switch (info.action) {
    case Action::Unregister:
    case Action::ShowHelp:
    case Action::ShowVersion:
    case Action::LibraryCommand:
    case Action::ExplainCommand:
    case Action::ExportPdfCommand:
        break;
    case Action::FilePrintTo:
        info.printerName = take(1);
        info.driverName = take(2);
        info.portName = take(3);
        // The file is the first name for both ways of printing, so the case below fills it in for
        // -pt too.
        [[fallthrough]];
    case Action::FilePrint:
        info.fileName = take(0);
        break;
    case Action::FileNew:
    case Action::FileOpen:
        info.fileName = take(0);
        // A file name is what makes the action FileOpen; without one the action stays as it was.
        if (!info.fileName.isEmpty())
            info.action = Action::FileOpen;
        break;
    }
    return info;
}

// The text is a plain constant, not built from the parser's tables, so a change to a switch or its
// operands has to be made here by hand.
QString UsageText() {
    return QStringLiteral(
        "Usage: quendral [FILE]\n"
        "       quendral -p FILE\n"
        "       quendral -pt FILE PRINTER DRIVER PORT\n"
        "       quendral -Unregister\n"
        "       quendral --explain FILE [--remedies N]\n"
        "       quendral --export-pdf FILE OUT.pdf\n"
        "       quendral [--library LOCATION] [--passphrase-fd N] --new-library\n"
        "       quendral [--library LOCATION] [--passphrase-fd N] --import FILE...\n"
        "       quendral [--library LOCATION] [--passphrase-fd N] --list\n"
        "       quendral [--library LOCATION] [--passphrase-fd N] --export-visit VISIT FILE\n"
        "       quendral [--library LOCATION] [--passphrase-fd N] --compare VISIT VISIT\n"
        "       quendral [--library LOCATION] [--passphrase-fd N] --change-passphrase\n"
        "                [--new-passphrase-fd M]\n"
        "       quendral [--library LOCATION] [--passphrase-fd N] --add-colleague NAME\n"
        "                [--new-passphrase-fd M]\n"
        "       quendral [--library LOCATION] [--passphrase-fd N] --remove-colleague NAME\n"
        "       quendral [--library LOCATION] [--passphrase-fd N] --list-colleagues\n"
        "       quendral [--library LOCATION] [--passphrase-fd N] --copy-library-to LOCATION\n"
        "       quendral [--library LOCATION] [--passphrase-fd N] --backup FILE\n"
        "       quendral [--passphrase-fd N] --verify-backup FILE\n"
        "       quendral [--library LOCATION] [--passphrase-fd N] --restore FILE\n"
        "       quendral [--library LOCATION] [--passphrase-fd N] --export-csv FILE\n"
        "                [--anonymised]\n"
        "       quendral [--library LOCATION] [--passphrase-fd N] --export-patient PATIENT\n"
        "                FOLDER\n"
        "       quendral [--library LOCATION] [--passphrase-fd N] --consent PATIENT DATE\n"
        "       quendral [--library LOCATION] [--passphrase-fd N] --erase-patient PATIENT\n"
        "                --confirm-name NAME\n"
        "       quendral --library postgresql://... [--server-password-fd N] [--passphrase-fd M]\n"
        "                VERB...\n"
        "\n"
        "Homeopathic case taking and miasm assessment, for education only.\n"
        "\n"
        "  FILE                          open FILE as the case document\n"
        "  -p FILE                       print the case report on the default printer,\n"
        "                                without a window, and exit\n"
        "  -pt FILE PRINTER DRIVER PORT  the same on PRINTER (DRIVER and PORT are not used)\n"
        "  -Unregister                   remove the desktop entry and file type that the\n"
        "                                program registered for this user, and exit\n"
        "  -Embedding                    start without the title picture\n"
        "  --help                        show this help and exit\n"
        "  --version                     show the version and exit\n"
        "  --explain FILE                print, as CSV, what each ticked indication of the\n"
        "                                case file FILE adds to each ranked remedy and\n"
        "                                which indications feed each miasm, and exit\n"
        "  --remedies N                  with --explain: the N best remedies (1 to 10),\n"
        "                                5 by default\n"
        "  --export-pdf FILE OUT.pdf     write the case report of the case file FILE to\n"
        "                                OUT.pdf, the pages printing would give, without\n"
        "                                a printer or a display, and exit\n"
        "\n"
        "The encrypted case library, without a window (for scripts and backups):\n"
        "  --library LOCATION            the library's file, or a postgresql:// URI of a\n"
        "                                database on a server; by default\n"
        "                                $XDG_DATA_HOME/quendral/library.sqlite\n"
        "  --passphrase-fd N             read the passphrase from descriptor N (one\n"
        "                                line); without it, it is asked on the terminal\n"
        "  --server-password-fd N        read the password of the library's server from\n"
        "                                descriptor N (one line, read first); without it,\n"
        "                                libpq's ~/.pgpass, or asked on the terminal when\n"
        "                                the server wants one\n"
        "  --new-library                 make the library, then print its recovery code\n"
        "  --import FILE...              import case files (of a folder: the files in\n"
        "                                it); a line for each: imported, already there\n"
        "                                or refused with the reason\n"
        "  --list                        a line per visit: visit id, patient id, case\n"
        "                                number, name, date (YYYY-MM-DD) and number of\n"
        "                                ticked indications, separated by tabs\n"
        "  --export-visit VISIT FILE     write the visit VISIT to FILE as a case file\n"
        "  --compare VISIT VISIT         what changed from the first visit to the second,\n"
        "                                one item per line under the headings Visits,\n"
        "                                Appeared, Disappeared, Persisting, Miasms,\n"
        "                                Remedies and Prescriptions\n"
        "  --change-passphrase           wrap the library's key under a new passphrase,\n"
        "                                read from --new-passphrase-fd M or asked\n"
        "  --add-colleague NAME          a colleague's own passphrase (from\n"
        "                                --new-passphrase-fd M or asked) and recovery\n"
        "                                code, which is printed\n"
        "  --remove-colleague NAME       take the colleague's ways in away (no record\n"
        "                                is encrypted again)\n"
        "  --list-colleagues             a line per colleague: name, date added\n"
        "  --copy-library-to LOCATION    copy the library to a new file or an empty\n"
        "                                database and compare every visit\n"
        "  --backup FILE                 the whole library into FILE, encrypted, then read\n"
        "                                back and checked\n"
        "  --verify-backup FILE          open and count every record of the backup FILE,\n"
        "                                with the passphrase or recovery code it was made\n"
        "                                under, without restoring it\n"
        "  --restore FILE                put the backup FILE in the library's place, once\n"
        "                                it is read and checked whole\n"
        "  --export-csv FILE             one row per visit into FILE (not encrypted)\n"
        "  --anonymised                  with --export-csv: without name, address,\n"
        "                                telephone and e-mail\n"
        "  --export-patient PATIENT FOLDER  the patient's particulars and visits as case\n"
        "                                files into the new FOLDER (not encrypted)\n"
        "  --consent PATIENT DATE        record the day (YYYY-MM-DD) the patient consented\n"
        "  --erase-patient PATIENT       erase the patient and every visit of theirs,\n"
        "  --confirm-name NAME           confirmed by their NAME as stored\n"
        "The exit status is 0 only when everything asked was done.\n"
        "\n"
        "The program first asks you to accept that it is for educational use only.\n"
        "See quendral(1) for the files it uses and its exit statuses.\n");
}

QString VersionText() {
    return QStringLiteral("Quendral ") + QLatin1String(kVersion) + QLatin1Char('\n');
}

// Returns whether the request was one for help or version, not whether the printing succeeded: a
// failed write still returns true, with 1 in `status`. For any other action it returns false and
// leaves `status` untouched, so the caller may read it only after true.
bool PrintInformation(const CommandLineInfo& info, int* status) {
    QString text;
    if (info.action == CommandLineInfo::Action::ShowHelp)
        text = UsageText();
    else if (info.action == CommandLineInfo::Action::ShowVersion)
        text = VersionText();
    else
        return false;
    // A closed or full standard output must not pass for success ("quendral --version >
    // /dev/full").
    const QByteArray bytes = text.toLocal8Bit();
    // The flush is part of the test because stdout is usually buffered: fwrite can accept all the
    // bytes and the device refuse them only when they are really written. After a short write the
    // flush is skipped, as the result is already a failure.
    const bool written = std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()),
                                     stdout) == static_cast<size_t>(bytes.size()) &&
                         std::fflush(stdout) == 0;
    *status = written ? 0 : 1;
    if (!written)
        std::fprintf(stderr, "quendral: could not write to standard output\n");
    return true;
}

} // namespace quendral
