"""End-to-end harness: runs the real program on an X server of its own and looks at it from outside.

Each case gets a fresh Xvfb (1280x1024, 24-bit) on a free display, openbox, a tray host (trayer) and a
temporary home in which STICKORA_HOME, HOME and the XDG folders all lie, so no real user's files are
touched. Every process the harness starts is ended by its PID when the case ends, also on failure.
"""

import ctypes
import ctypes.util
import os
import random
import shutil
import signal
import subprocess
import tempfile
import time
from pathlib import Path

WIDTH, HEIGHT = 1280, 1024
# (lower case, upper case) keysyms of ą ć ę ł ń ó ś ź ż
POLISH_KEYSYMS = [(0x1B1, 0x1A1), (0x1E6, 0x1C6), (0x1EA, 0x1CA), (0x1B3, 0x1A3), (0x1F1, 0x1D1), (0xF3, 0xD3),
                  (0x1B6, 0x1A6), (0x1BC, 0x1AC), (0x1BF, 0x1AF)]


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
        try:
            for sub in ("app", "home", "config", "data", "runtime"):
                (self.home / sub).mkdir(mode=0o700)
            self._start_x()
        except BaseException:
            # A with-block whose start fails never reaches __exit__: the X server and the rest must not
            # outlive the case.
            self.__exit__(None, None, None)
            raise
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
        # A display number of our own choosing: Xvfb's own search also takes numbers whose socket was
        # left behind by a server that died, and clients then cannot reach it.
        taken = {int(p.name[1:]) for p in Path("/tmp/.X11-unix").glob("X*") if p.name[1:].isdigit()}
        taken |= {int(p.name[2:-5]) for p in Path("/tmp").glob(".X*-lock") if p.name[2:-5].isdigit()}
        for number in random.sample([n for n in range(100, 1000) if n not in taken], 20):
            if self._try_display(number):
                break
        else:
            raise CaseFailed("Xvfb did not start on any free display (see xvfb.log)")
        self.wait_for(lambda: self.run(["xdpyinfo"]) is not None,
                      "the X server to answer", timeout=10)
        self._add_polish_keys()
        wm_log = open(self.artefacts / "openbox.log", "w")
        openbox = self._spawn(["openbox", "--sm-disable"], stdout=wm_log, stderr=wm_log)
        self.wait_for(lambda: "window id" in (self.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"]) or ""),
                      "openbox to manage the screen", timeout=15, watch=openbox)
        tray_log = open(self.artefacts / "trayer.log", "w")
        # Under load a tray host now and then never gets its panel shown; a fresh one does.
        for attempt in range(1, 4):
            trayer = self._spawn(["trayer", "--edge", "top", "--align", "right", "--widthtype", "pixel", "--width",
                                  "120", "--heighttype", "pixel", "--height", "28", "--SetDockType", "true",
                                  "--transparent", "false", "--tint", "0x404040"], stdout=tray_log, stderr=tray_log)
            try:
                self.wait_for(lambda: self.find_windows(classname="trayer"), "the tray host to start", timeout=8,
                              watch=trayer)
                break
            except CaseFailed:
                if attempt == 3:
                    raise
                print(f"the tray host did not show its panel (attempt {attempt}); starting another", file=tray_log,
                      flush=True)
                self._end(trayer)
                self.processes.remove(trayer)

    def _add_polish_keys(self):
        """Puts the Polish letters on spare keys before the program starts. Otherwise xdotool types each
        such letter by remapping a key on the fly, and under load the program sometimes reads the key
        before it has seen the new map, and the letter is lost."""
        x11 = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
        x11.XOpenDisplay.restype = ctypes.c_void_p
        x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        x11.XDisplayKeycodes.argtypes = [ctypes.c_void_p, ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_int)]
        x11.XGetKeyboardMapping.restype = ctypes.POINTER(ctypes.c_ulong)
        x11.XGetKeyboardMapping.argtypes = [ctypes.c_void_p, ctypes.c_ubyte, ctypes.c_int,
                                            ctypes.POINTER(ctypes.c_int)]
        x11.XChangeKeyboardMapping.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int,
                                               ctypes.POINTER(ctypes.c_ulong), ctypes.c_int]
        x11.XFree.argtypes = [ctypes.c_void_p]
        x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
        x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
        display = x11.XOpenDisplay(self.display.encode())
        if not display:
            raise CaseFailed(f"could not open {self.display} to set up the keyboard")
        low, high, per = ctypes.c_int(), ctypes.c_int(), ctypes.c_int()
        x11.XDisplayKeycodes(display, ctypes.byref(low), ctypes.byref(high))
        mapping = x11.XGetKeyboardMapping(display, low.value, high.value - low.value + 1, ctypes.byref(per))
        spare = [code for code in range(low.value, high.value + 1)
                 if not any(mapping[(code - low.value) * per.value + i] for i in range(per.value))]
        x11.XFree(mapping)
        if len(spare) < len(POLISH_KEYSYMS):
            raise CaseFailed(f"expected {len(POLISH_KEYSYMS)} spare keys, found {len(spare)}")
        for code, pair in zip(spare[-len(POLISH_KEYSYMS):], POLISH_KEYSYMS):
            x11.XChangeKeyboardMapping(display, code, 2, (ctypes.c_ulong * 2)(*pair), 1)
        x11.XSync(display, 0)
        x11.XCloseDisplay(display)

    def _try_display(self, number):
        read_end, write_end = os.pipe()
        log = open(self.artefacts / "xvfb.log", "a")
        xvfb = subprocess.Popen(
            # -noreset: without it the server starts afresh whenever its last client leaves (a probe
            # such as xprop), dropping the keyboard map and any client connecting at that moment.
            ["Xvfb", f":{number}", "-displayfd", str(write_end), "-screen", "0", f"{WIDTH}x{HEIGHT}x24",
             "-nolisten", "tcp", "-noreset"], pass_fds=(write_end,), stdin=subprocess.DEVNULL, stdout=log, stderr=log)
        os.close(write_end)
        with os.fdopen(read_end) as answer:
            ready = answer.readline().strip() == str(number)
        if not ready:  # another case took the number first
            xvfb.wait(timeout=10)
            return False
        self.processes.append(xvfb)
        self.display = f":{number}"
        return True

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
        return {name: value for name, value in env.items() if value is not None}

    # ---- the program -------------------------------------------------------------------------------

    @property
    def data_dir(self):
        return self.home / "app" / "Dane"

    @property
    def autostart_dir(self):
        return self.home / "config" / "autostart"

    def start_program(self, prefix=(), **extra):
        """Starts the program, after the words of prefix (such as a command that changes the user), with
        the environment changed by extra (a variable given as None is left out)."""
        log = open(self.artefacts / "stickora.log", "a")
        return self._spawn([*prefix, self.program], env=self.env(**extra), stdout=log, stderr=log)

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

    def move_mouse(self, x, y):
        # --sync waits for the pointer to arrive, which never happens when it is there already.
        here = self.xdotool("getmouselocation", "--shell")
        if f"X={x}\nY={y}\n" in here:
            return
        self.xdotool("mousemove", "--sync", x, y)

    def click(self, x, y, button=1):
        self.move_mouse(x, y)
        self.xdotool("click", button)

    def drag(self, start, end, steps=10):
        self.move_mouse(*start)
        self.xdotool("mousedown", 1)
        for step in range(1, steps + 1):
            x = start[0] + (end[0] - start[0]) * step // steps
            y = start[1] + (end[1] - start[1]) * step // steps
            self.move_mouse(x, y)
            time.sleep(0.03)
        self.xdotool("mouseup", 1)

    def key(self, *keys):
        self.xdotool("key", "--clearmodifiers", *keys)

    def type_text(self, text):
        self.xdotool("type", "--delay", "40", text)

    # ---- checking ------------------------------------------------------------------------------------

    def wait_for(self, predicate, what, timeout=20, interval=0.1, watch=None):
        """Waits until predicate() holds; fails at once when the watched process ends meanwhile."""
        deadline = time.monotonic() + timeout
        while True:
            value = predicate()
            if value:
                return value
            if watch is not None and watch.poll() is not None:
                raise CaseFailed(f"expected {what}, but {watch.args[0]} ended with exit code {watch.returncode}")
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
