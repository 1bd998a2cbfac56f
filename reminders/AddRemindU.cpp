/*
 * Builds the reminder editor's controls on the task editor's client area and moves a TReminderForm
 * in and out of them. Fill sets the controls, the modal Run lets the user edit, and Values reads
 * them back; NewReminder and EditReminder each follow that order. btnSaveClick checks the time and
 * the repetition fields before Accept, and resets the fields of an unticked kind to "0". The
 * message is held to MaxLines lines while typing (eventFilter) and after any change (mTextChange).
 */
#include "reminders/AddRemindU.h"

#include "base/ErrorU.h"
#include "reminders/RemindDialogIcons.h"
#include "reminders/RemindDlgU.h"
#include "system/ClockU.h"
#include "system/MessagesU.h"
#include "tasks/DateTimeTextU.h"
#include "windowkit/DateTimeFieldU.h"
#include "windowkit/EwCheckBoxU.h"
#include "windowkit/ThemeU.h"
#include "windowkit/WindowHelpersU.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpressionValidator>
#include <QTextBlock>

namespace {
// Shown by both repetition checks in btnSaveClick when a ticked kind has an empty field or, for
// intervals, no time at all.
const QString missingRepetition = QStringLiteral("Uzupełnij informacje o powtarzaniu przypomnienia.");
// Upper bound of the monthly day in btnSaveClick; the field takes two digits, so 32 to 99 can be
// typed and are refused there.
constexpr int lastMonthDay = 31;

void SayMissingRepetition()
{
    ShowMessage(missingRepetition, QStringLiteral("Brak danych"), TMsgIcon::Information);
}
}

TAddRemind::TAddRemind(QWidget* parent)
    : TTaskEditor(QSize(284, 302), QStringLiteral("addremind_background"), QStringLiteral("Przypomnienie"), 269, parent)
{
    QWidget* client = Client();
    Label1 = NewLabel(client, {7, 22}, QStringLiteral("Tekst przypomnienia:"), ArialFont(12));
    mText = AddMemo(QRect(6, 40, 273, 132));
    connect(mText, &QPlainTextEdit::textChanged, this, &TAddRemind::mTextChange);

    Label2 = NewLabel(client, {7, 178}, QStringLiteral("Ikonka:"), ArialFont(11));
    cbIcon = new QComboBox(client);
    cbIcon->setGeometry(53, 175, 226, 21);
    cbIcon->setFont(ArialFont(11));
    cbIcon->addItems(IconCaptions());

    Label4 = NewLabel(client, {7, 204}, QStringLiteral("Termin:"), ArialFont(11));
    dtTermin = new TDatePicker(client);
    dtTermin->setGeometry(53, 201, 87, 20);
    Label5 = NewLabel(client, {145, 204}, QStringLiteral("godz.:"), ArialFont(11));
    edtTerminGodz = new TTimeField(client);
    edtTerminGodz->setGeometry(179, 202, 33, 19);

    // Interval repetition: days and hours fields of up to three digits, whose labels change form
    // with the number (edtDniChange, edtGodzinChange).
    cbRepeat = new TEwCheckBox(QStringLiteral("Powtarzaj co:"), client);
    cbRepeat->move(3, 228);
    connect(cbRepeat, &QAbstractButton::clicked, this, &TAddRemind::cbRepeatClick);
    edtDni = AddNumberField(QRect(95, 226, 19, 19), 3);
    lblDni = NewLabel(client, {122, 229}, QStringLiteral("dni"), ArialFont(11));
    connect(edtDni, &QLineEdit::textChanged, this, &TAddRemind::edtDniChange);
    edtGodzin = AddNumberField(QRect(155, 226, 19, 19), 3);
    lblGodziny = NewLabel(client, {178, 228}, QStringLiteral("godzin."), ArialFont(11));
    connect(edtGodzin, &QLineEdit::textChanged, this, &TAddRemind::edtGodzinChange);

    cbRepeatM = new TEwCheckBox(QStringLiteral("Przypominaj"), client);
    cbRepeatM->move(3, 252);
    connect(cbRepeatM, &QAbstractButton::clicked, this, &TAddRemind::cbRepeatMClick);
    edtDzienM = AddNumberField(QRect(95, 250, 19, 19), 2);
    Label9 = NewLabel(client, {122, 252}, QStringLiteral("dnia miesiąca."), ArialFont(11));

    AddSaveButton({67, 272}, QStringLiteral("btnSaveRemind"));
    SetTabOrder({mText, cbIcon, edtTerminGodz, cbRepeat, edtDni, edtGodzin, cbRepeatM, edtDzienM, dtTermin});
    // Each field is named by the label before it, for assistive technology.
    Label1->setBuddy(mText);
    Label2->setBuddy(cbIcon);
    Label4->setBuddy(dtTermin);
    Label5->setBuddy(edtTerminGodz);
}

