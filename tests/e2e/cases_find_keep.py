"""Finding, keeping and taking along: the task manager's search, a daily copy of the data brought back, and
the reminders taken to a calendar file and back."""

import datetime
import hashlib
import json
import subprocess
import time
from pathlib import Path

from cases import LIST_TOP, TASK_MANAGER, wait_for_note_window
from cases_reminders import prepare, write_list, write_reminder

COPIES = "Kopie zapasowe"
SYSTEM_PYTHON = "/usr/bin/python3"
CALENDAR_READER = Path(__file__).resolve().parent.parent / "reminders" / "read_calendar.py"
MESSAGE = "Stickora"
NOTE_FILE = "Notatka tekstowa\r\n100\r\n120\r\n186\r\n181\r\nFFFF82\r\nKod do bramy: 4711\r\n"


def crop_window(s, window, label):
    """A screenshot of one window, for the README."""
    path = s.screenshot(label)
    x, y, w, h = s.geometry(window)
    subprocess.run(["mogrify", "-crop", f"{w}x{h}+{x}+{y}", "+repage", str(path)], check=True, timeout=30)
    return path


def write_copy(folder, made, files, missing=()):
    """A copy of the data as the program makes it, with its list of contents; the files named in missing are
    listed but left out, as on a damaged disk."""
    folder.mkdir(parents=True)
    lines = ["Kopia danych programu Stickora", made.isoformat(timespec="seconds")]
    for name, content in files.items():
        lines.append(f"{name} {len(content)} {hashlib.sha256(content).hexdigest()}")
        if name not in missing:
            (folder / name).write_bytes(content)
    (folder / "spis.dat").write_bytes(("\r\n".join(lines) + "\r\n").encode())


def moved_to_bin(s, name, content):
    """Whether the task file left the data folder for the bin, unchanged."""
    return not (s.data_dir / name).exists() and any(p.read_bytes() == content for p in (s.data_dir / "kosz").glob("*.dat"))


def search_in_task_manager(s):
    """Ctrl+F and a few typed words show only the tasks that hold them all, without regard to Polish
    letters, and Delete removes the row that is shown; Escape brings every task back."""
    prepare(s)
    messages = ["Kupić chleb", "Nakarmić Żółwia", "Zadzwonić do mamy", "Żółw i kot", "Kot do weterynarza"]
    names = [f"{100 + i}.dat" for i in range(len(messages))]
    for name, message in zip(names, messages):
        write_reminder(s, name, "20.01.2027", "10:00", message=message)
    write_list(s, names)
    kept = {name: (s.data_dir / name).read_bytes() for name in names}
    s.start_program()
    s.click(*s.wait_for(s.tray_icon, "the program's icon in the tray"))
    manager = s.wait_for(lambda: s.find_windows(name=TASK_MANAGER), "the task manager after a tray click")[0]
    s.wait_for(lambda: s.active_window() == manager, "the task manager to have the keyboard")
    x, y, _, _ = s.geometry(manager)

    s.key("ctrl+f")
    s.type_text("zolw KOT")
    time.sleep(0.3)
    crop_window(s, manager, "search")
    s.click(x + 300, y + LIST_TOP + 24 + 8)
    s.key("Delete")
    s.wait_for(lambda: moved_to_bin(s, "103.dat", kept["103.dat"]), "the one task found (\"Żółw i kot\") in the bin")
    s.expect(all((s.data_dir / n).read_bytes() == kept[n] for n in names if n != "103.dat"),
             "every other task as it was", sorted(p.name for p in s.data_dir.glob("*.dat")))

    # Escape empties the field: the first row is the first stored task again.
    s.key("ctrl+f")
    s.key("Escape")
    s.click(x + 300, y + LIST_TOP + 24 + 8)
    s.key("Delete")
    s.wait_for(lambda: moved_to_bin(s, "100.dat", kept["100.dat"]), "the first stored task (\"Kupić chleb\") in the bin")
    s.expect(all((s.data_dir / n).exists() for n in names[1:3] + names[4:]), "the other three still stored",
             sorted(p.name for p in s.data_dir.glob("*.dat")))


