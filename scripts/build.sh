#!/usr/bin/env bash
# Configures and builds one preset (debug by default) with all cores: every target, or those named after
# the preset (build.sh release bladecity playbot). Progress shows as it goes: ninja's own status line on a
# terminal, a count every tenth of the way otherwise; compiler messages always come through whole.
set -euo pipefail
cd "$(dirname "$0")/.."
preset=${1:-debug}
shift || true
targets=()
[ $# -gt 0 ] && targets=(--target "$@")
export CCACHE_DIR=${CCACHE_DIR:-$PWD/build/.ccache}
[ -f "build/$preset/build.ninja" ] || cmake --preset "$preset" ${BC_WERROR:+-DBC_WERROR=ON} >/dev/null
if [ -t 1 ]; then
  exec cmake --build --preset "$preset" -j "$(nproc)" "${targets[@]}"
fi
# Not a terminal: ninja writes one line per step; keep a line per tenth and everything that is not a step.
cmake --build --preset "$preset" -j "$(nproc)" "${targets[@]}" 2>&1 | awk -v preset="$preset" '
  /^\[[0-9]+\/[0-9]+\] / {
    split(substr($1, 2, length($1) - 2), n, "/")
    tenth = int(n[1] * 10 / n[2])
    if (tenth > shown || n[1] == n[2]) { printf "build %s: %d/%d\n", preset, n[1], n[2]; fflush(); shown = tenth }
    next
  }
  /^ninja: no work to do/ { print "build " preset ": up to date"; next }
  { print; fflush() }'
