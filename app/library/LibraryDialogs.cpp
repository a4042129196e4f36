/*
 * Builds the modal dialogs that ask for or show the library's secrets, and the one for the idle
 * time. Each function builds its dialog on the stack, runs it through Prompts::Exec and returns an
 * empty optional when it is cancelled. A typed secret is taken out of its field with TakeText,
 * copied into SecretBytes and then wiped from the Qt string, on refusal as well as on success. The
 * accepting handlers close the dialog only once they hold a valid answer; otherwise a Problem
 * label says why and the dialog stays open for another try.
 */
#include "app/library/LibraryDialogs.h"

#include "app/platform/Prompts.h"
#include "app/print/PrintService.h"
#include "report/RecoveryCodeSheet.h"
#include "store/Passphrase.h"
#include "store/PostgresDriver.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFontDatabase>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>
#include <ctime>
#include <sodium.h>
#include <string>

namespace quendral {

namespace {

// Eight hours. AskIdleMinutes uses it both as the limit of its box and to clamp the value it is
// given.
constexpr int kMaxIdleMinutes = 480;

// Overwrites the characters before letting them go. A text still shared with another holder is
// only released, so a caller who wants the buffer overwritten must first make the others drop it,
// as ShowRecoveryCode does with its label.
void Wipe(QString& text) {
    // data() would copy a text that something else still shares, and wipe only the copy.
    if (!text.isEmpty() && !text.isDetached())
        text = QString();
    // The size counts UTF-16 units of two bytes each, so 12 characters are 24 bytes to overwrite.
    // sodium_memzero is used because a compiler may drop a plain memset on memory that is about to
    // be freed.
    if (!text.isEmpty())
        sodium_memzero(text.data(), static_cast<std::size_t>(text.size()) * sizeof(QChar));
    text.clear();
}

// The same for bytes, needed for the UTF-8 copy of a recovery code; here the size is already in
// bytes.
void Wipe(QByteArray& bytes) {
    if (!bytes.isEmpty() && !bytes.isDetached())
        bytes = QByteArray();
    if (!bytes.isEmpty())
        sodium_memzero(bytes.data(), static_cast<std::size_t>(bytes.size()));
    bytes.clear();
}

// Takes what was typed out of `field`: the field is given a text of its own of the same
// length and then emptied, so that the buffer that held the secret is left to the caller
// alone, who wipes it. Setting a text also forgets the field's undo history.
QString TakeText(QLineEdit& field) {
    QString typed = field.text();
    field.setText(QString(typed.size(), QChar(u'0')));
    field.clear();
    return typed;
}

// Wipes whatever a secret's field still holds, however the dialog ended.
void WipeField(QLineEdit& field) {
    QString left = TakeText(field);
    Wipe(left);
}

// The field belongs to `parent` and hides what is typed; AskUnlock changes the echo mode when a
// recovery code is to be typed instead.
QLineEdit* SecretField(QWidget* parent, const QString& name, const QString& accessibleName) {
    auto* field = new QLineEdit(parent);
    field->setObjectName(name);
    field->setAccessibleName(accessibleName);
    field->setEchoMode(QLineEdit::Password);
    return field;
}

// Says beside a field why the dialog did not close; a screen reader hears it with the field.
class Problem {
public:
    // Our own words, said while the dialog is open, are short and go on one line: a form does
    // not grow for a wrapped label that appears after it was laid out, and would cut it.
    // `wrapped` for a text given before the dialog shows, which may be long.
    Problem(QWidget* parent, const QString& name, bool wrapped = false)
        : m_label(new QLabel(parent)) {
        m_label->setObjectName(name);
        m_label->setTextFormat(Qt::PlainText);
        m_label->setWordWrap(wrapped);
        m_label->setAccessibleName(QStringLiteral("Problem"));
        // A red that stays readable on the theme's own background, light or dark.
        QPalette palette = m_label->palette();
        // Lightness runs from 0 to 255 and is split in the middle: a window colour of 40 counts as
        // dark and gets the pale red, one of 240 gets the deep red.
        const bool dark = palette.color(QPalette::Window).lightness() < 128;
        palette.setColor(QPalette::WindowText, dark ? QColor(255, 150, 140) : QColor(170, 0, 20));
        m_label->setPalette(palette);
        // Hidden until Say has something to show.
        m_label->hide();
    }

