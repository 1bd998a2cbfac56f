#pragma once
// What the calendar export and import share over libical: components that free themselves, and the user's
// time zone as libical knows it.

#include <QByteArray>
#include <QDateTime>

#include <libical/ical.h>

#include <memory>

// The property that carries a reminder's picture by its stored name.
inline constexpr const char* CalendarIconProperty = "X-STICKORA-ICON";

struct TComponentFree
{
    void operator()(icalcomponent* component) const { icalcomponent_free(component); }
};
using TComponent = std::unique_ptr<icalcomponent, TComponentFree>;

// The zone of that name (such as "Europe/Warsaw") with its rules from the system's zone data, or nullptr
// when libical does not know it (UTC among them).
icaltimezone* CalendarZone(const QByteArray& zoneId);

// A wall-clock date and time (the seconds are dropped) in zone, or in UTC when zone is nullptr: then the
// wall-clock time is read in the program's local time and converted.
icaltimetype CalendarTime(const QDateTime& wallTime, icaltimezone* zone);

// The moment a date-time value stands for: in its own zone, in UTC, or (floating, or a zone the file does
// not describe) in the local time.
QDateTime MomentOf(icaltimetype time);
