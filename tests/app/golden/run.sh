#!/usr/bin/env bash
# Runs the project's own scripts through the real executable and prints what
# each one said and a digest of every picture it left, so that a change meant
# to keep behaviour can be checked against the recorded lines:
#   run.sh KIRALOOM            print the record
#   run.sh KIRALOOM --check    compare with expected.txt beside this file
set -euo pipefail
bin=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

record() {  # NAME SCRIPT DATA FLAGS...
    local name=$1 script=$2 data=$3
    shift 3
    local dir="$work/$name"
    mkdir -p "$dir"
    # Every script ends on a picture of the screen it left, so the drawing is
    # checked as well as the lines.
    { cat "$script"; printf '\nshot final-%s.png\n' "$name"; } > "$dir/script.txt"
    local status=0
    (cd "$dir" && XDG_DATA_HOME="$work/xdg" "$bin" --headless --data-dir "$data" "$@" --script script.txt \
        > out.txt 2> /dev/null) || status=$?
    echo "== $name (exit $status)"
    cat "$dir/out.txt"
    (cd "$dir" && for png in *.png; do if [ -e "$png" ]; then sha256sum "$png"; fi; done)
}

{
    record look_pages "$root/scripts/look_pages.script" "$work/d1"
    record outfit_pages "$root/scripts/outfit_pages.script" "$work/d2"
    record outfit_restart "$root/scripts/outfit_restart.script" "$work/d2"
    record battle_walk "$root/tests/app/scripts/battle_walk.txt" "$work/d3" --seed 4
    record arena_walk "$root/tests/arena/arena_walk.txt" "$work/d4" --seed 7
    record pet_walk "$root/tests/progression/pet_walk.script" "$work/d5" --seed 3
} > "$work/record.txt"

if [ "${2:-}" = "--check" ]; then
    diff -u "$here/expected.txt" "$work/record.txt"
else
    cat "$work/record.txt"
fi
