"""End-to-end cases of system actions. Every case runs on the private buses of its session with a stand-in
logind (a small Qt D-Bus program built with the tests) on its system bus, and with stub commands first in
PATH: nothing can reach this machine's session or power."""

import datetime
import os
import shutil
import time
from pathlib import Path

from cases import LIST_TOP, SEARCH_ROW

TASK_MANAGER = "Menedżer zadań"
EDITOR = "Akcja systemowa"
TEXT_EDITOR = "Notatka tekstowa"
COUNTDOWN = "Ostrzeżenie"
MESSAGE = "Stickora"
# A few seconds before a whole minute, so the watcher ticks soon after the start.
START = datetime.datetime(2026, 12, 16, 11, 59, 50)
DUE = START.replace(hour=12, minute=0, second=0)


def start_logind(s, answer="yes"):
    """The stand-in logind on the case's system bus; it writes every request, with the data folder's files at
    that moment, to logind-requests.log."""
    log = s.artefacts / "logind-requests.log"
    s.start_helper([os.environ["STANDIN_LOGIND"], "--log", str(log), "--answer", answer, "--watch",
                    str(s.data_dir)], "standin-logind")
    s.wait_for(lambda: log.exists() and log.read_text().startswith("ready"), "the stand-in logind to own its name")
    return log


def requests(log):
    return [line for line in log.read_text().splitlines() if not line.startswith("ready")]


def task_files(s):
    """The names of the stored task files (a number and ".dat"), without the list and the other files."""
    return sorted(p.name for p in s.data_dir.glob("*.dat") if p.stem.isdigit())


def store_actions(s, *actions):
    """Writes the actions (date, time, kind, path) as the stored task list; returns their file names."""
    s.data_dir.mkdir(parents=True, exist_ok=True)
    names = []
    for number, (date, at, kind, path) in enumerate(actions, start=701):
        name = f"{number}.dat"
        (s.data_dir / name).write_bytes(f"Akcja systemowa\r\n{date}\r\n{at}\r\n{kind}\r\n{path}\r\n".encode("utf-8"))
        names.append(name)
    (s.data_dir / "list.dat").write_bytes((f"{len(names)}\r\n" + "".join(n + "\r\n" for n in names)).encode())
    return names


def open_task_manager(s):
    s.click(*s.wait_for(s.tray_icon, "the program's icon in the tray"))
    manager = s.wait_for(lambda: s.find_windows(name=TASK_MANAGER), "the task manager after a tray click")[0]
    x, y, _, _ = s.geometry(manager)
    return x + 1, y + 1  # the client area, inside the black frame


def countdown_window(s):
    windows = s.find_windows(name=COUNTDOWN)
    return windows[0] if windows else None


def click_abort(s, countdown):
    x, y, _, _ = s.geometry(countdown)
    s.click(x + 1 + 96 + 62, y + 1 + 101 + 19)


def click_postpone(s, countdown):
    x, y, _, _ = s.geometry(countdown)
    s.click(x + 1 + 224 + 69, y + 1 + 101 + 19)


def session_calls(s):
    """The calls that reached logind or a session manager on either bus."""
    wanted = ("org.freedesktop.login1", "org.gnome.SessionManager", "org.kde.Shutdown", "org.xfce.SessionManager")
    return [call for kind in ("system", "session") for call in s.bus_calls(kind)
            if call.get("destination") in wanted]


