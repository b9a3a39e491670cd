"""How a child plays each station, one entry per station: a playbook that finds what it taps in
the scene dump (cards, animals, buttons), or, where the touches are drawn on the character, the
level's own headless replay (per device class) played from its station tap on."""

import os
import re

PASS_OK = r"minigames/gamepass/ok\.png"
GAME_OVER = r"minigames/gameover/bg\.png"
CARD = r"minigames/memorycard/p(\d+)\.png"
ANIMAL = r"minigames/whackmole/\d\.png"
LEVEL_LIMIT = 120.0


def card_faces(tree):
    """The cards on the board by their centre (stable while they turn): face number, 0 = back."""
    faces = {}
    for node in tree.find(CARD):
        key = (round(node.centre[0]), round(node.centre[1]))
        faces[key] = int(re.fullmatch(CARD, node.picture).group(1))
    return faces


def confirm_pass(p):
    """Waits for the pass popup and presses its confirm button."""
    ok = p.wait_for("the pass popup", lambda t: t.first(PASS_OK), limit=LEVEL_LIMIT)
    p.wait(0.5)
    p.tap(*ok.centre)


def play_memory_cards(p, journey):
    """Turns cards as a child with a perfect memory: a known pair first, else an unknown card and
    then its known partner or another unknown card. Remembers every face it has seen."""
    known = {}
    start = p.now
    while p.now - start < LEVEL_LIMIT:
        tree = p.look(0.1)
        if tree.first(PASS_OK):
            break
        if tree.first(GAME_OVER):
            raise AssertionError("memory cards: the time ran out")
        faces = card_faces(tree)
        down = [k for k, face in faces.items() if face == 0]
        if not faces or not down:
            continue
        for k, face in faces.items():
            if face:
                known[k] = face
        pair = next(((a, b) for i, a in enumerate(down) for b in down[i + 1:]
                     if a in known and known.get(b) == known[a]), None)
        if pair:
            if not journey.shot_taken:
                journey.shot("level")
            p.tap(*pair[0])
            p.tap(*pair[1], after=0.1)
            p.wait(0.6)
            continue
        first = next(k for k in down if k not in known)
        p.tap(*first)
        face = card_faces(p.look(0.6)).get(first, 0)
        if face == 0:
            p.wait(0.5)  # the board does not take taps yet (story card, count-down)
            continue
        known[first] = face
        if not journey.shot_taken and len(known) >= 3:
            journey.shot("level")
        partner = next((k for k in down if k != first and known.get(k) == face), None)
        second = partner or next((k for k in down if k != first and k not in known), None)
        if second is None:
            continue
        p.tap(*second)
        known[second] = card_faces(p.look(0.6)).get(second, 0) or known.get(second)
        if known[second] != face:
            p.wait(1.5)  # the mismatched pair turns back
    journey.expect_log("######## has finish all ########")
    confirm_pass(p)


def play_whack_a_mole(p, journey):
    """Taps the animal whenever it shows, until the clock ends the game."""
    start = p.now
    taps = 0
    while p.now - start < LEVEL_LIMIT:
        tree = p.look(0.1)
        if tree.first(PASS_OK):
            break
        if tree.first(GAME_OVER):
            raise AssertionError("whack-a-mole: the target was not reached (%d taps)" % taps)
        animal = tree.first(ANIMAL)
        if animal and taps == 3:
            journey.shot("level")
        if animal:
            p.tap(*animal.centre)
            taps += 1
    journey.expect_log("######## had finish level:")
    confirm_pass(p)


def replay_classes(journey):
    """Whose replays fit: the device class's; on Android, which lays out the iPhone-5 values in
    the iPhone-5 design on every frame, the iPhone-5 class's."""
    if journey.platform == "android":
        return ["iphone5"]
    return [journey.device]


def replay_file(journey, station):
    """The level's own replay for this device class, if it has one."""
    names = ["station%d-%s.replay" % (station, c) for c in replay_classes(journey)]
    for name in names + ["station%d.replay" % station]:
        for folder in ("care", "dress"):
            path = os.path.join(journey.repo, "tests", folder, "data", name)
            if os.path.exists(path):
                return path
    return None


