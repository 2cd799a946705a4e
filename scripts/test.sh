#!/usr/bin/env bash
# Sets everything up and runs every test: unit tests, scenarios and scene validation, then (in CI, or with
# BC_SANITIZE_TESTS=1) the whole suite again under AddressSanitizer and UndefinedBehaviorSanitizer; with
# BC_TSAN_TESTS=1 the threaded queries under ThreadSanitizer; in CI a minute of each fuzz target, the
# release build of the game and its tools last, and the Debian package made from it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
export CCACHE_DIR=${CCACHE_DIR:-$PWD/build/.ccache}
export MESA_SHADER_CACHE_DIR=$PWD/build/.mesa-cache
[ "${CI:-}" = "true" ] && export BC_WERROR=1

bash scripts/build.sh debug
ctest --preset debug -j "$(nproc)"

if [ "${CI:-}" = "true" ] || [ "${BC_SANITIZE_TESTS:-}" = "1" ]; then
  bash scripts/build.sh sanitize
  ctest --preset sanitize -j "$(nproc)"
fi
# Not in CI yet: the game makes no worker pool, and the 2-core CI machine has no minutes to spare for a
# third instrumented build.
if [ "${BC_TSAN_TESTS:-}" = "1" ]; then
  # ThreadSanitizer over the worker pool and what runs on it: the pool, the queued casts and paths, the
  # physics and navigation queries and the city fight with workers. Only the engine's test binaries are
  # built (the game's suites under it are run by hand: cmake --build --preset tsan; ctest --preset tsan).
  bash scripts/build.sh tsan platform_tests physics_tests navigation_tests workloads_tests
  ctest --preset tsan -j "$(nproc)"
fi
if [ "${CI:-}" = "true" ]; then
  # A short pass of the loaders' fuzz targets: a minute each (the long runs are made by hand).
  bash scripts/fuzz.sh 60
  # The benchmarks, the game and its tools must keep building with the optimiser's warnings; the figures
  # are read by hand in release builds. The tests have run twice already, so they are not built again.
  bash scripts/build.sh release bladecity playbot validate-scenes cityfight \
    bench_core bench_platform bench_render bench_game
  # The Debian package from that same release build, unpacked and run: a few seconds, no build of its own.
  bash scripts/package.sh
fi
echo "all tests passed"
