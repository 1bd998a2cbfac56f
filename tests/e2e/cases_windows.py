"""The Windows build under wine: the packed folder, unpacked as a user would, started on the case's X server.

The case's --program is the packed zip. Wine runs in a prefix of the case's own, inside its temporary home."""

import subprocess
import zipfile

from cases import TASK_MANAGER, WELCOME, note_windows, write_note
from cases_reminders import POPUP_SIZE, popups, write_list, write_reminder
from harness import CaseFailed

# Under wine the desktop shell, not the program, shows the tray icons.
WINE_SHELL = "explorer.exe"
RUN_KEY = r"HKCU\Software\Microsoft\Windows\CurrentVersion\Run"


def wine_env(s):
    # No STICKORA_HOME: the program finds its data folder beside itself, as on Windows.
    return {"WINEPREFIX": str(s.home / "wine"), "WINEDEBUG": "-all", "WINEDLLOVERRIDES": "mscoree,mshtml=",
            "STICKORA_HOME": None}


def wine(s, *args, timeout=60):
    return subprocess.run(["wine", *args], env=s.env(**wine_env(s)), capture_output=True, text=True,
                          timeout=timeout, stdin=subprocess.DEVNULL)


def unpack(s):
    """Unpacks the zip into the case's home; returns the program's folder."""
    with zipfile.ZipFile(s.program) as packed:
        packed.extractall(s.home / "programs")
    folders = list((s.home / "programs").iterdir())
    if len(folders) != 1:
        raise CaseFailed(f"expected the zip to hold one folder, it holds {[f.name for f in folders]}")
    return folders[0]


def quit_program(s, program):
    """Ends the program from its tray menu's last command, "Zamknij"."""
    # Under wine a right click on the docked icon now and then only shows its tooltip; a second one opens the
    # menu.
    for attempt in range(1, 4):
        try:
            s.open_tray_menu(owner=WINE_SHELL)
            break
        except CaseFailed:
            if attempt == 3:
                raise
    s.key("Up")
    s.key("Return")
    try:
        program.wait(timeout=15)
    except subprocess.TimeoutExpired:
        raise CaseFailed("expected \"Zamknij\" to end the program; it was still running after 15 s")


def windows_smoke(s):
    """The unpacked program: its first start makes "Dane" beside itself, shows the task manager and puts itself
    in the Run key; a later start shows two stored notes at their places and pops up an overdue reminder."""
    folder = unpack(s)
    program_path = folder / "stickora.exe"
    wine(s, "wineboot", "--init", timeout=120)

    first = s.start_program(prefix=("wine",), program=program_path, **wine_env(s))
    s.wait_for(lambda: s.find_windows(name=TASK_MANAGER), "the task manager window on the first start", timeout=60)
    s.data_dir = folder / "Dane"
    s.expect(s.data_dir.is_dir(), f"the data folder {s.data_dir} beside the program", "no folder")
    run_value = wine(s, "reg", "query", RUN_KEY, "/v", "Stickora").stdout
    windows_path = "Z:" + str(program_path).replace("/", "\\")
    s.expect(f'"{windows_path}"'.lower() in run_value.lower(),
             f"the Run value \"Stickora\" to be the quoted program path {windows_path}", run_value)
    s.screenshot("first-start")
    s.wait_for(lambda: s.find_windows(name=WELCOME), "the welcome message on the first start")
    s.key("Return")
    s.wait_for(lambda: not s.find_windows(name=WELCOME), "the welcome message to close")
    quit_program(s, first)

    write_note(s.data_dir, "11.dat", (60, 80, 186, 181), "FFFF82", "Kupić mleko, chleb i kawę.")
    write_note(s.data_dir, "12.dat", (320, 90, 220, 160), "9FE8FF", "Spotkanie w piątek o 10:00")
    write_reminder(s, "13.dat", "16.12.2026", "09:00", message="Przypomnienie z Windows")
    write_list(s, ["11.dat", "12.dat", "13.dat"])
    s.start_program(prefix=("wine",), program=program_path, **wine_env(s))
    s.wait_for(lambda: popups(s), f"the overdue reminder's pop-up ({POPUP_SIZE[0]} x {POPUP_SIZE[1]})", timeout=60)
    notes = s.wait_for(lambda: len(note_windows(s)) >= 2 and note_windows(s), "the two stored notes", timeout=30)
    for bounds in [(60, 80, 186, 181), (320, 90, 220, 160)]:
        s.expect(bounds in notes, f"a note window at {bounds}", sorted(notes))
    s.screenshot("notes-and-popup")


CASES = {"windows_smoke": windows_smoke}
