#!/usr/bin/env bash
# Installs the Debian packages of the lists tools/deps/LIST.txt named on the command line that
# are not installed yet; with none named, every list but those of the packaging and the browser
# build (deb.txt, web.txt), which their own targets name.
# One package per line; '#' starts a comment. Uses sudo only when not root.
#   tools/install-deps.sh build assets   # what the game needs (`make play`)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

lists=()
if (($# == 0)); then
    for list in "$here"/deps/*.txt; do
        case $(basename "$list" .txt) in deb | web) ;; *) lists+=("$list") ;; esac
    done
else
    for name in "$@"; do
        [[ -f "$here/deps/$name.txt" ]] || { echo "deps: no list tools/deps/$name.txt" >&2; exit 2; }
        lists+=("$here/deps/$name.txt")
    done
fi

wanted=$(sed -e 's/#.*//' "${lists[@]}" | tr -s ' \t' '\n' | sed '/^$/d' | sort -u)
missing=()
for pkg in $wanted; do
    status=$(dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null || true)
    [[ "$status" == "install ok installed" ]] || missing+=("$pkg")
done

if ((${#missing[@]} == 0)); then
    echo "deps: all $(wc -w <<<"$wanted") packages present"
    exit 0
fi

sudo=()
if [[ $(id -u) -ne 0 ]]; then sudo=(sudo); fi
echo "deps: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -q
"${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
