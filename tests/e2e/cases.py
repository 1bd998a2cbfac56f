"""The end-to-end cases: each drives the real program like a user and checks it from outside."""

import time

from harness import CaseFailed

TASK_MANAGER = "Menedżer zadań"
# The task manager's search row, between its title strip and its list, moves the list and every part below it
# down from where the window's picture has them.
SEARCH_ROW = 26
LIST_TOP = 18 + SEARCH_ROW
WELCOME = "Stickora"


def snapshot(folder):
    """Every file under folder with its size and modification time."""
    if not folder.exists():
        return None
    return {str(p.relative_to(folder)): (p.stat().st_size, p.stat().st_mtime_ns) for p in folder.rglob("*")}


def wait_for_start_copy(s):
    """Waits for the copy of the data that a later start writes a few seconds after it, so that what a case
    compares afterwards is not changed by it."""
    copies = s.data_dir / "kopie"
    # A copy is written under a name with a leading dot and renamed when it is whole.
    s.wait_for(lambda: copies.is_dir() and any(not p.name.startswith(".") for p in copies.iterdir()),
               "the start's copy of the data in Dane/kopie")


def first_run(s):
    program = s.start_program()
    s.wait_for(lambda: s.find_windows(name=TASK_MANAGER), "the task manager window on the first run")
    s.wait_for(lambda: s.find_windows(name=WELCOME), "the welcome message on the first run")
    s.expect(s.data_dir.is_dir(), f"the data folder {s.data_dir} to be created", "no folder")
    s.screenshot("first-run")

    before = snapshot(s.home / "app"), snapshot(s.autostart_dir)
    windows_before = sorted(s.program_windows())
    second = s.start_program()
    try:
        code = second.wait(timeout=10)
    except Exception:
        raise CaseFailed("expected a second copy to end at once; it was still running after 10 s")
    s.expect(code == 0, "the second copy to end silently with exit code 0", f"exit code {code}")
    time.sleep(0.5)
    s.expect(sorted(s.program_windows()) == windows_before, "no new window from the second copy",
             f"{windows_before} before, {sorted(s.program_windows())} after")
    s.expect((snapshot(s.home / "app"), snapshot(s.autostart_dir)) == before,
             "the second copy to leave every file alone", "files changed")
    s.expect(program.poll() is None, "the first copy to keep running", f"it ended with {program.returncode}")


def later_run(s):
    s.data_dir.mkdir(parents=True)
    program = s.start_program()
    icon = s.wait_for(s.tray_icon, "the program's icon in the tray")
    time.sleep(1)
    s.expect(not s.find_windows(name=TASK_MANAGER), "no task manager window on a later run", "it is shown")
    s.screenshot("later-run")

    s.click(*icon)
    s.wait_for(lambda: s.find_windows(name=TASK_MANAGER), "the task manager after a click on the tray icon")
    s.screenshot("after-tray-click")

    wait_for_start_copy(s)
    files = snapshot(s.data_dir)
    close_from_tray(s, program)
    s.expect(snapshot(s.data_dir) == files, "every stored file to stay as it was after \"Zamknij\"", "files changed")


TEXT_NOTE_TAG = "Notatka tekstowa"
EDITOR = "Notatka tekstowa"


def text_notes(s):
    """The stored text notes: file name -> (left, top, width, height, colour, text)."""
    notes = {}
    for path in sorted(s.data_dir.glob("*.dat")):
        lines = path.read_bytes().decode("utf-8").split("\r\n")
        if lines[0] != TEXT_NOTE_TAG:
            continue
        left, top, width, height = (int(v) for v in lines[1:5])
        notes[path.name] = (left, top, width, height, lines[5], "\r\n".join(lines[6:-1]))
    return notes


def only_note(s):
    notes = text_notes(s)
    s.expect(len(notes) == 1, "exactly one stored text note", f"{len(notes)}: {list(notes)}")
    return next(iter(notes.items()))


def note_window(s, bounds):
    """The program's window that stands exactly at the stored bounds."""
    for window in s.program_windows():
        if s.geometry(window) == tuple(bounds):
            return window
    return None


def wait_for_note_window(s, bounds, what):
    return s.wait_for(lambda: note_window(s, bounds), f"{what} at {tuple(bounds)} "
                      f"(program windows at {[s.geometry(w) for w in s.program_windows()]})")


def close_from_tray(s, program):
    s.click(*s.tray_icon(), button=3)
    time.sleep(0.7)
    s.key("Up")  # the last item of the menu: "Zamknij"
    s.key("Return")
    try:
        program.wait(timeout=10)
    except Exception:
        raise CaseFailed("expected \"Zamknij\" to end the program; it was still running after 10 s")


