#!/usr/bin/env bash
# Times the command-line conversion of a 300 MB 16-bit stereo file against cp, sox and
# ffmpeg doing comparable work, warm cache, and reports the ratios and our peak memory.
# Usage: scripts/bench_convert.sh [megabytes]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
megabytes="${1:-300}"

bash scripts/setup.sh --bench
build="build/bench-convert"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DEDUVODAZA_TESTS=OFF \
  -DEDUVODAZA_BENCH=OFF >/dev/null
cmake --build "$build" --target eduvodaza -j 2
exe="$root/$build/app/eduvodaza"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
in="$work/in.wav"
python3 - "$in" "$megabytes" <<'EOF'
import os, struct, sys
path, size = sys.argv[1], int(sys.argv[2]) * 1000 * 1000
size -= size % 4  # whole stereo frames
fmt = struct.pack('<IHHIIHH', 16, 1, 2, 44100, 176400, 4, 16)
block = os.urandom(1 << 20)
with open(path, 'wb') as f:
    f.write(b'RIFF' + struct.pack('<I', 36 + size) + b'WAVE' + b'fmt ' + fmt + b'data' + struct.pack('<I', size))
    for start in range(0, size, len(block)):
        f.write(block[:min(len(block), size - start)])
EOF
ls -l "$in"

# Without a display the outcome is a line, never a box waiting for a click.
ours="env -u DISPLAY -u WAYLAND_DISPLAY $exe $in $work/ours.wav 3 >/dev/null"
hyperfine --warmup 2 --runs 10 --export-json "$work/times.json" \
  -n cp "cp $in $work/cp.wav" \
  -n eduvodaza "$ours" \
  -n sox "sox -D $in -b 8 $work/sox.wav" \
  -n ffmpeg "ffmpeg -y -loglevel error -i $in -c:a pcm_u8 $work/ffmpeg.wav"

python3 - "$work/times.json" <<'EOF'
import json, sys
mean = {r['command']: r['mean'] for r in json.load(open(sys.argv[1]))['results']}
print(f"eduvodaza / cp     {mean['eduvodaza'] / mean['cp']:.2f}")
print(f"sox / eduvodaza    {mean['sox'] / mean['eduvodaza']:.2f}")
print(f"ffmpeg / eduvodaza {mean['ffmpeg'] / mean['eduvodaza']:.2f}")
EOF
/usr/bin/time -v env -u DISPLAY -u WAYLAND_DISPLAY "$exe" "$in" "$work/ours.wav" 3 2>&1 >/dev/null |
  grep 'Maximum resident set size'
