"""End-to-end case in a real Wayland session (KWin with Xwayland), the program started as a desktop would
start it, with no QT_QPA_PLATFORM: the notes behave as on an X11 desktop."""

import datetime
import os

from cases import NOTE, note_windows, stored_bounds, write_note
from cases_reminders import CLOSE_BUTTON, MORNING, click_in, popups, write_list, write_reminder

ALL_WORKSPACES = 0xFFFFFFFF
NOTES = {"11.dat": (60, 80, 186, 181), "12.dat": (320, 90, 220, 160), "13.dat": (900, 70, 200, 200)}


def start_panel(s):
    """A notification area on the session bus, as the session's panel would offer."""
    log = s.artefacts / "tray-host.log"
    s.start_helper([os.environ["STANDIN_TRAY_HOST"], "--log", str(log)], "standin-tray-host")
    s.wait_for(lambda: log.exists() and log.read_text().startswith("ready"), "the stand-in panel to start")


def wayland_session(s):
    session = s.start_wayland_session()
    start_panel(s)
    s.data_dir.mkdir(parents=True)
    (s.data_dir / "spr.dat").write_bytes(b"")
    for name, bounds in NOTES.items():
        write_note(s.data_dir, name, bounds, "FFFF82", f"{NOTE} {name}")
    write_reminder(s, "20.dat", "16.12.2026", "09:00", message="Spotkanie")
    write_list(s, [*NOTES, "20.dat"])
    program = s.start_program(at=MORNING - datetime.timedelta(seconds=20), **session)

    s.wait_for(lambda: len(note_windows(s)) == 3, "the three stored notes", timeout=30, watch=program)
    notes = note_windows(s)
    for bounds in NOTES.values():
        s.expect(bounds in notes, f"a note window at its stored place {bounds}", sorted(notes))
    for window in notes.values():
        s.expect("_NET_WM_STATE_BELOW" in s.wm_state(window), "a note beneath ordinary windows", s.wm_state(window))
        s.expect(s.desktop_of(window) == ALL_WORKSPACES, "a note on every workspace", s.desktop_of(window))

    # An ordinary window that has the keyboard, over the first two notes.
    s._spawn(["xmessage", "-geometry", "700x500+0+0", "zwykle okno"])
    cover = s.wait_for(lambda: s.find_windows(name="xmessage"), "an ordinary window")[0]
    s.xdotool("windowactivate", "--sync", cover)
    s.wait_for(lambda: s.active_window() == cover, "the ordinary window to have the keyboard")
    order = s.stacking()
    for window in notes.values():
        s.expect(order.index(window) < order.index(cover), "every note beneath the ordinary window", order)

    # A click on a note leaves it beneath; a drag by its pin bar moves it and stores the place.
    third = notes[NOTES["13.dat"]]
    s.drag((1000, 82), (1050, 132), steps=15)
    s.wait_for(lambda: stored_bounds(s, "13.dat") == (950, 120, 200, 200), "the dragged note's place in its file")
    s.expect(s.geometry(third) == (950, 120, 200, 200), "the note where it was dragged", s.geometry(third))
    s.wait_for(lambda: s.stacking().index(third) < s.stacking().index(cover), "the clicked note still beneath")
    s.screenshot("notes")

    # The reminder's pop-up comes above the ordinary window and leaves it the keyboard.
    s.xdotool("windowactivate", "--sync", cover)
    popup = s.wait_for(lambda: popups(s), "the reminder's pop-up at 09:00", timeout=40, watch=program)[0]
    s.wait_for(lambda: s.stacking().index(popup) > s.stacking().index(cover), "the pop-up above the ordinary window")
    s.expect(s.active_window() == cover, "the keyboard to stay with the ordinary window",
             f"active window {s.active_window()}, pop-up {popup}")
    s.screenshot("popup")
    click_in(s, popup, CLOSE_BUTTON)
    s.wait_for(lambda: not popups(s), "the pop-up to go after \"Zamknij\"")


CASES = {
    "wayland_session": wayland_session,
}
