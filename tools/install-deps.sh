#!/usr/bin/env bash
# Installs the Debian packages listed in tools/deps/*.txt that are not installed yet, or only
# those of the lists named (`install-deps.sh web`); web.txt, the browser build's, only when
# named. One package per line; '#' starts a comment. Uses sudo only when not root.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

lists=()
for name in "$@"; do lists+=("$here/deps/$name.txt"); done
if ((${#lists[@]} == 0)); then
    for f in "$here"/deps/*.txt; do [[ $f == */web.txt ]] || lists+=("$f"); done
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
