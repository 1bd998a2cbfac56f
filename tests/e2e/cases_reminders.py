"""End-to-end cases of reminders: made from the tray, popping up on time above other windows with their
sound, moving on when they repeat, several at once after the computer was off, and put off for a while."""

import datetime
import time

from cases import TASK_MANAGER, snapshot

TITLE = "Przypomnienie"
POPUP_SIZE = (369, 181)
EDITOR_SIZE = (286, 304)
# Centres of the pop-up's controls, from the window's top left (a one-pixel frame, then the client area).
CLOSE_BUTTON = (1 + 268 + 48, 1 + 152 + 12)
SNOOZE_BUTTON = (1 + 180 + 41, 1 + 152 + 12)
SNOOZE_CHOICE = (1 + 99 + 37, 1 + 154 + 10)
EDITOR_SAVE = (1 + 67 + 75, 1 + 272 + 14)
MORNING = datetime.datetime(2026, 12, 16, 9, 0, 0)


def windows_of_size(s, size):
    return [w for w in s.find_windows(name=TITLE) if s.geometry(w)[2:] == size]


def popups(s):
    return windows_of_size(s, POPUP_SIZE)


def click_in(s, window, offset):
    x, y, _, _ = s.geometry(window)
    s.click(x + offset[0], y + offset[1])


def write_reminder(s, name, date, time_text, days="0", hours="0", month_day="0", icon="ZAKUPY", message=""):
    lines = ["Przypomnienie", date, time_text, days, hours, month_day, date, icon]
    (s.data_dir / name).write_bytes(("\r\n".join(lines) + "\r\n" + message + "\r\n").encode("utf-8"))


def write_list(s, names):
    (s.data_dir / "list.dat").write_bytes((f"{len(names)}\r\n" + "".join(n + "\r\n" for n in names)).encode())


def stored_lines(s, name):
    return (s.data_dir / name).read_bytes().decode("utf-8").split("\r\n")


def prepare(s):
    s.data_dir.mkdir(parents=True)
    (s.data_dir / "spr.dat").write_bytes(b"")


def wait_for_popups(s, count, what, timeout=20):
    return s.wait_for(lambda: len(popups(s)) >= count and popups(s), what, timeout=timeout, interval=0.05)


def reminder_from_tray(s):
    """(a) Made from the tray menu seconds before a whole minute; it pops up at that minute above an
    ordinary window with its sound, and "Zamknij" removes the one-time reminder."""
    prepare(s)
    s.start_sound_server()
    # A minute before it for the typing, which takes long on a busy machine.
    program = s.start_program(at=MORNING - datetime.timedelta(seconds=60))
    s.pick_tray_item("Dodaj przypomnienie")
    editor = s.wait_for(lambda: windows_of_size(s, EDITOR_SIZE), "the reminder editor from the tray menu")[0]
    s.xdotool("windowactivate", "--sync", editor)
    s.type_text("Spotkanie z Zofią o 9:00")
    s.key("Tab")  # the icon list
    s.key("Down")  # "Wykrzyknik"
    s.key("Tab")  # the time field
    s.key("ctrl+a")
    s.type_text("0900")
    s.screenshot("editor")
    click_in(s, editor, EDITOR_SAVE)
    s.wait_for(lambda: not windows_of_size(s, EDITOR_SIZE), "the editor to close after saving")
    # The editor goes from the screen before the program stores what it holds.
    files = s.wait_for(lambda: [p.name for p in s.data_dir.glob("*.dat") if p.name not in ("list.dat", "spr.dat")],
                       "the new reminder's file")
    s.expect(len(files) == 1, "one stored reminder", files)
    lines = stored_lines(s, files[0])
    s.expect(lines[:8] == ["Przypomnienie", "16.12.2026", "09:00", "0", "0", "0", "16.12.2026", "WYKRZYKNIK"],
             "the reminder stored for 16.12.2026 09:00 with its icon", lines)
    s.expect(lines[8] == "Spotkanie z Zofią o 9:00", "the message as typed", lines[8:])

    # An ordinary window in the middle of the screen, where the pop-up will come.
    s._spawn(["xmessage", "-center", "-geometry", "600x400", "zwykle okno"])
    cover = s.wait_for(lambda: s.find_windows(name="xmessage"), "an ordinary window")[0]
    s.expect(program.poll() is None, "the program to run", f"it ended with {program.returncode}")
    s.expect(s.program_now() < MORNING - datetime.timedelta(seconds=2), "time left before the minute",
             s.program_now())
    s.wait_for_program_time(MORNING - datetime.timedelta(seconds=1.5))
    s.expect(not popups(s), "no pop-up before the minute", popups(s))
    mark = s.sound_mark()
    popup = wait_for_popups(s, 1, "the pop-up at 09:00")[0]
    late = (s.program_now() - MORNING).total_seconds()
    s.expect(late < 2, "the pop-up within a second or so of 09:00", f"{late:.2f} s after")
    s.wait_for(lambda: s.stacking().index(popup) > s.stacking().index(cover),
               f"the pop-up above the ordinary window (stacking {s.stacking()})", timeout=5)
    s.wait_for_sound(mark, "the alert sound with the pop-up")
    s.screenshot("popup")

    click_in(s, popup, CLOSE_BUTTON)
    s.wait_for(lambda: not popups(s), "the pop-up to go after \"Zamknij\"")
    s.wait_for(lambda: not (s.data_dir / files[0]).exists(), "the one-time reminder's file to be deleted")
    s.expect(not (s.data_dir / "list.dat").exists(), "no list file once the list is empty", "list.dat is there")
    s.click(*s.tray_icon())
    s.wait_for(lambda: s.find_windows(name=TASK_MANAGER), "the task manager")
    s.screenshot("task-manager-empty")


