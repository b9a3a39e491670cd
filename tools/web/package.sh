#!/usr/bin/env bash
# Packs the generated assets into the page's data packages, one per device class, each
# without the other class's pictures: phone.data (iPhone 4 and 5 values) and tablet.data (iPad),
# with their loaders phone.js and tablet.js. The files appear under /resources/assets/iPhone.
#
# usage: package.sh RESOURCES-DIR PAGE-DIR
set -euo pipefail
assets=$(cd "$1/assets/iPhone" && pwd)
page=$2
packager=$(dirname "$(readlink -f "$(command -v emcc)")")/tools/file_packager.py
[[ -f $packager ]] || packager=/usr/share/emscripten/tools/file_packager.py
export NODE_PATH=/usr/share/nodejs

# Patterns match whole paths. Build stamps are no data; the page is the desktop platform in
# portrait, so the Android studio's pictures and the landscape ones stay out.
common=("*.stamp" "*/assetgen-done" "*/NOX" "*/NOX/*" "*/landscape" "*/landscape/*")
phone_only=("*/i4.png" "*/i5.png" "*/i4i5.png" "*/iphone" "*/iphone/*" "*/loadings/*/640x*.png")
tablet_only=("*/ipad.png" "*-ipad.plist" "*/ipad" "*/ipad/*" "*/loadings/*/768x1024.png")

pack() {  # pack NAME EXCLUDED-PATTERN...
    local name=$1
    shift
    python3 "$packager" "$page/$name.data" --preload "$assets@/resources/assets/iPhone" \
        --js-output="$page/$name.js" --exclude "${common[@]}" "$@" \
        > >(grep -v FORCE_FILESYSTEM >&2) 2>&1
    echo "web: $name.data $(du -k "$page/$name.data" | cut -f1) KiB," \
         "$(gzip -c "$page/$name.data" | wc -c | awk '{printf "%d", $1 / 1024}') KiB compressed"
}
pack phone "${tablet_only[@]}"
pack tablet "${phone_only[@]}"
