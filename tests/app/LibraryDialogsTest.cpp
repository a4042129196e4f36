// The library's questions in the window: what they hand back, what they refuse and say why,
// that a typed secret leaves its field, and that the recovery code is kept before its window
// closes, its printout naming nothing but the code.

#include "app/library/LibraryDialogs.h"

#include "app/platform/Prompts.h"
#include "app/print/PrintService.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using namespace quendral;

namespace {

// The size goes along with the pointer because a string_view need not end in a null byte. The
// result is an ordinary QString copy, which the comparisons can print when they fail.
QString TextOf(const crypto::SecretBytes& secret) {
    const std::string_view text = secret.Text();
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Looks through the dialog's whole widget tree for an object name and a type together, and gives
// null when nothing matches both. The object names used below are therefore part of what the
// dialogs must keep: renaming a widget there means renaming it here.
template <class T> T* Child(QDialog& dialog, const char* name) {
    return dialog.findChild<T*>(QLatin1String(name));
}

// Clicks the real button, so the dialog's own checks run as they would for a user. Calling
// accept() instead would bypass whatever is wired to the button.
void PressOk(QDialog& dialog) {
    dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
}

// What the problem beside a field says, empty while it is hidden.
QString Problem(QDialog& dialog, const char* name) {
    // isHidden() tells whether the label itself was hidden, whereas isVisible() would also be
    // false when only its window is not shown. A label that is not found reads as no problem.
    auto* label = Child<QLabel>(dialog, name);
    return label && !label->isHidden() ? label->text() : QString();
}

// Runs a command-line tool to its end and returns its standard output. A tool that is not found,
// fails to start, runs past 60 seconds or exits with a nonzero code gives an empty string, which
// then fails the caller's comparison.
QString Poppler(const char* tool, const QStringList& arguments) {
    QProcess process;
    process.start(QStandardPaths::findExecutable(QLatin1String(tool)), arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

const QString kCode = QStringLiteral("7KQ2M-X4B9C-PD3RT-W8YH6-VN5E0");

} // namespace

// Most tests install a responder, which is handed each dialog and plays the user, returning the
// dialog's result code. It only records what it sees in locals of the test; the checks follow once
// the asking function has returned, because QVERIFY and QCOMPARE leave the enclosing function with
// a plain return, which a lambda returning int cannot contain. The two idle lock tests set no
// responder and work on a really running modal dialog through timers.
class LibraryDialogsTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs this after every test function and data row, failed ones included. The
    // responders capture locals by reference, so one left installed would reach into a finished
    // test.
    void cleanup() { Prompts::SetResponder(nullptr); }

    // Typed into a new library's and a new passphrase's two fields alike; a refused pair keeps
    // the dialog open with the reason beside the fields, which start again empty.
    void newPassphraseRules_data() {
        QTest::addColumn<bool>("newLibrary");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<QString>("refusal"); // empty: taken at once
        // Four cases for each of the two dialogs make eight rows, so both are held to the same
        // rules and the same wording.
        for (bool library : {false, true}) {
            const char* dialog = library ? "new library" : "new passphrase";
            QTest::addRow("%s, empty", dialog)
                << library << QString() << QString() << QStringLiteral("The passphrase is empty.");
            QTest::addRow("%s, differ", dialog)
                << library << QStringLiteral("amber river") << QStringLiteral("amber rivers")
                << QStringLiteral("The two passphrases differ.");
            // 1025 ASCII letters are 1025 bytes in UTF-8, one past the limit. Both fields get the
            // same text, so length is the only reason left to refuse it.
            QTest::addRow("%s, too long", dialog)
                << library << QString(1025, u'x') << QString(1025, u'x')
                << QStringLiteral("The passphrase is longer than 1024 bytes.");
            QTest::addRow("%s, same", dialog) << library << QStringLiteral("amber river slate")
                                              << QStringLiteral("amber river slate") << QString();
        }
    }
    void newPassphraseRules() {
        QFETCH(bool, newLibrary);
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(QString, refusal);
        const QString good = QStringLiteral("copper kettle morning");
        QString said;
        bool stayedOpen = false;
        bool emptied = false;
        Prompts::SetResponder([&](QDialog& dialog) {
            // The dialog has to be shown first, since isVisible() is used below to tell a refused
            // OK from an accepted one.
            dialog.show();
            auto* one = Child<QLineEdit>(dialog, "newPassphrase");
            auto* two = Child<QLineEdit>(dialog, "newPassphraseAgain");
            if (!one || !two)
                return int(QDialog::Rejected);
            one->setText(first);
            two->setText(second);
            PressOk(dialog);
            if (!refusal.isEmpty()) {
                // Read before the second OK, which closes the dialog with the good pair and would
                // wipe out this evidence.
                stayedOpen = dialog.isVisible();
                said = Problem(dialog, "passphraseProblem");
                emptied = one->text().isEmpty() && two->text().isEmpty();
                one->setText(good);
                two->setText(good);
                PressOk(dialog);
            }
            // A dialog still visible here refused its last OK. Answering Rejected leaves the
            // caller without an answer, so the test fails at its check on the answer.
            return dialog.isVisible() ? int(QDialog::Rejected) : dialog.result();
        });
        // For "differ" this is "copper kettle morning", typed on the second try; for "same" it is
        // the first entry, "amber river slate".
        const QString expected = refusal.isEmpty() ? first : good;
        if (newLibrary) {
            auto answer = AskNewLibrary(nullptr, QStringLiteral("/srv/cases/library.db"));
            QVERIFY(answer);
            QCOMPARE(answer->location, QStringLiteral("/srv/cases/library.db"));
            QCOMPARE(TextOf(answer->passphrase), expected);
        } else {
            auto answer = AskNewPassphrase(nullptr);
            QVERIFY(answer);
            QCOMPARE(TextOf(*answer), expected);
        }
        if (!refusal.isEmpty()) {
            QVERIFY(stayedOpen);
            QCOMPARE(said, refusal);
            QVERIFY(emptied);
        }
    }

    // An empty location is refused beside it; Browse... puts the chosen file in its place.
    void newLibraryLocation() {
        QTemporaryDir folder;
        const QString chosen = folder.filePath(QStringLiteral("cases.db"));
        QString said;
        bool stayedOpen = false;
        QString offered;
        // Called twice, the second time from within the first: clicking Browse... below opens a
        // file dialog that arrives here as well, so the type decides which part to play.
        Prompts::SetResponder([&](QDialog& dialog) {
            if (auto* chooser = qobject_cast<QFileDialog*>(&dialog)) {
                offered = chooser->selectedFiles().value(0);
                chooser->selectFile(chosen);
                return int(QDialog::Accepted);
            }
            dialog.show();
            auto* location = Child<QLineEdit>(dialog, "libraryLocation");
            // Blanks alone must count as an empty location. The matching passphrases typed next
            // leave the location as the only ground for refusal.
            location->setText(QStringLiteral("   "));
            Child<QLineEdit>(dialog, "newPassphrase")->setText(QStringLiteral("slate"));
            Child<QLineEdit>(dialog, "newPassphraseAgain")->setText(QStringLiteral("slate"));
            PressOk(dialog);
            stayedOpen = dialog.isVisible();
            said = Problem(dialog, "locationProblem");
            // click() returns only after the nested file dialog has been answered, so the chosen
            // path is in place before the next OK.
            Child<QPushButton>(dialog, "browseLocation")->click();
            // The passphrases are not typed again: unlike a refused pair, a refused location must
            // leave them in their fields.
            PressOk(dialog);
            return dialog.isVisible() ? int(QDialog::Rejected) : dialog.result();
        });
        auto answer = AskNewLibrary(nullptr, folder.filePath(QStringLiteral("offered.db")));
        QVERIFY(stayedOpen);
        QCOMPARE(said, QStringLiteral("The location is empty."));
        // The file dialog must start from the location first offered, even though the field held
        // only blanks when Browse... was clicked.
        QCOMPARE(offered, folder.filePath(QStringLiteral("offered.db")));
        QVERIFY(answer);
        QCOMPARE(answer->location, chosen);
        QCOMPARE(TextOf(answer->passphrase), QStringLiteral("slate"));
    }

    // The passphrase as typed, or the recovery code once the box is ticked; the field is empty
    // once the secret is taken, and a passphrase typed before the switch never shows in clear.
    void unlockHandsBackTheSecret_data() {
        QTest::addColumn<bool>("code");
        QTest::addColumn<QString>("typed");
        // The accented letter takes two bytes in UTF-8, so this row also shows that text outside
        // ASCII survives the way into the secret and back.
        QTest::newRow("passphrase") << false << QStringLiteral("amber river sl\u00e2te");
        // The code is typed in lower case and expected back in lower case: the dialog hands over
        // what was typed and does not normalise it.
        QTest::newRow("recovery code") << true << kCode.toLower();
    }
    void unlockHandsBackTheSecret() {
        QFETCH(bool, code);
        QFETCH(QString, typed);
        const QString location = QStringLiteral("postgresql://db.example/cases?user=anna");
        QString shownLocation, shownProblem, emptySaid, left, leftAfterSwitch, name;
        QLineEdit::EchoMode echo = QLineEdit::Password;
        Prompts::SetResponder([&](QDialog& dialog) {
            dialog.show();
            auto* field = Child<QLineEdit>(dialog, "unlockSecret");
            shownLocation = Child<QLabel>(dialog, "libraryLocation")->text();
            // Read before the first OK, because the empty field's own message then takes the place
            // of the one passed in.
            shownProblem = Problem(dialog, "unlockProblem");
            // The box is not yet ticked at this point, so both rows expect the message about an
            // empty passphrase.
            PressOk(dialog);
            emptySaid = Problem(dialog, "unlockProblem");
            if (code) {
                field->setText(QStringLiteral("a passphrase half typed"));
                Child<QCheckBox>(dialog, "useRecoveryCode")->setChecked(true);
                // Ticking the box must clear the field, because the echo mode turns to plain text
                // with it and would reveal the half-typed passphrase.
                leftAfterSwitch = field->text();
            }
            echo = field->echoMode();
            name = field->accessibleName();
            field->setText(typed);
            PressOk(dialog);
            // The widget still exists inside the responder, so this is the moment to see that
            // accepting emptied it.
            left = field->text();
            return dialog.isVisible() ? int(QDialog::Rejected) : dialog.result();
        });
        auto answer = AskUnlock(nullptr, location, QStringLiteral("The passphrase is wrong."));
        QVERIFY(answer);
        QCOMPARE(answer->isRecoveryCode, code);
        QCOMPARE(TextOf(answer->secret), typed);
        QVERIFY(left.isEmpty());
        QVERIFY(leftAfterSwitch.isEmpty());
        QCOMPARE(shownLocation, location);
        QCOMPARE(shownProblem, QStringLiteral("The passphrase is wrong."));
        QCOMPARE(emptySaid, QStringLiteral("The passphrase is empty."));
        QCOMPARE(echo, code ? QLineEdit::Normal : QLineEdit::Password);
        QCOMPARE(name, code ? QStringLiteral("Recovery code") : QStringLiteral("Passphrase"));

        Prompts::SetResponder([](QDialog&) { return int(QDialog::Rejected); });
        QVERIFY(!AskUnlock(nullptr, location));
    }

    // Neither Escape, nor the window's close button, nor Close closes it before the box is
    // ticked; the printout holds the code and its job's name is no more than what it is.
    void recoveryCodeIsKeptBeforeItCloses() {
        QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty(),
                 "pdftotext and pdfinfo (Debian package poppler-utils) read the printout back");
        QTemporaryDir folder;
        const QString printed = folder.filePath(QStringLiteral("code.pdf"));
        auto code = crypto::SecretBytes::CopyOf(kCode.toStdString());
        QVERIFY(code);
        PrintService printing;
        QString shown;
        // Each flag starts at the value that fails its check, so a responder that never ran cannot
        // pass the test.
        bool closeEnabledAtFirst = true;
        bool openAfterEscape = false, openAfterClose = false, closedWhenTicked = false;
        Prompts::SetResponder([&](QDialog& dialog) {
            // The print button's dialog comes through the same responder. Pointing its printer at
            // a PDF file lets the printout be read back without a real printer.
            if (auto* print = qobject_cast<QPrintDialog*>(&dialog)) {
                print->printer()->setOutputFormat(QPrinter::PdfFormat);
                print->printer()->setOutputFileName(printed);
                return int(QDialog::Accepted);
            }
            dialog.show();
            shown = Child<QLabel>(dialog, "recoveryCode")->text();
            QPushButton* close =
                dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Close);
            closeEnabledAtFirst = close->isEnabled();
            QTest::keyClick(&dialog, Qt::Key_Escape);
            openAfterEscape = dialog.isVisible();
            dialog.close();
            openAfterClose = dialog.isVisible();
            Child<QPushButton>(dialog, "printRecoveryCode")->click();
            Child<QCheckBox>(dialog, "recoveryCodeKept")->setChecked(true);
            // Clicking a disabled button does nothing, so the window closing here also shows that
            // ticking the box enabled Close.
            close->click();
            closedWhenTicked = !dialog.isVisible();
            return dialog.result();
        });
        ShowRecoveryCode(nullptr, printing, *code);
        QCOMPARE(shown, kCode);
        QVERIFY(!closeEnabledAtFirst);
        QVERIFY(openAfterEscape);
        QVERIFY(openAfterClose);
        QVERIFY(closedWhenTicked);

        // The dash makes pdftotext write to standard output instead of a file.
        const QString text = Poppler("pdftotext", {printed, QStringLiteral("-")});
        QVERIFY2(text.contains(kCode), qPrintable(text));
        QString title;
        for (const QString& line : Poppler("pdfinfo", {printed}).split(u'\n')) {
            if (line.startsWith(u"Title:"))
                title = line.sliced(6).trimmed();
        }
        // The whole title is compared, so anything added to it, such as a location, would fail.
        QCOMPARE(title, QStringLiteral("Quendral recovery code"));
    }

