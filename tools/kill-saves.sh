#!/usr/bin/env bash
# The saves survive kill -9: KILLS times (default 200), a writer storms the preferences store and is killed
# at a random moment; the store must then open as it was (never set aside as damaged) and hold every write
# the writer saw acknowledged. Prints the totals; exits 1 on any lost write or unreadable store.
#   tools/kill-saves.sh [KILLS] [BUILD_DIR]    (BUILD_DIR: build/release by default, with savestorm built)
set -euo pipefail
kills=${1:-200}
bin=${2:-build/release}/savestorm
[ -x "$bin" ] || { echo "kill-saves: build savestorm first (scripts/build.sh release savestorm)"; exit 2; }
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
acked=0
lost=0
unreadable=0
for ((k = 1; k <= kills; k++)); do
  "$bin" write "$dir" > "$dir/acks" &
  pid=$!
  sleep "0.$(printf '%03d' $((RANDOM % 400 + 20)))"
  kill -9 "$pid"
  wait "$pid" 2>/dev/null || true
  before=$acked
  last=$(tail -n 1 "$dir/acks" | grep -E '^[0-9]+$' || echo 0)
  [ "$last" -gt "$acked" ] && acked=$last
  if ! out=$("$bin" check "$dir" "$acked"); then
    echo "kill $k: $out"
    case "$out" in unreadable*) unreadable=$((unreadable + 1)) ;; *) lost=$((lost + 1)) ;; esac
  fi
  [ $((k % 50)) -eq 0 ] && echo "kill-saves: $k kills, $acked acknowledged writes ($((acked - before)) in the last run)"
done
echo "kill-saves: $kills kills, $acked acknowledged writes, $lost runs with lost writes, $unreadable unreadable stores"
[ "$lost" -eq 0 ] && [ "$unreadable" -eq 0 ]
