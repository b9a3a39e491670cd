#!/usr/bin/env bash
# Packs the generated assets into the page's data packages, two per device class: "phone" (the
# iPhone 4 and 5 values) and "tablet" (iPad), each without the other class's pictures. The
# small NAME-home.data holds what the game reads before the first touch on home, so home shows
# while NAME.data, the rest, still loads (index.html takes touches once it is in). Each .data has
# its loader .js; the files appear under /resources/assets/iPhone.
#
# usage: package.sh RESOURCES-DIR PAGE-DIR
set -euo pipefail
assets=$(cd "$1/assets/iPhone" && pwd)
page=$(cd "$2" && pwd)
packager=$(dirname "$(readlink -f "$(command -v emcc)")")/tools/file_packager.py
[[ -f $packager ]] || packager=/usr/share/emscripten/tools/file_packager.py
export NODE_PATH=/usr/share/nodejs

# What home reads before its first touch (the desktop player's file accesses up to then): the
# table, its pictures, the studio's cover, the more-games button, the sounds loaded at start.
home=(app.csv home menu/launch/ZEP moregames/mg.png sfx/common sfx/bgs)

# Patterns match whole paths. Build stamps are no data; the page is the desktop platform in
# portrait, so the Android studio's pictures and the landscape ones stay out.
common=("*.stamp" "*/.*" "*/NOX" "*/NOX/*" "*/landscape" "*/landscape/*")
phone_only=("*/i4.png" "*/i5.png" "*/i4i5.png" "*/iphone" "*/iphone/*" "*/loadings/*/640x*.png")
tablet_only=("*/ipad.png" "*-ipad.plist" "*/ipad" "*/ipad/*" "*/loadings/*/768x1024.png")

pack() {  # pack NAME PRELOAD... -- EXCLUDED-PATTERN...
    local name=$1 preload=()
    shift
    while [[ $1 != -- ]]; do preload+=("$1"); shift; done
    shift
    # From inside the page folder, so that the loader names its package without a build path.
    (cd "$page" && python3 "$packager" "$name.data" --preload "${preload[@]}" \
        --js-output="$name.js" --exclude "${common[@]}" "$@" \
        > >(grep -v FORCE_FILESYSTEM >&2) 2>&1)
    echo "web: $name.data $(du -k "$page/$name.data" | cut -f1) KiB," \
         "$(gzip -c "$page/$name.data" | wc -c | awk '{printf "%d", $1 / 1024}') KiB compressed"
}

home_preload=()
home_excluded=()
for f in "${home[@]}"; do
    home_preload+=("$assets/$f@/resources/assets/iPhone/$f")
    home_excluded+=("$assets/$f" "$assets/$f/*")
done
for class in phone tablet; do
    if [[ $class == phone ]]; then other=("${tablet_only[@]}"); else other=("${phone_only[@]}"); fi
    pack "$class-home" "${home_preload[@]}" -- "${other[@]}"
    pack "$class" "$assets@/resources/assets/iPhone" -- "${other[@]}" "${home_excluded[@]}"
done
