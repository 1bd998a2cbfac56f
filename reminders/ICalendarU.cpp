/*
 * Converts between Qt date-times and libical times: it finds the user's zone, writes a wall-clock
 * time in it, and reads back the moment a libical time stands for.
 */
#include "reminders/ICalendarU.h"

#include <QTimeZone>

icaltimezone* CalendarZone(const QByteArray& zoneId)
{
    // An empty name or "UTC" is answered without asking libical, so CalendarTime then writes UTC.
    if (zoneId.isEmpty() || zoneId == "UTC")
        return nullptr;
    return icaltimezone_get_builtin_timezone(zoneId.constData());
}

icaltimetype CalendarTime(const QDateTime& wallTime, icaltimezone* zone)
{
    const QDate date = wallTime.date();
    const QTime time = wallTime.time();
    // Without a zone the wall time is read as local time, converted to UTC and written with
    // libical's UTC zone.
    if (!zone) {
        const QDateTime utc = QDateTime(date, QTime(time.hour(), time.minute()), Qt::LocalTime).toUTC();
        return icaltime_from_timet_with_zone(utc.toSecsSinceEpoch(), 0, icaltimezone_get_utc_timezone());
    }
    icaltimetype result = icaltime_null_time();
    result.year = date.year();
    result.month = date.month();
    result.day = date.day();
    result.hour = time.hour();
    result.minute = time.minute();
    return icaltime_set_timezone(&result, zone);
}

QDateTime MomentOf(icaltimetype time)
{
    if (time.zone && !icaltime_is_utc(time)) {
        // icaltime_as_timet_with_zone reads the wall-clock fields in the zone given.
        const time_t seconds = icaltime_as_timet_with_zone(time, time.zone);
        return QDateTime::fromSecsSinceEpoch(qint64(seconds), Qt::UTC);
    }
    if (icaltime_is_utc(time))
        return QDateTime::fromSecsSinceEpoch(qint64(icaltime_as_timet(time)), Qt::UTC);
    // A floating time is read as the local wall clock, with its seconds.
    return QDateTime(QDate(time.year, time.month, time.day), QTime(time.hour, time.minute, time.second), Qt::LocalTime);
}