// Starts at "0". The validator's pattern also admits the empty text, so a field can be cleared
// while typing; btnSaveClick catches an empty field on save.
QLineEdit* TAddRemind::AddNumberField(const QRect& place, int maxLength)
{
    auto* field = new QLineEdit(QStringLiteral("0"), Client());
    field->setGeometry(place);
    field->setFrame(false);
    field->setFont(ArialFont(11));
    field->setAlignment(Qt::AlignCenter);
    field->setMaxLength(maxLength);
    // Digits only, typed or pasted: a paste with anything else is refused whole.
    field->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,%1}").arg(maxLength)), field));
    SaveOnEnter(field);
    return field;
}

QString TAddRemind::DaysLabel(const QString& days)
{
    // Singular only for exactly one: "1" and "01" both read as 1 and give "dzień"; any other
    // number, including 0 or text that does not read, gives "dni".
    return days.toInt() == 1 ? QStringLiteral("dzień") : QStringLiteral("dni");
}

QString TAddRemind::HoursLabel(const QString& hours)
{
    // "co 1 godzinę", "co 2, 3, 4, 22, 23, 24, 32 … godziny", "co 5 … 21, 25 … godzin" (12 to 14 take "godzin")
    const int count = hours.toInt();
    if (count == 1)
        return QStringLiteral("godzinę.");
    // Example: 22 gives last 2 and lastTwo 22, so "godziny."; 12 gives last 2 but lastTwo 12, so
    // "godzin."; 112 likewise ends in 12 and takes "godzin.".
    const int last = count % 10, lastTwo = count % 100;
    if (last >= 2 && last <= 4 && (lastTwo < 12 || lastTwo > 14))
        return QStringLiteral("godziny.");
    return QStringLiteral("godzin.");
}

void TAddRemind::edtDniChange()
{
    // An empty field, as while the user retypes, keeps the last form; adjustSize still fits the
    // label to its text.
    if (!edtDni->text().isEmpty())
        lblDni->setText(DaysLabel(edtDni->text()));
    lblDni->adjustSize();
}

void TAddRemind::edtGodzinChange()
{
    if (!edtGodzin->text().isEmpty())
        lblGodziny->setText(HoursLabel(edtGodzin->text()));
    lblGodziny->adjustSize();
}

void TAddRemind::cbRepeatClick()
{
    // setChecked emits no clicked signal, so unticking the other box here does not call back into
    // cbRepeatMClick; a click that unticks this box also unticks the other.
    cbRepeatM->setChecked(false);
}

void TAddRemind::cbRepeatMClick()
{
    cbRepeat->setChecked(false);
}

void TAddRemind::mTextChange()
{
    QTextDocument& document = *mText->document();
    // Removing the extra lines changes the text again and calls this once more; by then the count
    // is MaxLines and it returns here.
    if (document.blockCount() <= MaxLines)
        return;
    // A paste keeps its first eight lines.
    QTextCursor cut(document.findBlockByNumber(MaxLines - 1));
    // The cut starts at the end of the eighth block, so the line break before the ninth goes too
    // and no empty last line is left.
    cut.movePosition(QTextCursor::EndOfBlock);
    cut.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    cut.removeSelectedText();
}

bool TAddRemind::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == mText && event->type() == QEvent::KeyPress) {
        const auto& key = static_cast<const QKeyEvent&>(*event);
        const Qt::KeyboardModifiers modifiers = key.modifiers() & ~Qt::KeypadModifier;
        const bool enter = key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
        // The keypad flag is dropped so the keypad's Enter counts as a plain one; swallowing a
        // plain Enter at MaxLines lines stops a new line from being typed, while Enter with a
        // modifier still passes on to the task editor.
        if (enter && modifiers == Qt::NoModifier && mText->document()->blockCount() >= MaxLines)
            return true;
    }
    return TTaskEditor::eventFilter(watched, event);
}

