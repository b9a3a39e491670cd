#!/usr/bin/env python3
"""One stretch of a random-touch run, started in front of a station: the store is set to the
journey just before station N (0: the whole journey done, the car at station 1), the player runs
on a live script, walks from home to the map and taps station N's sign as the journey player
does; a care level is then played from its own replay up to and through its last task, so that
its ending (the saved look, the pass popup, the way back to the map) comes under the random
touches that follow. Then SECONDS of random touches (monkey.py) and quit.

    segment.py --player BIN --device ipad --platform ios --writable DIR --station 7 \\
        --seconds 60 --seed 3 --log run.log [-- more player options]

Prints how far the prelude came and "segment: station N played X s" with the game time the
player reported; exits with the player's exit status (128 + the signal that ended it).
"""

import argparse
import json
import os
import queue
import sys
import traceback
import types

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(os.path.dirname(HERE), "journey"))
sys.path.insert(0, HERE)

from journey import REPO, Journey  # noqa: E402
from live_player import PlayerEnded  # noqa: E402
from monkey import script as random_script  # noqa: E402
from stations import replay_file  # noqa: E402

CARE_STATIONS = (1, 3, 7, 9)
ENDING = "all five ticked"


def write_store(writable, station):
    """The journey just before `station`: the stations before it done and the car at the last of
    them (as the care replays start); nothing stored before station 1."""
    path = os.path.join(writable, "keyvalues.json")
    if station == 1:
        if os.path.exists(path):
            os.remove(path)
        return
    values = ({"CAR_POSTITION": 1, "STEP_INDEX": 10} if station == 0 else
              {"CAR_POSTITION": station - 1, "STEP_INDEX": station - 1})
    with open(path, "w", encoding="utf-8") as f:
        json.dump(values, f)


def level_events(path, sign):
    """A care replay's events from its tap on the station's sign through its last task (up to
    the comment that says all five are ticked), times from that tap; no screenshots, dumps or
    store prints."""
    events = []
    for raw in open(path, encoding="utf-8"):
        if ENDING in raw:
            break
        line = raw.split("#", 1)[0].split()
        if len(line) < 2 or line[1] in ("screenshot", "dump", "store", "quit"):
            continue
        t, verb, args = float(line[0]), line[1], line[2:]
        if not events and not (verb in ("tap", "down") and
                               sign.contains((float(args[0]), float(args[1])))):
            continue
        events.append((t, verb + " " + " ".join(args)))
    return [(t - events[0][0], text) for t, text in events] if events else []


def prelude(j, station):
    """From home to the station's level, with its replay where the level has one."""
    j.enter_map()
    if station == 0:
        return "on the map"
    button, point = j.sign(station)
    path = replay_file(j, station) if station in CARE_STATIONS else None
    events = level_events(path, button) if path else []
    p = j.p
    t0 = p.now
    p.tap(*point)
    if not events:
        return "station %d opened" % station
    p.wait_for("station %d opening" % station, lambda t: t.layer != "JourneyMap",
               step=1 / 60, limit=60)
    # The replay's touches as far from its tap on the sign as written; the level opened as
    # late as the drive took here, after the same drive in the replay.
    for t, text in events[1:]:
        p.send(t0 + t, text)
    p.sync(t0 + events[-1][0] + 0.05)
    return "station %d played through its last task" % station


def finish(p, log_file, limit=600):
    """The rest of the player's lines, until it ends; its exit status. A player that prints
    nothing for `limit` seconds of wall time hangs: it is ended and 124 returned."""
    while True:
        ended = p.proc.poll() is not None
        try:
            # Once the player has ended, what it printed is there at once.
            line = p._lines.get(timeout=1 if ended else limit)
        except queue.Empty:
            if ended:
                break
            p.proc.kill()
            p.proc.wait()
            print("segment: the player printed nothing for %d s; ended" % limit, flush=True)
            return 124
        if line is None:
            break
        p.log.append(line)
        log_file.write(line + "\n")
    return p.proc.wait()


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("--player", required=True)
    ap.add_argument("--device", required=True)
    ap.add_argument("--platform", required=True)
    ap.add_argument("--writable", required=True)
    ap.add_argument("--station", type=int, required=True, choices=range(0, 11))
    ap.add_argument("--seconds", type=float, required=True)
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--log", required=True)
    ap.add_argument("extra", nargs="*", help="more player options")
    args = ap.parse_args()
    # The player runs in the run's folder: every path it is given is absolute.
    args.writable = os.path.abspath(args.writable)

    workdir = os.path.dirname(os.path.abspath(args.writable))
    write_store(args.writable, args.station)
    j = Journey(types.SimpleNamespace(device=args.device, platform=args.platform, frames=None),
                workdir)
    j.writable = args.writable
    j.log_file.close()
    os.remove(j.log_file.name)
    j.log_file = open(args.log, "a", encoding="utf-8")
    j.player_args = ["--device", args.device, "--platform", args.platform,
                     "--writable", args.writable] + args.extra
    j.args_binary = os.path.abspath(args.player)
    j.repo = REPO
    j.start()
    p = j.p
    try:
        reached = prelude(j, args.station)
    except (AssertionError, PlayerEnded, OSError) as error:
        reached = "prelude cut short: %s" % (error or type(error).__name__)
    print("segment: station %d on %s %s: %s at %.1f s" %
          (args.station, args.device, args.platform, reached, p.now), flush=True)

    start = p.now
    try:
        for line in random_script(args.seed, args.seconds, args.device, args.platform).splitlines():
            fields = line.split(" ", 1)
            if line.startswith("#") or len(fields) < 2 or fields[1] == "quit":
                continue
            p.send(start + float(fields[0]), fields[1])
        p.send(start + args.seconds, "quit")
        p.proc.stdin.close()
    except (BrokenPipeError, OSError):
        pass  # the game ended itself (the back key's quit on Android), or it crashed
    status = finish(p, j.log_file)
    j.log_file.close()
    played = next((l.split()[3] for l in reversed(p.log) if l.startswith("replay: finished at ")),
                  "0")
    print("segment: station %d played %s s" % (args.station, played), flush=True)
    # A signal (a sanitizer's abort, a crash) as the shell reports it.
    return status if status >= 0 else 128 - status


if __name__ == "__main__":
    try:
        sys.exit(main())
    except Exception:  # noqa: BLE001 - a fault of this tool, not of the game: never status 0 or 1
        traceback.print_exc()
        sys.exit(70)
