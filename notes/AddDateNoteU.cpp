/*
 * Extends the text note's editor with a deadline row and an alarm row, moving the inherited colour
 * row and save button to fit the taller window. AddNew and EditNote fill the fields, run the
 * dialog, and build or write back the note only after a save. Info, AlarmDate and AlarmTime turn
 * the fields into the note's values, and the alarm pair comes back empty when the alarm box is
 * off. btnSaveClick checks the date and time fields before the base's colour check.
 */
#include "notes/AddDateNoteU.h"

#include "notes/DateNoteU.h"
#include "system/ClockU.h"
#include "system/MessagesU.h"
#include "tasks/DateTimeTextU.h"
#include "windowkit/DateTimeFieldU.h"
#include "windowkit/EwCheckBoxU.h"
#include "windowkit/ImgButtonU.h"
#include "windowkit/ThemeU.h"
#include "windowkit/WindowHelpersU.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <algorithm>

TAddDateNote::TAddDateNote(QWidget* parent)
    : TAddTextNote(QSize(216, 300), QStringLiteral("adddatenote_background"), QStringLiteral("Notatka z terminem"),
                   parent)
{
    edtKolor->move(84, 197);
    // Ends the label one pixel before the moved colour field, never further right than x 9.
    Label2->move(std::min(9, edtKolor->x() - 1 - Label2->width()), 200);
    btnColor->move(btnColor->x(), 197);
    // Whole inside the window's 300 pixels.
    btnSave->move(btnSave->x(), 300 - btnSave->height());
    SetColorKeyFilter(false);

    const QFont font = ArialFont(11);
    Label4 = NewLabel(Client(), {9, 223}, QStringLiteral("Wykonać do:"), font);
    edtTermin = new TDateField(Client());
    edtTermin->setGeometry(75, 221, 61, 19);
    Label5 = NewLabel(Client(), {142, 223}, QStringLiteral("godz.:"), font);
    edtTerminGodz = new TTimeField(Client());
    edtTerminGodz->setGeometry(174, 221, 33, 19);
    cbAlarm = new TEwCheckBox(QStringLiteral("Alarm:"), Client());
    cbAlarm->setGeometry(5, 245, 67, 19);
    edtAlarm = new TDateField(Client());
    edtAlarm->setGeometry(75, 245, 61, 19);
    Label6 = NewLabel(Client(), {141, 246}, QStringLiteral("godz.:"), font);
    edtAlarmGodz = new TTimeField(Client());
    edtAlarmGodz->setGeometry(174, 245, 33, 19);
    SetTabOrder({mText, edtKolor, edtTermin, edtTerminGodz, cbAlarm, edtAlarm, edtAlarmGodz});
}

std::unique_ptr<TNote> TAddDateNote::AddNew(const QList<QPoint>& notePlaces)
{
    TakeFirstCustomColor();
    mText->clear();
    const QDateTime now = Clock().Now();
    // The deadline starts at the present date and minute; the alarm starts at today's date with an
    // empty time and switched off.
    edtTermin->setText(DateToText(now.date()));
    edtTerminGodz->setText(TimeToText(now.time()));
    edtAlarm->setText(DateToText(now.date()));
    edtAlarmGodz->clear();
    cbAlarm->setChecked(false);
    if (!Run())
        return nullptr;
    return TDateNote::CreateNew(AlarmDate(), AlarmTime(), MemoText(), edtKolor->text(), Info(), notePlaces);
}

void TAddDateNote::EditNote(QString& alarmDate, QString& alarmTime, QString& text, QString& colorText,
                            TDateNoteInfo& info)
{
    SetMemoText(mText, text);
    edtKolor->setText(colorText);
    cbAlarm->setChecked(info.AlarmOn);
    edtTermin->setText(info.DeadlineDate);
    edtTerminGodz->setText(info.DeadlineTime);
    edtAlarm->setText(alarmDate);
    edtAlarmGodz->setText(alarmTime);
    // Sets the memo's scroll bar for the loaded text.
    mTextChange();
    if (!Run())
        return;
    text = MemoText();
    colorText = edtKolor->text();
    info = Info();
    alarmDate = AlarmDate();
    alarmTime = AlarmTime();
}

TDateNoteInfo TAddDateNote::Info() const
{
    return {cbAlarm->isChecked(), edtTermin->ValueText(), edtTerminGodz->ValueText()};
}

QString TAddDateNote::AlarmDate() const
{
    // Empty whenever the alarm is off, whatever the alarm field still holds.
    return cbAlarm->isChecked() ? edtAlarm->ValueText() : QString();
}

QString TAddDateNote::AlarmTime() const
{
    return cbAlarm->isChecked() ? edtAlarmGodz->ValueText() : QString();
}

void TAddDateNote::btnSaveClick()
{
    QList<const TMaskedField*> fields {edtTermin, edtTerminGodz};
    // The alarm's fields are checked only when the alarm is on, since their values are dropped
    // otherwise.
    if (cbAlarm->isChecked())
        fields << edtAlarm << edtAlarmGodz;
    for (const TMaskedField* field : fields) {
        if (!field->IsValid()) {
            ShowMessage(
                QStringLiteral("Nieprawidłowy format daty lub godziny.\rPrzykładowe dane: 01.01.2011 godz. 21:30"),
                QStringLiteral("Nieprawidłowy format"), TMsgIcon::Information);
            return;
        }
    }
    // The colour check and Accept are reached only when every checked field is valid.
    TAddTextNote::btnSaveClick();
}