void TAddRemind::Fill(const TReminderForm& form)
{
    try {
        dtTermin->SetDateText(form.DateText);
    } catch (const EConvertError&) {
        // A damaged stored date leaves today's date for the user to correct.
        dtTermin->SetDateText(DateToText(Clock().Today()));
    }
    // The time is set as text without a check; btnSaveClick refuses it on save if it does not
    // read.
    edtTerminGodz->setText(form.TimeText);
    SetMemoText(mText, form.MessageText);
    cbIcon->setCurrentIndex(IconToItem(form.Icon));
    edtDni->setText(form.RepeatDays);
    edtGodzin->setText(form.RepeatHours);
    edtDzienM->setText(form.MonthDay);
    cbRepeat->setChecked(form.RepeatsByInterval());
    cbRepeatM->setChecked(form.RepeatsMonthly());
}

TReminderForm TAddRemind::Values() const
{
    TReminderForm form;
    form.DateText = dtTermin->DateText();
    form.TimeText = edtTerminGodz->ValueText();
    form.MessageText = MemoText(mText);
    form.Icon = ItemToIcon(cbIcon->currentIndex());
    form.RepeatDays = DaysText();
    form.RepeatHours = HoursText();
    form.MonthDay = MonthDayText();
    form.StartDate = form.DateText;
    return form;
}

QString TAddRemind::DaysText() const
{
    // An unticked kind reads as "0" whatever its fields hold, so a form never carries an interval
    // the user switched off.
    return cbRepeat->isChecked() ? edtDni->text() : QStringLiteral("0");
}

QString TAddRemind::HoursText() const
{
    return cbRepeat->isChecked() ? edtGodzin->text() : QStringLiteral("0");
}

QString TAddRemind::MonthDayText() const
{
    return cbRepeatM->isChecked() ? edtDzienM->text() : QStringLiteral("0");
}

std::unique_ptr<TRemindDlg> TAddRemind::NewReminder()
{
    // An hour ahead on the wall clock, into tomorrow late in the evening, so the proposal never fires at once.
    const QDateTime now = Clock().Now();
    // The wall-clock fields are retagged as UTC before the hour is added, so the addition is plain
    // arithmetic with no daylight-saving shift; 23:30 gives 00:30 on the next day.
    const QDateTime proposal = QDateTime(now.date(), now.time(), Qt::UTC).addSecs(3600);
    TReminderForm empty;
    empty.DateText = DateToText(proposal.date());
    empty.TimeText = TimeToText(proposal.time());
    Fill(empty);
    if (!Run())
        return nullptr;
    return std::make_unique<TRemindDlg>(Values());
}

std::optional<TReminderForm> TAddRemind::EditReminder(const TReminderForm& form)
{
    Fill(form);
    if (!Run())
        return std::nullopt;
    return Values();
}

void TAddRemind::btnSaveClick()
{
    if (!edtTerminGodz->IsValid()) {
        ShowMessage(QStringLiteral("Nieprawidłowa godzina.\rPrzykładowe dane: 21:30"),
                    QStringLiteral("Nieprawidłowy format"), TMsgIcon::Information);
        return;
    }
    if (cbRepeat->isChecked()) {
        // An interval of no time would never move the reminder on.
        const bool noTime = edtDni->text().toInt() == 0 && edtGodzin->text().toInt() == 0;
        // An empty field is refused before toInt could read it as 0. Example: 0 days and 0 hours
        // is refused, 0 days and 5 hours passes.
        if (edtDni->text().isEmpty() || edtGodzin->text().isEmpty() || noTime) {
            SayMissingRepetition();
            return;
        }
    } else {
        // The fields of an unticked kind are reset to "0" on screen as well, matching what
        // DaysText and HoursText report.
        edtDni->setText(QStringLiteral("0"));
        edtGodzin->setText(QStringLiteral("0"));
    }
    if (cbRepeatM->isChecked()) {
        if (edtDzienM->text().isEmpty()) {
            SayMissingRepetition();
            return;
        }
        const int day = edtDzienM->text().toInt();
        // Example: 0 or 45 is refused; 31 passes even though some months have no 31st.
        if (day < 1 || day > lastMonthDay) {
            ShowMessage(QStringLiteral("Nieprawidłowy dzień miesiąca."), QStringLiteral("Błąd"), TMsgIcon::Information);
            return;
        }
    } else {
        edtDzienM->setText(QStringLiteral("0"));
    }
    Accept();
}
