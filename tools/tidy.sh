#!/usr/bin/env bash
# clang-tidy (.clang-tidy) over every source file of src/ in the build tree's compilation
# database, JOBS files at once; prints the findings and fails on any.
#   tools/tidy.sh BUILD_DIR [JOBS]
set -euo pipefail
build=$1
jobs=${2:-$(nproc)}
root=$(cd "$(dirname "$0")/.." && pwd -P)
database=$build/compile_commands.json
[[ -f "$database" ]] || { echo "tidy: no $database (configure first)" >&2; exit 2; }
tidy=$(command -v clang-tidy-14 || command -v clang-tidy)

files=$(/usr/bin/python3 - "$database" "$root/src/" <<'PY'
import json, sys
database, src = sys.argv[1], sys.argv[2]
files = {entry["file"] for entry in json.load(open(database))}
print("\n".join(sorted(f for f in files if f.startswith(src))))
PY
)
count=$(wc -l <<<"$files")
start=$SECONDS
# clang-tidy reports the number of warnings it generated and suppressed on stderr; only the
# findings are of interest.
status=0
xargs -P "$jobs" -n 1 "$tidy" -p "$build" --quiet <<<"$files" \
    2> >(grep -v -e ' warnings\? generated\.$' >&2) || status=$?
echo "tidy: $count files in $((SECONDS - start)) s with $jobs jobs"
if ((status != 0)); then
    echo "tidy: findings above (.clang-tidy lists the checks)" >&2
    exit 1
fi
