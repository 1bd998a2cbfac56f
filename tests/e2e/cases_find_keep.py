"""Finding and keeping: the task manager's search, and a daily copy of the data brought back."""

import datetime
import hashlib
import subprocess
import time

from cases import LIST_TOP, TASK_MANAGER, wait_for_note_window
from cases_reminders import prepare, write_list, write_reminder

COPIES = "Kopie zapasowe"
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


CASES = {"search_in_task_manager": search_in_task_manager, "restore_a_copy": restore_a_copy}
