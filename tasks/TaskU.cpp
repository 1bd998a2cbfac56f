/*
 * Implements the task base: notices go to the owning list when one is set, the line cutters split
 * stored text at CR LF, and the due test compares a moment with the date and time texts.
 */
#include "tasks/TaskU.h"

#include "system/ClockU.h"
#include "tasks/DateTimeTextU.h"
#include "tasks/StoredTextU.h"
#include "tasks/TaskListU.h"

#include <utility>

TTask::TTask(const QString& dateText, const QString& timeText, bool fired)
    : Fired(fired), DateText(dateText), TimeText(timeText)
{
}

void TTask::Execute()
{
    Fired = true;
}

void TTask::Save() const
{
    if (owner_)
        owner_->SaveTask(this);
}

void TTask::Update(bool editFirst)
{
    if (owner_)
        owner_->UpdateTask(this, editFirst);
    else if (editFirst)
        Edit();
}

void TTask::RefreshRow() const
{
    if (owner_)
        owner_->RefreshRow(this);
}

void TTask::Finish()
{
    Finished = true;
    if (owner_)
        owner_->CollectFinished();
}

void TTask::TakeLine(QString& text, QString& line)
{
    const int end = int(IndexOfLineEnd(text));
    if (end < 0) {
        line.clear();
        text.remove(0, 1);
        return;
    }
    line = text.left(end);
    // Skips the CR LF too: "a\r\nb" gives line "a" and leaves "b".
    text.remove(0, end + 2);
}

void TTask::TakeWholeLine(QString& text, QString& line)
{
    if (IndexOfLineEnd(text) < 0) {
        line = std::exchange(text, QString());
        return;
    }
    TakeLine(text, line);
}

bool IsDue(const TTask& task)
{
    return IsDueAt(task, Clock().Now());
}

bool IsDueAt(const TTask& task, const QDateTime& moment)
{
    const QDate date = TextToDate(task.DateText);
    // A past date is due whatever the time text holds: the time is read, and can throw, only on
    // the task's own day.
    if (moment.date() > date)
        return true;
    if (moment.date() != date)
        return false;
    return moment.time() >= TextToTime(task.TimeText);
}
