"""The end-to-end cases: each drives the real program like a user and checks it from outside."""

import time

from harness import CaseFailed

TASK_MANAGER = "Menadżer zadań"
WELCOME = "Stickora"


def snapshot(folder):
    """Every file under folder with its size and modification time."""
    if not folder.exists():
        return None
    return {str(p.relative_to(folder)): (p.stat().st_size, p.stat().st_mtime_ns) for p in folder.rglob("*")}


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

    files = snapshot(s.data_dir)
    s.click(*icon, button=3)
    time.sleep(0.7)
    s.screenshot("tray-menu")
    s.key("Up")  # the last item of the menu: "Zamknij"
    s.key("Return")
    try:
        program.wait(timeout=10)
    except Exception:
        raise CaseFailed("expected \"Zamknij\" to end the program; it was still running after 10 s")
    s.expect(snapshot(s.data_dir) == files, "every stored file to stay as it was after \"Zamknij\"", "files changed")


CASES = {
    "first_run": first_run,
    "later_run": later_run,
}
