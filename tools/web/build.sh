#!/usr/bin/env bash
# make web: the game as a page in BUILD/page (index.html, safari.js, safari.wasm and a data
# package per device class). Installs emscripten when missing, builds the libraries once into
# BUILD/libs (tools/web/build-libs.sh), takes the generated assets from the desktop build tree.
#
# usage: build.sh BUILD-DIR DESKTOP-BUILD-DIR JOBS
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(mkdir -p "$1" && cd "$1" && pwd)
desktop=$2
jobs=${3:-4}
export NODE_PATH=/usr/share/nodejs  # emcc's optimizer needs Debian's acorn

"$root/tools/install-deps.sh" web
# The libraries' one-time build: at most 4 jobs.
"$root/tools/web/build-libs.sh" "$build/libs" "$((jobs < 4 ? jobs : 4))"

emcmake cmake -S "$root" -B "$build/cmake" -DCMAKE_BUILD_TYPE=Release \
    -DSAFARI_WEB_PREFIX="$build/libs/prefix" >/dev/null
cmake --build "$build/cmake" -j "$jobs" --target safari
mkdir -p "$build/page"
cp "$build/cmake/page/safari.js" "$build/cmake/page/safari.wasm" \
   "$root/src/native/web_page/index.html" "$build/page/"
"$root/tools/web/package.sh" "$desktop/resources" "$build/page"
echo "web: the page is in $build/page (make web-serve serves it)"
