"""A data folder as version 1 left it: converted once at start, with the user told before and after."""

import time

from cases import close_from_tray, note_windows, snapshot

MESSAGE = "Stickora"

# Two text notes as version 1 wrote them on a Polish Windows: position, colour name, text.
VERSION1_NOTES = {
    "21.dat": "Notatka tekstowa\r\n100\r\n150\r\nZIELONA\r\nKupić chleb i masło\r\n",
    "22.dat": "Notatka tekstowa\r\n420\r\n150\r\nBRĄZOWA\r\nZadzwonić do Łucji\r\n",
}
CONVERTED_NOTES = {
    "21.dat": "Notatka tekstowa\r\n100\r\n150\r\n200\r\n200\r\n6bae4f\r\nKupić chleb i masło\r\n",
    "22.dat": "Notatka tekstowa\r\n420\r\n150\r\n200\r\n200\r\nffff82\r\nZadzwonić do Łucji\r\n",
}


def confirm_message(s, what):
    box = s.wait_for(lambda: s.find_windows(name=MESSAGE), what)[0]
    s.screenshot(what.replace(" ", "-"))
    s.xdotool("windowactivate", "--sync", box)
    s.key("Return")
    s.wait_for(lambda: box not in s.find_windows(name=MESSAGE), f"{what} to close")


def upgrade_version1(s):
    s.data_dir.mkdir(parents=True)
    originals = {name: text.encode("cp1250") for name, text in VERSION1_NOTES.items()}
    for name, data in originals.items():
        (s.data_dir / name).write_bytes(data)
    (s.data_dir / "list.dat").write_bytes(b"2\r\n21.dat\r\n22.dat\r\n")
    program = s.start_program()

    s.wait_for(lambda: s.find_windows(name=MESSAGE), "the warning before the conversion", watch=program)
    now = {name: (s.data_dir / name).read_bytes() for name in originals}
    s.expect(now == originals, "the files untouched while the warning is open", now)
    confirm_message(s, "the warning before the conversion")
    confirm_message(s, "the message after the conversion")

    converted = {name: (s.data_dir / name).read_bytes().decode("utf-8") for name in CONVERTED_NOTES}
    s.expect(converted == CONVERTED_NOTES, "the notes in the current form, as UTF-8", converted)
    backup = {name: (s.data_dir / "wersja1" / name).read_bytes() for name in originals}
    s.expect(backup == originals, "the originals kept byte for byte in Dane/wersja1", backup)
    s.expect((s.data_dir / "spr.dat").read_bytes() == b"", "an empty spr.dat", "something else")
    s.wait_for(lambda: {(100, 150, 200, 200), (420, 150, 200, 200)} <= set(note_windows(s)),
               "both converted notes on the screen at their old places, 200 x 200")
    s.screenshot("converted-notes")
    close_from_tray(s, program)

    files = snapshot(s.data_dir)
    program = s.start_program()
    s.wait_for(lambda: {(100, 150, 200, 200), (420, 150, 200, 200)} <= set(note_windows(s)),
               "both notes after a restart", watch=program)
    time.sleep(1)
    s.expect(not s.find_windows(name=MESSAGE), "no message after a restart", "a message box")
    s.expect(snapshot(s.data_dir) == files, "no file changed by the restart", "files changed")
    close_from_tray(s, program)


CASES = {"upgrade_version1": upgrade_version1}
