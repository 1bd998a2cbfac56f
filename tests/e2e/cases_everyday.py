"""End-to-end cases of everyday use: typing a time after a click, windows that come on their own leaving the
keyboard where it is, the click after the file dialog, new notes that do not cover each other, the tray while
an editor is open, and a double-click on the tray icon at the desktop's pace."""

import datetime
import http.server
import threading
import time

from cases import TASK_MANAGER, text_notes
from cases_sysactions import store_actions, task_files

SYSACTION_EDITOR = "Akcja systemowa"
TEXT_EDITOR = "Notatka tekstowa"
FILE_DIALOG = "Wybierz program"
UPDATE_WINDOW = "Nowa wersja"
ERROR_BOX = "Błąd"
# Places in the system action editor's window (a one-pixel frame around its client area).
DATE_FIELD = (1 + 43, 1 + 98, 61, 19)
TIME_FIELD = (1 + 145, 1 + 98, 33, 19)
BROWSE_BUTTON = (1 + 184 + 30, 1 + 71 + 10)
START = datetime.datetime(2026, 12, 16, 11, 59, 50)


def at(window_bounds, field, share):
    """A point in the field of a window, share of the field's width from its left and half way down."""
    x, y, _, _ = window_bounds
    return (x + field[0] + int(field[2] * share), y + field[1] + field[3] // 2)


def save_action(s):
    """Saves the open editor with Enter; returns the lines of the one stored action."""
    s.key("Return")
    s.wait_for(lambda: not s.find_windows(name=SYSACTION_EDITOR), "the editor to save and close")
    names = task_files(s)
    s.expect(len(names) == 1, "one stored action", names)
    return (s.data_dir / names[0]).read_bytes().decode("utf-8").split("\r\n")


def open_sysaction_editor(s):
    s.pick_tray_item("Dodaj akcję systemową")
    editor = s.wait_for(lambda: s.find_windows(name=SYSACTION_EDITOR), "the system action editor")[0]
    s.wait_for(lambda: s.active_window() == editor, "the editor to have the keyboard")
    return editor


def other_program(s, text):
    """An ordinary window of another program, with the keyboard."""
    s._spawn(["xmessage", "-geometry", "400x150+40+700", text])
    window = s.wait_for(lambda: s.find_windows(name="xmessage"), "another program's window")[0]
    s.xdotool("windowactivate", "--sync", window)
    s.wait_for(lambda: s.active_window() == window, "the other program to have the keyboard")
    return window


def typed_times_fill_from_start(s):
    """A click in the middle of a time field or at the end of a date field, then typing: the field holds what
    was typed, from its start."""
    s.data_dir.mkdir(parents=True)
    s.start_program()
    editor = open_sysaction_editor(s)
    bounds = s.geometry(editor)
    s.click(*at(bounds, DATE_FIELD, 0.95))
    s.type_text("24122030")
    s.click(*at(bounds, TIME_FIELD, 0.5))
    s.type_text("0915")
    s.screenshot("typed")
    lines = save_action(s)
    s.expect(lines[1:3] == ["24.12.2030", "09:15"], "the action stored for 24.12.2030 09:15", lines)


def first_click_after_file_dialog(s):
    """After a program is chosen in the file dialog, the first click on the time field takes the typing."""
    s.data_dir.mkdir(parents=True)
    chosen = s.home / "home" / "program.sh"
    chosen.write_text("#!/bin/sh\n")
    chosen.chmod(0o755)
    s.start_program()
    editor = open_sysaction_editor(s)
    for _ in range(3):  # "Uruchom program", the fourth kind
        s.key("Down")
    bounds = s.geometry(editor)
    s.click(bounds[0] + BROWSE_BUTTON[0], bounds[1] + BROWSE_BUTTON[1])
    dialog = s.wait_for(lambda: s.find_windows(name=FILE_DIALOG), "the file dialog")[0]
    s.wait_for(lambda: s.active_window() == dialog, "the file dialog to have the keyboard")
    s.type_text(str(chosen))
    s.key("Return")
    s.wait_for(lambda: not s.find_windows(name=FILE_DIALOG), "the file dialog to close")
    s.click(*at(bounds, TIME_FIELD, 0.5))
    s.type_text("2130")
    s.screenshot("typed-after-dialog")
    lines = save_action(s)
    s.expect(lines[3:5] == ["3", str(chosen)], f"a program start of {chosen}", lines)
    s.expect(lines[2] == "21:30", "the typed time 21:30", lines)


class VersionServer(http.server.BaseHTTPRequestHandler):
    def do_GET(self):
        body = b"2.1\n"
        self.send_response(200)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def log_message(self, *args):
        pass


def unasked_windows_leave_the_keyboard(s):
    """The error of a timed program start and the announcement of a new version come while the user types in
    another program: both show, neither takes the keyboard, and a typed space closes neither."""
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), VersionServer)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    try:
        due = START.replace(hour=12, minute=0, second=0)
        store_actions(s, (due.strftime("%d.%m.%Y"), due.strftime("%H:%M"), 3, str(s.home / "brak-programu")))
        s.start_program(at=START, STICKORA_UPDATE_URL=f"http://127.0.0.1:{server.server_port}/wersja.txt")
        s.wait_for(s.tray_icon, "the program's icon in the tray")
        typing = other_program(s, "tu pisze uzytkownik")
        box = s.wait_for(lambda: s.find_windows(name=ERROR_BOX), "the error of the timed program start",
                         timeout=30)[0]
        update = s.wait_for(lambda: s.find_windows(name=UPDATE_WINDOW), "the new version's window", timeout=30)[0]
        time.sleep(0.5)
        s.screenshot("error-and-update")
        s.expect(s.active_window() == typing, "the other program to keep the keyboard",
                 f"window {s.active_window()} has it (error box {box}, update window {update})")
        s.key("space")
        s.key("space")
        time.sleep(0.5)
        s.expect(box in s.find_windows(name=ERROR_BOX), "the error box still open after typed spaces", "it closed")
        s.expect(update in s.find_windows(name=UPDATE_WINDOW), "the update window still open", "it closed")
        s.expect(s.active_window() == typing, "the other program still to have the keyboard", s.active_window())
        # A click gives the box the keyboard.
        x, y, _, _ = s.geometry(box)
        s.click(x + 20, y + 20)
        s.wait_for(lambda: s.active_window() == box, "a click to give the error box the keyboard")
        s.key("Return")
        s.wait_for(lambda: box not in s.find_windows(name=ERROR_BOX), "Enter to close the error box")
    finally:
        server.shutdown()