    // The caller has to put the label into a layout; its lifetime is that of the parent given to
    // the constructor.
    QLabel* Label() const { return m_label; }

    // Empty `text` takes the last word back.
    void Say(const QString& text, QLineEdit& field) {
        // The text goes to the label for the eye and to the field's description for a screen
        // reader. An empty text clears both and leaves the focus where it is.
        m_label->setText(text);
        m_label->setVisible(!text.isEmpty());
        field.setAccessibleDescription(text);
        if (!text.isEmpty())
            field.setFocus();
    }

private:
    QLabel* m_label;
};

// Connects Cancel only. Each caller connects OK itself, since most of them must check the input
// before the dialog may close.
QDialogButtonBox* OkCancel(QDialog& dialog) {
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    return buttons;
}

// Takes the larger of the system's fixed font and the widget's own size, then scales it: 9 and 10
// points at 1.8 give 18 points. The code is thus never set smaller than the text around it at a
// scale of 1 or more.
QFont CodeFont(const QWidget& widget, qreal scale) {
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPointSizeF(std::max(font.pointSizeF(), widget.font().pointSizeF()) * scale);
    return font;
}

// A new passphrase typed twice, for a new library and for a change of passphrase alike.
class NewPassphraseFields {
public:
    // Adds its rows to the caller's form, but the widgets belong to `parent`. The parent must
    // outlive this object, whose destructor still reaches into the fields.
    NewPassphraseFields(QWidget* parent, QFormLayout& form)
        : m_first(SecretField(parent, QStringLiteral("newPassphrase"),
                              QStringLiteral("New passphrase"))),
          m_second(SecretField(parent, QStringLiteral("newPassphraseAgain"),
                               QStringLiteral("New passphrase again"))),
          m_problem(parent, QStringLiteral("passphraseProblem")) {
        auto* guidance = new QLabel(QStringLiteral("A passphrase of several words is easier to "
                                                   "remember and harder to guess."),
                                    parent);
        form.addRow(QStringLiteral("&Passphrase:"), m_first);
        form.addRow(QStringLiteral("Passphrase &again:"), m_second);
        form.addRow(guidance); // across both columns: it is about both fields
        form.addRow(QString(), m_problem.Label());
    }
    // Two objects on the same fields would empty them under each other when one is destroyed.
    NewPassphraseFields(const NewPassphraseFields&) = delete;
    NewPassphraseFields& operator=(const NewPassphraseFields&) = delete;
    // Covers the dialogs that are cancelled with something still typed; after Take the fields are
    // already empty.
    ~NewPassphraseFields() {
        WipeField(*m_first);
        WipeField(*m_second);
    }

    QLineEdit* First() const { return m_first; }

    // The passphrase when the two agree and it is one the library takes; otherwise nothing,
    // with the reason beside the fields, which are emptied for a fresh start.
    std::optional<crypto::SecretBytes> Take() {
        QString why;
        // Compared before anything is taken, as taking empties the fields. With the first field
        // empty no difference is reported, and PassphraseFromText judges the empty text below.
        if (!m_first->text().isEmpty() && m_first->text() != m_second->text())
            why = QStringLiteral("The two passphrases differ.");
        QString typed = TakeText(*m_first);
        // The second field is wiped whether or not the two agreed: it has served its purpose once
        // compared.
        WipeField(*m_second);
        std::optional<crypto::SecretBytes> taken;
        if (why.isEmpty()) {
            auto passphrase = store::PassphraseFromText(typed);
            if (passphrase)
                taken = std::move(passphrase.Value());
            else
                why = passphrase.Error().message;
        }
        // Reached on every path, so the Qt copy is gone whether the passphrase was taken or
        // refused.
        Wipe(typed);
        // On success `why` is empty, which takes back the message of an earlier try.
        m_problem.Say(why, *m_first);
        return taken;
    }

private:
    QLineEdit* m_first;
    QLineEdit* m_second;
    Problem m_problem;
};

// Stays open, whatever Escape or the window's close button say, until the practitioner has
// confirmed that the code is kept: it is never shown again.
class RecoveryCodeDialog : public QDialog {
public:
    using QDialog::QDialog;
    void SetConfirmation(const QCheckBox* confirmed) { m_confirmed = confirmed; }
    // Escape, the window's close button and the Close button all end up here. Without the tick
    // nothing happens and the dialog stays open.
    void reject() override {
        if (m_confirmed && m_confirmed->isChecked())
            QDialog::reject();
    }

private:
    // Not owned. While it is null reject() refuses to close, so SetConfirmation must be called
    // before the dialog is run.
    const QCheckBox* m_confirmed = nullptr;
};

} // namespace

// `problem` is the reason an earlier try failed, shown from the start; empty on a first try. The
// answer carries the secret and whether it is a recovery code, and checking it against the library
// is left to the caller.
std::optional<UnlockAnswer> AskUnlock(QWidget* parent, const QString& location,
                                      const QString& problem) {
    QDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("unlockLibraryDialog"));
    dialog.setWindowTitle(QStringLiteral("Unlock Library"));

