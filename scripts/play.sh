#!/usr/bin/env bash
# Sets everything up and plays the game. Arguments go to the game (try --help). With none, the demo scene
# opens in a window until the menu exists; without a display it runs headless for a few seconds and
# prints what happens.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh release >/dev/null
if [ $# -eq 0 ]; then
  set -- --scene demo
  if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then set -- "$@" --seconds 6; fi
fi
exec build/release/bladecity "$@"
