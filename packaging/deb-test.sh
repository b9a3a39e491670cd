#!/usr/bin/env bash
# `make deb-test`: the package built by `make deb` installed into this machine, played from its
# installed paths, checked and purged; then `make install` staged into a folder must lay out the
# same files. Needs root (uses sudo when not root), as CI runs it.
#
#   deb-test.sh DEB_BUILD BUILD    # DEB_BUILD holds the .deb; BUILD is the build tree whose
#                                  # `cmake --install` is compared
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
deb_build=$(cd "$1" && pwd)
build=$2
package=safari-road-trip
sudo=()
if [[ $(id -u) -ne 0 ]]; then sudo=(sudo); fi

deb=$(ls "$deb_build"/${package}_*.deb)
work=$(mktemp -d /tmp/safari-deb-test.XXXXXX)
failures=0
fail() {
    echo "deb-test: FAILED: $*"
    failures=$((failures + 1))
}
cleanup() {
    if dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "ok installed"; then
        "${sudo[@]}" dpkg --purge "$package" >/dev/null
    fi
    rm -rf "$work"
}
trap cleanup EXIT

if dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "ok installed"; then
    echo "deb-test: $package is installed already; purge it first"
    exit 1
fi
find /usr -xdev | sort >"$work/usr-before"
"${sudo[@]}" dpkg -i "$deb"
command=/usr/games/$package

# --version names the package's version.
version=$(dpkg-query -W -f='${Version}' "$package")
got=$("$command" --version)
[[ "$got" == "$package (Safari Road Trip) $version" ]] ||
    fail "--version says \"$got\", the package is $version"

# The desktop entry and the metainfo, and the entry's Exec line runs the installed player (as a
# desktop session would, with the games folder on its PATH).
desktop=/usr/share/applications/org.safariroadtrip.game.desktop
desktop-file-validate "$desktop" || fail "desktop-file-validate $desktop"
appstreamcli validate --no-net /usr/share/metainfo/org.safariroadtrip.game.metainfo.xml ||
    fail "appstreamcli validate"
exec_line=$(sed -n 's/^Exec=//p' "$desktop")
# shellcheck disable=SC2086  # the Exec line is split into words as a launcher splits it
PATH=/usr/games:$PATH $exec_line --version >/dev/null || fail "the Exec line \"$exec_line\" runs"
for size in 48 64 128 256 512; do
    icon=/usr/share/icons/hicolor/${size}x${size}/apps/org.safariroadtrip.game.png
    [[ -f "$icon" ]] || fail "icon $icon"
done
[[ -f /usr/share/man/man6/$package.6.gz ]] || fail "man page"

# A headless replay from the installed paths, in a writable folder of its own, from a journey
# at station 1 to the map and station 2. No --resources: the player finds its data itself,
# and, installed, plays without ads.
writable="$work/writable"
mkdir -p "$writable"
printf '{"CAR_POSTITION": 1, "STEP_INDEX": 1}\n' >"$writable/keyvalues.json"
sed "s|\$OUT|$work|g" "$here/deb-smoke.replay" >"$work/smoke.replay"
(cd "$work" && "$command" --headless --writable "$writable" --script "$work/smoke.replay") \
    >"$work/player.log" 2>&1 || fail "the replay's exit status $?"
for line in "safari: installed, data in /usr/share/games/$package, no ads" \
    "replay: scene JourneyMap" "replay: scene MemoryCardLayer"; do
    grep -qxF "$line" "$work/player.log" || fail "the replay logs \"$line\""
done
if grep -q "tag=12220388" "$work/map.txt" "$work/station2.txt"; then
    fail "the installed player shows the banner stand-in"
fi
[[ -s "$work/station2.png" ]] || fail "the replay's screenshot"
grep -q '"STEP_INDEX": 1' "$writable/keyvalues.json" || fail "the store in the writable folder"
if ((failures > 0)); then
    echo "deb-test: the player's log:"
    cat "$work/player.log"
fi

# Purged, the package leaves nothing behind in /usr.
"${sudo[@]}" dpkg --purge "$package"
find /usr -xdev | sort >"$work/usr-after"
if ! diff -u "$work/usr-before" "$work/usr-after" >"$work/usr-diff"; then
    fail "left behind in /usr after the purge:"
    grep '^[+-]/' "$work/usr-diff" || true
fi

# `make install` lays out the same files (the package links the fonts to Debian's font packages,
# compresses the man page and adds its own doc folder).
stage="$work/stage"
DESTDIR="$stage" cmake --install "$build" --prefix /usr >/dev/null
dpkg-deb -x "$deb" "$work/unpacked"
normalise='s|^\./|/|; \|^/usr/share/doc|d; \|/assets/iPhone/fonts/|d; s|\(/man6/.*\)\.gz$|\1|'
(cd "$work/unpacked" && find . -mindepth 1) | sed "$normalise" | sort >"$work/deb-files"
(cd "$stage" && find . -mindepth 1) | sed "$normalise" | sort >"$work/install-files"
if ! diff -u "$work/deb-files" "$work/install-files" >"$work/files-diff"; then
    fail "make install and the package lay out different files:"
    grep '^[+-]/' "$work/files-diff" || true
fi

if ((failures > 0)); then
    echo "deb-test: $failures check(s) failed"
    exit 1
fi
echo "deb-test: installed, played, validated and purged; make install lays out the same files"
