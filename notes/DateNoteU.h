#pragma once
// The date note: a text note with a deadline and an alarm, shown on the desktop in its own window. The
// alarm rings once: it is switched off and the file rewritten first, so that nothing can make it ring
// again, then the window stands above all windows for three seconds while the alert sounds.

#include "notes/DateNoteBaseU.h"

#include <QTimer>

#include <memory>

class TAddDateNote;
class TVisualDateNote;

class TDateNote final : public TDateNoteBase
{
public:
    // A note from its stored text, shown at its stored place. Throws EConvertError on a damaged header,
    // alarm switch or colour.
    static std::unique_ptr<TTask> CreateFromText(const QString& text);
    // A brand-new note, shown centred on the primary screen; the caller hands it to the task list. Without
    // the alarm, alarmDate and alarmTime are empty.
    static std::unique_ptr<TDateNote> CreateNew(const QString& alarmDate, const QString& alarmTime, const QString& text,
                                                const QString& colorText, const TDateNoteInfo& info,
                                                const QList<QPoint>& notePlaces);
    ~TDateNote() override;

    // Runs the note's editor on its alarm, text, colour and deadline and shows what the user saved.
    void Edit() override;
    // Rings the alarm.
    void Execute() override;
    // The end of a ring.
    void OnAlarmTimer();

    // The note's editor, made when it is first needed and kept for the note's life.
    TAddDateNote& Editor();

    std::unique_ptr<TVisualDateNote> Window;
    // How long a ring holds the window on top; a ring during a ring starts it again.
    QTimer AlarmTimer;

    static constexpr int RingMilliseconds = 3000;

private:
    TDateNote();

    std::unique_ptr<TAddDateNote> editor_; // destroyed before the window
};
