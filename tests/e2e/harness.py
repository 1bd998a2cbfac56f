"""End-to-end harness: runs the real program on an X server of its own and looks at it from outside.

Each case gets a fresh Xvfb (1280x1024, 24-bit) on a free display, openbox, a tray host (trayer) and a
temporary home in which STICKORA_HOME, HOME and the XDG folders all lie, so no real user's files are
touched. Each case also has a session and a system D-Bus of its own, and the commands that could end the
session or power the machine off (tests/stubs/) come first in PATH: they only write down that they were
called. On request a case starts the program at a chosen local time (libfaketime) and runs a sound server of
its own that records everything played into it. Every process the harness starts is ended by its PID when
the case ends, also on failure.
"""

import array
import ctypes
import ctypes.util
import datetime
import os
import random
import re
import shutil
import signal
import subprocess
import tempfile
import time
from pathlib import Path

WIDTH, HEIGHT = 1280, 1024
STUBS = Path(__file__).resolve().parent.parent / "stubs"
FAKETIME_LIBRARY = "/usr/lib/x86_64-linux-gnu/faketime/libfaketimeMT.so.1"
# The case's sound server plays into a sink that goes nowhere; its monitor is recorded at this rate, mono.
SINK = "stickora_out"
RECORDING_RATE = 8000
# A recorded sample louder than this counts as sound (full scale is 32767).
LOUD = 500
LIBC = ctypes.CDLL(None)
# (lower case, upper case) keysyms of ą ć ę ł ń ó ś ź ż
POLISH_KEYSYMS = [(0x1B1, 0x1A1), (0x1E6, 0x1C6), (0x1EA, 0x1CA), (0x1B3, 0x1A3), (0x1F1, 0x1D1), (0xF3, 0xD3),
                  (0x1B6, 0x1A6), (0x1BC, 0x1AC), (0x1BF, 0x1AF)]


# The tray menu's commands in the order the keyboard walks them (its caption and the separators are passed over).
TRAY_MENU = ["Otwórz menedżer zadań", "Kopie zapasowe…", "Eksportuj do kalendarza…", "Importuj z kalendarza…",
             "Dodaj notatkę tekstową", "Dodaj notatkę z terminem",
             "Dodaj notatkę z listą zadań", "Dodaj przypomnienie", "Dodaj akcję systemową",
             "Uruchamiaj przy starcie systemu", "Rozmiar tekstu", "Skróty klawiszowe...",
             "Autor", "Strona domowa projektu",
             "Sprawdź aktualizację", "Zamknij"]


class CaseFailed(AssertionError):
    pass


