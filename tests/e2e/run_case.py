#!/usr/bin/env python3
"""Runs one end-to-end case: run_case.py CASE --program PATH --artefacts DIR"""

import argparse
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).parent))

from cases import CASES  # noqa: E402
from harness import CaseFailed, Session  # noqa: E402


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("case", choices=sorted(CASES))
    parser.add_argument("--program", required=True)
    parser.add_argument("--artefacts", required=True)
    args = parser.parse_args()
    try:
        with Session(args.program, args.artefacts, args.case) as session:
            CASES[args.case](session)
    except CaseFailed as failure:
        print(f"FAILED {args.case}: {failure}")
        print(f"screenshots and logs: {Path(args.artefacts) / args.case}")
        return 1
    print(f"PASSED {args.case}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
