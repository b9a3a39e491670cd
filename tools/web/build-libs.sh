#!/usr/bin/env bash
# Builds the libraries the browser build links (zlib, SDL2, freetype, SDL2_image, SDL2_ttf,
# SDL2_mixer, pugixml) with emscripten from Debian's own source packages, into CACHE/prefix.
# The sources come through a private apt list (deb-src entries for the archives and suites the
# system's apt sources use); the system's apt configuration is not touched. A stamp of the
# source versions makes a second run a no-op until a version changes.
#
# usage: build-libs.sh CACHE [JOBS]
set -euo pipefail
cache=$(mkdir -p "$1" && cd "$1" && pwd)
jobs=${2:-4}
here=$(cd "$(dirname "$0")" && pwd)
packages=(zlib libsdl2 freetype libsdl2-image libsdl2-ttf libsdl2-mixer pugixml)
export NODE_PATH=/usr/share/nodejs  # emcc's optimizer needs Debian's acorn

# --- The private apt list: deb-src twins of the system's Debian entries.
apt_dir=$cache/apt
mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial" "$apt_dir/parts"
list=$apt_dir/sources.list
: >"$list"
if [[ -f /etc/apt/sources.list ]]; then
    sed -n 's/^deb \(.*debian.*\)$/deb-src \1/p' /etc/apt/sources.list >>"$list"
fi
for f in /etc/apt/sources.list.d/*.list; do
    [[ -f $f ]] && sed -n 's/^deb \(.*debian.*\)$/deb-src \1/p' "$f" >>"$list"
done
for f in /etc/apt/sources.list.d/*.sources; do
    [[ -f $f ]] || continue
    # One-line-per-entry form of each deb822 stanza that names a Debian archive.
    awk 'function flush() { if (uris ~ /debian/) { n = split(suites, s, " ");
             for (i = 1; i <= n; i++) printf "deb-src [signed-by=%s] %s %s %s\n", key, uris, s[i], comps }
           uris = suites = comps = key = "" }
         /^[ \t]*$/ { flush(); next }
         /^URIs:/ { sub(/^URIs:[ \t]*/, ""); uris = $0 }
         /^Suites:/ { sub(/^Suites:[ \t]*/, ""); suites = $0 }
         /^Components:/ { sub(/^Components:[ \t]*/, ""); comps = $0 }
         /^Signed-By:/ { sub(/^Signed-By:[ \t]*/, ""); key = $0 }
         END { flush() }' "$f" >>"$list"
done
[[ -s $list ]] || { echo "web-libs: no Debian archive in the system's apt sources" >&2; exit 1; }
apt_opts=(-o Dir::Etc::SourceList="$list" -o Dir::Etc::SourceParts="$apt_dir/parts"
          -o Dir::State::Lists="$apt_dir/lists" -o Dir::Cache="$apt_dir/cache"
          -o Debug::NoLocking=1 -o APT::Sandbox::User=root -q)

src=$cache/src
mkdir -p "$src"
versions=$cache/versions.txt
want=$(mktemp)
trap 'rm -f "$want"' EXIT
if ! apt-get "${apt_opts[@]}" update >"$cache/apt-update.log" 2>&1; then
    if [[ -f $cache/stamp ]]; then
        echo "web-libs: apt update failed (see $cache/apt-update.log); keeping the built libraries"
        exit 0
    fi
    cat "$cache/apt-update.log" >&2
    exit 1
fi
for p in "${packages[@]}"; do
    v=$(apt-cache "${apt_opts[@]}" showsrc "$p" | sed -n 's/^Version: //p' | sort -V | tail -1)
    [[ -n $v ]] || { echo "web-libs: no source package $p" >&2; exit 1; }
    echo "$p $v" >>"$want"
done
# The build recipe is part of the key, so a changed flag rebuilds too.
echo "recipe $(sha1sum "$0" | cut -c1-12)" >>"$want"
if [[ -f $cache/stamp ]] && cmp -s "$want" "$versions"; then
    echo "web-libs: up to date in $cache/prefix"
    exit 0