    // The idle lock closes whatever window is open as Escape would, so a question is answered
    // with the choice that does nothing: never "No" to "Save changes?", which would throw the
    // changes away. The recovery code's window stays until the code is kept.
    void openWindowAnsweredAsEscapeWould_data() {
        QTest::addColumn<int>("buttons"); // 0: an input dialog
        QTest::addColumn<int>("answer");
        QTest::newRow("save changes?")
            << int(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel)
            << int(QMessageBox::Cancel);
        QTest::newRow("yes or no")
            << int(QMessageBox::Yes | QMessageBox::No) << int(QMessageBox::No);
        QTest::newRow("a notice") << int(QMessageBox::Ok) << int(QMessageBox::Ok);
        QTest::newRow("an input dialog") << 0 << int(QDialog::Rejected);
    }
    void openWindowAnsweredAsEscapeWould() {
        QFETCH(int, buttons);
        QFETCH(int, answer);
        int openWhileShown = 0;
        // The timer must be set before the blocking call. It fires once the dialog's own event
        // loop runs, and so finds the window open.
        QTimer::singleShot(0, [&] {
            openWhileShown = Prompts::OpenCount();
            Prompts::CancelInnermost();
        });
        // No row expects -1, so an answer that was never given cannot match.
        int answered = -1;
        if (buttons == 0) {
            QInputDialog dialog;
            answered = Prompts::Exec(dialog);
        } else {
            answered = Prompts::Message(nullptr, QMessageBox::Question, QStringLiteral("Sure?"),
                                        QMessageBox::StandardButtons(buttons));
        }
        QCOMPARE(answered, answer);
        QCOMPARE(openWhileShown, 1);
        QCOMPARE(Prompts::OpenCount(), 0);
    }
    void recoveryCodeOutlastsTheLock() {
        auto code = crypto::SecretBytes::CopyOf(kCode.toStdString());
        QVERIFY(code);
        PrintService printing;
        bool openAfterCancel = false;
        QTimer::singleShot(0, [&] {
            Prompts::CancelInnermost();
            // The second timer looks only after the window's event loop has had a turn to act on
            // the cancel. Had the window closed, no modal dialog would be found and the flag would
            // stay false.
            QTimer::singleShot(0, [&] {
                auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
                openAfterCancel = dialog && dialog->isVisible();
                if (!dialog)
                    return;
                Child<QCheckBox>(*dialog, "recoveryCodeKept")->setChecked(true);
                // The same cancel must work once the box is ticked; it is also what lets the
                // blocking ShowRecoveryCode return.
                Prompts::CancelInnermost();
            });
        });
        ShowRecoveryCode(nullptr, printing, *code);
        QVERIFY(openAfterCancel);
    }

    void idleMinutes() {
        QString atZero;
        int offered = -1;
        Prompts::SetResponder([&](QDialog& dialog) {
            auto* minutes = Child<QSpinBox>(dialog, "idleMinutes");
            offered = minutes->value();
            minutes->setValue(0);
            atZero = minutes->text();
            return int(QDialog::Accepted);
        });
        // 1000 minutes is brought down to 480 before it is shown. Zero is a real answer, displayed
        // as "Never", and must stay distinct from the empty optional that a dismissed dialog gives
        // below.
        QCOMPARE(AskIdleMinutes(nullptr, 1000), std::optional<int>(0));
        QCOMPARE(offered, 480);
        QCOMPARE(atZero, QStringLiteral("Never"));
        Prompts::SetResponder([](QDialog&) { return int(QDialog::Rejected); });
        QCOMPARE(AskIdleMinutes(nullptr, 15), std::optional<int>());
    }
};

// Supplies main() with the QApplication that widgets need. The class has Q_OBJECT in a .cpp file,
// so its generated moc code is included after it.
QTEST_MAIN(LibraryDialogsTest)
#include "LibraryDialogsTest.moc"