def _end_with_harness():
    """Run in a child before it starts: it gets SIGTERM when the harness dies, so nothing outlives a case
    that was killed (by the test runner's time limit) before it could end its processes itself."""
    LIBC.prctl(1, signal.SIGTERM)  # PR_SET_PDEATHSIG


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
        self.buses = {}
        self.recording = None
        self.program_started_at = None
        self.clock_file = None
        self.clock_offset = 0
        self._data_dir = None

    # ---- life cycle ------------------------------------------------------------------------------

    def __enter__(self):
        try:
            for sub in ("app", "home", "config", "data", "runtime", "bus"):
                (self.home / sub).mkdir(mode=0o700)
            self._start_bus("session")
            self._start_bus("system")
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
        process = subprocess.Popen(args, env=env or self.env(), stdin=subprocess.DEVNULL,
                                   preexec_fn=_end_with_harness, **kwargs)
        self.processes.append(process)
        return process

    def _start_bus(self, kind):
        """A dbus-daemon of this case's own with a generated configuration: no service is ever activated,
        and anyone may own any name, so a case can put its own stand-in for a system service on it. A
        monitor writes every message on it to bus-<kind>.log in the case's artefacts."""
        socket = self.home / "bus" / kind
        config = self.home / "bus" / f"{kind}.conf"
        config.write_text(f"""<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>{kind}</type>
  <listen>unix:path={socket}</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow user="*"/>
    <allow own="*"/>
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
  </policy>
</busconfig>
""")
        log = open(self.artefacts / f"dbus-daemon-{kind}.log", "w")
        daemon = self._spawn(["dbus-daemon", f"--config-file={config}", "--nofork", "--print-address=1"],
                             env=self._base_env(), stdout=subprocess.PIPE, stderr=log, text=True)
        address = daemon.stdout.readline().strip()
        if not address:
            raise CaseFailed(f"the {kind} bus did not start (see dbus-daemon-{kind}.log)")
        self.buses[kind] = address
        monitor_log = open(self.artefacts / f"bus-{kind}.log", "w")
        self._spawn(["dbus-monitor", "--address", address], env=self._base_env(), stdout=monitor_log,
                    stderr=subprocess.STDOUT)
        self.wait_for(lambda: (self.artefacts / f"bus-{kind}.log").stat().st_size > 0,
                      f"the monitor of the {kind} bus to listen", timeout=10)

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
             "-nolisten", "tcp", "-noreset"], pass_fds=(write_end,), stdin=subprocess.DEVNULL, stdout=log, stderr=log,
            preexec_fn=_end_with_harness)
        os.close(write_end)
        with os.fdopen(read_end) as answer:
            ready = answer.readline().strip() == str(number)
        if not ready:  # another case took the number first
            xvfb.wait(timeout=10)
            return False
        self.processes.append(xvfb)
        self.display = f":{number}"
        return True

    def _base_env(self):
        return {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "LANG": "C.UTF-8", "HOME": str(self.home / "home")}

    def env(self, **extra):
        """The environment of everything the case starts: its own home, display, buses and sound server
        address, and the stub commands first in PATH."""
        env = {
            "PATH": f"{STUBS}:{os.environ.get('PATH', '/usr/bin:/bin')}",
            "STUB_CALLS_LOG": str(self.artefacts / "stub-calls.log"),
            "LANG": "C.UTF-8",
            "DISPLAY": self.display or "",
            "HOME": str(self.home / "home"),
            "STICKORA_HOME": str(self.home / "app"),
            "XDG_CONFIG_HOME": str(self.home / "config"),
            "XDG_DATA_HOME": str(self.home / "data"),
            "XDG_RUNTIME_DIR": str(self.home / "runtime"),
            "QT_QPA_PLATFORM": "xcb",
            "DBUS_SESSION_BUS_ADDRESS": self.buses.get("session", "unix:path=/nonexistent"),
            "DBUS_SYSTEM_BUS_ADDRESS": self.buses.get("system", "unix:path=/nonexistent"),
            # Where the case's own sound server listens once start_sound_server() has run. Naming it
            # always keeps the sound library from looking further or starting a server of its own.
            "PULSE_SERVER": f"unix:{self.home / 'runtime' / 'pulse' / 'native'}",
            # the update check must not leave this machine: a closed port on loopback fails at once
            "STICKORA_UPDATE_URL": "http://127.0.0.1:9/projekty/wersje/stickora.txt",
        }
        if "TZ" in os.environ:
            env["TZ"] = os.environ["TZ"]
        env.update(extra)
        return {name: value for name, value in env.items() if value is not None}

    # ---- the program -------------------------------------------------------------------------------

    @property
    def data_dir(self):
        """The program's data folder: under STICKORA_HOME unless a case has set another."""
        return self._data_dir or self.home / "app" / "Dane"

    @data_dir.setter
    def data_dir(self, folder):
        self._data_dir = folder

    @property
    def autostart_dir(self):
        return self.home / "config" / "autostart"

    def start_program(self, prefix=(), at=None, movable_clock=False, program=None, **extra):
        """Starts the program (or another build of it at program) and returns its process: after the words of
        prefix (such as a command that changes the user or runs it under wine), with the environment changed
        by extra (a variable given as None is left out).
        With at (a datetime.datetime, local time) the program's wall clock starts at that moment and runs on
        from there, while its timers keep real time: choose a time a few seconds before a whole minute, and
        the watcher ticks within seconds. With movable_clock as well, move_program_clock() can later set
        the program's clock forward while it runs."""
        log = open(self.artefacts / "stickora.log", "a")
        self.clock_file = None
        if at is not None and movable_clock:
            # An offset to the real clock, read again from its file every second, so it can be changed.
            self.clock_file = self.home / "faketime.rc"
            self.clock_offset = round((at - datetime.datetime.now()).total_seconds())
            self.clock_file.write_text(f"{self.clock_offset:+d}\n")
            extra = {"LD_PRELOAD": FAKETIME_LIBRARY, "FAKETIME_TIMESTAMP_FILE": str(self.clock_file),
                     "FAKETIME_CACHE_DURATION": "1", "FAKETIME_DONT_FAKE_MONOTONIC": "1", "FAKETIME": None,
                     **extra}
            self.program_started_at = None
        elif at is not None:
            extra = {"LD_PRELOAD": FAKETIME_LIBRARY, "FAKETIME": at.strftime("@%Y-%m-%d %H:%M:%S"),
                     "FAKETIME_DONT_FAKE_MONOTONIC": "1", **extra}
            self.program_started_at = (at, time.monotonic())
        else:
            self.program_started_at = None
        return self._spawn([*prefix, str(program or self.program)], env=self.env(**extra), stdout=log, stderr=log)

    def move_program_clock(self, seconds):
        """Sets the wall clock of a program started with movable_clock forward by seconds (a whole number);
        the program sees the new time within a second."""
        if self.clock_file is None:
            raise CaseFailed("the program was not started with a movable clock")
        self.clock_offset += seconds
        self.clock_file.write_text(f"{self.clock_offset:+d}\n")

    def program_now(self):
        """The program's wall-clock time now (a datetime.datetime, local time)."""
        if self.clock_file is not None:
            return datetime.datetime.now() + datetime.timedelta(seconds=self.clock_offset)
        if self.program_started_at is None:
            return datetime.datetime.now()
        at, started = self.program_started_at
        return at + datetime.timedelta(seconds=time.monotonic() - started)

    def wait_for_program_time(self, moment):
        """Sleeps until the program's clock shows the given datetime.datetime."""
        seconds = (moment - self.program_now()).total_seconds()
        if seconds > 0:
            time.sleep(seconds)

    def stop_program(self, process):
        self._end(process)

    def start_helper(self, args, name):
        """Starts a helper of the case (a stand-in for a system service, say) with the case's environment; its
        output goes to <name>.log in the artefacts, and it ends with the case."""
        log = open(self.artefacts / f"{name}.log", "w")
        return self._spawn(args, stdout=log, stderr=subprocess.STDOUT)

    def start_wayland_session(self):
        """Starts a Wayland compositor of the case's own (KWin, headless, with Xwayland, a screen as large as
        the Xvfb's) on the case's session bus, and points the case's X display at its Xwayland, so that
        xdotool, xprop and the program's X11 side all work there. Returns the environment variables a program
        gets in such a session: WAYLAND_DISPLAY and XDG_SESSION_TYPE, and no QT_QPA_PLATFORM."""
        # Xvfb makes the folder of X sockets itself, KWin's Xwayland wants it made.
        x11_sockets = Path("/tmp/.X11-unix")
        if not x11_sockets.exists():
            x11_sockets.mkdir()
            x11_sockets.chmod(0o1777)
        # The installed binary has a file capability, which a container may refuse to honour; a plain copy
        # needs none.
        kwin = self.home / "kwin_wayland"
        shutil.copyfile(shutil.which("kwin_wayland") or "/usr/bin/kwin_wayland", kwin)
        kwin.chmod(0o755)
        socket = f"stickora-{self.name}"
        announced = self.home / "xwayland-display"
        log = open(self.artefacts / "kwin.log", "w")
        compositor = self._spawn(
            [str(kwin), "--virtual", "--xwayland", "--width", str(WIDTH), "--height", str(HEIGHT), "--socket", socket,
             # started by KWin once Xwayland runs: tells which display it is
             f"sh -c 'echo $DISPLAY > {announced}'"],
            env=self.env(DISPLAY=None, QT_QPA_PLATFORM=None), stdout=log, stderr=log)
        display = self.wait_for(lambda: announced.exists() and announced.read_text().strip(),
                                "KWin's Xwayland to start", timeout=30, watch=compositor)
        self.display = display
        self.wait_for(lambda: "window id" in (self.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"]) or ""),
                      "KWin to manage the X11 windows", timeout=15, watch=compositor)
        return {"WAYLAND_DISPLAY": socket, "XDG_SESSION_TYPE": "wayland", "QT_QPA_PLATFORM": None}

    def active_window(self):
        """The X11 window that has the keyboard, or None."""
        out = self.xdotool("getactivewindow").strip()
        return int(out) if out.isdigit() else None

    def desktop_of(self, window):
        """The workspace a window is on (_NET_WM_DESKTOP), 0xFFFFFFFF for all of them, None when not set."""
        out = self.run(["xprop", "-id", str(window), "_NET_WM_DESKTOP"]) or ""
        value = out.split("=", 1)[-1].strip()
        return int(value) if value.isdigit() else None

    # ---- sound -----------------------------------------------------------------------------------------

    def start_sound_server(self):
        """Starts a PulseAudio of this case's own (its socket lies in the case's XDG_RUNTIME_DIR, where the
        program looks for it) with one sink that goes nowhere, and records that sink from now on. The
        program may already be running: it looks for the server only when it first plays."""
        socket = self.home / "runtime" / "pulse" / "native"
        socket.parent.mkdir(mode=0o700, exist_ok=True)
        log = open(self.artefacts / "pulseaudio.log", "w")
        # --system=false and a home of the case's own let it run as root as well.
        server = self._spawn(["pulseaudio", "-n", "--daemonize=no", "--exit-idle-time=-1", "--system=false",
                              "--use-pid-file=false", "--log-target=stderr",
                              "-L", f"module-null-sink sink_name={SINK}",
                              "-L", f"module-native-protocol-unix socket={socket} auth-anonymous=1"],
                             stdout=log, stderr=log)
        self.wait_for(lambda: self.run(["pactl", "info"]) is not None, "the sound server to answer",
                      timeout=15, watch=server)
        self.recording = self.home / "sound.raw"
        recording = open(self.recording, "wb")
        recorder_log = open(self.artefacts / "parec.log", "w")
        recorder = self._spawn(["parec", f"--device={SINK}.monitor", "--raw", "--format=s16le",
                                f"--rate={RECORDING_RATE}", "--channels=1", "--latency-msec=50"],
                               stdout=recording, stderr=recorder_log)
        self.wait_for(lambda: self.recording.stat().st_size > 0, "the recorder to start", timeout=10,
                      watch=recorder)

    def sound_mark(self):
        """A mark in the recording at this moment, for sound_spans() and wait_for_sound()."""
        if self.recording is None:
            raise CaseFailed("the case has no sound server: call start_sound_server() first")
        return self.recording.stat().st_size // 2

    def sound_spans(self, since=0, gap=0.3):
        """The sounds played after the mark, as (start, end) in seconds after it. Quiet shorter than gap
        seconds does not split a sound."""
        samples = array.array("h")
        with open(self.recording, "rb") as recording:
            recording.seek(since * 2)
            data = recording.read()
        samples.frombytes(data[:len(data) // 2 * 2])
        spans = []
        window = RECORDING_RATE // 50
        for first in range(0, len(samples), window):
            if max(map(abs, samples[first:first + window])) <= LOUD:
                continue
            start, end = first / RECORDING_RATE, min(first + window, len(samples)) / RECORDING_RATE
            if spans and start - spans[-1][1] < gap:
                spans[-1] = (spans[-1][0], end)
            else:
                spans.append((start, end))
        return spans

    def wait_for_sound(self, since, what, timeout=20):
        """Waits until something is heard after the mark; returns the spans heard so far."""
        return self.wait_for(lambda: self.sound_spans(since), what, timeout=timeout, interval=0.2)

    def playing_streams(self):
        """How many streams play into the case's sound server now."""
        out = self.run(["pactl", "list", "short", "sink-inputs"])
        if out is None:
            raise CaseFailed("the sound server did not answer")
        return len(out.splitlines())

    # ---- what reached the system -------------------------------------------------------------------

    def stub_calls(self):
        """Every call of a stub command so far (systemctl, shutdown, poweroff, reboot, halt, loginctl), each
        as a list: the command's name, then its arguments."""
        log = self.artefacts / "stub-calls.log"
        if not log.exists():
            return []
        return [line.split("\t") for line in log.read_text().splitlines()]

    def bus_calls(self, kind="system"):
        """The method calls seen so far on the case's session or system bus, each a dict with
        destination, path, interface, member and args (the monitor's text of the arguments), in order.
        Calls to names that nobody owns are seen as well."""
        text = (self.artefacts / f"bus-{kind}.log").read_text(errors="replace")
        calls = []
        for block in re.split(r"\n(?=\S)", text):
            header, _, body = block.partition("\n")
            if not header.startswith("method call "):
                continue
            fields = dict(re.findall(r"(destination|path|interface|member)=([^;\s]*)", header))
            if fields.get("destination") == "org.freedesktop.DBus":
                continue
            fields["args"] = body
            calls.append(fields)
        return calls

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
        """Position and size of a client window on the screen, as the program itself sees it; None when the
        window is gone (it may close between a search and this call)."""
        out = self.run(["xwininfo", "-id", str(window)]) or ""
        values = {}
        for line in out.splitlines():
            line = line.strip()
            for key in ("Absolute upper-left X", "Absolute upper-left Y", "Width", "Height"):
                if line.startswith(key + ":"):
                    values[key] = int(line.split(":")[1])
        if len(values) < 4:
            return None
        return (values["Absolute upper-left X"], values["Absolute upper-left Y"], values["Width"], values["Height"])

    def geometries(self, windows):
        """(window, geometry) for each of the windows that is still there."""
        return [(w, g) for w in windows for g in [self.geometry(w)] if g is not None]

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

    def open_tray_menu(self, owner="stickora"):
        """Opens the tray icon's menu with the right button; returns the menu's window. owner: as for
        tray_icon()."""
        icon = self.wait_for(lambda: self.tray_icon(owner), "the program's icon in the tray")
        before = set(self.program_windows())
        self.click(*icon, button=3)
        menu = self.wait_for(lambda: set(self.program_windows()) - before, "the tray menu to open", timeout=5)
        # The menu takes the keyboard as it maps; a key sent in the same moment may still miss it, and on a busy
        # machine that moment lasts longer.
        time.sleep(0.7)
        return menu.pop()

    def pick_tray_item(self, text):
        """Takes the command of the tray menu that reads text, with the keyboard."""
        menu = self.open_tray_menu()
        for _ in range(TRAY_MENU.index(text) + 1):
            self.key("Down")
        self.key("Return")
        self.wait_for(lambda: menu not in self.program_windows(), f"the tray menu to close after {text!r}", timeout=5)

    def tray_icon(self, owner="stickora"):
        """Centre of the program's icon in the tray host, or None while it is not there. owner: the window class
        of the icon's window (under wine, the desktop shell's)."""
        hosts = self.find_windows(classname="trayer")
        if not hosts:
            return None
        host = self.geometry(hosts[0])
        if host is None:
            return None
        hx, hy, hw, hh = host
        for _, (x, y, w, h) in self.geometries(self.find_windows(classname=owner)):
            if hx <= x < hx + hw and hy <= y < hy + hh and w <= 64 and h <= 64:
                return (x + w // 2, y + h // 2)
        return None