fi
echo "web-libs: building $(grep -v recipe "$want" | tr '\n' ' ')"
rm -rf "$cache/prefix" "$cache/build" "$cache/stamp"
prefix=$cache/prefix
mkdir -p "$prefix/include" "$prefix/lib" "$cache/build"

fetch() {  # fetch PACKAGE VERSION -> prints the unpacked folder
    local p=$1 v=$2 dir
    dir=$src/$p-$v
    if [[ ! -d $dir/unpacked ]]; then
        rm -rf "$dir"
        mkdir -p "$dir"
        (cd "$dir" && apt-get "${apt_opts[@]}" source --download-only "$p=$v" >/dev/null &&
            dpkg-source --no-check -x ./*.dsc unpacked >/dev/null)
    fi
    echo "$dir/unpacked"
}

cmake_lib() {  # cmake_lib NAME SOURCE-DIR FLAGS...
    local name=$1 dir=$2
    shift 2
    emcmake cmake -S "$dir" -B "$cache/build/$name" -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
        -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF "$@" \
        >"$cache/build/$name.log" 2>&1 || { tail -40 "$cache/build/$name.log" >&2; exit 1; }
    cmake --build "$cache/build/$name" -j "$jobs" >>"$cache/build/$name.log" 2>&1 &&
        cmake --install "$cache/build/$name" >>"$cache/build/$name.log" 2>&1 ||
        { tail -40 "$cache/build/$name.log" >&2; exit 1; }
    echo "web-libs: $name built"
}

version() { sed -n "s/^$1 //p" "$want"; }

# zlib: its CMake build needs files the Debian tarball leaves out; configure works.
d=$(fetch zlib "$(version zlib)")
(cd "$d" && emconfigure ./configure --static --prefix="$prefix" >"$cache/build/zlib.log" 2>&1 &&
    emmake make -j "$jobs" install >>"$cache/build/zlib.log" 2>&1) ||
    { tail -40 "$cache/build/zlib.log" >&2; exit 1; }
echo "web-libs: zlib built"

cmake_lib sdl2 "$(fetch libsdl2 "$(version libsdl2)")" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF

# Without FT_REQUIRE_ZLIB freetype builds a private zlib that replaces the real one.
cmake_lib freetype "$(fetch freetype "$(version freetype)")" -DFT_REQUIRE_ZLIB=ON \
    -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON \
    -DZLIB_INCLUDE_DIR="$prefix/include" -DZLIB_LIBRARY="$prefix/lib/libz.a"

# PNG and JPEG through stb: no libpng or libjpeg.
cmake_lib sdl2_image "$(fetch libsdl2-image "$(version libsdl2-image)")" \
    -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_SAMPLES=OFF \
    -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF \
    -DSDL2IMAGE_JXL=OFF

cmake_lib sdl2_ttf "$(fetch libsdl2-ttf "$(version libsdl2-ttf)")" -DSDL2TTF_HARFBUZZ=OFF \
    -DSDL2TTF_VENDORED=OFF -DSDL2TTF_SAMPLES=OFF

# The tarball keeps dr_mp3, dr_flac and stb_vorbis: MP3, OGG, FLAC and WAV with no library.
cmake_lib sdl2_mixer "$(fetch libsdl2-mixer "$(version libsdl2-mixer)")" \
    -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
    -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_FLAC_LIBFLAC=OFF \
    -DSDL2MIXER_MP3_MPG123=OFF -DSDL2MIXER_VORBIS=STB

cmake_lib pugixml "$(fetch pugixml "$(version pugixml)")" -DPUGIXML_BUILD_TESTS=OFF \
    -DCMAKE_CXX_FLAGS=-fexceptions

# nlohmann-json is header-only; Debian's copy serves as it is.
cp -r /usr/include/nlohmann "$prefix/include/"

cp "$want" "$versions"
date -u +%FT%TZ >"$cache/stamp"
echo "web-libs: done in $prefix"
