#pragma once
// The watcher after a jump of the wall clock: its timer stands still while the computer sleeps and does not
// follow a clock that is set, so a task that fell due meanwhile would wait up to a minute.

class TTaskList;
class TTimeChanges;

// From now on, whenever the service reports a resume or a set clock, the list's watcher (once started) is
// aimed anew and scans at once, exactly as a tick of its own would.
void WatchTimeJumps(TTaskList& list, TTimeChanges& changes);
