"""End-to-end harness: runs the real program on an X server of its own and looks at it from outside.

Each case gets a fresh Xvfb (1280x1024, 24-bit) on a free display, openbox, a tray host (trayer) and a
temporary home in which STICKORA_HOME, HOME and the XDG folders all lie, so no real user's files are
touched. Every process the harness starts is ended by its PID when the case ends, also on failure.
"""

import os
import shutil
import signal
import subprocess
import tempfile
import time
from pathlib import Path

WIDTH, HEIGHT = 1280, 1024


class CaseFailed(AssertionError):
    pass


class Session:
    def __init__(self, program, artefacts, name):
        self.program = os.path.abspath(program)
        self.name = name
        self.artefacts = Path(artefacts) / name
        shutil.rmtree(self.artefacts, ignore_errors=True)
        self.artefacts.mkdir(parents=True)
        self.home = Path(tempfile.mkdtemp(prefix=f"stickora-e2e-{name}-"))
        self.processes = []
        self.display = None
        self.shots = 0

    # ---- life cycle ------------------------------------------------------------------------------

    def __enter__(self):
        for sub in ("app", "home", "config", "data", "runtime"):
            (self.home / sub).mkdir(mode=0o700)
        self._start_x()
        return self

    def __exit__(self, kind, error, trace):
        if error is not None:
            try:
                shot = self.screenshot("failure")
                print(f"screenshot at failure: {shot}")
            except Exception as problem:  # the X server may be gone already
                print(f"no screenshot at failure: {problem}")
        for process in reversed(self.processes):
            self._end(process)
        shutil.rmtree(self.home, ignore_errors=True)
        return False

    def _end(self, process):
        if process.poll() is None:
            process.send_signal(signal.SIGTERM)
            try:
                process.wait(timeout=5)
            except subprocess.TimeoutExpired:
                process.kill()
                process.wait(timeout=5)

    def _spawn(self, args, env=None, **kwargs):
        process = subprocess.Popen(args, env=env or self.env(), stdin=subprocess.DEVNULL, **kwargs)
        self.processes.append(process)
        return process

    def _start_x(self):
        read_end, write_end = os.pipe()
        xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", f"{WIDTH}x{HEIGHT}x24", "-nolisten", "tcp"],
            pass_fds=(write_end,), stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
            stderr=open(self.artefacts / "xvfb.log", "w"))
        self.processes.append(xvfb)
        os.close(write_end)
        with os.fdopen(read_end) as answer:
            number = answer.readline().strip()
        if not number:
            raise CaseFailed("Xvfb did not start (see xvfb.log)")
        self.display = f":{number}"
        self.wait_for(lambda: self.run(["xdpyinfo"]) is not None,
                      "the X server to answer", timeout=10)
        # A Polish keyboard map holds every Polish letter, so xdotool types them without remapping keys,
        # which the program could see too late.
        subprocess.run(["setxkbmap", "-layout", "pl"], env=self.env(), check=True, timeout=10)
        wm_log = open(self.artefacts / "openbox.log", "w")
        self._spawn(["openbox", "--sm-disable"], stdout=wm_log, stderr=wm_log)
        self.wait_for(lambda: "window id" in (self.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"]) or ""),
                      "openbox to manage the screen", timeout=15)
        tray_log = open(self.artefacts / "trayer.log", "w")
        self._spawn(["trayer", "--edge", "top", "--align", "right", "--widthtype", "pixel", "--width", "120",
                     "--heighttype", "pixel", "--height", "28", "--SetDockType", "true", "--transparent", "false",
                     "--tint", "0x404040"], stdout=tray_log, stderr=tray_log)
        self.wait_for(lambda: self.find_windows(classname="trayer"), "the tray host to start", timeout=15)

    def env(self, **extra):
        env = {
            "PATH": os.environ.get("PATH", "/usr/bin:/bin"),
            "LANG": "C.UTF-8",
            "DISPLAY": self.display or "",
            "HOME": str(self.home / "home"),
            "STICKORA_HOME": str(self.home / "app"),
            "XDG_CONFIG_HOME": str(self.home / "config"),
            "XDG_DATA_HOME": str(self.home / "data"),
            "XDG_RUNTIME_DIR": str(self.home / "runtime"),
            "QT_QPA_PLATFORM": "xcb",
            # the update check must not leave this machine: a closed port on loopback fails at once
            "STICKORA_UPDATE_URL": "http://127.0.0.1:9/projekty/wersje/stickora.txt",
        }
        env.update(extra)
        return env

    # ---- the program -------------------------------------------------------------------------------

    @property
    def data_dir(self):
        return self.home / "app" / "Dane"

    @property
    def autostart_dir(self):
        return self.home / "config" / "autostart"

    def start_program(self):
        log = open(self.artefacts / "stickora.log", "a")
        return self._spawn([self.program], stdout=log, stderr=log)

    def stop_program(self, process):
        self._end(process)

    # ---- looking from outside ----------------------------------------------------------------------

    def run(self, args, timeout=10):
        """The command's output, or None when it failed."""
        result = subprocess.run(args, env=self.env(), capture_output=True, text=True, timeout=timeout)
        return result.stdout if result.returncode == 0 else None

    def xdotool(self, *args):
        result = subprocess.run(["xdotool", *map(str, args)], env=self.env(), capture_output=True, text=True,
                                timeout=20)
        return result.stdout

    def find_windows(self, name=None, classname=None, visible=True):
        args = ["search"]
        if visible:
            args.append("--onlyvisible")
        if name is not None:
            args += ["--name", f"^{name}$"]
        else:
            args += ["--class", classname]
        return [int(w) for w in self.xdotool(*args).split()]

    def geometry(self, window):
        """Position and size of a client window on the screen, as the program itself sees it."""
        out = self.run(["xwininfo", "-id", str(window)]) or ""
        values = {}
        for line in out.splitlines():
            line = line.strip()
            for key in ("Absolute upper-left X", "Absolute upper-left Y", "Width", "Height"):
                if line.startswith(key + ":"):
                    values[key] = int(line.split(":")[1])
        return (values["Absolute upper-left X"], values["Absolute upper-left Y"], values["Width"], values["Height"])

    def wm_state(self, window):
        out = self.run(["xprop", "-id", str(window), "_NET_WM_STATE"]) or ""
        return set(part.strip() for part in out.split("=", 1)[-1].split(",") if "_NET_WM_STATE_" in part)

    def stacking(self):
        """Managed windows from bottom to top."""
        out = self.run(["xprop", "-root", "_NET_CLIENT_LIST_STACKING"]) or ""
        if "#" not in out:
            return []
        return [int(w.strip(), 16) for w in out.split("#", 1)[1].split(",")]

    def screenshot(self, label):
        self.shots += 1
        path = self.artefacts / f"{self.shots:02d}-{label}.png"
        subprocess.run(["import", "-window", "root", str(path)], env=self.env(), capture_output=True, timeout=30)
        return path

    # ---- acting like a user --------------------------------------------------------------------------

    def click(self, x, y, button=1):
        self.xdotool("mousemove", "--sync", x, y)
        self.xdotool("click", button)

    def drag(self, start, end, steps=10):
        self.xdotool("mousemove", "--sync", *start)
        self.xdotool("mousedown", 1)
        for step in range(1, steps + 1):
            x = start[0] + (end[0] - start[0]) * step // steps
            y = start[1] + (end[1] - start[1]) * step // steps
            self.xdotool("mousemove", "--sync", x, y)
            time.sleep(0.03)
        self.xdotool("mouseup", 1)

    def key(self, *keys):
        self.xdotool("key", "--clearmodifiers", *keys)

    def type_text(self, text):
        # Letters that need AltGr go one at a time, so no modifier of one overlaps the next key.
        for letter in text:
            self.xdotool("type", "--delay", "40", letter)
            if not letter.isascii():
                time.sleep(0.1)

    # ---- checking ------------------------------------------------------------------------------------

    def wait_for(self, predicate, what, timeout=20, interval=0.1):
        deadline = time.monotonic() + timeout
        while True:
            value = predicate()
            if value:
                return value
            if time.monotonic() > deadline:
                raise CaseFailed(f"expected {what} within {timeout} s, but it did not happen")
            time.sleep(interval)

    def expect(self, condition, expected, saw):
        if not condition:
            raise CaseFailed(f"expected {expected}; saw {saw}")

    # ---- the program's windows ---------------------------------------------------------------------

    def program_windows(self):
        return self.find_windows(classname="stickora")

    def tray_icon(self):
        """Centre of the program's icon in the tray host, or None while it is not there."""
        hosts = self.find_windows(classname="trayer")
        if not hosts:
            return None
        hx, hy, hw, hh = self.geometry(hosts[0])
        for window in self.program_windows():
            x, y, w, h = self.geometry(window)
            if hx <= x < hx + hw and hy <= y < hy + hh and w <= 64 and h <= 64:
                return (x + w // 2, y + h // 2)
        return None
