/*
 * Ties a date note to its window, its editor and a single-shot ring timer. A note comes either
 * from CreateFromText, at its stored place, or from CreateNew, centred with the other notes'
 * places given; either way the window is shown with the note passed to it. Edit copies the fields,
 * lets the editor change the copies while the window is locked, then feeds them back through
 * SetAlarm and refreshes the window. Execute switches the alarm off and stores the note before
 * ringing, and the timer ends the ring.
 */
#include "notes/DateNoteU.h"

#include "notes/AddDateNoteU.h"
#include "notes/VisualDateNoteU.h"
#include "windowkit/AlertWhenDrawnU.h"

#include <QGuiApplication>
#include <QScreen>

TDateNote::TDateNote() : Window(std::make_unique<TVisualDateNote>())
{
    AlarmTimer.setSingleShot(true);
    AlarmTimer.setInterval(RingMilliseconds);
    // The timer is a member, so it is destroyed with the note, and the captured this cannot
    // outlive it.
    AlarmTimer.callOnTimeout([this] { OnAlarmTimer(); });
}

TDateNote::~TDateNote() = default;

std::unique_ptr<TTask> TDateNote::CreateFromText(const QString& text)
{
    std::unique_ptr<TDateNote> note(new TDateNote());
    // A damaged text throws before the window is shown, and the unique_ptr frees the half-read
    // note.
    note->ReadStoredText(text);
    note->Window->ShowNote(QPoint(note->Left, note->Top), note->Text, note.get(), note->ColorText);
    return note;
}

std::unique_ptr<TDateNote> TDateNote::CreateNew(const QString& alarmDate, const QString& alarmTime, const QString& text,
                                                const QString& colorText, const TDateNoteInfo& info,
                                                const QList<QPoint>& notePlaces)
{
    std::unique_ptr<TDateNote> note(new TDateNote());
    note->SetAlarm(alarmDate, alarmTime, info);
    // Centring uses the window's current size, the primary screen's full geometry and the places
    // of the other notes.
    note->CreateCentered(text, colorText, note->Window->width(), note->Window->height(),
                         QGuiApplication::primaryScreen()->geometry(), notePlaces);
    note->Window->ShowNote(QPoint(note->Left, note->Top), note->Text, note.get(), note->ColorText);
    return note;
}

TAddDateNote& TDateNote::Editor()
{
    if (!editor_)
        editor_ = std::make_unique<TAddDateNote>();
    return *editor_;
}

void TDateNote::Edit()
{
    QString alarmDate = DateText, alarmTime = TimeText;
    TDateNoteInfo info = Info;
    {
        // The lock is held only for the editor call; the window is refreshed after it is released.
        const TVisualNote::TEditLock lock(*Window);
        Editor().EditNote(alarmDate, alarmTime, Text, ColorText, info);
    }
    // Every value the editor returned, changed or not, goes back through SetAlarm, which
    // recomputes Fired from the alarm switch.
    SetAlarm(alarmDate, alarmTime, info);
    Window->UpdateLabels(*this);
    Window->SetColorText(ColorText);
    Window->FullText = Text;
    Window->LayoutText();
}

void TDateNote::Execute()
{
    // Off and stored before anything shows: a failure or a crash during the ring never rings it again.
    SwitchAlarmOff();
    Window->UpdateLabels(*this);
    Update(false);
    Window->Ring();
    PlayAlertWhenDrawn(Window.get());
    AlarmTimer.start();
}

void TDateNote::OnAlarmTimer()
{
    Window->EndRing();
}
