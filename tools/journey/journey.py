#!/usr/bin/env python3
"""The whole journey as a child plays it, in the real player (headless, live script): from a
fresh writable directory the home scene's play button, then every station from 1 to 10 in order
(care levels played to their pass popup, minigames won, dress-up levels dressed), the show, and
back to the map. Checks "STEP_INDEX" in the store file on disk after each station, the saved
looks and the log lines of each scene. With --again it then plays every station once more on the
finished journey and opens the show from the map.

    tools/journey/journey.py --player build/src/app/safari --device ipad [--platform ios]
        [--frames DIR]   # a screenshot of every scene, for the demo's contact sheet
        [--no-ads]       # as a release plays: no banner stand-in in any scene, and no
                         # loading scene waits for an advertisement

Nothing depends on the deal or on where the animals show: cards and animals are found in the
scene dump as the game goes. Exit status 0 when the journey was played and every check held."""

import argparse
import json
import os
import shutil
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from live_player import LivePlayer  # noqa: E402
from stations import PASS_OK, STATIONS  # noqa: E402

REPO = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SCENE_LIMIT = 60.0
BANNER_TAG = 0x0BA77E4  # the desktop banner stand-in (src/native/banner.h)
# A loading scene that asks for no advertisement leaves after its preload and fade (about 1 s);
# one that waits for an advertisement that never shows stays 6.2 s.
QUICK_LOADING = 1.5
AD_WAIT = 6.0
LOOKS = ["model-level1.png", "model-level5.png", "model-level7.png", "model-level9.png",
         "model-level10.png"]


