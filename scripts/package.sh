#!/usr/bin/env bash
# Builds the Debian package: the release build of the game (reused when it is up to date), then
# cpack -G DEB. Its dependencies are worked out from the libraries the game links (dpkg-shlibdeps). The
# package is checked before it is named: unpacked into a temporary root, the game there must name its
# version and run a few frames headless on the assets it carries.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
export CCACHE_DIR=${CCACHE_DIR:-$PWD/build/.ccache}
bash scripts/build.sh release bladecity
rm -rf build/release/package
(cd build/release && cpack -G DEB >/dev/null)
deb=$(ls build/release/package/bladecity_*.deb)

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg-deb -x "$deb" "$root"
(cd "$root" && ./usr/bin/bladecity --version &&
  SDL_AUDIODRIVER=dummy ./usr/bin/bladecity --headless --mute --frames 5 --data-dir "$root/data" 2>&1 |
  grep -q "stopped after 5 frames") || { echo "package: the unpacked game does not run"; exit 1; }

dpkg-deb --field "$deb" Package Version Architecture Installed-Size Depends Recommends
echo "package: $deb"
echo "install it with: sudo apt install ./$deb"
