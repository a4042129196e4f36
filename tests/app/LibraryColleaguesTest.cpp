// The library's colleagues from the window, in the whole program against a real library file
// made at the cheapest key cost: Library > Colleagues... lists them, adds one (their own
// passphrase and recovery code, each tried in a second library object as another computer
// would) and removes one, and every refusal leaves the colleagues as they were. Each box is
// answered through the prompt recorder, the colleagues' dialog included.

#include "LibraryTestSupport.h"
#include "ProgramFixture.h"
#include "app/library/LibrarySession.h"
#include "crypto/RecoveryCode.h"
#include "store/CaseLibrary.h"
#include "store/Passphrase.h"

#include <QDialogButtonBox>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

using namespace quendral;
using namespace quendral::test;
using namespace Qt::StringLiterals;

namespace {

const QString kPassphrase = QStringLiteral("correct horse battery staple");
const QString kBertil = QStringLiteral("Bertil Nyqvist");
const QString kBertilPassphrase = QStringLiteral("Bertils eigene Wörter");

using store::test::Secret;

QStringList Names(const std::vector<store::Colleague>& colleagues) {
    QStringList names;
    for (const store::Colleague& colleague : colleagues)
        names << colleague.name;
    return names;
}

// The list as the colleagues' dialog shows it: "name | added" a row.
QStringList Rows(QDialog& dialog) {
    QStringList rows;
    auto* list = dialog.findChild<QTreeWidget*>(QStringLiteral("colleagueList"));
    for (int i = 0; list && i < list->topLevelItemCount(); ++i)
        rows << list->topLevelItem(i)->text(0) + QStringLiteral(" | ") +
                    list->topLevelItem(i)->text(1);
    return rows;
}

void Click(QDialog& dialog, const char* button) {
    auto* found = dialog.findChild<QPushButton*>(QLatin1String(button));
    if (!found || !found->isEnabled())
        qWarning("no button %s to click", button);
    else
        found->click();
}

// Answers the question for a name; a null `name` cancels it.
PromptRecorder::Answer Name(const QString& name) {
    return [name](QDialog& dialog) {
        auto* ask = qobject_cast<QInputDialog*>(&dialog);
        if (!ask || name.isNull())
            return int(QDialog::Rejected); // the question was asked all the same
        ask->setTextValue(name);
        return int(QDialog::Accepted);
    };
}

// Types a new passphrase and its repetition and clicks OK, as a person would; a dialog that
// stays open then (the two differ) is cancelled, its problem kept in `problem`. A null
// `passphrase` cancels at once; `intro` keeps what the dialog said it asks.
PromptRecorder::Answer TypeTwice(const QString& passphrase, const QString& again,
                                 QString* problem = nullptr) {
    return [=](QDialog& dialog) {
        auto* first = dialog.findChild<QLineEdit*>(QStringLiteral("newPassphrase"));
        auto* second = dialog.findChild<QLineEdit*>(QStringLiteral("newPassphraseAgain"));
        auto* buttons = dialog.findChild<QDialogButtonBox*>();
        if (!first || !second || !buttons || passphrase.isNull())
            return int(QDialog::Rejected);
        first->setText(passphrase);
        second->setText(again);
        buttons->button(QDialogButtonBox::Ok)->click();
        if (problem) {
            if (auto* said = dialog.findChild<QLabel*>(QStringLiteral("passphraseProblem")))
                *problem = said->text();
        }
        return dialog.result();
    };
}

// What the recovery code's dialog showed.
struct CodeShown {
    int times = 0;
    QString title;
    QString code;
};

// Reads the code, says it is written down and closes, as the practitioner must.
PromptRecorder::Answer KeepCode(CodeShown* shown) {
    return [shown](QDialog& dialog) {
        auto* code = dialog.findChild<QLabel*>(QStringLiteral("recoveryCode"));
        auto* title = dialog.findChild<QLabel*>(QStringLiteral("recoveryCodeTitle"));
        auto* kept = dialog.findChild<QCheckBox*>(QStringLiteral("recoveryCodeKept"));
        auto* buttons = dialog.findChild<QDialogButtonBox*>();
        if (!code || !title || !kept || !buttons)
            return int(QDialog::Rejected);
        ++shown->times;
        shown->code = code->text();
        shown->title = title->text();
        kept->setChecked(true);
        buttons->button(QDialogButtonBox::Close)->click();
        return dialog.result();
    };
}

} // namespace

class LibraryColleaguesTest : public QObject, public ProgramFixture {
    Q_OBJECT

    QStringList m_unlockAnswers; // passphrases typed to unlock, in order; none left: Cancel

    QString LibraryPath() const {
        return m_home->FilePath(QStringLiteral("data/quendral/library.sqlite"));
    }
    LibrarySession* Library() const { return m_app->Library(); }

