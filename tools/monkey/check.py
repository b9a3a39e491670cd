#!/usr/bin/env python3
"""Judges one monkey run from its log: exit status, sanitizer reports and freezes; prints the
scenes reached, where its segments started and the looks saved. Exit status 1 when the run
failed.

    check.py NAME EXIT_STATUS LOG [SEGMENTS]

A freeze is a stretch of 60 s of game time in which touch-downs arrive and none is taken (the
player logs "replay: the touch was not taken" right after each refused one).
"""

import re
import sys

FREEZE_SECONDS = 60
SANITIZER = re.compile(r"ERROR: AddressSanitizer|ERROR: LeakSanitizer|runtime error:|"
                       r"UndefinedBehaviorSanitizer|AddressSanitizer:DEADLYSIGNAL")
DOWN = re.compile(r"^replay: (\d+\.\d+) down ")


def judge(lines):
    scenes, problems = [], []
    down_at = None          # time of the touch-down just played, until judged
    refused_since = None    # first refused down since the last taken one
    frozen = False

    def settle(taken):
        nonlocal refused_since, frozen
        if taken:
            refused_since, frozen = None, False
            return
        if refused_since is None:
            refused_since = down_at
        elif down_at - refused_since >= FREEZE_SECONDS and not frozen:
            frozen = True
            problems.append(f"freeze: no touch taken from {refused_since:.1f} s to "
                            f"{down_at:.1f} s in {scenes[-1] if scenes else '?'}")

    for line in lines:
        line = line.rstrip("\n")
        if SANITIZER.search(line) and not any(p.startswith("sanitizer") for p in problems):
            problems.append("sanitizer: " + line.strip())
        if line.startswith("replay: the touch was not taken"):
            if down_at is not None:
                settle(False)
                down_at = None
            continue
        if line.startswith("replay: finished at "):
            down_at, refused_since, frozen = None, None, False  # the game starts again
            continue
        if line.startswith("replay: scene "):
            scene = line[len("replay: scene "):]
            if scene not in scenes:
                scenes.append(scene)
            continue
        match = DOWN.match(line)
        if match or line.startswith("replay: "):
            if down_at is not None:
                settle(True)  # the next line came and no refusal: taken
                down_at = None
            if match:
                down_at = float(match.group(1))
    return scenes, problems


PLAYED = re.compile(r"^segment: station \d+ played [\d.]+ s$")
SAVED = re.compile(r"^--------------save (\S+) Succeed!-----------$")


def main():
    name, status, path = sys.argv[1], int(sys.argv[2]), sys.argv[3]
    with open(path, errors="replace") as log:
        lines = log.readlines()
    scenes, problems = judge(lines)
    saved = sorted({m.group(1) for m in map(SAVED.match, lines) if m})
    # 0: all played; 1: some actions failed (an answer with no box open): both are fine.
    if status not in (0, 1):
        problems.append(f"exit status {status}")
    print(f"monkey {name}: {'FAILED' if problems else 'ok'}; scenes reached: "
          f"{', '.join(scenes) or '(none)'}")
    if saved:
        print(f"  looks saved: {', '.join(saved)}")
    if len(sys.argv) > 4:
        with open(sys.argv[4], errors="replace") as segments:
            for line in segments:
                if line.startswith("segment: ") and not PLAYED.match(line):
                    print("  " + line.rstrip("\n")[len("segment: "):])
    for problem in problems:
        print(f"  {problem}")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
