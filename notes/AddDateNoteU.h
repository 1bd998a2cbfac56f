#pragma once
// The modal editor of a date note: the text note's editor with the deadline's date and time, the alarm
// switch and the alarm's date and time. Dates and times are checked by the rules the watcher reads them
// with and kept in their one stored form, so a saved alarm always rings.

#include "notes/AddTextNoteU.h"
#include "notes/DateNoteRecU.h"

class TDateField;
class TEwCheckBox;
class TTimeField;

class TAddDateNote : public TAddTextNote
{
    Q_OBJECT

public:
    explicit TAddDateNote(QWidget* parent = nullptr);

    // Shows the editor with today's date and the present minute as the deadline and the alarm off; on save
    // makes the note for the caller to list.
    std::unique_ptr<TNote> AddNew(const QList<QPoint>& notePlaces) override;
    // Shows the editor on a note's values and writes them back only when the user saved. Without the alarm,
    // alarmDate and alarmTime come back empty.
    void EditNote(QString& alarmDate, QString& alarmTime, QString& text, QString& colorText, TDateNoteInfo& info);

    QLabel* Label4;
    TDateField* edtTermin;
    QLabel* Label5;
    TTimeField* edtTerminGodz;
    TEwCheckBox* cbAlarm;
    TDateField* edtAlarm;
    QLabel* Label6;
    TTimeField* edtAlarmGodz;

protected:
    // The dates and times first, then the colour.
    void btnSaveClick() override;

private:
    // What the fields hold, once the save checks have passed.
    TDateNoteInfo Info() const;
    QString AlarmDate() const;
    QString AlarmTime() const;
};