class Journey:
    def __init__(self, args, workdir):
        self.device = args.device
        self.platform = args.platform
        self.repo = REPO
        self.workdir = workdir
        self.writable = os.path.join(workdir, "writable")
        self.frames = args.frames
        self.failures = []
        self.expected = []
        self.shot_taken = False
        self.first_time = True
        self.station = 0
        self.open_delay = {}  # station -> seconds from the tap on its sign to the level
        self.notes = []
        os.makedirs(self.writable, exist_ok=True)
        self.log_file = open(os.path.join(workdir, "player.log"), "w", encoding="utf-8")
        self.player_args = ["--device", self.device, "--platform", self.platform,
                            "--writable", self.writable]
        self.no_ads = getattr(args, "no_ads", False)
        if self.no_ads:
            self.player_args.append("--no-ads")
        self.banner_scenes = set()  # scenes (root layer classes) that showed the stand-in
        self.banner_nodes = set()  # ... that held it at all, shown or hidden
        self.p = None
        self.mark = 0  # log index where the current scene began
        self.answered = 0  # log lines already scanned for advertisements

    # --- the player ---

    def start(self):
        self.p = LivePlayer(self.args_binary, self.player_args, self.workdir, self.log_file)
        self.answered = 0
        self.p.on_sync.append(self.answer_ads)
        self.p.on_look.append(self.note_banner)

    def note_banner(self, tree):
        if tree.find(tag=BANNER_TAG, shown=False):
            self.banner_nodes.add(tree.layer)
        if tree.find(tag=BANNER_TAG):
            self.banner_scenes.add(tree.layer)

    def loading_times(self):
        """Game seconds each loading scene stayed, from the player's log (to the step of the
        journey's looks): from the last timed line before it began to the last before the next
        scene began."""
        times = []
        now = 0.0
        began = None
        for line in self.p.log:
            parts = line.split()
            if len(parts) > 1 and parts[0] == "replay:" and parts[1][:1].isdigit():
                now = float(parts[1])
            elif line.startswith("replay: scene "):
                if began is not None:
                    times.append(now - began)
                began = now if line == "replay: scene Loading" else None
        return times

    def check_advertising(self):
        """--no-ads: no scene held the stand-in and no loading scene waited. Without it, the
        development player on the desktop shows the stand-in and waits for the advertisements
        of the levels' ends."""
        times = self.loading_times()
        longest = max(times, default=0.0)
        print("journey: %d loading scenes, the longest %.2f s; the banner stand-in shown in %s"
              % (len(times), longest, sorted(self.banner_scenes) or "no scene"), flush=True)
        if self.no_ads:
            self.check(not self.banner_nodes,
                       "no banner stand-in without ads, found in %s" % sorted(self.banner_nodes))
            self.check(longest <= QUICK_LOADING,
                       "no loading scene waits without ads: the longest stayed %.2f s" % longest)
        elif self.platform == "desktop":
            self.check(bool(self.banner_scenes), "the development player shows its banner")
            self.check(longest >= AD_WAIT,
                       "the development player waits for interstitials: the longest loading "
                       "scene stayed only %.2f s" % longest)

    def answer_ads(self, p):
        """The simulated network's boxes: a full-screen advertisement is tapped away once it
        can be closed, the news blast is answered OK."""
        while self.answered < len(p.log):
            line = p.log[self.answered]
            self.answered += 1
            if line.startswith("ads: showing interstitial"):
                p.send(p.now + 1.6, "tap 100 100")
                p.sync(p.now + 1.7, answer=False)
            elif line == "ads: showing news blast":
                p.send(p.now + 0.5, "ad newsblastDidClickOK")
                p.sync(p.now + 0.6, answer=False)

    def check(self, ok, what):
        if not ok:
            self.failures.append(what)
            print("journey: FAILED: " + what, flush=True)
        return ok

    def expect_log(self, text):
        """A line the current scene logs; checked once the scene has been left."""
        self.expected.append(text)

    def check_logs(self):
        for text in self.expected:
            self.check(self.p.logged(text, self.mark), "logged \"%s\"" % text)
        self.expected = []

    def stored(self):
        path = os.path.join(self.writable, "keyvalues.json")
        try:
            with open(path, encoding="utf-8") as f:
                return json.load(f)
        except (OSError, ValueError):
            return {}

    def frame_path(self, name):
        """Where the demo's frame NAME of the current station goes ("level": its own scene)."""
        if name == "level":
            self.shot_taken = True
            name = "%02d-station%d" % (2 * self.station + 1, self.station)
        os.makedirs(self.frames, exist_ok=True)
        return os.path.join(os.path.abspath(self.frames), name + ".png")

    def shot(self, name):
        if self.frames and self.first_time:
            self.p.screenshot(self.frame_path(name))

    def wait_layer(self, *layers):
        return self.p.wait_for(" or ".join(layers), lambda t: t if t.layer in layers else None,
                               limit=SCENE_LIMIT)

    def tap_point(self, node, tree=None):
        """A point of the node that no cloud covers (a cloud would take the touch)."""
        clouds = tree.find(r"map/cloud/\d+\.png") if tree else []
        for fy in (0.5, 0.3, 0.7, 0.15, 0.85):
            for fx in (0.5, 0.3, 0.7, 0.15, 0.85):
                point = (node.x + node.w * fx, node.y + node.h * fy)
                if not any(c.contains(point) for c in clouds):
                    return point
        return None

    # --- the journey ---

    def enter_map(self):
        self.wait_layer("HomeLayer")
        self.p.wait(3.0)  # the title and the play button come in
        self.shot("01-home")
        play = self.p.look().first(r"home/play\.png")
        self.p.tap(*play.centre)
        self.wait_for_map()

    def wait_for_map(self):
        before = len(self.p.log)
        tree = self.wait_layer("JourneyMap")
        self.check_logs()
        self.mark = before  # the map's own lines (the drive on entry) count for the station
        return tree

    def sign(self, number):
        """On the map: waits until station `number` can be tapped; its sign and a free point."""
        def ready(tree):
            button = tree.first(cls="ButtonLayer", tag=800 + number)
            if button and button.first_shown_child("map/%d-1.png" % number):
                point = self.tap_point(button, tree)
                return (button, point) if point else None
            return None
        return self.p.wait_for("station %d tappable" % number, ready, limit=SCENE_LIMIT)

    def play_station(self, number, first_time):
        what, playbook, look = STATIONS[number]
        button, point = self.sign(number)
        self.shot("%02d-map" % (2 * number))
        sign = Sign(button, point)
        begin = self.p.now
        self.station = number
        self.first_time = first_time
        self.shot_taken = False
        if first_time and number > 1:
            self.expect_log("round from : %d -> %d" % (number - 1, number))
        if not playbook(self.p, self, sign):
            raise AssertionError("station %d: no playbook for %s on %s" %
                                 (number, self.device, self.platform))
        if number == 10:
            self.show(first_time)
            self.leave_show()
        tree = self.wait_for_map()
        step = self.stored().get("STEP_INDEX")
        expected = number if first_time else 10
        self.check(step == expected, "STEP_INDEX on disk after station %d: %s, not %d" %
                   (number, step, expected))
        if look:
            self.check(os.path.exists(os.path.join(self.writable, look)),
                       "%s written by station %d" % (look, number))
        print("journey: station %d (%s) played in %.1f s of game time" %
              (number, what, self.p.now - begin), flush=True)
        return tree

    def open_show(self):
        """From the map, through the show area."""
        tree = self.wait_for_map()
        area = tree.first(r"map/area6\.png")
        self.p.tap(area.x + area.w * 0.5, area.y + area.h * 0.45)
        self.show(False)
        self.leave_show()
        self.wait_for_map()

    def show(self, first_time):
        show = self.wait_layer("ShowLayer")
        self.p.wait(2.0)
        if first_time:
            self.shot("22-show")
        stood = [look for look in LOOKS
                 if show.first(r".*%s" % look.replace(".", r"\.")) is not None]
        looks = [look for look in LOOKS if os.path.exists(os.path.join(self.writable, look))]
        self.check(stood == looks, "the show stands %s, saved are %s" % (stood, looks))
        self.check(not os.path.exists(os.path.join(self.writable, "model-level3.png")),
                   "no look saved by station 3")
        self.expect_log("show: %d looks on the stage" % len(looks))
        return show

    def leave_show(self):
        show = self.p.look()
        button = show.first(r"menu/13\.png")
        self.p.tap(*button.centre)
        yes = self.p.wait_for("the leave question", lambda t: t.first(r"menu/remind/1\.png"))
        self.p.tap(*yes.centre, after=0.3)