def restore_a_copy(s):
    """The start makes the day's copy; after the only note was closed into the bin, "Kopie zapasowe…" in the
    tray menu lists that copy, and "Przywróć" brings the note back where it stood, after one question, with
    the state before kept as another copy."""
    prepare(s)
    stored = NOTE_FILE.encode("utf-8")
    (s.data_dir / "4711.dat").write_bytes(stored)
    write_list(s, ["4711.dat"])
    # Two earlier copies, the later of them damaged: the day's copy is listed above them.
    today = datetime.date.today()
    week_ago = datetime.datetime.combine(today - datetime.timedelta(days=7), datetime.time(8, 15))
    write_copy(s.data_dir / "kopie" / week_ago.date().isoformat(), week_ago,
               {"list.dat": b"1\r\n12.dat\r\n", "12.dat": stored.replace(b"4711", b"1234")})
    damaged = week_ago + datetime.timedelta(days=2)
    write_copy(s.data_dir / "kopie" / damaged.date().isoformat(), damaged,
               {"list.dat": b"2\r\n12.dat\r\n13.dat\r\n", "12.dat": stored, "13.dat": stored}, missing={"13.dat"})
    program = s.start_program()
    bounds = (100, 120, 186, 181)
    note = wait_for_note_window(s, bounds, "the stored note's window")
    copy = s.data_dir / "kopie" / today.isoformat()
    s.wait_for(lambda: (copy / "spis.dat").exists(), f"the day's copy in Dane/kopie/{today.isoformat()}")
    s.expect((copy / "4711.dat").read_bytes() == stored, "the note's file in the copy, unchanged", "it differs")

    # The note's close button stands 18 pixels inside its right edge, 3 below its top.
    s.click(bounds[0] + bounds[2] - 18 + 8, bounds[1] + 3 + 8)
    s.wait_for(lambda: note not in s.program_windows(), "the note window to close by its close button")
    s.wait_for(lambda: not (s.data_dir / "list.dat").exists(), "no list file once the list is empty")

    s.pick_tray_item("Kopie zapasowe…")
    window = s.wait_for(lambda: s.find_windows(name=COPIES), "the copies' window from the tray menu")[0]
    wx, wy, _, _ = s.geometry(window)
    s.click(wx + 1 + 200, wy + 1 + 18 + 24 + 8)
    time.sleep(0.3)
    crop_window(s, window, "copies")
    s.click(wx + 1 + 10 + 55, wy + 1 + 262 + 14)
    question = s.wait_for(lambda: s.find_windows(name=MESSAGE), "the question before the restore")[0]
    s.wait_for(lambda: s.active_window() == question, "the question to have the keyboard")
    # "Nie" is the default answer: back to "Tak" and press it.
    s.key("shift+Tab")
    s.key("space")
    wait_for_note_window(s, bounds, "the restored note where it stood")
    s.wait_for(lambda: (s.data_dir / "4711.dat").exists() and (s.data_dir / "4711.dat").read_bytes() == stored,
               "the note's file back as it was")
    s.expect((s.data_dir / "list.dat").read_bytes() == b"1\r\n4711.dat\r\n", "the list naming the note",
             (s.data_dir / "list.dat").read_bytes())
    before = s.data_dir / "kopie" / f"{today.isoformat()}-2"
    s.expect((before / "spis.dat").exists() and not (before / "4711.dat").exists(),
             f"the state before the restore (no task) kept as the copy {before.name}",
             sorted(p.name for p in (s.data_dir / "kopie").iterdir()))
    s.wait_for(lambda: s.find_windows(name=MESSAGE), "the message that the restore is done")
    s.key("Return")
    s.stop_program(program)


def close_message(s, what):
    """Waits for the program's message box and closes it with Enter; the window manager need not give the
    keyboard to a box that opens while no window of the program has it, so the box is activated first."""
    message = s.wait_for(lambda: s.find_windows(name=MESSAGE), what)[0]
    s.xdotool("windowactivate", "--sync", message)
    s.key("Return")
    s.wait_for(lambda: message not in s.find_windows(), f"{what} to close")


def choose_file(s, title, path):
    """Types the path into the file name of the program's file dialog of that title and takes it."""
    dialog = s.wait_for(lambda: s.find_windows(name=title), f"the file dialog \"{title}\"")[0]
    s.wait_for(lambda: s.active_window() == dialog, f"the file dialog \"{title}\" to have the keyboard")
    s.key("ctrl+a")
    s.type_text(str(path))
    s.key("Return")
    s.wait_for(lambda: dialog not in s.find_windows(), f"the file dialog \"{title}\" to close")


