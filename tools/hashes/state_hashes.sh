#!/usr/bin/env bash
# Prints every state hash the playtest scripts report, one line each: "<test> <report label> <hash>", sorted.
# Two runs of this on two builds, compared with diff, show whether a change moved anything the game simulates.
# Usage: tools/hashes/state_hashes.sh [BUILD_DIR] [JOBS]   (default build/release, 6 jobs)
set -euo pipefail
cd "$(dirname "$0")/../.."
build="${1:-build/release}"
jobs="${2:-6}"
playtest="$build/tools/playtest/playtest"
[ -x "$playtest" ] || { echo "no playtest tool in $build: build first" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Every test that runs the playtest tool directly on one script, with its own arguments (a frame rate, a car).
ctest --test-dir "$build" -N -V -R '^(play|robust)\.' 2>/dev/null |
    awk '/Test command:/ { sub(/.*Test command: /, ""); cmd = $0 }
         /Test #[0-9]+:/ { sub(/.*Test #[0-9]+: /, ""); if (cmd ~ /\/playtest /) print $0 "\t" cmd; cmd = "" }' \
        >"$work/tests"

run_one() {
    local name="$1" cmd="$2" work="$3"
    local out="$work/out.$name"
    mkdir -p "$work/data.$name" "$work/shots.$name"
    # Drop the tool's own --out so nothing lands in the build tree; give each run its own data and picture folders.
    cmd=$(sed -E 's/ "?--out"? [^ ]+//' <<<"$cmd")
    eval "$cmd --data $work/data.$name --out $work/shots.$name" >"$out" 2>/dev/null || true
    grep -o '"label":"[^"]*"\|"hash":"[0-9]*"' "$out" |
        awk -v name="$name" -F'"' '/"label"/ { label = $4 } /"hash"/ { print name, (label == "" ? "-" : label), $4 }'
}
export -f run_one

tr '\t' '\n' <"$work/tests" | xargs -d '\n' -n 2 -P "$jobs" bash -c 'run_one "$1" "$2" "$0"' "$work" | sort
