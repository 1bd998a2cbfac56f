/*
 * Hooks the service's resume and clock-change signals to one handler that runs the list's watcher
 * tick at once, only while that watcher is active.
 */
#include "tasks/TimeJumpsU.h"

#include "system/TimeChangesU.h"
#include "tasks/TaskListU.h"

void WatchTimeJumps(TTaskList& list, TTimeChanges& changes)
{
    const auto tickNow = [&list] {
        if (list.tWatcher.isActive())
            RunHandler([&list] { list.tWatcherTimer(); });
    };
    QObject::connect(&changes, &TTimeChanges::Resumed, &list, tickNow);
    QObject::connect(&changes, &TTimeChanges::ClockChanged, &list, tickNow);
}