def replay_segment(path, station_rect):
    """The events of a station replay from its tap on the station's sign to its last touch,
    with times relative to that tap. Screenshots, dumps, store prints and quit are left out."""
    events = []
    for raw in open(path, encoding="utf-8"):
        line = raw.split("#", 1)[0].split()
        if len(line) < 2:
            continue
        t, verb, args = float(line[0]), line[1], line[2:]
        if verb in ("screenshot", "dump", "store", "quit"):
            continue
        if not events and not (verb in ("tap", "down") and
                               station_rect.contains((float(args[0]), float(args[1])))):
            continue
        events.append((t, verb, args))
    if not events:
        return []
    t0 = events[0][0]
    last_touch = max(i for i, e in enumerate(events) if e[1] in ("tap", "down", "up", "drag"))
    return [(t - t0, verb + " " + " ".join(args)) for t, verb, args in events[:last_touch + 1]]


def play_from_replay(p, journey, station, sign):
    """Taps the sign, then plays the replay's events after its own tap on the sign. The level
    opens when the car has reached the station: the first time the car stands there already, as
    in the replay; on a finished journey it drives there first, and the events wait as long."""
    path = replay_file(journey, station)
    segment = replay_segment(path, sign) if path else []
    if not segment:
        return False
    t0 = p.now
    p.tap(*sign.point)
    p.wait_for("station %d opening" % station, lambda t: t.layer != "JourneyMap",
               step=1 / 60, limit=60)
    opened = p.now - t0
    shift = opened - journey.open_delay.setdefault(station, opened)
    middle = segment[len(segment) // 2][0]
    for t, text in segment[1:]:
        if journey.frames and journey.first_time and t >= middle:
            p.send(t0 + shift + middle, "screenshot " + journey.frame_path("level"))
            middle = float("inf")
        p.send(t0 + shift + t, text)
    p.sync(t0 + shift + segment[-1][0] + 0.05)
    return True


def care_level(number, look):
    def play(p, journey, sign):
        if not play_from_replay(p, journey, number, sign):
            return False
        for n in range(1, 6):
            journey.expect_log("checklist done: %d" % n)
        if look:
            journey.expect_log("--------------save %s Succeed!-----------" % look)
        return True
    return play


def minigame(play_board):
    def play(p, journey, sign):
        p.tap(*sign.point)
        play_board(p, journey)
        return True
    return play


def strip_buttons(tree, strip_tag):
    """The buttons of a dress-up strip (9999 the categories, 99999 the items of the open one)
    whose centre the strip shows."""
    strip = tree.first(tag=strip_tag, cls="ScrollLayer")
    if not strip:
        return []
    view = strip.children[0] if strip.children else strip
    return [b for b in strip.find(cls="ButtonLayer")
            if view.contains(b.centre) and 0 <= b.centre[1] and b.centre[0] >= 0]


def dress_level(look):
    """Opens every category and puts on its second item (the first where there is one only),
    then the next button: the look is saved."""
    def play(p, journey, sign):
        p.tap(*sign.point)
        p.wait_for("the dress-up bench", lambda t: strip_buttons(t, 9999), limit=60)
        p.wait(12.0)  # the story card closes by itself
        worn = set()
        for i in range(len(strip_buttons(p.look(), 9999))):
            category = strip_buttons(p.look(), 9999)[i]
            p.tap(*category.centre)
            items = strip_buttons(p.look(0.6), 99999)
            if items:
                p.tap(*items[min(1, len(items) - 1)].centre)
                p.wait(0.6)
        tree = p.look()
        worn = {n.picture for n in tree.find(r"model/.*/dressup/.*\.png")}
        journey.check(len(worn) >= 3, "dressed in at least three things: %s" % sorted(worn))
        journey.shot("level")
        p.tap(*tree.first(r"menu/11\.png").centre)
        journey.expect_log("--------------save %s Succeed!-----------" % look)
        return True
    return play


# Station number -> (what it is, playbook, saved look). A playbook gets the player standing on
# the map with the station's sign tappable and the sign's node; it taps the sign, plays the level
# and leaves it; it returns False when it cannot play the station on this device class.
STATIONS = {
    1: ("care: zebra", care_level(1, "model-level1.png"), "model-level1.png"),
    2: ("memory cards", minigame(play_memory_cards), None),
    3: ("care: sister", care_level(3, None), None),
    4: ("whack-a-mole", minigame(play_whack_a_mole), None),
    5: ("dress-up: sister", dress_level("model-level5.png"), "model-level5.png"),
    6: ("memory cards", minigame(play_memory_cards), None),
    7: ("care: hippo", care_level(7, "model-level7.png"), "model-level7.png"),
    8: ("whack-a-mole", minigame(play_whack_a_mole), None),
    9: ("care: lion", care_level(9, "model-level9.png"), "model-level9.png"),
    10: ("dress-up: brother", dress_level("model-level10.png"), "model-level10.png"),
}
