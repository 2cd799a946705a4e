#!/usr/bin/env bash
# Sets everything up and plays the game. Extra arguments go to the game (try --help).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh release
exec build/release/bladecity "$@"
