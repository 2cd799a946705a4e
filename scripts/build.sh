#!/usr/bin/env bash
# Configures and builds one preset (debug by default) with all cores.
set -euo pipefail
cd "$(dirname "$0")/.."
preset=${1:-debug}
export CCACHE_DIR=${CCACHE_DIR:-$PWD/build/.ccache}
[ -f "build/$preset/build.ninja" ] || cmake --preset "$preset" ${BC_WERROR:+-DBC_WERROR=ON} >/dev/null
cmake --build --preset "$preset" -j "$(nproc)"
