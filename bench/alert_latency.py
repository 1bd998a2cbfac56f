#!/usr/bin/env python3
"""How soon after its whole minute an alert is on screen: a due reminder's pop-up, the ring of a date note's
alarm, and the countdown before a scheduled shutdown.

    bench/alert_latency.py --program build/stickora [--program before/stickora ...] [--runs 20]
                           [--kinds popup,ring,countdown]

Each run starts the real program on an X server of its own (the end-to-end harness: Xvfb, openbox, a tray
host, private buses, the stub commands, a stand-in logind for the shutdown, which so never reaches this
machine) with its wall clock a few seconds before 09:00, and one alert due at 09:00. A watcher
(build/bench/bench_window_events) listens to the X server and stamps the moments each window is shown and
drawn as they happen, so the watching adds no polling delay. The program's clock is the real one moved by a
whole number of seconds, so the harness knows it exactly. Figures are ms after 09:00 on the program's clock:

  popup      the pop-up's first drawing ("shown": when it was mapped)
  ring       the note's first drawing once the window manager has put it on top of the window that covers
             it ("above": when it was put there)
  countdown  the countdown window's first drawing ("shown": when it was mapped)

With several programs the runs take turns (one of each, then again), so that a busy machine weighs on all
alike. The load average is printed at the start and the end."""

import argparse
import datetime
import os
import statistics
import sys
import tempfile
from pathlib import Path

HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(HERE.parent / "tests" / "e2e"))

from cases_notes_kinds import DATE_NOTE, cover_window, window_at  # noqa: E402
from cases_reminders import MORNING, prepare, write_list, write_reminder  # noqa: E402
from cases_sysactions import COUNTDOWN, start_logind, store_actions  # noqa: E402
from harness import Session  # noqa: E402

START = MORNING - datetime.timedelta(seconds=6)
NOTE_BOUNDS = (400, 300, 205, 219)


def start_watcher(s, watcher):
    """Starts the watcher on the case's display; returns a function that gives the moments seen so far, each
    (what, window, wall-clock datetime, title)."""
    s.start_helper([str(watcher)], "window-events")
    log = s.artefacts / "window-events.log"
    s.wait_for(lambda: log.exists() and log.read_text().startswith("ready"), "the window watcher to listen")

    def moments():
        seen = []
        for line in log.read_text(encoding="utf-8", errors="replace").splitlines()[1:]:
            what, window, at, title = (line.split(" ", 3) + [""])[:4]
            seen.append((what, int(window), datetime.datetime.fromtimestamp(float(at)), title))
        return seen
    return moments


def first(moments, what, window=None, title=None, after=None):
    """The first moment of the kind for the window (given by its id or its title), after another moment."""
    for moment in moments:
        if moment[0] == what and window in (None, moment[1]) and title in (None, moment[3]) \
                and (after is None or moment[2] >= after[2]):
            return moment
    return None


def popup(s, moments):
    prepare(s)
    write_reminder(s, "1.dat", "16.12.2026", "09:00", message="Pomiar")
    write_list(s, ["1.dat"])
    s.start_program(at=START, movable_clock=True)
    shown = s.wait_for(lambda: first(moments(), "shown", title="Przypomnienie"), "the pop-up", timeout=20)
    drawn = s.wait_for(lambda: first(moments(), "drawn", window=shown[1], after=shown), "the pop-up drawn")
    return shown, drawn


def ring(s, moments):
    s.data_dir.mkdir(parents=True)
    lines = [DATE_NOTE, *map(str, NOTE_BOUNDS), "FFFF82", "16.12.2026", "09:00", "-1", "17.12.2026", "10:00",
             "Pomiar"]
    (s.data_dir / "21.dat").write_bytes("\r\n".join(lines).encode() + b"\r\n")
    write_list(s, ["21.dat"])
    (s.data_dir / "spr.dat").write_bytes(b"")
    s.start_program(at=START, movable_clock=True)
    note = window_at(s, NOTE_BOUNDS, "the date note")
    # Covered, so that lifting it has something to draw.
    cover_window(s, NOTE_BOUNDS)
    lifted = s.wait_for(lambda: first(moments(), "above", window=note), "the note put on top", timeout=20)
    drawn = s.wait_for(lambda: first(moments(), "drawn", window=note, after=lifted), "the note drawn on top")
    return lifted, drawn


def countdown(s, moments):
    store_actions(s, ("16.12.2026", "09:00", 0, ""))
    start_logind(s)
    s.start_program(at=START, movable_clock=True)
    shown = s.wait_for(lambda: first(moments(), "shown", title=COUNTDOWN), "the countdown", timeout=20)
    drawn = s.wait_for(lambda: first(moments(), "drawn", window=shown[1], after=shown), "the countdown drawn")
    return shown, drawn


KINDS = {"popup": popup, "ring": ring, "countdown": countdown}


def one_run(kind, program, watcher, artefacts, name):
    with Session(program, artefacts, name) as s:
        moments = start_watcher(s, watcher)
        early, drawn = KINDS[kind](s, moments)
        offset = datetime.timedelta(seconds=s.clock_offset)
        return tuple((moment[2] + offset - MORNING).total_seconds() * 1000 for moment in (early, drawn))


def beside(programs, relative):
    """The first of the given builds' files at relative (a path from the program's folder)."""
    for program in programs:
        candidate = Path(program).resolve().parent / relative
        if candidate.exists():
            return candidate
    raise SystemExit(f"no {relative} beside {', '.join(programs)}: build the benchmarks and the tests first")


def summary(delays):
    # The 95th percentile needs at least two runs; with twenty it lies between the two slowest.
    high = statistics.quantiles(delays, n=20)[-1] if len(delays) > 1 else delays[0]
    return (f"median {statistics.median(delays):.0f} ms, 95th percentile {high:.0f} ms, "
            f"min {min(delays):.0f} ms, max {max(delays):.0f} ms over {len(delays)} runs")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", action="append", required=True)
    parser.add_argument("--runs", type=int, default=20)
    parser.add_argument("--kinds", default=",".join(KINDS))
    args = parser.parse_args()
    kinds = args.kinds.split(",")
    for kind in kinds:
        if kind not in KINDS:
            raise SystemExit(f"unknown kind {kind}; known: {', '.join(KINDS)}")
    watcher = beside(args.program, "bench/bench_window_events")
    os.environ.setdefault("STANDIN_LOGIND", str(beside(args.program, "tests/standin_logind")))
    print(f"load average at the start: {' '.join(f'{v:.2f}' for v in os.getloadavg())}", flush=True)
    results = {}
    with tempfile.TemporaryDirectory(prefix="stickora-alert-latency-") as artefacts:
        for kind in kinds:
            for number in range(1, args.runs + 1):
                for index, program in enumerate(args.program):
                    early, drawn = one_run(kind, program, watcher, artefacts, f"{kind}-{index}-{number}")
                    results.setdefault((kind, index), []).append(drawn)
                    print(f"{kind} run {number} of {program}: {'above' if kind == 'ring' else 'shown'} "
                          f"{early:.1f} ms, drawn {drawn:.1f} ms after the minute", flush=True)
    print(f"load average at the end: {' '.join(f'{v:.2f}' for v in os.getloadavg())}")
    for (kind, index), delays in results.items():
        print(f"{kind}, {args.program[index]}: drawn {summary(delays)}")


if __name__ == "__main__":
    main()
