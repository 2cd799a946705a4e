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
for level in 1; do  # the levels with a bot route
  echo "soak: level $level, $loops loops, seed $seed"
  build/sanitize/playbot --level "$level" --soak "$loops" --seed "$seed" --data-dir "$data/$level" 2>&1 |
    grep -E "^soak|ERROR|runtime error|SUMMARY"
done