    auto* intro = new QLabel(QStringLiteral("The case library is locked."), &dialog);
    auto* whereLabel = new QLabel(QStringLiteral("Library:"), &dialog);
    // A server's location holds no password, so it is shown as it was given.
    auto* where = new QLabel(store::PostgresDriver::IsServerLocation(location)
                                 ? location
                                 : QDir::toNativeSeparators(location),
                             &dialog);
    where->setObjectName(QStringLiteral("libraryLocation"));
    where->setTextFormat(Qt::PlainText);
    where->setTextInteractionFlags(Qt::TextSelectableByMouse);
    where->setAccessibleName(QStringLiteral("Library location"));

    auto* field =
        SecretField(&dialog, QStringLiteral("unlockSecret"), QStringLiteral("Passphrase"));
    auto* fieldLabel = new QLabel(QStringLiteral("&Passphrase:"), &dialog);
    fieldLabel->setBuddy(field);
    // Wrapped, because the problem comes from the caller and may be long.
    Problem said(&dialog, QStringLiteral("unlockProblem"), true);
    said.Say(problem, *field);
    auto* useCode = new QCheckBox(QStringLiteral("Use the &recovery code instead"), &dialog);
    useCode->setObjectName(QStringLiteral("useRecoveryCode"));
    // Kept so that unticking the box can bring back the original font.
    const QFont passphraseFont = field->font();
    QObject::connect(useCode, &QCheckBox::toggled, &dialog, [&](bool code) {
        // What was typed goes: a passphrase must not appear in clear in the code's field.
        WipeField(*field);
        // A recovery code is copied from paper, so it is shown in clear and in a fixed font to be
        // compared as it is typed.
        field->setEchoMode(code ? QLineEdit::Normal : QLineEdit::Password);
        field->setFont(code ? CodeFont(*field, 1.0) : passphraseFont);
        field->setInputMethodHints(code ? Qt::ImhSensitiveData | Qt::ImhNoPredictiveText |
                                              Qt::ImhPreferUppercase
                                        : Qt::ImhNone);
        field->setPlaceholderText(code ? QStringLiteral("XXXXX-XXXXX-XXXXX-XXXXX-XXXXX")
                                       : QString());
        field->setAccessibleName(code ? QStringLiteral("Recovery code")
                                      : QStringLiteral("Passphrase"));
        // The shortcut letter moves with the caption, from P to C; the label's buddy remains the
        // same field.
        fieldLabel->setText(code ? QStringLiteral("Recovery &code:")
                                 : QStringLiteral("&Passphrase:"));
        field->setFocus();
    });

