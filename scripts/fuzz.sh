#!/usr/bin/env bash
# Builds the loaders' libFuzzer targets (clang, AddressSanitizer and UBSan) and runs each for SECONDS
# (default 60), all at once (a pass takes SECONDS whatever the cores; on few cores each runs fewer
# inputs). Each starts from a copy of its committed corpus
# (tests/fuzz/corpus/<target>) and of the inputs that once crashed it; what it finds stays in
# build/fuzz/run/. An input that crashes is saved under build/fuzz/run/<target>/artifacts/ and fails the
# pass: copy it into tests/fuzz/crashes/<target>/ once mended, and the replay tests keep it fixed.
#   scripts/fuzz.sh [SECONDS] [TARGET ...]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(scene project animator recording scenario)
bash scripts/build.sh fuzz "${targets[@]/#/fuzz-}"

run=build/fuzz/run
rm -rf "$run"
pids=()
for t in "${targets[@]}"; do
  mkdir -p "$run/$t/corpus" "$run/$t/artifacts"
  cp tests/fuzz/corpus/"$t"/* "$run/$t/corpus/"
  [ -d "tests/fuzz/crashes/$t" ] && cp tests/fuzz/crashes/"$t"/* "$run/$t/corpus/"
  build/fuzz/tests/fuzz/fuzz-"$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -max_len=16384 -print_final_stats=1 -artifact_prefix="$run/$t/artifacts/" "$run/$t/corpus" \
    > "$run/$t/log" 2>&1 &
  pids+=($!)
done
failed=0
for i in "${!targets[@]}"; do
  t=${targets[$i]}
  if wait "${pids[$i]}"; then
    echo "fuzz $t: $(grep -m1 -o 'stat::number_of_executed_units: *[0-9]*' "$run/$t/log" | grep -o '[0-9]*$') runs, nothing found"
  else
    failed=1
    echo "fuzz $t: FAILED; the input is in $run/$t/artifacts/:"
    ls "$run/$t/artifacts/"
    grep -m1 -A30 "ERROR:" "$run/$t/log" || tail -30 "$run/$t/log"
  fi
done
exit $failed
