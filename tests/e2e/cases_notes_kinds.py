"""End-to-end cases of the date note (its alarm rings once, at its minute or at once from the task manager)
and of the checklist note (a tick is stored the moment it is clicked)."""

import datetime
import time

from cases import LIST_TOP, SEARCH_ROW

DATE_NOTE = "Notatka z terminem"
CHECKLIST = "Notatka z listą zadań"
TASK_MANAGER = "Menedżer zadań"
NOON = datetime.datetime(2026, 12, 16, 12, 0, 0)
SCREEN = (1280, 1024)
ON_TOP = "_NET_WM_STATE_ABOVE"
ON_DESKTOP = "_NET_WM_STATE_BELOW"


def stored(s, tag):
    """The stored tasks of one kind: file name -> its lines, without the file's last line end."""
    found = {}
    for path in sorted(s.data_dir.glob("*.dat")):
        lines = path.read_bytes().decode("utf-8").split("\r\n")
        if lines[0] == tag:
            found[path.name] = lines[:-1]
    return found


def only(s, tag):
    files = stored(s, tag)
    s.expect(len(files) == 1, f"exactly one stored {tag!r}", sorted(files))
    return next(iter(files.items()))


def centred(width, height):
    return (SCREEN[0] // 2 - width // 2, SCREEN[1] // 2 - height // 2, width, height)


def window_at(s, bounds, what):
    def find():
        return next((w for w in s.program_windows() if s.geometry(w) == tuple(bounds)), None)
    return s.wait_for(find, f"{what} at {tuple(bounds)} (program windows at "
                      f"{[s.geometry(w) for w in s.program_windows()]})")


def open_editor_from_tray(s, item, title):
    """Takes the tray menu's item and waits for the editor it opens."""
    s.pick_tray_item(item)
    editor = s.wait_for(lambda: s.find_windows(name=title), f"the editor {title!r} from the tray menu")[0]
    s.xdotool("windowactivate", "--sync", editor)
    return editor


def above(s, lower, upper):
    order = s.stacking()
    return lower in order and upper in order and order.index(lower) < order.index(upper)


def watch_ring(s, note, cover, mark, timeout):
    """Waits for a ring of the note window: lifted above the covering window with the sound playing, and
    back beneath it about three seconds later. Returns how long it stood on top."""
    s.wait_for(lambda: ON_TOP in s.wm_state(note) and above(s, cover, note),
               f"the ringing note above all windows (state {s.wm_state(note)}, stacking {s.stacking()})",
               timeout=timeout)
    lifted = time.monotonic()
    s.wait_for_sound(mark, "the alert sound of the ring")
    s.screenshot("ringing")
    s.wait_for(lambda: ON_TOP not in s.wm_state(note) and ON_DESKTOP in s.wm_state(note),
               f"the note back on the desktop after the ring (state {s.wm_state(note)})", timeout=10)
    back = time.monotonic() - lifted
    s.expect(above(s, note, cover), "the note beneath the ordinary window again", s.stacking())
    return back


def cover_window(s, bounds):
    """An ordinary window over the middle of the note."""
    x, y = bounds[0] + 40, bounds[1] + 40
    s._spawn(["xmessage", "-geometry", f"200x120+{x}+{y}", "zwykle okno"])
    cover = s.wait_for(lambda: s.find_windows(name="xmessage"), "an ordinary window over the note")[0]
    time.sleep(0.5)
    return cover


def date_note_alarm(s):
    """A date note made from the tray with its alarm at the coming minute rings at that minute, once, and
    never again after a restart."""
    s.data_dir.mkdir(parents=True)
    s.start_sound_server()
    program = s.start_program(at=NOON - datetime.timedelta(seconds=45))
    editor = open_editor_from_tray(s, "Dodaj notatkę z terminem", DATE_NOTE)
    s.type_text("Kupić mleko")
    for _ in range(4):  # colour, deadline date, deadline time, then the alarm switch
        s.key("Tab")
    s.key("space")
    s.key("Tab")
    s.key("Tab")  # the alarm's date holds today already; its time
    s.type_text("1200")
    s.screenshot("editor")
    ex, ey, _, _ = s.geometry(editor)
    s.click(ex + 1 + 61 + 50, ey + 1 + 271 + 14)  # "Zapisz", at the window's bottom edge
    name, lines = s.wait_for(lambda: stored(s, DATE_NOTE) and only(s, DATE_NOTE), "the new date note's file")
    s.expect(lines[6:9] == ["16.12.2026", "12:00", "-1"] and lines[9] == "16.12.2026" and lines[11] == "Kupić mleko",
             "the alarm at 16.12.2026 12:00, switched on, the deadline today and the text", lines)
    bounds = centred(205, 219)
    s.expect(tuple(int(v) for v in lines[1:5]) == bounds, f"a new note centred at {bounds}", lines[1:5])
    note = window_at(s, bounds, "the new date note")
    s.expect(ON_DESKTOP in s.wm_state(note), "the new note on the desktop", s.wm_state(note))
    cover = cover_window(s, bounds)

    mark = s.sound_mark()
    on_top = watch_ring(s, note, cover, mark, timeout=70)
    s.expect(2 <= on_top <= 6, "about three seconds on top", f"{on_top:.1f} s")
    rung = only(s, DATE_NOTE)[1]
    s.expect(rung[6:9] == ["", "", "0"] and rung[9:] == lines[9:], "the alarm switched off in the file, the rest kept",
             rung)
    time.sleep(1)
    s.expect(len(s.sound_spans(mark)) == 1, "exactly one alert", s.sound_spans(mark))
    s.screenshot("after-ring")

    s.stop_program(program)
    mark = s.sound_mark()
    s.start_program(at=NOON + datetime.timedelta(minutes=1, seconds=52))
    note = window_at(s, bounds, "the date note after a restart")
    # Past the first watcher tick after the start, however long the start took.
    started = s.program_now()
    s.wait_for_program_time(started.replace(second=0, microsecond=0) + datetime.timedelta(minutes=1, seconds=4))
    s.expect(not s.sound_spans(mark), "no ring after a restart", s.sound_spans(mark))
    s.expect(ON_TOP not in s.wm_state(note), "the note still on the desktop", s.wm_state(note))
    s.expect(only(s, DATE_NOTE)[1] == rung, "the file as it was", only(s, DATE_NOTE)[1])


def checklist_ticks(s):
    """A checklist made from the tray: a tick clicked on the desktop is in the file at once and still there
    after a restart."""
    s.data_dir.mkdir(parents=True)
    program = s.start_program()
    open_editor_from_tray(s, "Dodaj notatkę z listą zadań", CHECKLIST)
    s.type_text("Zakupy")
    s.key("Tab")
    s.type_text("chleb")
    s.key("Tab")
    s.type_text("mleko")
    s.screenshot("editor")
    s.key("Return")
    name, lines = s.wait_for(lambda: stored(s, CHECKLIST) and only(s, CHECKLIST), "the new checklist's file")
    s.expect(lines[6:] == ["Zakupy", "0", "chleb", "0", "mleko"] + ["0", ""] * 4 + [""],
             "the heading, two items and four empty ones, none ticked, and a last empty line", lines[6:])
    bounds = centred(203, 175)
    window_at(s, bounds, "the new checklist")
    # The box of the second item: rows start 43 pixels down, 21 apart.
    box = (bounds[0] + 3 + 6, bounds[1] + 43 + 21 + 9)
    s.click(*box)
    s.wait_for(lambda: only(s, CHECKLIST)[1][9] == "-1", "the tick of the second item in the file", timeout=3)
    ticked = only(s, CHECKLIST)[1]
    s.expect(ticked[:9] == lines[:9] and ticked[10:] == lines[10:], "nothing else changed", ticked)
    s.screenshot("ticked")

    s.stop_program(program)
    s.start_program()
    window_at(s, bounds, "the checklist after a restart")
    s.expect(only(s, CHECKLIST)[1] == ticked, "the file as it was", only(s, CHECKLIST)[1])
    s.screenshot("after-restart")
    # The box came back ticked: one more click unticks it.
    s.click(*box)
    s.wait_for(lambda: only(s, CHECKLIST)[1][9] == "0", "the second item unticked by the next click", timeout=3)


def date_note_execute_now(s):
    """"Wykonaj teraz" in the task manager rings a date note's alarm at once."""
    s.data_dir.mkdir(parents=True)
    bounds = (300, 200, 205, 219)
    lines = [DATE_NOTE, *map(str, bounds), "FFFF82", "01.01.2030", "09:00", "-1", "02.01.2030", "10:00", "Wykonaj mnie"]
    (s.data_dir / "21.dat").write_bytes("\r\n".join(lines).encode() + b"\r\n")
    (s.data_dir / "list.dat").write_bytes(b"1\r\n21.dat\r\n")
    (s.data_dir / "spr.dat").write_bytes(b"")
    s.start_sound_server()
    s.start_program()
    note = window_at(s, bounds, "the stored date note")
    s.click(*s.wait_for(s.tray_icon, "the program's icon in the tray"))
    manager = s.wait_for(lambda: s.find_windows(name=TASK_MANAGER), "the task manager")[0]
    time.sleep(0.5)
    s.expect(above(s, note, manager), "the note beneath the task manager", s.stacking())
    x, y, _, _ = s.geometry(manager)
    s.click(x + 300, y + LIST_TOP + 24 + 8)  # its row, under the column header
    time.sleep(0.3)
    mark = s.sound_mark()
    s.click(x + 1 + 494 + 99, y + 1 + SEARCH_ROW + 381 + 19)  # "Wykonaj teraz"
    watch_ring(s, note, manager, mark, timeout=10)
    rung = (s.data_dir / "21.dat").read_bytes().decode().split("\r\n")[:-1]
    s.expect(rung[6:9] == ["", "", "0"], "the alarm switched off in the file", rung)


CASES = {
    "date_note_alarm": date_note_alarm,
    "checklist_ticks": checklist_ticks,
    "date_note_execute_now": date_note_execute_now,
}
