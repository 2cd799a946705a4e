#!/usr/bin/env bash
# Sets everything up and runs every test: unit tests, scenarios and scene validation, then (in CI, or with
# BC_SANITIZE_TESTS=1) the whole suite again under AddressSanitizer and UndefinedBehaviorSanitizer; (in CI,
# or with BC_TSAN_TESTS=1) the threaded suites under ThreadSanitizer; in CI a minute of each fuzz target, the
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
if [ "${CI:-}" = "true" ] || [ "${BC_TSAN_TESTS:-}" = "1" ]; then
  # ThreadSanitizer over what runs on the worker pool: the pool, the queued casts and paths, the physics and
  # crowd queries, the city fight with workers and the game's enemies (a recorded level among them). Only
  # their test files are built under it (tsan_tests), beside the libraries they stand on.
  bash scripts/build.sh tsan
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
