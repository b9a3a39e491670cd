#!/usr/bin/env bash
# Fills SEEDS/<target>/ with starting inputs for every fuzz target: files of the generated asset
# tree and of the tests' data, plus a few small hand-made ones.
# Usage: tools/fuzz/seeds.sh RESOURCES SEEDS
set -euo pipefail
resources=$1/assets
seeds=$2
repo=$(cd "$(dirname "$0")/../.." && pwd)
rm -rf "$seeds"
for t in plist atlas particle pvr_ccz image app_csv more_games store replay; do
    mkdir -p "$seeds/$t"
done

# Copies the files of a find(1) expression into a seed folder, the smallest first, at most N.
take() {
    local target=$1 count=$2
    shift 2
    find "$resources" "$repo/tests" -type f "$@" -size -64k -printf '%s %p\n' 2>/dev/null |
        sort -n | head -n "$count" | while read -r _ file; do
            cp "$file" "$seeds/$target/$(echo "$file" | md5sum | cut -c1-12)-$(basename "$file")"
        done
}

take plist 40 -name '*.plist'
for file in $(grep -rls '<key>frames</key>' --include='*.plist' "$resources" | head -n 30); do
    cp "$file" "$seeds/atlas/"
done
for file in $(grep -rls '<key>maxParticles</key>' --include='*.plist' "$resources" | head -n 30); do
    cp "$file" "$seeds/particle/"
done
take pvr_ccz 20 \( -name '*.pvr.ccz' -o -name '*.pvr' \)
take image 30 \( -name '*.png' -o -name '*.jpg' -o -name '*.jpeg' \)
take app_csv 5 -name '*.csv'
# The asset tree holds no JPEG: two small ones, plain and progressive (Debian's Python has
# Pillow, a tools/deps package).
python=$(command -v /usr/bin/python3 || command -v python3)
"$python" - "$seeds/image" <<'PY' || echo "seeds: no JPEG seeds (Pillow missing)"

import sys
from PIL import Image
picture = Image.new("RGB", (24, 16), (200, 100, 50))
picture.save(sys.argv[1] + "/plain.jpg", quality=80)
picture.save(sys.argv[1] + "/progressive.jpg", quality=80, progressive=True)
PY
take replay 20 \( -name '*.replay' -o -name '*.txt' -path '*replay*' \)
"$python" "$repo/tools/monkey/monkey.py" --seconds 20 --platform ios >"$seeds/replay/monkey.replay"

cat > "$seeds/more_games/feed.json" <<'JSON'
{"apps": [{"name": "Lion \u00e9", "icon": "http://example.invalid/icons/lion.png",
  "url": "https://example.invalid/lion", "click_callback": "https://example.invalid/c?x=1"},
 {"name": "Zebra", "icon": "http://example.invalid/a/b/zebra.png"}], "title": "more"}
JSON
printf '{"apps": []}' > "$seeds/more_games/empty.json"
printf '{"STEP_INDEX": 3, "CAR_POSTITION": 4, "SOUND_MUTE": 0}\n' > "$seeds/store/store.json"
printf '{"STEP_INDEX": "3", "x": 1.5, "y": [1], "z": -2147483648}' > "$seeds/store/mixed.json"
cat > "$seeds/replay/verbs.replay" <<'TXT'
0.5 tap 320 480
1 drag 100 200 400 200 0.5 10
2 answer 1
2.5 ad interstitialDidDismiss
3 dump /dev/null
3 store
3.5 down 1 2
3.6 move 3 4
3.7 up 5 6
3.8 cancel 7 8
4 back
4.1 background
4.2 foreground
5 quit
TXT
