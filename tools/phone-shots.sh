#!/bin/sh
# Offscreen pictures of the main menu and every level under the phone profile, at each of its four screens:
# OUT/<screen>/<scene>.png (the menu 14 s in, once the splash has handed over; a level 8 s in, its mission
# panel over the HUD). Not run by CI: for looking at the safe area by eye.
#   tools/phone-shots.sh [BUILD_DIR [OUT_DIR]]      (defaults: build/release, /tmp/phone-shots)
# Extra flags for every run (another render path, say) come from PHONE_SHOT_FLAGS.
set -eu
build=${1:-build/release}
out=${2:-/tmp/phone-shots}
game="$build/bladecity"
[ -x "$game" ] || { echo "phone-shots: no $game (build it first)" >&2; exit 2; }
jobs=""
for screen in 1024x576 1280x720 2400x1080 1600x720; do
  mkdir -p "$out/$screen"
  for level in 0 1 2 3 4 5 6 7 8 9 10; do
    if [ "$level" -eq 0 ]; then name=MainMenu; seconds=14; else name=$(printf 'Level%02d' "$level"); seconds=8; fi
    jobs="$jobs $screen:$level:$name:$seconds"
  done
done
# Four runs at a time, each on a fresh data folder.
shoot() {
  game=$1 out=$2
  IFS=: read -r screen level name seconds <<JOB
$3
JOB
  data=$(mktemp -d)
  if "$game" --headless --mute --phone --screen "$screen" ${PHONE_SHOT_FLAGS:-} --data-dir "$data" --level "$level" \
       --seconds "$seconds" --screenshot "$out/$screen/$name.png" > "$data/run.log" 2>&1; then
    echo "$out/$screen/$name.png"
  else
    echo "phone-shots: $screen $name failed:" >&2
    tail -5 "$data/run.log" >&2
  fi
  rm -rf "$data"
}
if [ "${PHONE_SHOT_JOB:-}" ]; then shoot "$game" "$out" "$PHONE_SHOT_JOB"; exit 0; fi
for job in $jobs; do echo "$job"; done | xargs -P 4 -I{} env PHONE_SHOT_JOB={} sh "$0" "$build" "$out"
