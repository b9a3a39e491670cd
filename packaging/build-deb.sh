#!/usr/bin/env bash
# `make deb`: builds the Debian package with Debian's tools from a copy of this tree, so that
# dpkg-buildpackage writes its files beside the copy (in OUT) and cleans nothing here, then
# runs lintian on the result.
#
#   build-deb.sh OUT JOBS     # OUT/safari-road-trip_VERSION_ARCH.deb (and its .changes)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=$(mkdir -p "$1" && cd "$1" && pwd)
jobs=${2:-$(nproc)}

version=$(dpkg-parsechangelog -l "$root/debian/changelog" -S Version)
stage="$out/safari-road-trip-$version"
rm -rf "$stage" "$out"/safari-road-trip_* "$out"/safari-road-trip-dbgsym_*
mkdir -p "$stage"
# The tree as it is now, tracked and new files alike, without what git ignores (build trees).
(cd "$root" && git ls-files -z --cached --others --exclude-standard |
    tar --null --files-from=- --ignore-failed-read -cf -) | tar -C "$stage" -xf -

start=$SECONDS
(cd "$stage" && DEB_BUILD_OPTIONS="parallel=$jobs nocheck ${DEB_BUILD_OPTIONS:-}" \
    dpkg-buildpackage --build=binary --no-sign)
echo "deb: built in $((SECONDS - start)) s with $jobs jobs"
rm -rf "$stage"

changes=$(ls "$out"/safari-road-trip_"$version"_*.changes)
lintian --fail-on error,warning --display-info "$changes"
ls "$out"/*.deb
