#pragma once
// A data folder, a task list that knows system actions (and the store's test kind), the countdown window, and
// stand-ins for the clock, message boxes, the sound, the desktop layer, session control and programs.

#include "../core/StoreFixtureU.h"
#include "../core/TestKindU.h"
#include "sysactions/AlertU.h"
#include "sysactions/SysActionU.h"
#include "system/testing/RecordingDesktopLayerU.h"
#include "system/testing/RecordingMessagesU.h"
#include "system/testing/RecordingProgramsU.h"
#include "system/testing/RecordingSessionControlU.h"
#include "system/testing/RecordingSoundU.h"
#include "system/testing/TestClockU.h"
#include "tasks/TaskListU.h"

#include <QApplication>
#include <QTimer>

#include <functional>

class TSysActionFixture
{
public:
    // Stores the given files (name, content) as the task list and loads them.
    void Load(const QList<QPair<QString, QByteArray>>& files)
    {
        TStoreFixture::WriteTasks(files);
        Open();
    }
    void Open()
    {
        QHash<QString, TTaskFactory> kinds = TestKinds();
        kinds.insert(TSysAction::TypeTag, &TSysAction::CreateFromText);
        list.OpenStore(kinds);
    }

    TSysAction& Action(int index) const { return dynamic_cast<TSysAction&>(*list.Task(index)); }

    static QByteArray StoredAction(const QString& date, const QString& time, int kind, const QString& path = {})
    {
        return QStringLiteral("Akcja systemowa\r\n%1\r\n%2\r\n%3\r\n%4\r\n")
            .arg(date, time)
            .arg(kind)
            .arg(path)
            .toUtf8();
    }

    // Lets the countdown count its 30 seconds and send its request on the tick after.
    void RunCountdownOut()
    {
        for (int tick = 0; tick <= 30; ++tick)
            alert.tSysActionTimer();
    }

    TStoreFixture data;
    TTestClock clock {QDateTime(QDate(2026, 12, 16), QTime(12, 0, 0, 20))};
    TRecordingMessages messages;
    TRecordingSound sound;
    TRecordingDesktopLayer layer;
    TRecordingSessionControl session;
    TRecordingPrograms programs;
    TTaskList list;
    TfrmAlert alert {list};
};

// Runs `act` once a modal loop has started (an editor's, a message box's), then closes whatever modal window
// is still open, so that a step that failed does not leave the test waiting.
inline void WhenModal(const std::function<void()>& act)
{
    QTimer::singleShot(0, [act] {
        act();
        if (QWidget* modal = QApplication::activeModalWidget())
            modal->close();
    });
}
