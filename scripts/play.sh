#!/usr/bin/env bash
# Sets everything up and plays the game. Arguments go to the game (try --help); with none, the headless
# demo scene runs for a few seconds and prints what happens.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh release >/dev/null
if [ $# -eq 0 ]; then set -- --scene demo --seconds 6; fi
exec build/release/bladecity "$@"
