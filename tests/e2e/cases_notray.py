"""End-to-end cases on a desktop without a notification area: the task manager is the way in and out."""

import os
import subprocess
import time

from harness import CaseFailed

TASK_MANAGER = "Menedżer zadań"
NO_TRAY_MESSAGE = "Stickora"
# Places in the task manager's window (a one-pixel frame around its client area).
CLOSE_BUTTON = (1 + 699 + 6, 1 + 1 + 7)
QUIT_BUTTON = (1 + 585 + 54, 1 + 1 + 8)


def stop_tray_host(s):
    for process in s.processes:
        if process.args[0] == "trayer":
            s.stop_program(process)
    s.wait_for(lambda: not s.find_windows(classname="trayer"), "the tray host to be gone")


def click_in(s, window, place):
    x, y, _, _ = s.geometry(window)
    s.click(x + place[0], y + place[1])


def is_minimised(s, window):
    return "_NET_WM_STATE_HIDDEN" in s.wm_state(window)


def no_tray(s):
    stop_tray_host(s)
    s.data_dir.mkdir(parents=True)
    program = s.start_program()
    message = s.wait_for(lambda: s.find_windows(name=NO_TRAY_MESSAGE), "the message that there is no tray",
                         timeout=30, watch=program)[0]
    manager = s.wait_for(lambda: s.find_windows(name=TASK_MANAGER), "the task manager shown without a tray")[0]
    s.screenshot("no-tray-message")
    s.xdotool("windowactivate", "--sync", message)
    s.key("Return")
    s.wait_for(lambda: not s.find_windows(name=NO_TRAY_MESSAGE), "the message to close")

    # Closing only minimises: the window keeps its taskbar entry.
    click_in(s, manager, CLOSE_BUTTON)
    s.wait_for(lambda: is_minimised(s, manager), "the task manager to be minimised by its close button")
    s.expect(program.poll() is None, "the program to keep running", f"it ended with {program.returncode}")
    s.screenshot("minimised")

    # A second start brings the running copy's task manager back and ends.
    files = sorted(p.name for p in s.data_dir.iterdir())
    second = s.start_program()
    try:
        code = second.wait(timeout=10)
    except Exception:
        raise CaseFailed("expected a second copy to end at once; it was still running after 10 s")
    s.expect(code == 0, "the second copy to end with exit code 0", f"exit code {code}")
    s.wait_for(lambda: manager in s.find_windows(name=TASK_MANAGER) and not is_minimised(s, manager),
               "the running copy's task manager to be shown again after a second start")
    s.expect(sorted(p.name for p in s.data_dir.iterdir()) == files, "the second copy to leave the data alone",
             "files changed")
    s.screenshot("shown-by-second-start")

    # And the program ends from the task manager itself.
    time.sleep(0.5)
    click_in(s, manager, QUIT_BUTTON)
    try:
        code = program.wait(timeout=10)
    except Exception:
        raise CaseFailed("expected \"Zamknij program\" to end the program; it was still running after 10 s")
    s.expect(code == 0, "the program to end with exit code 0", f"exit code {code}")


def tray_comes_late(s):
    """The panel starts after the program has said there is no notification area: the icon goes into it and
    the task manager goes back to the tray. The message never stood in the way."""
    stop_tray_host(s)
    s.data_dir.mkdir(parents=True)
    program = s.start_program()
    s.wait_for(lambda: s.find_windows(name=NO_TRAY_MESSAGE), "the message that there is no tray", timeout=30,
               watch=program)
    manager = s.wait_for(lambda: s.find_windows(name=TASK_MANAGER), "the task manager shown without a tray")[0]
    s.screenshot("no-tray-message")
    # The message waits for no answer: the task manager takes a click meanwhile (its close button minimises
    # it, as there is no tray).
    click_in(s, manager, CLOSE_BUTTON)
    s.wait_for(lambda: is_minimised(s, manager), "the task manager to take a click while the message is up")
    s.expect(s.find_windows(name=NO_TRAY_MESSAGE), "the message to be still up", "it was gone")

    time.sleep(3)  # the panel comes a while after the program
    log = s.artefacts / "tray-host.log"
    s.start_helper([os.environ["STANDIN_TRAY_HOST"], "--log", str(log)], "standin-tray-host")
    s.wait_for(lambda: log.exists() and "\nitem " in log.read_text(), "the program's icon in the late tray",
               watch=program)
    s.wait_for(lambda: not s.find_windows(name=TASK_MANAGER), "the minimised task manager to go back to the tray")
    s.screenshot("back-in-the-tray")

    # The icon works: a click on it brings the task manager.
    subprocess.run(["dbus-send", "--session", "--type=method_call", "--dest=org.kde.StatusNotifierWatcher",
                    "/TrayHostStandIn",
                    "example.stickora.TrayHostStandIn.ActivateItems"], env=s.env(), check=True, timeout=10)
    s.wait_for(lambda: s.find_windows(name=TASK_MANAGER), "the task manager after a click on the late icon")
    s.screenshot("shown-from-the-icon")


CASES = {
    "no_tray": no_tray,
    "tray_comes_late": tray_comes_late,
}