def shutdown_from_the_editor(s):
    """A shutdown made in the editor and carried out with "Wykonaj teraz": the countdown, the alert sound, and
    31 seconds later one PowerOff, when the action's file is gone already."""
    s.data_dir.mkdir(parents=True)
    log = start_logind(s)
    s.start_sound_server()
    program = s.start_program()
    client = open_task_manager(s)
    s.click(client[0] + 261 + 99, client[1] + SEARCH_ROW + 356 + 19)  # "Akcja systemowa"
    editor = s.wait_for(lambda: s.find_windows(name=EDITOR), "the system action editor")[0]
    s.screenshot("editor")
    ex, ey, _, _ = s.geometry(editor)
    s.click(ex + 1 + 154 + 47, ey + 1 + 125 + 12)  # "Zapisz akcję", with the proposed kind, date and time
    s.wait_for(lambda: not s.find_windows(name=EDITOR), "the editor to close after saving")
    stored = s.wait_for(lambda: task_files(s), "the new action's file")
    s.expect(len(stored) == 1, "one stored action", stored)
    lines = (s.data_dir / stored[0]).read_bytes().decode("utf-8").split("\r\n")
    s.expect(lines[0] == "Akcja systemowa" and lines[3] == "0", "a stored shutdown", lines)

    s.click(client[0] + 300, client[1] + LIST_TOP + 24 + 8)  # its row
    mark = s.sound_mark()
    s.click(client[0] + 494 + 99, client[1] + SEARCH_ROW + 381 + 19)  # "Wykonaj teraz"
    shown_at = time.monotonic()
    s.wait_for(lambda: countdown_window(s), "the countdown window", timeout=5)
    s.wait_for_sound(mark, "the alert sound at the countdown's start", timeout=5)
    s.screenshot("countdown")
    s.wait_for(lambda: not (s.data_dir / stored[0]).exists(), "the action's file to go at once", timeout=2)

    s.wait_for(lambda: any(r.startswith("PowerOff") for r in requests(log)), "PowerOff on the stand-in logind",
               timeout=45)
    waited = time.monotonic() - shown_at
    s.expect(29 <= waited <= 36, "the request about 31 s after the countdown showed", f"{waited:.1f} s")
    time.sleep(2)
    seen = requests(log)
    power_offs = [r for r in seen if r.startswith("PowerOff")]
    s.expect(len(power_offs) == 1, "exactly one PowerOff", seen)
    s.expect(stored[0] not in power_offs[0], "the action's file gone when PowerOff came", power_offs[0])
    s.expect(power_offs[0].startswith("PowerOff interactive=false"), "a PowerOff that asks nobody", power_offs[0])
    s.expect(seen.index(power_offs[0]) > 0 and seen[0].startswith("CanPowerOff"), "CanPowerOff asked first", seen)
    s.expect(len(s.sound_spans(mark)) == 1, "the alert played once", s.sound_spans(mark))
    s.expect(not countdown_window(s), "the countdown hidden once the request went out", "it is shown")
    s.expect(s.stub_calls() == [], "no command run", s.stub_calls())
    s.expect(program.poll() is None, "the program to keep running until the session ends",
             f"it ended with {program.returncode}")


def abort_over_an_open_editor(s):
    """A shutdown falls due while the text note editor is open: "Przerwij" on the countdown still works, nothing
    is requested, and the program and its editor go on."""
    (name,) = store_actions(s, (DUE.strftime("%d.%m.%Y"), DUE.strftime("%H:%M"), 0, ""))
    log = start_logind(s)
    program = s.start_program(at=START)
    client = open_task_manager(s)
    s.click(client[0] + 29 + 99, client[1] + SEARCH_ROW + 297 + 19)  # "Notatka tekstowa"
    editor = s.wait_for(lambda: s.find_windows(name=TEXT_EDITOR), "the text note editor")[0]
    s.xdotool("windowactivate", "--sync", editor)
    s.type_text("Przed przerwaniem")
    countdown = s.wait_for(lambda: countdown_window(s), "the countdown over the open editor", timeout=30)
    s.screenshot("countdown-over-editor")
    time.sleep(1)
    click_abort(s, countdown)
    s.wait_for(lambda: not countdown_window(s), "the countdown to close on \"Przerwij\"", timeout=5)
    aborted_at = time.monotonic()
    s.expect(not (s.data_dir / name).exists(), "the action finished even though it was aborted", "its file is there")

    # The editor still takes typing and saves.
    s.xdotool("windowactivate", "--sync", editor)
    s.type_text(" i po")
    s.key("shift+Return")
    s.wait_for(lambda: not s.find_windows(name=TEXT_EDITOR), "the editor to save and close")
    notes = [s.data_dir / name for name in task_files(s)]
    s.expect(len(notes) == 1 and "Przed przerwaniem i po" in notes[0].read_text(encoding="utf-8"),
             "the note saved with everything typed", [p.read_text(encoding="utf-8") for p in notes])

    time.sleep(max(0.0, 34 - (time.monotonic() - aborted_at)))
    s.expect(requests(log) == [], "no request to logind", requests(log))
    s.expect(session_calls(s) == [], "no call to a session service", session_calls(s))
    s.expect(s.stub_calls() == [], "no command run", s.stub_calls())
    s.expect(program.poll() is None, "the program to keep running", f"it ended with {program.returncode}")
    s.screenshot("after-abort")


def postpone_survives_a_restart(s):
    """A restart falls due, and "Odłóż o 10 min" on its countdown stores the same action anew for the first whole
    minute ten minutes on. The program is ended and started again shortly before that minute: the stored action
    counts down once more and asks logind for a restart (the stand-in's), and nothing else."""
    (name,) = store_actions(s, (DUE.strftime("%d.%m.%Y"), DUE.strftime("%H:%M"), 1, ""))
    log = start_logind(s)
    program = s.start_program(at=START)
    countdown = s.wait_for(lambda: countdown_window(s), "the countdown at the restart's minute", timeout=30)
    s.screenshot("countdown")
    click_postpone(s, countdown)
    s.wait_for(lambda: not countdown_window(s), "the countdown to close on \"Odłóż o 10 min\"", timeout=5)
    later = s.wait_for(lambda: [n for n in task_files(s) if n != name], "the postponed action's file", timeout=5)
    stored = (s.data_dir / later[0]).read_bytes()
    s.expect(stored == b"Akcja systemowa\r\n16.12.2026\r\n12:11\r\n1\r\n\r\n",
             "the same restart stored for 12:11 (the click came after 12:00:00)", stored)
    s.expect(not (s.data_dir / name).exists(), "the first action's file gone", task_files(s))
    s.stop_program(program)

    s.start_program(at=DUE.replace(minute=10, second=55))
    s.wait_for(lambda: countdown_window(s), "the countdown again at 12:11, after a restart", timeout=20)
    s.wait_for(lambda: not (s.data_dir / later[0]).exists(), "the postponed action's file to go", timeout=5)
    s.wait_for(lambda: any(r.startswith("Reboot") for r in requests(log)), "Reboot on the stand-in logind",
               timeout=45)
    time.sleep(1)
    seen = requests(log)
    s.expect([r for r in seen if not r.startswith("Can")] == [r for r in seen if r.startswith("Reboot")]
             and len([r for r in seen if r.startswith("Reboot")]) == 1, "one Reboot and no other request", seen)
    s.expect(s.stub_calls() == [], "no command run", s.stub_calls())


