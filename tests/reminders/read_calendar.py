"""Reads an iCalendar file with Python's icalendar package, a reader independent of the one the program uses,
and prints what a calendar program would take from it as JSON: for each event and to-do its summary, its time
with the zone's offset at that time, its rule and the first occurrences that python-dateutil expands from it,
and its alarms' triggers. Run by the system's Python with python3-icalendar."""

import json
import sys

import icalendar
from dateutil.rrule import rrulestr

OCCURRENCES = 26


def main(path):
    with open(path, "rb") as file:
        calendar = icalendar.Calendar.from_ical(file.read())
    items = []
    zones = [str(zone["TZID"]) for zone in calendar.walk("VTIMEZONE")]
    for item in calendar.walk():
        if item.name not in ("VEVENT", "VTODO"):
            continue
        key = "DTSTART" if item.name == "VEVENT" else "DUE"
        moment = item.decoded(key)
        entry = {"kind": item.name, "summary": str(item.get("SUMMARY", "")), "time": moment.isoformat(),
                 "tzid": str(item[key].params.get("TZID", "")), "rule": "", "occurrences": [],
                 "alarms": [str(alarm["TRIGGER"].to_ical(), "ascii") for alarm in item.walk("VALARM")],
                 "uid": str(item.get("UID", ""))}
        if "RRULE" in item:
            rule = item["RRULE"].to_ical().decode("ascii")
            entry["rule"] = rule
            expanded = rrulestr(rule, dtstart=moment.replace(tzinfo=None))
            entry["occurrences"] = [o.strftime("%d.%m.%Y %H:%M") for o in expanded[:OCCURRENCES]]
        items.append(entry)
    print(json.dumps({"zones": zones, "items": items}, ensure_ascii=False))


main(sys.argv[1])
