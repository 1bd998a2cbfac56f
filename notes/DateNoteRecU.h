#pragma once
// What a date note and its editor pass between them besides the text: the alarm switch and the deadline.

#include <QString>

struct TDateNoteInfo
{
    bool AlarmOn = false;
    QString DeadlineDate; // "dd.mm.yyyy"
    QString DeadlineTime; // "hh:mm"
};