    std::optional<UnlockAnswer> answer;
    QDialogButtonBox* buttons = OkCancel(dialog);
    // Leaves `answer` empty and the dialog open unless a secret could be made from what was typed.
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, [&] {
        const bool code = useCode->isChecked();
        // Taken before it is judged, so a refused try also starts again from an empty field.
        QString typed = TakeText(*field);
        if (typed.isEmpty()) {
            said.Say(code ? QStringLiteral("The recovery code is empty.")
                          : QStringLiteral("The passphrase is empty."),
                     *field);
            return;
        }
        QString why;
        if (code) {
            // The code is parsed by whoever asked, which says what is wrong with it.
            QByteArray bytes = typed.toUtf8();
            auto secret = crypto::SecretBytes::CopyOf(std::span<const unsigned char>(
                reinterpret_cast<const unsigned char*>(bytes.constData()),
                static_cast<std::size_t>(bytes.size())));
            // The UTF-8 bytes are a second copy of the code, wiped as soon as the guarded one has
            // been made, or could not be.
            Wipe(bytes);
            if (secret)
                answer = UnlockAnswer{std::move(*secret), true};
            else
                why = QStringLiteral("There is no guarded memory left for the recovery code.");
        } else {
            // Composed as the library's passphrase was when it was set, so that the same
            // words open it whichever way the keyboard put an accent together.
            auto secret = store::PassphraseFromText(typed);
            if (secret)
                answer = UnlockAnswer{std::move(secret.Value()), false};
            else
                why = secret.Error().message;
        }
        // Done before the outcome is looked at, so that the early return below leaves no typed
        // text behind.
        Wipe(typed);
        if (!answer) {
            said.Say(why, *field);
            return;
        }
        dialog.accept();
    });

    auto* form = new QFormLayout;
    form->addRow(whereLabel, where);
    form->addRow(fieldLabel, field);
    form->addRow(QString(), said.Label());
    form->addRow(QString(), useCode);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(intro);
    layout->addLayout(form);
    layout->addWidget(buttons);
    dialog.setMinimumWidth(420);
    field->setFocus();

    const bool accepted = Prompts::Exec(dialog) == QDialog::Accepted;
    // After a cancel the field may still hold what was typed; after OK it is already empty.
    WipeField(*field);
    if (!accepted)
        return std::nullopt;
    return answer;
}

// Only collects a location and a passphrase; making the library, and refusing a place that is
// taken, is left to the caller.
std::optional<NewLibraryAnswer> AskNewLibrary(QWidget* parent, const QString& defaultLocation) {
    QDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("newLibraryDialog"));
    dialog.setWindowTitle(QStringLiteral("New Library"));

    auto* location = new QLineEdit(defaultLocation, &dialog);
    location->setObjectName(QStringLiteral("libraryLocation"));
    location->setAccessibleName(QStringLiteral("Location"));
    auto* browse = new QPushButton(QStringLiteral("&Browse..."), &dialog);
    browse->setObjectName(QStringLiteral("browseLocation"));
    browse->setAutoDefault(false);
    QObject::connect(browse, &QPushButton::clicked, &dialog, [&] {
        QFileDialog chooser(&dialog, QStringLiteral("New Library"));
        chooser.setAcceptMode(QFileDialog::AcceptSave);
        // Nothing is replaced: a library is never made where something already is, and the
        // making says so.
        chooser.setOption(QFileDialog::DontConfirmOverwrite, true);
        const QString typed = location->text().trimmed();
        // A server's location is no file name, so the chooser then starts from the default, as it
        // does for an empty field.
        chooser.selectFile(typed.isEmpty() || store::PostgresDriver::IsServerLocation(typed)
                               ? defaultLocation
                               : typed);
        if (Prompts::Exec(chooser) != QDialog::Accepted || chooser.selectedFiles().isEmpty())
            return;
        location->setText(QDir::toNativeSeparators(chooser.selectedFiles().constFirst()));
    });
    auto* locationRow = new QHBoxLayout;
    locationRow->addWidget(location, 1);
    locationRow->addWidget(browse);
    auto* serverNote = new QLabel(
        QStringLiteral("A server's location, postgresql://host/database, works as well."), &dialog);
    Problem locationProblem(&dialog, QStringLiteral("locationProblem"));

    auto* form = new QFormLayout;
    auto* locationLabel = new QLabel(QStringLiteral("&Location:"), &dialog);
    locationLabel->setBuddy(location);
    form->addRow(locationLabel, locationRow);
    form->addRow(QString(), serverNote);
    form->addRow(QString(), locationProblem.Label());
    // Declared after the dialog and so destroyed before it, which its destructor needs to wipe
    // fields that still exist.
    NewPassphraseFields passphrase(&dialog, *form);

    std::optional<NewLibraryAnswer> answer;
    QDialogButtonBox* buttons = OkCancel(dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, [&] {
        const QString where = location->text().trimmed();
        // The location is checked before the passphrase: Take empties both fields, and nobody
        // should have to type a passphrase twice again because the location was missing. A
        // location that is filled in clears the earlier message.
        locationProblem.Say(where.isEmpty() ? QStringLiteral("The location is empty.") : QString(),
                            *location);
        if (where.isEmpty())
            return;
        auto secret = passphrase.Take();
        if (!secret)
            return;
        answer = NewLibraryAnswer{where, std::move(*secret)};
        dialog.accept();
    });

    auto* layout = new QVBoxLayout(&dialog);
    layout->addLayout(form);
    layout->addWidget(buttons);
    dialog.setMinimumWidth(520);
    // The location already has a default, so typing starts at the passphrase.
    passphrase.First()->setFocus();
    // The tab order is set by hand because the focus starts in the middle of the form: location,
    // Browse, then the passphrase.
    QWidget::setTabOrder(location, browse);
    QWidget::setTabOrder(browse, passphrase.First());

    if (Prompts::Exec(dialog) != QDialog::Accepted)
        return std::nullopt;
    return answer;
}

