"""The bin: a note closed by its close button waits there and comes back from the task manager."""

import datetime
import time

from cases import SEARCH_ROW, TASK_MANAGER, note_window, wait_for_note_window

BIN = "Kosz"
NOTE_FILE = "Notatka tekstowa\r\n{}\r\n{}\r\n{}\r\n{}\r\nFFFF82\r\n{}\r\n"
# Two tasks deleted earlier, so that the bin has more to show than the note of the case.
EARLIER = [
    (3, "Przypomnienie\r\n20.12.2026\r\n10:00\r\n0\r\n0\r\n0\r\n20.12.2026\r\nZAKUPY\r\nKupić prezenty\r\n"),
    (1, "Notatka z listą zadań\r\n40\r\n60\r\n252\r\n200\r\nC0FFC0\r\nPrzed wyjazdem\r\n-1\r\nbilety\r\n"
        "0\r\nładowarka\r\n0\r\n\r\n0\r\n\r\n0\r\n\r\n0\r\n\r\n"),
]


def seed_bin(folder):
    folder.mkdir(parents=True)
    now = datetime.datetime.now(datetime.timezone.utc)
    for order, (days_ago, text) in enumerate(EARLIER, start=1):
        stamp = (now - datetime.timedelta(days=days_ago, hours=order)).strftime("%Y%m%dT%H%M%SZ")
        (folder / f"{order:06d}-{stamp}.dat").write_bytes(text.encode("utf-8"))


def restore_from_bin(s):
    s.data_dir.mkdir(parents=True)
    (s.data_dir / "spr.dat").write_bytes(b"")
    bounds = (100, 120, 186, 181)
    text = "Kod do bramy: 4711\r\nZażółć gęślą jaźń"
    stored = NOTE_FILE.format(*bounds, text).encode("utf-8")
    (s.data_dir / "4711.dat").write_bytes(stored)
    (s.data_dir / "list.dat").write_bytes(b"1\r\n4711.dat\r\n")
    seed_bin(s.data_dir / "kosz")
    program = s.start_program()
    note = wait_for_note_window(s, bounds, "the stored note's window")

    # The note's close button stands 18 pixels inside its right edge, 3 below its top.
    s.click(bounds[0] + bounds[2] - 18 + 8, bounds[1] + 3 + 8)
    s.wait_for(lambda: note not in s.program_windows(), "the note window to close by its close button")
    s.wait_for(lambda: not (s.data_dir / "4711.dat").exists(), "the note's file to leave the data folder")
    binned = sorted((s.data_dir / "kosz").glob("*.dat"))
    s.expect(len(binned) == 3 and binned[-1].read_bytes() == stored,
             "the note's file, unchanged, in Dane/kosz after the two deleted before", [p.name for p in binned])
    s.expect(not (s.data_dir / "list.dat").exists(), "no list file once the list is empty", "list.dat is there")

    # The task manager's "Kosz" button, right of "Zarządzanie zadaniami:".
    s.click(*s.wait_for(s.tray_icon, "the program's icon in the tray"))
    manager = s.wait_for(lambda: s.find_windows(name=TASK_MANAGER), "the task manager after a tray click")[0]
    mx, my, _, _ = s.geometry(manager)
    s.click(mx + 1 + 627 + 33, my + 1 + SEARCH_ROW + 261 + 10)
    window = s.wait_for(lambda: s.find_windows(name=BIN), "the bin's window from the task manager")[0]
    time.sleep(0.5)
    s.screenshot("bin")

    # The newest row, the note, then "Przywróć".
    bx, by, _, _ = s.geometry(window)
    s.click(bx + 1 + 200, by + 1 + 18 + 24 + 8)
    time.sleep(0.3)
    s.screenshot("bin-selected")
    s.click(bx + 1 + 10 + 55, by + 1 + 262 + 14)
    back = wait_for_note_window(s, bounds, "the restored note where it stood")
    s.expect(back is not None and note_window(s, bounds) == back, "one note window at its old place", back)
    files = [p for p in s.data_dir.glob("*.dat") if p.name != "list.dat" and p.name != "spr.dat"]
    s.expect(len(files) == 1 and files[0].read_bytes() == stored, "the note's text back in a task file, unchanged",
             [p.name for p in files])
    s.expect(files[0].name != "4711.dat", "a new file name for the restored note", files[0].name)
    listed = (s.data_dir / "list.dat").read_bytes()
    s.expect(listed == f"1\r\n{files[0].name}\r\n".encode(), "the list naming the restored note", listed)
    left = sorted(p.name for p in (s.data_dir / "kosz").glob("*.dat"))
    s.expect(left == [p.name for p in binned[:2]], "the two earlier tasks still in the bin", left)
    s.screenshot("restored")

    # After a restart the note is there with its text.
    s.stop_program(program)
    s.start_program()
    wait_for_note_window(s, bounds, "the restored note after a restart")


CASES = {"restore_from_bin": restore_from_bin}