def repeating_reminder(s):
    """(b) A reminder every 2 hours moves on by its interval when its pop-up is closed, and its row says it
    repeats."""
    prepare(s)
    write_reminder(s, "21.dat", "16.12.2026", "09:00", hours="2", icon="PRACA", message="Przerwa na kawę")
    write_list(s, ["21.dat"])
    program = s.start_program(at=MORNING - datetime.timedelta(seconds=8))
    popup = wait_for_popups(s, 1, "the repeating reminder's pop-up at 09:00")[0]
    click_in(s, popup, CLOSE_BUTTON)
    s.wait_for(lambda: stored_lines(s, "21.dat")[1:3] == ["16.12.2026", "11:00"],
               f"the reminder moved to 11:00 (stored {stored_lines(s, '21.dat')[:8]})")
    s.expect(stored_lines(s, "21.dat")[3:8] == ["0", "2", "0", "16.12.2026", "PRACA"],
             "its repetition and icon unchanged", stored_lines(s, "21.dat"))
    s.expect(not popups(s), "the pop-up gone", popups(s))
    s.click(*s.tray_icon())
    s.wait_for(lambda: s.find_windows(name=TASK_MANAGER), "the task manager")
    time.sleep(0.3)
    s.screenshot("task-manager-repeating")
    s.expect(program.poll() is None, "the program to keep running", f"it ended with {program.returncode}")


def overdue_at_start(s):
    """(c) Three reminders missed while the program was not running pop up at the first tick, once each,
    side by side rather than on top of each other, with one sound."""
    prepare(s)
    write_reminder(s, "31.dat", "14.12.2026", "18:00", message="Wczorajsze")
    write_reminder(s, "32.dat", "15.12.2026", "07:30", days="1", icon="RANDKA", message="Codzienne")
    write_reminder(s, "33.dat", "15.12.2026", "23:59", month_day="15", icon="DEADLINE", message="Miesięczne")
    write_list(s, ["31.dat", "32.dat", "33.dat"])
    s.start_sound_server()
    s.start_program(at=MORNING - datetime.timedelta(seconds=6))
    time.sleep(2)
    s.expect(not popups(s), "no pop-up before the first tick", popups(s))
    mark = s.sound_mark()
    shown = wait_for_popups(s, 3, "three pop-ups at the first tick")
    s.wait_for_sound(mark, "the alert sound")
    time.sleep(4)  # the whole alert and a little more
    places = {s.geometry(w)[:2] for w in popups(s)}
    s.expect(len(popups(s)) == 3 and len(places) == 3, "three pop-ups at three places", places)
    spans = s.sound_spans(mark)
    s.expect(len(spans) == 1, "one alert for the three", spans)
    s.screenshot("three-popups")
    # Closing the top one leaves the others up.
    order = s.stacking()
    click_in(s, max(shown, key=order.index), CLOSE_BUTTON)
    s.wait_for(lambda: len(popups(s)) == 2, "two pop-ups left after closing one")


def snooze(s):
    """(d) "Odłóż" with "5 minut" hides the pop-up and brings it back five minutes later with its sound;
    nothing on disk changes meanwhile."""
    prepare(s)
    write_reminder(s, "41.dat", "16.12.2026", "09:00", icon="ROZMOWA", message="Oddzwonić do banku")
    write_list(s, ["41.dat"])
    s.start_sound_server()
    s.start_program(at=MORNING - datetime.timedelta(seconds=8), movable_clock=True)
    popup = wait_for_popups(s, 1, "the pop-up at 09:00")[0]
    files = snapshot(s.data_dir)
    click_in(s, popup, SNOOZE_CHOICE)
    time.sleep(0.5)
    s.key("Up")  # from "10 minut" to "5 minut"
    s.key("Return")
    time.sleep(0.3)
    s.screenshot("snooze-chosen")
    click_in(s, popup, SNOOZE_BUTTON)
    s.wait_for(lambda: not popups(s), "the pop-up to hide after \"Odłóż\"")
    s.move_program_clock(4 * 60)
    time.sleep(3)
    s.expect(not popups(s), "no pop-up four minutes later", popups(s))
    mark = s.sound_mark()
    s.move_program_clock(60)
    wait_for_popups(s, 1, "the pop-up back five minutes later", timeout=10)
    s.wait_for_sound(mark, "the alert sound again")
    s.expect(snapshot(s.data_dir) == files, "no stored file changed by putting it off", "files changed")
    s.screenshot("back-after-snooze")


CASES = {
    "reminder_from_tray": reminder_from_tray,
    "repeating_reminder": repeating_reminder,
    "overdue_at_start": overdue_at_start,
    "snooze": snooze,
}
