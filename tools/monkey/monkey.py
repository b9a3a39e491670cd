#!/usr/bin/env python3
"""A random-touch run: writes a seeded replay script of taps, drags, back keys, background and
foreground, answers to whatever box is open and (on the phone platforms) advertising events, for
the headless player.

    tools/monkey/monkey.py --seed 7 --seconds 1800 --device ipad --platform ios > run.replay

The same seed, device and platform always give the same script. Points are in design points of
the device class; about a third of the taps go to the corners and the bottom edge, where the
game keeps its menu and back buttons.
"""

import argparse
import random
import sys

DESIGN = {"iphone4": (640, 960), "iphone5": (640, 1136), "ipad": (768, 1024)}
AD_EVENTS = ["interstitialDidShow", "interstitialDidDismiss", "newsblastDidShow",
             "newsblastDidClickOK", "newsblastDidClickCancel", "rewardedVideoDidDismiss",
             "willPresentModalViewForBanner", "didDismissModalViewForBanner"]


def point(rng, width, height):
    if rng.random() < 0.35:
        # Corners and the bottom strip: menus, back and close buttons.
        x = rng.choice([rng.uniform(0, 140), rng.uniform(width - 140, width), rng.uniform(0, width)])
        y = rng.choice([rng.uniform(0, 160), rng.uniform(height - 160, height)])
        return x, y
    return rng.uniform(0, width), rng.uniform(0, height)


def script(seed, seconds, device, platform):
    rng = random.Random(f"{seed}-{device}-{platform}")
    width, height = DESIGN[device]
    lines = [f"# monkey seed {seed}, {seconds} s, {device}, {platform}"]
    t = 0.5
    while t < seconds:
        roll = rng.random()
        x, y = point(rng, width, height)
        if roll < 0.62:
            lines.append(f"{t:.3f} tap {x:.0f} {y:.0f}")
        elif roll < 0.80:
            x2, y2 = point(rng, width, height)
            duration = rng.uniform(0.05, 0.8)
            lines.append(f"{t:.3f} drag {x:.0f} {y:.0f} {x2:.0f} {y2:.0f} {duration:.2f} "
                         f"{rng.randint(2, 30)}")
            t += duration
        elif roll < 0.86:
            lines.append(f"{t:.3f} answer {rng.randint(1, 2)}")
        elif roll < 0.90:
            lines.append(f"{t:.3f} back")
        elif roll < 0.92:
            lines.append(f"{t:.3f} down {x:.0f} {y:.0f}")  # a touch whose up never comes
        elif roll < 0.935:
            away = rng.uniform(0.1, 3)
            lines.append(f"{t:.3f} background")
            lines.append(f"{t + away:.3f} foreground")
            t += away
        elif roll < 0.95 and platform != "desktop":
            lines.append(f"{t:.3f} ad {rng.choice(AD_EVENTS)}")
        # Children tap in fast bursts and now and then pause to watch.
        gap = rng.random()
        t += (rng.uniform(0.02, 0.1) if gap < 0.85 else
              rng.uniform(0.1, 0.6) if gap < 0.97 else rng.uniform(0.6, 3))
    lines.append(f"{seconds:.3f} store")
    lines.append(f"{seconds:.3f} quit")
    return "\n".join(lines) + "\n"


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--seconds", type=float, default=120)
    parser.add_argument("--device", choices=sorted(DESIGN), default="iphone4")
    parser.add_argument("--platform", choices=["desktop", "ios", "android"], default="desktop")
    args = parser.parse_args()
    sys.stdout.write(script(args.seed, args.seconds, args.device, args.platform))


if __name__ == "__main__":
    main()
