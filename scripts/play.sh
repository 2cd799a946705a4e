#!/usr/bin/env bash
# Sets everything up and plays the game. Arguments go to the game (try --help). With none, the game opens
# at scene 0 (the menu) in a window; without a display it plays level 1 headless for a few seconds and
# prints what happens.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh release >/dev/null
if [ $# -eq 0 ]; then
  if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then set -- --level 1 --seconds 8; fi
fi
exec build/release/bladecity "$@"