// `colleague` is empty for the code of a new library, and otherwise names whose code it is. The
// function returns once the user has confirmed that the code is kept and has closed the dialog;
// `code` stays the caller's to wipe.
void ShowRecoveryCode(QWidget* parent, PrintService& printing, const crypto::SecretBytes& code,
                      const QString& colleague) {
    RecoveryCodeDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("recoveryCodeDialog"));
    dialog.setWindowTitle(QStringLiteral("Recovery Code"));

    auto* title =
        new QLabel(colleague.isEmpty() ? QStringLiteral("The recovery code of the new library:")
                                       : QStringLiteral("The recovery code of %1:").arg(colleague),
                   &dialog);
    title->setObjectName(QStringLiteral("recoveryCodeTitle"));
    // The title may hold a colleague's name, which is shown as typed and not read as markup.
    title->setTextFormat(Qt::PlainText);
    // The length is passed along, so the conversion does not depend on a terminating zero. This Qt
    // copy is wiped at the end of the function.
    QString text = QString::fromUtf8(code.Text().data(), static_cast<qsizetype>(code.Size()));
    auto* shown = new QLabel(text, &dialog);
    shown->setObjectName(QStringLiteral("recoveryCode"));
    shown->setTextFormat(Qt::PlainText);
    shown->setFont(CodeFont(*shown, 1.8));
    shown->setAlignment(Qt::AlignCenter);
    shown->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // Lets the label take the focus by Tab, so that the code can be selected, or read out by a
    // screen reader, without a mouse.
    shown->setFocusPolicy(Qt::StrongFocus);
    shown->setAccessibleName(QStringLiteral("Recovery code"));
    shown->setContentsMargins(8, 12, 8, 12);

    auto* explanation = new QLabel(
        QStringLiteral("This code opens the library if %1 passphrase is forgotten. It is shown "
                       "only this once: write it down or print it, and keep the paper away "
                       "from the computer.")
            .arg(colleague.isEmpty() ? QStringLiteral("the") : QStringLiteral("their")),
        &dialog);
    explanation->setWordWrap(true);

    auto* confirmed =
        new QCheckBox(QStringLiteral("I have &written down or printed the recovery code"), &dialog);
    confirmed->setObjectName(QStringLiteral("recoveryCodeKept"));
    dialog.SetConfirmation(confirmed);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, &dialog);
    QPushButton* close = buttons->button(QDialogButtonBox::Close);
    // Works together with the override of reject(): the greyed button shows that the tick is
    // missing, and the override holds back Escape and the window's close button, which do not go
    // through this button.
    close->setEnabled(false);
    close->setDefault(true);
    QPushButton* print =
        buttons->addButton(QStringLiteral("&Print..."), QDialogButtonBox::ActionRole);
    print->setObjectName(QStringLiteral("printRecoveryCode"));
    print->setAutoDefault(false);
    QObject::connect(confirmed, &QCheckBox::toggled, close, &QPushButton::setEnabled);
    // The Close button has the reject role, so it passes through the same check as Escape.
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    // Printing leaves the dialog open and does not set the tick: the user still has to confirm
    // that the paper exists.
    QObject::connect(print, &QPushButton::clicked, &dialog, [&] {
        // Made at each click, so the sheet carries the time of its printing and not that of the
        // dialog's opening.
        const std::string header = FormatReportHeader(std::time(nullptr));
        static_cast<void>(printing.PrintPagesWithDialog(
            &dialog,
            QString::fromUtf8(kRecoveryCodeTitle.data(),
                              static_cast<qsizetype>(kRecoveryCodeTitle.size())),
            [&](TextSurface& measure) {
                return LayOutRecoveryCodeSheet(measure, code.Text(), header);
            }));
    });

    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(title);
    layout->addWidget(shown);
    layout->addWidget(explanation);
    layout->addWidget(confirmed);
    layout->addWidget(buttons);
    dialog.setMinimumWidth(480);
    QWidget::setTabOrder(shown, confirmed);
    QWidget::setTabOrder(confirmed, print);
    QWidget::setTabOrder(print, close);
    confirmed->setFocus();

    Prompts::Exec(dialog);
    // The label shares its buffer with `text`. It has to let go first, since Wipe only releases a
    // shared text without overwriting it.
    shown->clear();
    Wipe(text);
}