    // The library as another computer opens it, with a passphrase or a recovery code.
    std::unique_ptr<store::CaseLibrary> OpenedWith(const QString& passphrase) {
        auto opened = store::CaseLibrary::Open(LibraryPath());
        if (!opened || !opened.Value()->Unlock(Secret(passphrase)))
            return nullptr;
        return std::move(opened).Value();
    }
    bool OpensWithCode(const QString& text) {
        const QByteArray typed = text.toUtf8();
        auto code = crypto::RecoveryCode::Parse(
            std::string_view(typed.constData(), std::size_t(typed.size())));
        auto opened = store::CaseLibrary::Open(LibraryPath());
        return code && opened && opened.Value()->UnlockWithRecoveryCode(code.Value()).Ok();
    }
    QStringList Colleagues() {
        auto library = OpenedWith(kPassphrase);
        return library ? Names(library->Colleagues().Value()) : QStringList{"(does not open)"};
    }

    // Opens Library > Colleagues..., runs `act` in the dialog (the boxes it opens answered by
    // `answers`, in order), then closes it; what the list showed before and after `act`.
    void InColleagues(const std::function<void(QDialog&)>& act,
                      const std::vector<PromptRecorder::Answer>& answers,
                      QStringList* before = nullptr, QStringList* after = nullptr) {
        bool shown = false;
        m_prompts->Queue([&](QDialog& dialog) {
            if (dialog.objectName() != u"colleaguesDialog")
                return int(QDialog::Rejected);
            shown = true;
            if (before)
                *before = Rows(dialog);
            act(dialog);
            if (after)
                *after = Rows(dialog);
            return int(QDialog::Rejected); // Close
        });
        for (const PromptRecorder::Answer& answer : answers)
            m_prompts->Queue(answer);
        Trigger(cmd::kLibraryColleagues);
        QVERIFY2(shown, "the colleagues' dialog did not open");
    }

    QStringList MessageTexts() const {
        QStringList texts;
        for (const ShownMessage& message : m_prompts->messages)
            texts << message.text;
        return texts;
    }

private slots:
    void init() {
        OpenHome();
        m_unlockAnswers = {kPassphrase};
        // The backup reminder has tests of its own; here it would only stand in the way.
        QDir().mkpath(QFileInfo(ProfilePath()).path());
        QFile profile(ProfilePath());
        QVERIFY(profile.open(QIODevice::WriteOnly) &&
                profile.write("[Settings]\nBackupReminderDays=0\n") > 0);
        profile.close();
        {
            auto made = store::CaseLibrary::Create(LibraryPath(), Secret(kPassphrase),
                                                   crypto::kCheapestKdfCost);
            QVERIFY(made);
            QVERIFY(made.Value().library->AddColleague(kBertil, Secret(kBertilPassphrase),
                                                       crypto::kCheapestKdfCost));
        }
        StartProgram();
        LibrarySession::Questions questions = LibrarySession::Dialogs(m_app->Printing());
        questions.unlock = [this](QWidget*, const QString&,
                                  const QString&) -> std::optional<UnlockAnswer> {
            if (m_unlockAnswers.isEmpty())
                return std::nullopt;
            return UnlockAnswer{Secret(m_unlockAnswers.takeFirst()), false};
        };
        Library()->SetQuestions(std::move(questions));
        Library()->SetKdfCost(crypto::kCheapestKdfCost);
    }
    void cleanup() { CloseHome(); }

    // The colleague added appears in the list at once, their recovery code is shown once under
    // their name, and their passphrase and their code each open the library on another
    // computer; the library's own passphrase and the other colleague's still do.
    void colleagueAdded() {
        const QString carol = QStringLiteral("Carol Winter");
        const QString carolsPassphrase = QStringLiteral("Carols ganz eigene Wörter");
        const QString today = QDate::currentDate().toString(Qt::ISODate);
        CodeShown code;
        QStringList before, after;
        InColleagues([](QDialog& dialog) { Click(dialog, "addColleague"); },
                     {Name(QStringLiteral("  ") + carol + u' '),
                      TypeTwice(carolsPassphrase, carolsPassphrase), KeepCode(&code)},
                     &before, &after);
        QCOMPARE(before, QStringList{kBertil + QStringLiteral(" | ") + today});
        // In the store's order, by name.
        QCOMPARE(after, (QStringList{kBertil + QStringLiteral(" | ") + today,
                                     carol + QStringLiteral(" | ") + today}));
        QCOMPARE(Colleagues(), (QStringList{kBertil, carol}));
        QCOMPARE(code.times, 1);
        QVERIFY2(code.title.contains(carol), qPrintable(code.title));
        QVERIFY(MessageTexts().isEmpty());

        QVERIFY(OpenedWith(carolsPassphrase));
        QVERIFY(OpensWithCode(code.code));
        QVERIFY(OpenedWith(kBertilPassphrase));
        QVERIFY(OpenedWith(kPassphrase));
    }

