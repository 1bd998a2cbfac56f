"""Crash safety: the program is killed (SIGKILL) at random moments while notes are moved, added, deleted,
closed into the bin and restored from it, and while the watcher's tick at a whole minute rings a date note
(its alarm switched off in its file) and pops up a one-time reminder that is then closed (its file deleted).
After each kill every stored file is whole, and the stored notes are those of the last change or of the one
before it; the next start shows exactly them, without a message. The date note's alarm is on or off, the
reminder as written or gone; both are set up again before the next start, which comes seconds before the
same minute (or, in about half the rounds, just after it, when no tick comes before the kill).
The stored notes are those the list names, then the task files it does not name: a kill between a file's
write and the list's leaves one, and the next start lists it again; a listed name whose file went (to the
bin, or deleted) is dropped.

STICKORA_CRASH_ROUNDS sets the number of kills (20 unless told), STICKORA_CRASH_SEED the random seed."""

import datetime
import os
import random
import re
import signal
import threading
import time

from cases import LIST_TOP, SEARCH_ROW
from cases_bin import BIN
from cases_reminders import CLOSE_BUTTON, click_in, popups, write_reminder

NOTE = "Notatka tekstowa"
TASK_MANAGER = "Menedżer zadań"
SIZE = (186, 181)
CENTRED = (1280 // 2 - SIZE[0] // 2, 1024 // 2 - SIZE[1] // 2)
# Home places of the stored notes: a row near the bottom of the screen, clear of the task manager and of
# the place where new notes appear.
HOMES = [(20 + 250 * i, 790) for i in range(5)]
LEFTOVER = re.compile(r"^\.(\d+\.dat|list\.dat|kolory\.dat)\.stickora-[A-Za-z0-9]{6}$")
TASK_FILE = re.compile(r"^[1-9]\d{0,5}\.dat$")
BIN_FILE = re.compile(r"^(\d+)-\d{8}T\d{6}Z\.dat$")
# The minute whose tick rings the date note and pops up the reminder; every start comes seconds before it.
MINUTE = datetime.datetime(2026, 12, 16, 9, 0)
# The date note lies in the top left corner, clear of everything the case clicks; its file and the
# reminder's have names of their own, which new notes may take only while they are free.
DATE_NOTE = "Notatka z terminem"
DATE_NOTE_FILE = "99989.dat"
DATE_NOTE_LINES = [DATE_NOTE, "40", "40", "205", "219", "FFFF82", "16.12.2026", "09:00", "-1", "16.12.2026", "10:00",
                   "Termin", ""]
ALARM_OFF = ["", "", "0"]
REMINDER_FILES = [f"{number}.dat" for number in range(99990, 100000)]
TIMED = {DATE_NOTE_FILE, *REMINDER_FILES}


def read_note(s, path):
    """((left, top, width, height), text) of a whole text note's file, None when it is gone; fails on a file
    that is not whole."""
    try:
        fields = path.read_bytes().decode("utf-8").split("\r\n")
    except FileNotFoundError:
        return None
    whole = (len(fields) >= 8 and fields[0] == NOTE and all(re.fullmatch(r"-?\d+", f) for f in fields[1:5])
             and fields[-1] == "")
    s.expect(whole, f"{path.name} to be a whole text note", repr(fields))
    return tuple(int(f) for f in fields[1:5]), "\r\n".join(fields[6:-1])


def listed_names(s):
    """The names list.dat holds; fails on a list that is not whole."""
    listing = s.data_dir / "list.dat"
    if not listing.exists():
        return []
    lines = listing.read_bytes().decode("utf-8").split("\r\n")
    s.expect(lines[0].isdigit() and lines[int(lines[0]) + 1:] == [""],
             "list.dat to be whole: a count, as many names, each line ending in CR LF", repr(lines))
    return lines[1:int(lines[0]) + 1]


def task_names(s):
    """The tasks in the order the next start shows them: those the list names, then the unlisted task files by
    number."""
    names = listed_names(s)
    unlisted = sorted((n for n in os.listdir(s.data_dir) if TASK_FILE.match(n) and n not in names),
                      key=lambda n: int(n[:-4]))
    return names + unlisted


def stored_notes(s):
    """The text notes as the next start shows them, in its order, as ((left, top, width, height), text), those
    whose files are there. Fails on any file that is not whole."""
    notes = [read_note(s, s.data_dir / name) for name in task_names(s) if not is_timed(s, name)]
    return [note for note in notes if note is not None]


def is_timed(s, name):
    """Whether a task file is the date note or a reminder (a new text note may take a free name of theirs)."""
    try:
        return name in TIMED and not (s.data_dir / name).read_bytes().startswith(NOTE.encode())
    except FileNotFoundError:
        return False


def date_note_lines(s):
    return (s.data_dir / DATE_NOTE_FILE).read_bytes().decode("utf-8").split("\r\n")


def check_timed(s, round_number, reminder):
    """The date note is whole with its alarm on or off, and the reminder as written or gone."""
    lines = date_note_lines(s)
    s.expect(lines in (DATE_NOTE_LINES, DATE_NOTE_LINES[:6] + ALARM_OFF + DATE_NOTE_LINES[9:]),
             f"round {round_number}: the date note whole, its alarm on or off", lines)
    name, written = reminder
    path = s.data_dir / name
    s.expect(not path.exists() or path.read_bytes() == written,
             f"round {round_number}: the reminder {name} as written or gone", path.exists() and path.read_bytes())


def set_up_timed(s):
    """Before a start: the date note's alarm on, and a one-time reminder for the minute (a new one when the last
    was closed), both listed. Returns the reminder's (name, bytes)."""
    names = listed_names(s)
    (s.data_dir / DATE_NOTE_FILE).write_bytes("\r\n".join(DATE_NOTE_LINES).encode())
    present = [n for n in REMINDER_FILES if (s.data_dir / n).exists() and is_timed(s, n)]
    name = present[0] if present else next(n for n in REMINDER_FILES if not (s.data_dir / n).exists())
    if not present:
        write_reminder(s, name, "16.12.2026", "09:00", message="Przypomnienie o dziewiątej")
    added = [n for n in (DATE_NOTE_FILE, name) if n not in names]
    if added:
        names += added
        (s.data_dir / "list.dat").write_bytes("\r\n".join([str(len(names)), *names, ""]).encode())
    return name, (s.data_dir / name).read_bytes()


def ring_and_close(s, reminder, program):
    """The tick at the minute switches the date note's alarm off and pops the reminder up; its "Zamknij" deletes
    the reminder's file."""
    popup = s.wait_for(lambda: popups(s), "the reminder's pop-up at the minute", timeout=10, watch=program)[0]
    s.wait_for(lambda: date_note_lines(s)[6:9] == ALARM_OFF, "the date note's alarm switched off in its file",
               timeout=10, watch=program)
    click_in(s, popup, CLOSE_BUTTON)
    s.wait_for(lambda: not (s.data_dir / reminder[0]).exists(), "the closed reminder's file deleted", timeout=10,
               watch=program)


def newest_in_bin(s):
    """The note that the bin's newest file holds, or None when the bin is empty."""
    folder = s.data_dir / "kosz"
    binned = [(int(m.group(1)), n) for n in (os.listdir(folder) if folder.is_dir() else []) for m in [BIN_FILE.match(n)] if m]
    return read_note(s, folder / max(binned)[1]) if binned else None


def write_notes(s, notes):
    s.data_dir.mkdir(parents=True, exist_ok=True)
    names = []
    for number, (bounds, text) in enumerate(notes, start=1):
        (s.data_dir / f"{number}.dat").write_bytes(
            "\r\n".join([NOTE, *map(str, bounds), "FFFF82", text, ""]).encode("utf-8"))
        names.append(f"{number}.dat")
    (s.data_dir / "list.dat").write_bytes("\r\n".join([str(len(names)), *names, ""]).encode())


def note_windows(s):
    managers = set(s.find_windows(name=TASK_MANAGER))
    return sorted(g for w, g in s.geometries(s.program_windows()) if w not in managers and g[2:] == SIZE)


def open_task_manager(s, program):
    s.click(*s.wait_for(s.tray_icon, "the tray icon", watch=program))
    return s.wait_for(lambda: s.find_windows(name=TASK_MANAGER), "the task manager", timeout=10, watch=program)[0]


def close_task_manager(s, manager, program):
    s.xdotool("windowactivate", "--sync", manager)
    s.key("alt+F4")
    s.wait_for(lambda: not s.find_windows(name=TASK_MANAGER), "the task manager to close", timeout=10, watch=program)


def step_near(rng, at, home):
    """A step of 10 to 30 pixels towards home (either way when at home), or all the way home from 40 or more
    away: a note never strays 40 pixels from home, so neighbours never cover the place where the other's drag
    is pressed."""
    if abs(at - home) >= 40:
        return home - at
    towards = (1 if home > at else -1) if home != at else rng.choice([-1, 1])
    return towards * rng.randint(10, 30)


def move(s, notes, rng, program):
    """Drags a note by its pin bar: the new one from the middle of the screen to a free home place, any other
    a little way, staying near its home."""
    centred = [i for i, (bounds, _) in enumerate(notes) if bounds[:2] == CENTRED]
    free = [h for h in HOMES if all(abs(b[0] - h[0]) > 100 for b, _ in notes if b[:2] != CENTRED)]
    if centred and free:
        index = centred[0]
        (left, top, width, height), text = notes[index]
        dx, dy = free[0][0] - left, free[0][1] - top
    else:
        index = rng.choice([i for i in range(len(notes)) if i not in centred])
        (left, top, width, height), text = notes[index]
        home = min(HOMES, key=lambda h: abs(h[0] - left))
        dx, dy = step_near(rng, left, home[0]), step_near(rng, top, home[1])
    steps = 5
    low_x, high_x = sorted((left, left + dx))
    low_y, high_y = sorted((top, top + dy))

    def done(found):
        """The note stands somewhere on the way (the program follows the pointer as fast as it can), and the
        others are as they were."""
        if len(found) != len(notes) or found[:index] + found[index + 1:] != notes[:index] + notes[index + 1:]:
            return False
        (x, y, w, h), moved_text = found[index]
        return ((w, h, moved_text) == (width, height, text) and (x, y) != (left, top)
                and low_x - 2 <= x <= high_x + 2 and low_y - 2 <= y <= high_y + 2)

    def act():
        # The pause before the release lets the note follow the last step before its place is stored.
        s.move_mouse(left + 50, top + 12)
        s.xdotool("mousedown", 1)
        for step in range(1, steps + 1):
            s.move_mouse(left + 50 + dx * step // steps, top + 12 + dy * step // steps)
            time.sleep(0.03)
        time.sleep(0.2)
        s.xdotool("mouseup", 1)
    return done, act


def add(s, notes, rng, program):
    text = f"Nowa {rng.randrange(10 ** 6)}"

    def act():
        s.pick_tray_item("Dodaj notatkę tekstową")
        editor = s.wait_for(lambda: s.find_windows(name=NOTE), "the text note editor", timeout=10, watch=program)
        s.xdotool("windowactivate", "--sync", editor[0])
        s.type_text(text)
        s.key("shift+Return")
    after = notes + [((*CENTRED, *SIZE), text)]
    return lambda found: found == after, act


def delete(s, notes, rng, program):
    """Deletes the first row of the task manager, then closes it; only while that row is a text note."""
    names = task_names(s)
    if not notes or not names or is_timed(s, names[0]):
        return None

    def act():
        manager = open_task_manager(s, program)
        x, y, _, _ = s.geometry(manager)
        s.click(x + 300, y + LIST_TOP + 24 + 8)
        s.key("Delete")
        s.wait_for(lambda: len(stored_notes(s)) < len(notes), "the row's deletion", timeout=10, watch=program)
        close_task_manager(s, manager, program)
    return lambda found: found == notes[1:], act


def close(s, notes, rng, program):
    """Closes a note by its close button: it goes to the bin."""
    placed = [i for i, (bounds, _) in enumerate(notes) if bounds[:2] != CENTRED]
    if not placed:
        return None
    index = rng.choice(placed)
    left, top, width, _ = notes[index][0]

    def act():
        # The close button stands 18 pixels inside the note's right edge, 3 below its top.
        s.click(left + width - 18 + 8, top + 3 + 8)
        s.wait_for(lambda: len(stored_notes(s)) < len(notes), "the note's move to the bin", timeout=10,
                   watch=program)
    return lambda found: found == notes[:index] + notes[index + 1:], act


def overlap(a, b):
    return a[0] < b[0] + b[2] and b[0] < a[0] + a[2] and a[1] < b[1] + b[3] and b[1] < a[1] + a[3]


def restore(s, notes, rng, program):
    """Brings the bin's newest note back through the task manager's bin window, unless it would come back over
    another note: a later drag's press would then take whichever of the two lies on top."""
    binned = newest_in_bin(s)
    if binned is None or any(overlap(bounds, binned[0]) for bounds, _ in notes):
        return None

    def act():
        manager = open_task_manager(s, program)
        mx, my, _, _ = s.geometry(manager)
        s.click(mx + 1 + 627 + 33, my + 1 + SEARCH_ROW + 261 + 10)
        window = s.wait_for(lambda: s.find_windows(name=BIN), "the bin's window", timeout=10, watch=program)[0]
        bx, by, _, _ = s.geometry(window)
        s.click(bx + 1 + 200, by + 1 + 18 + 24 + 8)
        s.click(bx + 1 + 10 + 55, by + 1 + 262 + 14)
        s.wait_for(lambda: len(stored_notes(s)) > len(notes), "the note back from the bin", timeout=10,
                   watch=program)
        s.click(bx + 1 + 544 + 6, by + 1 + 1 + 7)
        s.wait_for(lambda: not s.find_windows(name=BIN), "the bin's window to close", timeout=10, watch=program)
        close_task_manager(s, manager, program)
    return lambda found: found == notes + [binned], act


def crash_safety(s):
    rounds = int(os.environ.get("STICKORA_CRASH_ROUNDS", "20"))
    seed = int(os.environ.get("STICKORA_CRASH_SEED", str(random.randrange(10 ** 9))))
    print(f"{rounds} rounds, STICKORA_CRASH_SEED={seed}")
    rng = random.Random(seed)
    notes = [((*home, *SIZE), f"Notatka {i + 1}") for i, home in enumerate(HOMES[:3])]
    write_notes(s, notes)
    changes = 0
    for round_number in range(1, rounds + 1):
        reminder = set_up_timed(s)
        # Every other round or so starts seconds before the minute, so that the kill may land on the tick or
        # the reminder's close; the others start just after it, a minute from the next tick.
        ticking = rng.random() < 0.5
        lead = rng.uniform(1.5, 3.5) if ticking else -rng.uniform(1, 3)
        program = s.start_program(at=MINUTE - datetime.timedelta(seconds=lead))
        # The start shows exactly the stored notes, without a message, and the leftovers of the kill are gone.
        expected = sorted(bounds for bounds, _ in notes)
        s.wait_for(lambda: note_windows(s) == expected and s.tray_icon(),
                   f"round {round_number}: the stored notes {expected} (shown: {note_windows(s)})", watch=program)
        s.expect(not s.find_windows(name="Błąd"), f"round {round_number}: no error message at start", "one")
        s.expect(not [n for n in os.listdir(s.data_dir) if LEFTOVER.match(n)],
                 f"round {round_number}: no temporary file left after the start", sorted(os.listdir(s.data_dir)))

        # Whether a list of notes is the outcome of the change in progress.
        started = None
        # The seconds before the tick are added, so that a round with a tick has as long for the other changes.
        delay = rng.uniform(0.1, 4.0 + max(lead, 0))
        print(f"round {round_number}: kill after {delay:.2f} s", flush=True)
        killer = threading.Timer(delay, lambda: program.send_signal(signal.SIGKILL))
        killer.start()
        try:
            if ticking:
                print(f"round {round_number}: tick and reminder close", flush=True)
                ring_and_close(s, reminder, program)
                changes += 1
            while program.poll() is None:
                centred = any(bounds[:2] == CENTRED for bounds, _ in notes)
                if centred:
                    kinds = [move] if len(notes) <= len(HOMES) else [delete]
                elif len(notes) < 2:
                    kinds = [add, restore]
                elif len(notes) > 4:
                    kinds = [delete, close]
                else:
                    kinds = [move, move, add, delete, close, restore]
                kind = rng.choice(kinds)
                change = kind(s, notes, rng, program)
                if change is None:
                    kind = add if len(notes) < 2 else move
                    change = kind(s, notes, rng, program)
                started, act = change
                print(f"round {round_number}: {kind.__name__}", flush=True)
                act()
                s.wait_for(lambda: started(stored_notes(s)), f"the stored notes after the {kind.__name__}",
                           timeout=10, watch=program)
                notes, started = stored_notes(s), None
                changes += 1
        except Exception:
            # What the kill cut short fails on the way (a window that is gone); anything else is a fault.
            if program.poll() is None:
                raise
        finally:
            killer.cancel()
        program.wait(timeout=10)
        s.expect(program.returncode == -signal.SIGKILL, f"round {round_number}: the program killed",
                 f"exit code {program.returncode}")
        found = stored_notes(s)
        s.expect(found == notes or (started and started(found)),
                 f"round {round_number}: the notes {notes} or the outcome of the change in progress", found)
        check_timed(s, round_number, reminder)
        notes = found
        time.sleep(0.3)  # the window system lets go of the dead program's windows
    print(f"{rounds} kills survived after {changes} changes")


CASES = {"crash_safety": crash_safety}