def new_notes_do_not_cover_each_other(s):
    """Two new notes in a row: the second opens where it leaves the first visible, and in front of it."""
    s.data_dir.mkdir(parents=True)
    s.start_program()
    placed = []
    for text in ("Pierwsza", "Druga"):
        s.pick_tray_item("Dodaj notatkę tekstową")
        editor = s.wait_for(lambda: s.find_windows(name=TEXT_EDITOR), "the text note editor")[0]
        s.xdotool("windowactivate", "--sync", editor)
        s.type_text(text)
        s.key("shift+Return")
        s.wait_for(lambda: len(text_notes(s)) == len(placed) + 1, f"the note {text!r} stored")
        bounds = next(b[:4] for b in text_notes(s).values() if b[5] == text)
        window = s.wait_for(lambda: next((w for w in s.program_windows() if s.geometry(w) == bounds), None),
                            f"the window of the note {text!r} at {bounds}")
        placed.append((bounds, window))
    (first, first_window), (second, second_window) = placed
    s.screenshot("two-new-notes")
    s.expect(first[:2] != second[:2], "the second note at another place than the first", placed)
    # The first note's pin bar (its top 24 pixels, with its buttons) stays in sight.
    s.expect(second[1] >= first[1] + 24 or abs(second[0] - first[0]) >= first[2], "the first note's pin bar uncovered",
             placed)
    order = s.stacking()
    s.expect(order.index(first_window) < order.index(second_window), "the second note in front of the first", order)


def tray_over_an_open_editor(s):
    """While an editor is open the tray menu works: its task manager item and a click on the icon bring the
    editor to the front, and "Zamknij" ends the program."""
    s.data_dir.mkdir(parents=True)
    program = s.start_program()
    s.pick_tray_item("Dodaj notatkę tekstową")
    editor = s.wait_for(lambda: s.find_windows(name=TEXT_EDITOR), "the text note editor")[0]
    other = other_program(s, "inny program")
    s.pick_tray_item("Otwórz menedżer zadań")
    s.wait_for(lambda: s.find_windows(name=TASK_MANAGER), "the task manager shown from the menu")
    s.wait_for(lambda: s.active_window() == editor, "the open editor brought to the front with the keyboard")
    s.screenshot("editor-in-front")
    s.xdotool("windowactivate", "--sync", other)
    s.click(*s.tray_icon())
    s.wait_for(lambda: s.active_window() == editor, "a click on the icon to bring the editor to the front")
    s.expect(len(s.find_windows(name=TEXT_EDITOR)) == 1, "still one editor", s.find_windows(name=TEXT_EDITOR))
    s.pick_tray_item("Zamknij")
    try:
        program.wait(timeout=10)
    except Exception:
        s.expect(False, "\"Zamknij\" to end the program with the editor open", "it still runs after 10 s")
    s.expect(task_files(s) == [], "nothing saved from the editor left open", task_files(s))


def tray_double_click(s):
    """A double-click on the icon at an ordinary pace (150 ms between the clicks) opens the new note's editor,
    and the task manager does not stay."""
    s.data_dir.mkdir(parents=True)
    s.start_program()
    icon = s.wait_for(s.tray_icon, "the program's icon in the tray")
    s.move_mouse(*icon)
    s.xdotool("click", "--repeat", 2, "--delay", 150, 1)
    s.wait_for(lambda: s.find_windows(name=TEXT_EDITOR), "the new text note's editor after a double-click")
    time.sleep(0.5)
    s.screenshot("after-double-click")
    s.expect(not s.find_windows(name=TASK_MANAGER), "no task manager after a double-click", "it is shown")


CASES = {
    "typed_times_fill_from_start": typed_times_fill_from_start,
    "first_click_after_file_dialog": first_click_after_file_dialog,
    "unasked_windows_leave_the_keyboard": unasked_windows_leave_the_keyboard,
    "new_notes_do_not_cover_each_other": new_notes_do_not_cover_each_other,
    "tray_over_an_open_editor": tray_over_an_open_editor,
    "tray_double_click": tray_double_click,
}
