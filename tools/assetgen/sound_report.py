#!/usr/bin/env python3
"""Measures generated sounds the way a listener would compare them:

    python3 tools/assetgen/sound_report.py --out DIR

prints, for every sound of assets/manifest/sounds.txt as decoded from its MP3, the gated
loudness, the sample peak and the length, then the spread of loudness across all files.
"""
import argparse
import sys
from pathlib import Path

HERE = Path(__file__).resolve().parent
if str(HERE) not in sys.path:
    sys.path.insert(0, str(HERE))

import sound_audio as audio  # noqa: E402
from sound_gen import MANIFEST_DIR, read_manifest  # noqa: E402


def measure(out_root: Path) -> list[tuple[float, float, float, str]]:
    rows = []
    for path in read_manifest(MANIFEST_DIR / "sounds.txt"):
        buf = audio.load(out_root / path, file_type="mp3")
        rows.append((audio.loudness_db(buf), audio.db(audio.peak(buf)), len(buf) / audio.RATE,
                     path))
    return rows


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", required=True, type=Path, help="asset root (assets/iPhone)")
    rows = measure(parser.parse_args().out)
    print(f"{'loudness':>9} {'peak':>7} {'length':>7}  file")
    for level, pk, seconds, path in sorted(rows):
        print(f"{level:9.2f} {pk:7.2f} {seconds:7.2f}  {path}")
    levels = [r[0] for r in rows]
    print(f"{len(rows)} sounds, loudness {min(levels):.2f} to {max(levels):.2f} dBFS "
          f"(target {audio.TARGET_DB:.1f}), highest peak {max(r[1] for r in rows):.2f} dBFS")
    return 0


if __name__ == "__main__":
    sys.exit(main())