// Serves a change of passphrase when `colleague` is empty, and otherwise a new colleague's first
// one; only the wording differs. The old passphrase is not asked for here.
std::optional<crypto::SecretBytes> AskNewPassphrase(QWidget* parent, const QString& colleague) {
    QDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("newPassphraseDialog"));
    dialog.setWindowTitle(colleague.isEmpty() ? QStringLiteral("Change Passphrase")
                                              : QStringLiteral("Add Colleague"));

    auto* form = new QFormLayout;
    // Like in AskNewLibrary, declared after the dialog so that its destructor runs while the
    // fields still exist.
    NewPassphraseFields passphrase(&dialog, *form);
    std::optional<crypto::SecretBytes> answer;
    QDialogButtonBox* buttons = OkCancel(dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, [&] {
        // Take has already shown the reason when it returns nothing, so the handler only has to
        // leave the dialog open.
        answer = passphrase.Take();
        if (answer)
            dialog.accept();
    });

    auto* layout = new QVBoxLayout(&dialog);
    auto* intro =
        new QLabel(colleague.isEmpty()
                       ? QStringLiteral("The library's new passphrase:")
                       : QStringLiteral("Let %1 type a passphrase of their own:").arg(colleague),
                   &dialog);
    intro->setTextFormat(Qt::PlainText);
    intro->setWordWrap(true);
    layout->addWidget(intro);
    layout->addLayout(form);
    layout->addWidget(buttons);
    dialog.setMinimumWidth(420);
    passphrase.First()->setFocus();

    if (Prompts::Exec(dialog) != QDialog::Accepted)
        return std::nullopt;
    return answer;
}

// Returns the minutes chosen, where 0 means that the library is never locked for being unused;
// empty when cancelled, which the caller can tell apart from 0.
std::optional<int> AskIdleMinutes(QWidget* parent, int current) {
    QDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("idleMinutesDialog"));
    dialog.setWindowTitle(QStringLiteral("Lock When Unused"));

    auto* minutes = new QSpinBox(&dialog);
    minutes->setObjectName(QStringLiteral("idleMinutes"));
    minutes->setAccessibleName(QStringLiteral("Minutes unused before the library locks"));
    minutes->setRange(0, kMaxIdleMinutes);
    // Qt shows this text in place of the lowest value, so 0 reads "Never" and not "0 minutes".
    minutes->setSpecialValueText(QStringLiteral("Never"));
    minutes->setSuffix(QStringLiteral(" minutes"));
    // A value outside the range is brought to the nearest limit: 1000 becomes 480, and -5 becomes
    // 0, shown as "Never".
    minutes->setValue(std::clamp(current, 0, kMaxIdleMinutes));
    auto* label = new QLabel(
        QStringLiteral("&Lock the library after this long without a keystroke or a click:"),
        &dialog);
    label->setBuddy(minutes);

    QDialogButtonBox* buttons = OkCancel(dialog);
    // OK can close the dialog directly, since the spin box holds its value within the range by
    // itself.
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(label);
    layout->addWidget(minutes);
    layout->addWidget(buttons);
    minutes->setFocus();

    if (Prompts::Exec(dialog) != QDialog::Accepted)
        return std::nullopt;
    return minutes->value();
}

} // namespace quendral
