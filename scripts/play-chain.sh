#!/bin/sh
# The story as a player meets it: the playthrough bot plays every level it has a route for, in order 1 to
# 10, on one fresh data folder, so what a level leaves in the saves (the unlocked levels, the pistol's
# rounds, the cash) is what the next one starts with. A level without a route yet is skipped with a note.
#   scripts/play-chain.sh PLAYBOT DATA_DIR
set -u
bot=$1
data=$2
rm -rf "$data"
mkdir -p "$data"
played=0
for n in 1 2 3 4 5 6 7 8 9 10; do
    out=$("$bot" --level "$n" --quiet --data-dir "$data" 2>&1)
    rc=$?
    if [ "$rc" -eq 2 ] && printf '%s\n' "$out" | grep -q "has no route"; then
        echo "level $n: no route yet, skipped"
        continue
    fi
    verdict=$(printf '%s\n' "$out" | grep '^bot: ' | tail -n 1)
    echo "level $n: $verdict"
    [ "$rc" -eq 0 ] || exit 1
    played=$((played + 1))
done
echo "$played levels won in a row"
[ "$played" -gt 0 ]
