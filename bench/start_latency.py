#!/usr/bin/env python3
"""How soon a start with large stored data shows its first note and answers the mouse.

    bench/start_latency.py --program build/stickora [--runs 5] [--data one-line,short-lines,...]

Each run starts the real program on an X server of its own (Xvfb, openbox, a tray host, the end-to-end
harness) on a data folder prepared for it, then watches from outside: "note" is the time from the start
until the first note window is on screen, "answer" the time until a right click on the tray icon has opened
its menu (the click is made as soon as the icon is there; a program that is still busy opens it late), and
for a data set that the program has to report, "message" the time until its message box is on screen.
All include the watching itself, up to one polling interval (about 20 ms plus xdotool's own time).

Data sets, each within the store's limits (a task file of at most 1 MiB, list.dat of at most 16 MiB):
  small        one short note, the reference
  one-line     one note whose text is a single line of words that fills its file
  short-lines  one note of 100,000 short lines
  many-notes   twenty notes that fill their files, lines of words
  long-list    one short note, its list.dat filled up to its limit with lines that name no task file
               (5.6 million of them, each reported)"""

import argparse
import statistics
import sys
import tempfile
import time
from pathlib import Path

HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(HERE.parent / "tests" / "e2e"))

from cases import NOTE, TASK_MANAGER  # noqa: E402
from harness import Session  # noqa: E402

FILE_LIMIT = 1024 * 1024
LIST_LIMIT = 16 * 1024 * 1024
WORDS = "zażółć gęślą jaźń i pięć innych słów "


def header(number):
    return "\r\n".join([NOTE, str(40 + 30 * number), str(40 + 20 * number), "186", "181", "FFFF82", ""])


def filled(number, unit, separator=""):
    """A note's text of repeated units that brings its file as close to the limit as whole units go."""
    room = FILE_LIMIT - len(header(number).encode()) - 2
    step = len((unit + separator).encode())
    return separator.join([unit] * ((room + len(separator.encode())) // step))


DATA = {
    "small": lambda: ["Kupić mleko"],
    "one-line": lambda: [filled(1, WORDS).strip()],
    "short-lines": lambda: ["\r\n".join(str(n) for n in range(1, 100_001))],
    "many-notes": lambda: [filled(n, WORDS * 8, "\r\n") for n in range(1, 21)],
    "long-list": lambda: ["Kupić mleko"],
}
# The line that fills list.dat after the names up to its limit, for the data sets that have one.
LIST_FILLING = {"long-list": b"x\r\n"}


def prepare(s, texts, filling):
    s.data_dir.mkdir(parents=True)
    (s.data_dir / "spr.dat").write_bytes(b"")
    names = []
    for number, text in enumerate(texts, start=1):
        body = (header(number) + text + "\r\n").encode()
        assert len(body) <= FILE_LIMIT, len(body)
        (s.data_dir / f"{number}.dat").write_bytes(body)
        names.append(f"{number}.dat")
    listed = (f"{len(names)}\r\n" + "".join(n + "\r\n" for n in names)).encode()
    if filling:
        listed += filling * ((LIST_LIMIT - len(listed)) // len(filling))
    (s.data_dir / "list.dat").write_bytes(listed)


def is_menu(geometry):
    """Whether a window is the tray menu: it opens under the icon at the screen's top, taller than the icon."""
    _, top, _, height = geometry
    return top < 100 and height > 100


def one_run(program, artefacts, name, texts, number):
    """(note, answer, message) in seconds from the start; message is None when none came."""
    with Session(program, artefacts, f"start-latency-{name}-{number}") as s:
        prepare(s, texts, LIST_FILLING.get(name))
        started = time.monotonic()
        process = s.start_program()
        note = answer = message = None
        windows_before_click = None
        while note is None or answer is None or (name in LIST_FILLING and message is None):
            if process.poll() is not None:
                raise RuntimeError(f"the program ended with {process.returncode}")
            now = time.monotonic() - started
            if now > 120:
                raise RuntimeError(f"not everything within 120 s: note {note}, answer {answer}, message {message}")
            windows = s.geometries(s.program_windows())
            if note is None and any(g[2:] == (186, 181) for _, g in windows):
                note = now
            if message is None and s.find_windows(name="Błąd"):
                message = now
            if windows_before_click is None:
                icon = s.tray_icon()
                if icon is not None:
                    windows_before_click = {w for w, _ in windows}
                    s.click(*icon, button=3)
            elif answer is None and any(w not in windows_before_click and is_menu(g) for w, g in windows):
                answer = now
            time.sleep(0.02)
        return note, answer, message


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True)
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--data", default=",".join(DATA))
    args = parser.parse_args()
    with tempfile.TemporaryDirectory(prefix="stickora-start-latency-") as artefacts:
        for name in args.data.split(","):
            texts = DATA[name]()
            results = []
            for number in range(1, args.runs + 1):
                results.append(one_run(args.program, Path(artefacts), name, texts, number))
                shown = ", ".join(f"{what} {value * 1000:.0f} ms" for what, value in zip(("note", "answer", "message"),
                                                                                         results[-1]) if value is not None)
                print(f"{name} run {number}: {shown}", flush=True)
            medians = [statistics.median(column) for column in zip(*results) if None not in column]
            shown = ", ".join(f"{what} {value * 1000:.0f} ms" for what, value in zip(("note", "answer", "message"), medians))
            print(f"{name}: medians over {len(results)} runs: {shown}", flush=True)


if __name__ == "__main__":
    main()