def calendar_export_and_import(s):
    """"Eksportuj do kalendarza…" in the tray menu writes the reminders and the date note to the file typed into
    its dialog, which Python's icalendar reads as events with their rules and a to-do; "Importuj z
    kalendarza…" makes reminders of that file: the two reminders stored exactly as they were, the note's
    deadline as a one-time reminder."""
    prepare(s)
    write_reminder(s, "201.dat", "20.01.2031", "10:00", days="2", hours="6", icon="ZAKUPY", message="Lek po jedzeniu")
    write_reminder(s, "202.dat", "31.01.2031", "18:30", month_day="31", icon="PRACA", message="Rachunek za prąd")
    note = ["Notatka z terminem", "100", "120", "186", "181", "FFFF82", "14.03.2031", "09:30", "-1", "15.03.2031",
            "16:00", "Oddać projekt"]
    (s.data_dir / "203.dat").write_bytes("\r\n".join(note).encode("utf-8"))
    originals = ["201.dat", "202.dat", "203.dat"]
    write_list(s, originals)
    program = s.start_program()
    s.wait_for(s.tray_icon, "the program's icon in the tray")
    exported = s.home / "home" / "przypomnienia.ics"

    s.pick_tray_item("Eksportuj do kalendarza…")
    choose_file(s, "Eksportuj do kalendarza", exported)
    s.wait_for(lambda: exported.exists(), f"the calendar file {exported}")
    close_message(s, "the message that the export is done")
    read = subprocess.run([SYSTEM_PYTHON, str(CALENDAR_READER), str(exported)], capture_output=True, text=True,
                          timeout=60)
    s.expect(read.returncode == 0, "the file read by Python's icalendar", read.stderr)
    items = {item["summary"]: item for item in json.loads(read.stdout)["items"]}
    s.expect(sorted(items) == ["Lek po jedzeniu", "Oddać projekt", "Rachunek za prąd"], "the three tasks",
             sorted(items))
    s.expect(items["Lek po jedzeniu"]["rule"] == "FREQ=HOURLY;INTERVAL=54"
             and items["Lek po jedzeniu"]["occurrences"][:2] == ["20.01.2031 10:00", "22.01.2031 16:00"],
             "the reminder every 2 days and 6 hours as an hourly rule", items["Lek po jedzeniu"])
    s.expect(items["Rachunek za prąd"]["occurrences"][:3] == ["31.01.2031 18:30", "01.03.2031 18:30",
                                                                "31.03.2031 18:30"],
             "the monthly reminder on the 31st on the 1st of March after February", items["Rachunek za prąd"])
    s.expect(items["Oddać projekt"]["kind"] == "VTODO" and items["Oddać projekt"]["time"].startswith("2031-03-15T16:00"),
             "the date note as a to-do due at its deadline", items["Oddać projekt"])

    s.pick_tray_item("Importuj z kalendarza…")
    choose_file(s, "Importuj z kalendarza", exported)

    def new_files():
        listed = (s.data_dir / "list.dat").read_bytes().decode().split("\r\n")[1:-1]
        return len(listed) == 6 and [n for n in listed if n not in originals]

    made = s.wait_for(new_files, "three more tasks listed after the import")
    report = s.wait_for(lambda: s.find_windows(name=MESSAGE), "the import's report")[0]
    contents = sorted((s.data_dir / name).read_bytes() for name in made)
    expected = sorted([(s.data_dir / "201.dat").read_bytes(), (s.data_dir / "202.dat").read_bytes(),
                       "Przypomnienie\r\n15.03.2031\r\n16:00\r\n0\r\n0\r\n0\r\n15.03.2031\r\nWAZNA_DATA\r\n"
                       "Oddać projekt\r\n".encode("utf-8")])
    s.expect(contents == expected, "the reminders as they were and the note's deadline as a reminder",
             [c.decode("utf-8") for c in contents])
    crop_window(s, report, "calendar-import")
    close_message(s, "the import's report")
    s.stop_program(program)


CASES = {"search_in_task_manager": search_in_task_manager, "restore_a_copy": restore_a_copy,
         "calendar_export_and_import": calendar_export_and_import}
