#!/bin/sh
# A deliberate crash leaves a readable report in the data folder's crash/ and says where; the next start
# tells of it once; the saves are as they were. A crash while the report is written ends the program
# (no second report, no loop) and is still told of.  crash-report.sh GAME WORK_DIR
set -eu
game=$1 work=$2
fail() { echo "FAILED: $*"; exit 1; }
rm -rf "$work"
mkdir -p "$work"
data=$work/data
run() { "$game" --headless --mute --data-dir "$data" "$@"; }
run --frames 2 >/dev/null 2>&1 || fail "the first run failed"
saves=$(cksum < "$data/prefs.sqlite")

status=0
run --crash-test >"$work/crash.log" 2>&1 || status=$?
[ "$status" -gt 128 ] || fail "exit $status: not ended by its signal"
report=$(sed -n 's/^a crash report was written to //p' "$work/crash.log")
[ "$(dirname "$report")" = "$data/crash" ] && [ -f "$report" ] || fail "no report named in: $(cat "$work/crash.log")"
for line in '^version: [0-9]+\.[0-9]+\.[0-9]+ \(' '^signal: SIGSEGV ' '^scene: scenes/MainMenu\.json \(build index 0\)$' \
    '^frame: 3$' '^backtrace ' 'crashForTest' '^last log lines:$' 'crash test: crashing on purpose at frame 3'; do
  grep -Eq "$line" "$report" || fail "no \"$line\" in the report: $(cat "$report")"
done
[ "$(cksum < "$data/prefs.sqlite")" = "$saves" ] || fail "the saves changed"

told="the last run crashed; a crash report was written to $report"
run --frames 1 2>&1 | grep -qF "$told" || fail "the next start did not tell of $report"
! run --frames 1 2>&1 | grep -q "the last run crashed" || fail "told twice"

status=0
run --crash-test-in-report >"$work/nested.log" 2>&1 || status=$?
[ "$status" -gt 128 ] || fail "exit $status after a crash in the report"
[ "$(grep -c "Blade City crashed" "$work/nested.log")" -eq 0 ] || fail "reported twice: $(cat "$work/nested.log")"
nested=$(run --frames 1 2>&1 | sed -n 's/.*the last run crashed; a crash report was written to //p')
[ -f "$nested" ] && grep -q '^version: ' "$nested" && ! grep -q '^last log lines:' "$nested" ||
  fail "the cut report is not what was written before the second crash: ${nested:-none told}"
echo "crash report ok"