def text_note(s):
    s.data_dir.mkdir(parents=True)
    program = s.start_program()

    s.pick_tray_item("Dodaj notatkę tekstową")
    editor = s.wait_for(lambda: s.find_windows(name=EDITOR), "the text note editor from the tray menu")[0]
    s.xdotool("windowactivate", "--sync", editor)
    typed_first, typed_second = "Zakupy: jabłka, gruszki", "Zażółć gęślą jaźń"
    s.type_text(typed_first)
    s.key("Return")
    s.type_text(typed_second)
    s.screenshot("typed")
    s.key("shift+Return")
    name, (left, top, width, height, colour, text) = s.wait_for(
        lambda: text_notes(s) and only_note(s), "the new note's file after Shift+Enter")
    expected_text = typed_first + "\r\n" + typed_second
    s.expect(text == expected_text, f"the stored text {expected_text!r}", repr(text))
    centred = (1280 // 2 - 186 // 2, 1024 // 2 - 181 // 2, 186, 181)
    s.expect((left, top, width, height) == centred, f"a new note centred at {centred}", (left, top, width, height))
    note = wait_for_note_window(s, centred, "the new note's window")
    s.screenshot("new-note")

    # Move it by its pin bar, grabbed 50 pixels from its left edge.
    s.drag((left + 50, top + 12), (left + 50 + 200, top + 12 + 100))
    moved = (left + 200, top + 100, width, height)
    s.wait_for(lambda: only_note(s)[1][:4] == moved, f"the stored place {moved} after the drag, "
               f"stored {only_note(s)[1][:4]}", timeout=5)
    s.expect(s.geometry(note) == moved, f"the window at {moved}", s.geometry(note))

    # Resize it by its bottom-right corner (the part the text area does not cover): the corner follows
    # the cursor.
    grab = (moved[0] + width - 3, moved[1] + height - 3)
    s.drag(grab, (grab[0] + 60, grab[1] + 40))
    resized = (moved[0], moved[1], width - 3 + 60, height - 3 + 40)
    s.wait_for(lambda: only_note(s)[1][:4] == resized, f"the stored bounds {resized} after the resize, "
               f"stored {only_note(s)[1][:4]}", timeout=5)
    s.screenshot("moved-and-resized")

    close_from_tray(s, program)
    program = s.start_program()
    note = wait_for_note_window(s, resized, "the note after a restart")
    s.expect(only_note(s)[1][5] == expected_text, "the same text after a restart", repr(only_note(s)[1][5]))

    # An ordinary window opened over the note covers it ...
    cover = s._spawn(["xmessage", "-geometry", f"300x200+{resized[0] + 20}+{resized[1] + 20}", "okno nad notatką"])
    covering = s.wait_for(lambda: s.find_windows(name="xmessage"), "an ordinary window over the note")[0]
    time.sleep(0.5)
    order = s.stacking()
    s.expect(order.index(note) < order.index(covering), "the note beneath the ordinary window",
             f"stacking bottom to top {order}, note {note}, window {covering}")
    s.screenshot("note-below-window")

    # ... until it is stuck on top with its stick button, which shows only under the mouse.
    s.move_mouse(resized[0] + 13, resized[1] + 11)
    time.sleep(0.3)
    s.click(resized[0] + 13, resized[1] + 11)
    s.wait_for(lambda: s.stacking().index(note) > s.stacking().index(covering),
               f"the stuck note above the ordinary window (stacking {s.stacking()})", timeout=5)
    s.screenshot("note-stuck-on-top")
    s.stop_program(cover)


def delete_from_task_manager(s):
    s.data_dir.mkdir(parents=True)
    (s.data_dir / "4711.dat").write_bytes(
        "Notatka tekstowa\r\n100\r\n120\r\n186\r\n181\r\nFFFF82\r\nDo usunięcia\r\n".encode("utf-8"))
    (s.data_dir / "list.dat").write_bytes(b"1\r\n4711.dat\r\n")
    program = s.start_program()
    note = wait_for_note_window(s, (100, 120, 186, 181), "the stored note's window")
    s.click(*s.wait_for(s.tray_icon, "the program's icon in the tray"))
    manager = s.wait_for(lambda: s.find_windows(name=TASK_MANAGER), "the task manager after a tray click")[0]
    x, y, _, _ = s.geometry(manager)
    s.screenshot("task-manager-lists-note")
    # The first row, under the list's column header.
    s.click(x + 300, y + LIST_TOP + 24 + 8)
    s.key("Delete")
    s.wait_for(lambda: note not in s.program_windows(), "the note window to close after deleting its row")
    s.wait_for(lambda: not (s.data_dir / "4711.dat").exists(), "the note's file to be deleted")
    s.expect(not (s.data_dir / "list.dat").exists(), "no list file once the list is empty", "list.dat is there")
    s.screenshot("after-delete")
    s.expect(program.poll() is None, "the program to keep running", f"it ended with {program.returncode}")


CASES = {
    "first_run": first_run,
    "later_run": later_run,
    "text_note": text_note,
    "delete_from_task_manager": delete_from_task_manager,
}


# ---- stored notes on the desktop -----------------------------------------------------------------------

NOTE = "Notatka tekstowa"


def write_note(folder, name, bounds, colour, text):
    header = [NOTE, *map(str, bounds), colour]
    (folder / name).write_bytes("\r\n".join(header + [text]).encode() + b"\r\n")


def stored_bounds(s, name):
    return tuple(int(v) for v in (s.data_dir / name).read_bytes().decode().split("\r\n")[1:5])


def note_windows(s):
    """The program's note windows by their bounds: every window of the program but the task manager."""
    managers = set(s.find_windows(name=TASK_MANAGER))
    found = {}
    for window in s.program_windows():
        bounds = s.geometry(window)
        if window not in managers and bounds[2] >= 100 and bounds[3] >= 100:
            found[bounds] = window
    return found


def stored_notes(s):
    s.data_dir.mkdir(parents=True)
    shopping = "\r\n".join(f"Wiersz {i} listy zakupów" for i in range(1, 16))
    write_note(s.data_dir, "11.dat", (60, 80, 186, 181), "FFFF82", "Kupić mleko, chleb i kawę.\r\nZadzwonić do dentysty.")
    write_note(s.data_dir, "12.dat", (320, 90, 220, 160), "9FE8FF", "Spotkanie w piątek o 10:00 <b>sala 3</b>")
    write_note(s.data_dir, "13.dat", (600, 70, 200, 200), "FFC8E6", shopping)
    (s.data_dir / "list.dat").write_bytes(b"3\r\n11.dat\r\n12.dat\r\n13.dat\r\n")
    (s.data_dir / "spr.dat").write_bytes(b"")
    program = s.start_program()
    s.wait_for(lambda: len(note_windows(s)) == 3, "the three stored notes on the screen")
    notes = note_windows(s)
    for bounds in [(60, 80, 186, 181), (320, 90, 220, 160), (600, 70, 200, 200)]:
        s.expect(bounds in notes, f"a note window at {bounds}", sorted(notes))
    first, third = notes[(60, 80, 186, 181)], notes[(600, 70, 200, 200)]
    desktop = {"_NET_WM_STATE_BELOW", "_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER"}
    s.expect(desktop <= s.wm_state(first), f"a note on the desktop to be {desktop}", s.wm_state(first))

    # The left edge moves the left side only; the new bounds are stored when the mouse is released.
    s.drag((61, 170), (11, 170), steps=25)
    s.wait_for(lambda: stored_bounds(s, "11.dat") == (11, 80, 235, 181), "the widened note's bounds in its file")
    s.expect(s.geometry(first) == (11, 80, 235, 181), "the note window at 11,80, 235 x 181", s.geometry(first))

    # The stick button puts a note above every window.
    s.click(600 + 13, 70 + 11)
    s.wait_for(lambda: "_NET_WM_STATE_ABOVE" in s.wm_state(third), "a stuck note to stay above other windows")
    s.expect("_NET_WM_STATE_SKIP_TASKBAR" not in s.wm_state(third), "a stuck note in the taskbar",
             s.wm_state(third))

    # An ordinary window covers the notes on the desktop, not the stuck one.
    s.click(*s.wait_for(s.tray_icon, "the program's icon in the tray"))
    manager = s.wait_for(lambda: s.find_windows(name=TASK_MANAGER), "the task manager")[0]
    time.sleep(0.5)
    order = s.stacking()
    s.expect(order.index(first) < order.index(manager) < order.index(third),
             "the desktop note beneath the task manager and the stuck note above it", order)

    # A new note from the task manager's button: typed, saved with Shift+Enter, shown centred.
    mx, my, _, _ = s.geometry(manager)
    s.click(mx + 29 + 99, my + SEARCH_ROW + 297 + 19)
    s.wait_for(lambda: s.find_windows(name=NOTE), "the text note editor")
    s.type_text("Nowa notatka")
    s.key("shift+Return")
    centred = (1280 // 2 - 186 // 2, 1024 // 2 - 181 // 2, 186, 181)
    s.wait_for(lambda: centred in note_windows(s), f"the new note centred at {centred}")
    s.wait_for(lambda: len(list(s.data_dir.glob("*.dat"))) == 6, "the new note's file")
    s.screenshot("notes")

    s.stop_program(program)
    s.start_program()
    s.wait_for(lambda: len(note_windows(s)) == 4, "all four notes after a restart")
    notes = note_windows(s)
    s.expect((11, 80, 235, 181) in notes, "the widened note back at its stored place and size", sorted(notes))
    s.expect(centred in notes, "the new note back at its place", sorted(notes))
    again = notes[(600, 70, 200, 200)]
    s.expect(desktop <= s.wm_state(again), "every note on the desktop after a restart, none on top",
             s.wm_state(again))
    s.screenshot("after-restart")


CASES["stored_notes"] = stored_notes