    // Each refusal says why, or the practitioner gave up; either way nobody is added and no
    // recovery code is shown.
    void addRefused_data() {
        QTest::addColumn<QString>("name");       // null: the question cancelled
        QTest::addColumn<QString>("passphrase"); // null: the question cancelled (or not asked)
        QTest::addColumn<QString>("again");
        QTest::addColumn<QString>("said"); // in a message, or beside the passphrase
        QTest::addColumn<bool>("asksPassphrase");
        const QString taken = QStringLiteral("There is already a colleague named Bertil Nyqvist");
        const QString noName = QStringLiteral("needs a name");
        const QString carol = QStringLiteral("Carol Winter");
        const QString none;
        QTest::newRow("empty name") << u""_s << none << none << noName << false;
        QTest::newRow("only blanks") << u" \t  "_s << none << none << noName << false;
        QTest::newRow("name already there, other case and blanks")
            << u" bertil NYQVIST "_s << none << none << taken << false;
        QTest::newRow("name already there, accents aside")
            << u"Bértil Nyqvist"_s << none << none << taken << false;
        QTest::newRow("passphrases differ") << carol << u"eins zwei drei"_s << u"eins zwei vier"_s
                                            << u"The two passphrases differ."_s << true;
        QTest::newRow("passphrase cancelled") << carol << none << none << none << true;
        QTest::newRow("name cancelled") << none << none << none << none << false;
    }

    void addRefused() {
        QFETCH(QString, name);
        QFETCH(QString, passphrase);
        QFETCH(QString, again);
        QFETCH(QString, said);
        QFETCH(bool, asksPassphrase);
        CodeShown code;
        QString problem;
        QStringList before, after;
        std::vector<PromptRecorder::Answer> answers{Name(name)};
        if (asksPassphrase)
            answers.insert(answers.end(),
                           {TypeTwice(passphrase, again, &problem), KeepCode(&code)});
        InColleagues([](QDialog& dialog) { Click(dialog, "addColleague"); }, answers, &before,
                     &after);
        // The list and the name; then the passphrase, or the box that says why not.
        QCOMPARE(m_prompts->dialogs,
                 2 + int(asksPassphrase) + int(!said.isEmpty() && !asksPassphrase));
        QCOMPARE(after, before);
        QCOMPARE(Colleagues(), QStringList{kBertil});
        QCOMPARE(code.times, 0);
        const QString told = MessageTexts().join(u'\n') + problem;
        if (said.isEmpty())
            QVERIFY2(told.isEmpty(), qPrintable(told));
        else
            QVERIFY2(told.contains(said), qPrintable(told));
        if (!problem.isEmpty()) // the passphrase's own problem, not a box as well
            QVERIFY(MessageTexts().isEmpty());
    }

    // Removing asks first, saying what it does and what it cannot undo; confirmed, the
    // colleague's passphrase opens nothing any more, cancelled, it still does.
    void removal_data() {
        QTest::addColumn<bool>("confirmed");
        QTest::newRow("confirmed") << true;
        QTest::newRow("cancelled") << false;
    }

    void removal() {
        QFETCH(bool, confirmed);
        QStringList after;
        InColleagues([](QDialog& dialog) { Click(dialog, "removeColleague"); },
                     {[confirmed](QDialog&) {
                         return int(confirmed ? QMessageBox::Yes : QMessageBox::Cancel);
                     }},
                     nullptr, &after);
        QCOMPARE(m_prompts->messages.size(), std::size_t(1));
        const ShownMessage& asked = m_prompts->messages.front();
        QVERIFY2(asked.text.startsWith(QStringLiteral("Remove %1 ").arg(kBertil)),
                 qPrintable(asked.text));
        for (const char* part :
             {"their passphrase and their recovery code open nothing", "not encrypted again",
              "a copy of the library's key", "a backup made while they were a colleague"})
            QVERIFY2(asked.text.contains(QLatin1String(part)), part);
        QCOMPARE(after.isEmpty(), confirmed);
        QCOMPARE(Colleagues().isEmpty(), confirmed);
        QCOMPARE(OpenedWith(kBertilPassphrase) == nullptr, confirmed);
    }

    // The colleague who unlocked the library is not removed from it: the store's refusal is
    // shown as it comes, and they stay.
    void removingYourselfRefused() {
        m_unlockAnswers = {kBertilPassphrase};
        QStringList after;
        InColleagues([](QDialog& dialog) { Click(dialog, "removeColleague"); },
                     {[](QDialog&) { return int(QMessageBox::Yes); }}, nullptr, &after);
        QCOMPARE(m_prompts->messages.size(), std::size_t(2));
        const ShownMessage& refused = m_prompts->messages.back();
        QCOMPARE(refused.icon, QMessageBox::Warning);
        QVERIFY2(refused.text.contains(u"it was their passphrase or recovery code that unlocked "
                                       u"the library"),
                 qPrintable(refused.text));
        QCOMPARE(after.size(), 1);
        QCOMPARE(Colleagues(), QStringList{kBertil});
        QVERIFY(OpenedWith(kBertilPassphrase));
    }
};

QTEST_MAIN(LibraryColleaguesTest)
#include "LibraryColleaguesTest.moc"
