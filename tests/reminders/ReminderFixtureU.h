#pragma once
// A data folder, a task list that knows reminders, a clock that stands still, and stand-ins for message
// boxes, the sound and the desktop layer.

#include "../core/StoreFixtureU.h"
#include "reminders/RemindDlgU.h"
#include "reminders/VisualDialogU.h"
#include "system/testing/RecordingDesktopLayerU.h"
#include "system/testing/RecordingMessagesU.h"
#include "system/testing/RecordingSoundU.h"
#include "system/testing/TestClockU.h"
#include "tasks/TaskListU.h"

#include <QCoreApplication>

class TReminderFixture
{
public:
    // Stores the given files (name, content) as the task list and loads them.
    void Load(const QList<QPair<QString, QByteArray>>& files)
    {
        TStoreFixture::WriteTasks(files);
        Open();
    }
    void Open() { list.OpenStore({{TRemindDlg::TypeTag, &TRemindDlg::CreateFromText}}); }

    TRemindDlg& Reminder(int index) const { return static_cast<TRemindDlg&>(*list.Task(index)); }
    TVisualDialog& Popup(int index) const { return *Reminder(index).Popup; }

    // A reminder file: date, time, days, hours, day of month, start date, icon, then the message as given.
    static QByteArray Stored(const QString& date, const QString& time, const QString& numbers,
                             const QString& iconAndMessage = QStringLiteral("ZAKUPY\r\n"))
    {
        return ("Przypomnienie\r\n" + date + "\r\n" + time + "\r\n" + numbers + "\r\n" + date + "\r\n" + iconAndMessage
                + "\r\n")
            .toUtf8();
    }

    // One watcher tick, then whatever the tick left for the event loop (the sound).
    void Tick()
    {
        list.tWatcherTimer();
        QCoreApplication::processEvents();
    }
    // The collector's pass that CollectFinished asked for.
    void Collect()
    {
        if (list.tTaskCollector.isActive())
            list.tTaskCollectorTimer();
    }

    TStoreFixture data;
    TTestClock clock {QDateTime(QDate(2026, 12, 16), QTime(9, 0, 0, 20))};
    TRecordingMessages messages;
    TRecordingSound sound;
    TRecordingDesktopLayer layer;
    TTaskList list;
};
