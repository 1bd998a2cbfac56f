"""End-to-end cases with many tasks: pop-ups that come together stand side by side and wait
for a free place when the screen is full; the task manager grows, sorts by a heading and works by keyboard."""

import datetime
import subprocess

from cases import LIST_TOP, TASK_MANAGER
from cases_reminders import CLOSE_BUTTON, EDITOR_SIZE, MORNING, click_in, popups, prepare, windows_of_size, \
    write_list, write_reminder


def overlap(one, other):
    x, y, w, h = one
    ox, oy, ow, oh = other
    return x < ox + ow and ox < x + w and y < oy + oh and oy < y + h


def crop(s, area, label):
    """A screenshot of part of the screen, (x, y, width, height)."""
    path = s.screenshot(label)
    x, y, w, h = area
    subprocess.run(["mogrify", "-crop", f"{w}x{h}+{x}+{y}", "+repage", str(path)], check=True, timeout=30)
    return path


def differing_pixels(first, second):
    result = subprocess.run(["compare", "-metric", "AE", str(first), str(second), "null:"], capture_output=True,
                            text=True, timeout=30)
    return int(float(result.stderr.split()[0]))


def popups_side_by_side(s):
    """Seventeen reminders missed while the program was not running: as many pop-ups as the screen holds stand
    side by side, none over another and all on the screen; closing one brings a waiting one to its place."""
    prepare(s)
    names = [f"{60 + i}.dat" for i in range(17)]
    for i, name in enumerate(names):
        write_reminder(s, name, "15.12.2026", f"{8 + i // 4:02d}:{i % 4 * 15:02d}", message=f"Przypomnienie nr {i + 1}")
    write_list(s, names)
    s.start_program(at=MORNING - datetime.timedelta(seconds=6))
    shown = s.wait_for(lambda: len(popups(s)) >= 15 and popups(s), "fifteen pop-ups at the first tick")
    places = {window: s.geometry(window) for window in shown}
    s.expect(len(places) == 15, "fifteen pop-ups while seventeen are due (the rest wait)", len(places))
    for window, place in places.items():
        x, y, w, h = place
        s.expect(0 <= x and x + w <= 1280 and 0 <= y and y + h <= 1024, "every pop-up wholly on the screen", place)
        others = [other for other in places.values() if other is not place and overlap(place, other)]
        s.expect(not others, f"no pop-up over the one at {place}", others)
    left = min(x for x, _, _, _ in places.values())
    top = min(y for _, y, _, _ in places.values())
    right = max(x + w for x, _, w, _ in places.values())
    bottom = max(y + h for _, y, _, h in places.values())
    crop(s, (left, top, right - left, bottom - top), "popups-side-by-side")

    closed = sorted(shown, key=lambda w: places[w][1:2] + places[w][0:1])[4]
    freed = places[closed]
    click_in(s, closed, CLOSE_BUTTON)
    s.wait_for(lambda: closed not in popups(s), "the closed pop-up to go")
    newcomer = s.wait_for(lambda: [w for w in popups(s) if w not in places], "a waiting pop-up to come")[0]
    s.wait_for(lambda: s.geometry(newcomer) == freed,
               f"the waiting pop-up where the closed one stood, {freed} (it is at {s.geometry(newcomer)})", timeout=5)
    s.expect(len(popups(s)) == 15, "fifteen pop-ups again", len(popups(s)))


def task_manager_by_keyboard(s):
    """Forty reminders: the task manager grows by its corner and its list with it, a click on "Data wykonania"
    sorts the rows by date (not as text), Enter edits the selected row's task, and Tab shows a ring on the
    button it reaches."""
    prepare(s)
    names = [f"{100 + i}.dat" for i in range(40)]
    # Stored in no order; as text "03.01.2027" would come first, as dates "17.12.2026" (in 113.dat) does.
    dates = [datetime.date(2027, 1, 3) + datetime.timedelta(days=(i * 7) % 40) for i in range(40)]
    dates[13] = datetime.date(2026, 12, 17)
    for name, date in zip(names, dates):
        write_reminder(s, name, date.strftime("%d.%m.%Y"), "10:00", icon="PRACA", message=f"Zadanie z {date:%d.%m}")
    write_list(s, names)
    s.start_program(at=MORNING)
    icon = s.wait_for(s.tray_icon, "the program's icon in the tray")
    s.click(*icon)
    manager = s.wait_for(lambda: s.find_windows(name=TASK_MANAGER), "the task manager after a tray click")[0]
    x, y, w, h = s.wait_for(lambda: s.geometry(manager), "the task manager's place")
    s.drag((x + w - 3, y + h - 3), (x + w + 197, y + h + 197), steps=15)
    s.wait_for(lambda: s.geometry(manager)[2:] == (w + 200, h + 200),
               f"the window 200 x 200 pixels larger (it is {s.geometry(manager)[2:]})", timeout=5)
    x, y, w, h = s.geometry(manager)
    s.expect(x + w <= 1280 and y + h <= 1024, "the grown window on the screen", (x, y, w, h))

    # The list's heading lies under the title strip and the search row; "Data wykonania" is the third of four columns, the last
    # two 100 and 110 pixels wide at the list's right edge, beside its 12-pixel scroll bar.
    heading_y = y + 1 + LIST_TOP + 10
    s.click(x + 1 + (w - 2) - 12 - 110 - 50, heading_y)
    row_y = heading_y + 20
    s.click(x + 300, row_y)
    before = {name: (s.data_dir / name).stat().st_mtime_ns for name in names}
    s.key("Return")
    editor = s.wait_for(lambda: windows_of_size(s, EDITOR_SIZE), "the reminder editor after Enter")[0]
    s.screenshot("editor-after-enter")
    ex, ey, ew, _ = s.geometry(editor)
    s.click(ex + ew - 9, ey + 8)  # its close button: the row and the file are written all the same
    s.wait_for(lambda: not windows_of_size(s, EDITOR_SIZE), "the editor to close")
    rewritten = s.wait_for(lambda: [n for n in names if (s.data_dir / n).stat().st_mtime_ns != before[n]],
                           "the edited task's file rewritten")
    s.expect(rewritten == ["113.dat"], "the task due first (17.12.2026) edited", rewritten)

    # Tab from the list reaches "Notatka tekstowa", which shows a ring.
    button = (x + 1 + (w - 2 - 715) // 2 + 29, y + 1 + (h - 2 - 465) + 297, 198, 38)
    plain = crop(s, button, "button-without-focus")
    s.key("Tab")
    s.wait_for(lambda: differing_pixels(plain, crop(s, button, "button-with-focus")) > 100,
               "a ring on the button Tab reached", timeout=5)
    crop(s, s.geometry(manager), "task-manager-grown-sorted")


CASES = {
    "popups_side_by_side": popups_side_by_side,
    "task_manager_by_keyboard": task_manager_by_keyboard,
}
