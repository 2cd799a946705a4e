#!/usr/bin/env bash
# Sets everything up and plays the game. Arguments go to the game (try --help). With none, the game opens
# at scene 0 (the menu) in a window; without a display the playthrough bot plays level 1 headless at full
# speed instead, tells its run as it happens and writes pictures of its key moments (its saves go to a
# folder of their own, never the player's). A run without a display gets SDL's dummy audio driver unless
# SDL_AUDIODRIVER says otherwise.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
echo "setup: packages ok"
echo "building release (the first time takes a few minutes)..."
bash scripts/build.sh release bladecity playbot

if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec build/release/bladecity "$@"
fi
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
[ $# -gt 0 ] && exec build/release/bladecity "$@"

out=$PWD/build/playthrough
rm -rf "$out"
echo
echo "no display: the playthrough bot plays level 1 headless at full speed (game time on the left)"
status=0
build/release/playbot --level 1 --story --shots "$out" --data-dir "$out/data" || status=$?
cat <<'TXT'

To play it yourself in a window: on a desktop, bash scripts/play.sh opens the menu; on a machine without
a display, a virtual one shows it to the game (add --screenshot FILE to see its last frame):
  xvfb-run -s '-screen 0 1280x720x24' bash scripts/play.sh
TXT
exit "$status"
