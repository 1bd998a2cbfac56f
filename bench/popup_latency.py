#!/usr/bin/env python3
"""How soon after its whole minute a due reminder's pop-up is on screen.

    bench/popup_latency.py --program build/stickora [--runs 20]

Each run starts the real program on an X server of its own (Xvfb, openbox, a tray host, the end-to-end
harness) with its wall clock a few seconds before 09:00 and one reminder due at 09:00, then watches for the
pop-up. The delay is the program's clock when the pop-up was seen, minus 09:00; the watching itself adds
up to one polling interval (about 20 ms plus the time xdotool takes to answer). The program's clock is the
real one moved by a whole number of seconds, so the harness knows it exactly: a clock that starts at a given
moment starts only when the program has loaded its libraries, which the harness cannot see, and every delay
came out longer by that time."""

import argparse
import datetime
import statistics
import sys
import tempfile
from pathlib import Path

HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(HERE.parent / "tests" / "e2e"))

from cases_reminders import MORNING, popups, prepare, write_list, write_reminder  # noqa: E402
from harness import Session  # noqa: E402


def one_run(program, artefacts, number):
    with Session(program, artefacts, f"popup-latency-{number}") as s:
        prepare(s)
        write_reminder(s, "1.dat", "16.12.2026", "09:00", message="Pomiar")
        write_list(s, ["1.dat"])
        s.start_program(at=MORNING - datetime.timedelta(seconds=6), movable_clock=True)
        s.wait_for(lambda: popups(s), "the pop-up", timeout=20, interval=0.02)
        return (s.program_now() - MORNING).total_seconds()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True)
    parser.add_argument("--runs", type=int, default=20)
    args = parser.parse_args()
    delays = []
    with tempfile.TemporaryDirectory(prefix="stickora-popup-latency-") as artefacts:
        for number in range(1, args.runs + 1):
            delays.append(one_run(args.program, artefacts, number))
            print(f"run {number}: pop-up on screen {delays[-1] * 1000:.0f} ms after the minute", flush=True)
    # The 95th percentile needs at least two runs; with twenty it lies between the two slowest.
    high = statistics.quantiles(delays, n=20)[-1] if len(delays) > 1 else delays[0]
    print(f"median {statistics.median(delays) * 1000:.0f} ms, 95th percentile {high * 1000:.0f} ms, "
          f"min {min(delays) * 1000:.0f} ms, max {max(delays) * 1000:.0f} ms over {len(delays)} runs")


if __name__ == "__main__":
    main()
