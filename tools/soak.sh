#!/usr/bin/env bash
# The soak: every level the bot has a route for, played again and again in one process with random extra
# inputs, under AddressSanitizer and UndefinedBehaviorSanitizer (the sanitize build). Each loop reports
# the objects, routines, delayed calls and memory left after it; any sanitizer report ends the soak and
# fails it.
#   tools/soak.sh [LOOPS] [SEED]      (builds playbot in build/sanitize first)
set -euo pipefail
cd "$(dirname "$0")/.."
loops=${1:-20}
seed=${2:-1}
bash scripts/build.sh sanitize playbot
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
status=0
for level in $(seq 1 10); do
  log="$data/level$level.log"
  rc=0
  build/sanitize/playbot --level "$level" --soak "$loops" --seed "$seed" --data-dir "$data/$level" > "$log" 2>&1 ||
    rc=$?
  if grep -q "has no route" "$log"; then
    echo "soak: level $level has no bot route yet: skipped"
    continue
  fi
  echo "soak: level $level, $loops loops, seed $seed"
  grep -E "^soak|ERROR|runtime error|SUMMARY" "$log"
  if [ "$rc" -ne 0 ] || grep -qE "ERROR: |runtime error" "$log"; then status=1; fi
done
exit $status
