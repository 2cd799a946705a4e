#!/bin/sh
# Installs a build into a fresh prefix and runs the installed game headless from another folder: it finds
# its assets beside itself, names its version, and names the folder it looked in when the assets are
# partial or gone.  install-run.sh CMAKE BUILD_DIR WORK_DIR
set -eu
cmake=$1 build=$2 work=$3
fail() { echo "FAILED: $*"; exit 1; }
rm -rf "$work"
mkdir -p "$work/elsewhere"
"$cmake" --install "$build" --prefix "$work/prefix" >/dev/null
p=$work/prefix id=com.bladecity.BladeCity
for f in bin/bladecity share/bladecity/project.json share/bladecity/scenes/MainMenu.json \
    share/doc/bladecity/README.md share/applications/$id.desktop share/metainfo/$id.metainfo.xml; do
  [ -f "$p/$f" ] || fail "not installed: $f"
done
for s in 16 24 32 48 64 128 256 512; do
  [ -f "$p/share/icons/hicolor/${s}x$s/apps/$id.png" ] || fail "no ${s}x$s icon"
done
[ ! -e "$p/share/bladecity/scenes/tests" ] || fail "the test suite's scenes were installed"

cd "$work/elsewhere"
"$p/bin/bladecity" --version | grep -Eq '^Blade City [0-9]+\.[0-9]+\.[0-9]+ \(([0-9a-f]{12}(-dirty)?|unknown)\)$' ||
  fail "--version: $("$p/bin/bladecity" --version)"
out=$("$p/bin/bladecity" --headless --mute --frames 5 --data-dir "$work/data" 2>&1) || fail "the run failed: $out"
for line in "assets: $p/share/bladecity" "level 0 loaded" "stopped after 5 frames"; do
  echo "$out" | grep -qF "$line" || fail "no \"$line\" in: $out"
done

# A partial folder, then none: refused with the folder named.
expect_refusal() {
  status=0
  out=$("$p/bin/bladecity" --headless --mute --frames 5 --data-dir "$work/data" 2>&1) || status=$?
  [ "$status" -eq 2 ] || fail "exit $status, not 2: $out"
  echo "$out" | grep -qF "$1" || fail "no \"$1\" in: $out"
}
rm "$p/share/bladecity/scenes/MainMenu.json"
expect_refusal "the assets folder $p/share/bladecity is incomplete: missing scenes/MainMenu.json"
rm "$p/share/bladecity/materials.json"
expect_refusal "the assets folder $p/share/bladecity is incomplete: missing materials.json ("
rm -rf "$p/share/bladecity"
expect_refusal "no assets folder: looked in $p/share/bladecity (beside $p/bin/bladecity)"
echo "installed run ok"
