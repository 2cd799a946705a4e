#!/usr/bin/env bash
# Installs the Debian packages that building, testing and packaging Blade City need (dpkg-shlibdeps for
# the package's dependencies, the desktop-entry and metainfo checkers), only those that are missing.
set -euo pipefail

packages=(
  build-essential cmake ninja-build ccache pkg-config git
  libglm-dev nlohmann-json3-dev libsqlite3-dev libspdlog-dev libfmt-dev libcli11-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libbullet-dev librecast-dev libsdl2-dev libsdl2-mixer-dev libsdl2-ttf-dev
  libopengl-dev libgl-dev libegl-dev libgl1-mesa-dri libegl1 libstb-dev libimgui-dev libtinygltf-dev fonts-dejavu-core
  xvfb xauth
  vorbis-tools  # oggenc, for the content check (tools/check-content.sh reruns tools/make-music.py)
  clang libclang-rt-14-dev
  dpkg-dev desktop-file-utils appstream
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "setup: installing ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then as_root=(); else as_root=(sudo); fi
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