class Sign:
    """A station's sign on the map: its rectangle and the point to tap."""

    def __init__(self, node, point):
        self.node = node
        self.point = point

    def contains(self, p):
        return self.node.contains(p)


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("--player", required=True)
    ap.add_argument("--device", default="iphone4", choices=["iphone4", "iphone5", "ipad"])
    ap.add_argument("--platform", default="desktop", choices=["desktop", "ios", "android"])
    ap.add_argument("--frames", help="folder for a screenshot of every scene")
    ap.add_argument("--again", action="store_true",
                    help="then replay every station on the finished journey")
    ap.add_argument("--keep", help="folder for the run's files (default: a temporary one)")
    ap.add_argument("--no-ads", action="store_true",
                    help="play as a release does (the player's --no-ads) and check it")
    args = ap.parse_args()

    workdir = args.keep or tempfile.mkdtemp(prefix="safari-journey-")
    if args.keep:
        shutil.rmtree(workdir, ignore_errors=True)
        os.makedirs(workdir)
    j = Journey(args, workdir)
    j.args_binary = os.path.abspath(args.player)
    wall = time.monotonic()
    j.start()
    try:
        j.enter_map()
        for number in range(1, 11):
            j.play_station(number, first_time=True)
        j.open_show()
        if args.again:
            for number in range(1, 11):
                j.play_station(number, first_time=False)
            j.open_show()
    except AssertionError as error:
        j.check(False, str(error))
    status = j.p.quit()
    j.check_advertising()
    j.check(status == 0, "the player's exit status %s" % status)
    print("journey: %s on %s: %.1f s of game time, %.1f s of wall time" %
          (args.device, args.platform, j.p.now, time.monotonic() - wall))
    if j.failures:
        print("journey: %d check(s) failed; the player's log: %s" %
              (len(j.failures), os.path.join(workdir, "player.log")))
        return 1
    if not args.keep:
        shutil.rmtree(workdir, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
