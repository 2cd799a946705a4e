#!/usr/bin/env bash
# Reruns the content generators into a temporary folder and compares what they write with the committed
# files, byte for byte: tools/make-sounds.py, make-music.py, make-textures.py and models/make-models.py.
# Every model then loads through tinygltf with no warning (when libtinygltf-dev and g++ are there).
# Also checks that the music script, run without oggenc, names the Debian package to install, and first
# that the whole of assets/ stays within what a phone can carry (60 MB).
# Exits 77 (skipped) when python3 or oggenc is missing, 1 when a file differs or assets/ is too big.
set -uo pipefail
cd "$(dirname "$0")/.."
bytes=$(find assets -type f -printf '%s\n' | awk '{ s += $1 } END { print s + 0 }')
echo "assets/: $bytes bytes"
[ "$bytes" -le 60000000 ] || { echo "FAILED: assets/ holds $bytes bytes, more than 60 MB"; exit 1; }
python=$(python3 -c "import sys; print(sys.executable)" 2>/dev/null) || { echo "skipped: python3 not found (apt-get install python3)"; exit 77; }
command -v oggenc >/dev/null || { echo "skipped: oggenc not found (apt-get install vorbis-tools)"; exit 77; }
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

"$python" tools/make-sounds.py "$tmp/sounds" &
"$python" tools/make-music.py "$tmp/sounds" &
"$python" tools/make-textures.py "$tmp/surfaces" &
"$python" tools/models/make-models.py "$tmp/models" &
loader=""
if [ -f /usr/include/tiny_gltf.h ] && command -v g++ >/dev/null; then
    loader="$tmp/gltf-check"
    g++ -std=c++17 -O1 -I/usr/include/stb -o "$loader" tools/models/gltf-check.cpp &
else
    echo "models not loaded: tinygltf or g++ missing (apt-get install libtinygltf-dev g++)"
fi
failed=0
for job in $(jobs -p); do wait "$job" || failed=1; done
[ "$failed" = 0 ] || { echo "FAILED: a generator stopped with an error"; exit 1; }

compare() {  # folder written, folder committed
    local n=0 f
    while IFS= read -r f; do
        n=$((n + 1))
        cmp -s "$1/$f" "$2/$f" || { echo "FAILED: $2/$f differs from a fresh run"; failed=1; }
    done < <(cd "$1" && find . -type f -printf "%P\n" | sort)
    echo "$n files in $2 as a fresh run writes them"
    [ "$n" -gt 0 ] || failed=1
}
compare "$tmp/sounds" assets/sounds
compare "$tmp/surfaces" assets/textures/surfaces
compare "$tmp/models" assets/models

if [ -n "$loader" ]; then
    find assets/models -name '*.glb' -print0 | sort -z | xargs -0 "$loader" || failed=1
fi

message=$(PATH=/nonexistent "$python" tools/make-music.py "$tmp/none" 2>&1)
if [[ $? == 0 || "$message" != *"apt-get install vorbis-tools"* ]]; then
    echo "FAILED: without oggenc the music script said: $message"
    failed=1
fi
[ "$failed" = 0 ] && echo "content generators: same bytes on a second run"
exit "$failed"
