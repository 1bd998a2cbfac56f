#pragma once
// Tells when the wall clock jumped: the computer woke from sleep, or the clock was set. Timers do not run
// while the computer sleeps and are not moved by a clock that is set, so whatever is aimed by the wall clock
// must be aimed again then.

#include <QObject>

class TTimeChanges : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

signals:
    // The computer has woken from sleep (or hibernation).
    void Resumed();
    // The wall clock was set: by hand, by time synchronisation, or a change of the time zone's offset.
    void ClockChanged();
};

// The service in use: the platform's own, installed at start, or a test's stand-in. Without one installed, a
// service that never reports anything.
TTimeChanges& TimeChanges();
// Installs a service (not owned); nullptr restores the silent one.
void SetTimeChanges(TTimeChanges* changes);
