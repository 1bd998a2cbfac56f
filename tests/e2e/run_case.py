#!/usr/bin/env python3
"""Runs one end-to-end case: run_case.py CASE --program PATH --artefacts DIR

The cases are the CASES of cases.py and of every cases_<kind>.py beside it."""

import argparse
import importlib
import sys
from pathlib import Path

HERE = Path(__file__).parent
sys.path.insert(0, str(HERE))

from harness import CaseFailed, Session  # noqa: E402


def all_cases():
    cases = {}
    for module in sorted(HERE.glob("cases*.py")):
        for name, case in importlib.import_module(module.stem).CASES.items():
            if name in cases:
                raise SystemExit(f"case {name} is named twice (again in {module.name})")
            cases[name] = case
    return cases


def main():
    cases = all_cases()
    parser = argparse.ArgumentParser()
    parser.add_argument("case", choices=sorted(cases))
    parser.add_argument("--program", required=True)
    parser.add_argument("--artefacts", required=True)
    args = parser.parse_args()
    try:
        with Session(args.program, args.artefacts, args.case) as session:
            cases[args.case](session)
    except CaseFailed as failure:
        print(f"FAILED {args.case}: {failure}")
        print(f"screenshots and logs: {Path(args.artefacts) / args.case}")
        return 1
    print(f"PASSED {args.case}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