def missed_shutdown_is_skipped(s):
    """A shutdown stored for yesterday is not carried out at the first tick: a message says it was skipped."""
    yesterday = DUE - datetime.timedelta(days=1)
    (name,) = store_actions(s, (yesterday.strftime("%d.%m.%Y"), "21:30", 0, ""))
    log = start_logind(s)
    program = s.start_program(at=START)
    s.wait_for(s.tray_icon, "the program's icon in the tray")
    s.expect((s.data_dir / name).exists(), "the action kept until its minute is looked at", "its file is gone")
    s.wait_for(lambda: s.find_windows(name=MESSAGE), "the message about the skipped shutdown at the first tick",
               timeout=30)
    s.screenshot("skipped-message")
    s.wait_for(lambda: not (s.data_dir / name).exists(), "the skipped action's file to go", timeout=5)
    s.expect(not countdown_window(s), "no countdown", "the countdown is shown")
    time.sleep(2)
    s.expect(requests(log) == [], "no request to logind", requests(log))
    s.expect(s.stub_calls() == [], "no command run", s.stub_calls())
    s.expect(program.poll() is None, "the program to keep running", f"it ended with {program.returncode}")


def program_path_is_never_split(s):
    """A program whose path holds spaces and "; touch X" starts with exactly that path and no argument, and
    nothing of the path runs as a command."""
    folder = s.home / "home" / "Moje programy"
    folder.mkdir(parents=True)
    program_path = folder / "start; touch X"
    record = s.home / "argv.txt"
    program_path.write_text(f"#!/bin/sh\nprintf '%s\\n' \"$0\" \"$#\" > '{record}'\n")
    program_path.chmod(0o755)
    store_actions(s, (DUE.strftime("%d.%m.%Y"), DUE.strftime("%H:%M"), 3, str(program_path)))
    program = s.start_program(at=START)
    s.wait_for(lambda: record.exists() and record.read_text().count("\n") == 2, "the program to start at its minute",
               timeout=30)
    argv = record.read_text().splitlines()
    s.expect(argv == [str(program_path), "0"], f"argv[0] {str(program_path)!r} and no arguments", argv)
    time.sleep(1)
    touched = [str(p) for where in (folder, s.home, s.home / "home", Path.cwd()) for p in where.glob("X")]
    s.expect(touched == [], "no file X anywhere", touched)
    s.expect(not s.find_windows(name=MESSAGE), "no message", "a message box is shown")
    s.expect(program.poll() is None, "the program to keep running", f"it ended with {program.returncode}")


def close_program_asks_its_windows(s):
    """A timed "close a program" asks the windows of that program to close, as their own close buttons would:
    the program ends by itself, without a signal. The program is a copy of a stand-in window program under a
    path of the case's own, so nothing else on this machine can match it."""
    program_path = s.home / "okno-do-zamkniecia"
    shutil.copy(os.environ["STANDIN_WINDOW"], program_path)
    window_program = s._spawn([str(program_path), "Okno do zamknięcia"])
    s.wait_for(lambda: s.find_windows(name="Okno do zamknięcia"), "the window to close")
    store_actions(s, (DUE.strftime("%d.%m.%Y"), DUE.strftime("%H:%M"), 4, str(program_path)))
    s.start_program(at=START)
    s.wait_for(lambda: window_program.poll() is not None, "the program to end after its minute", timeout=40)
    s.expect(window_program.returncode == 0, "the program to end by itself, not by a signal",
             f"exit status {window_program.returncode}")
    s.expect(not s.find_windows(name=MESSAGE), "no message", "a message box is shown")


CASES = {
    "shutdown_from_the_editor": shutdown_from_the_editor,
    "abort_over_an_open_editor": abort_over_an_open_editor,
    "missed_shutdown_is_skipped": missed_shutdown_is_skipped,
    "postpone_survives_a_restart": postpone_survives_a_restart,
    "program_path_is_never_split": program_path_is_never_split,
    "close_program_asks_its_windows": close_program_asks_its_windows,
}
