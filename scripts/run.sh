#!/usr/bin/env bash
# Sets up, builds (Release) and starts the program; arguments pass through,
# so `scripts/run.sh in.wav out.wav 3` converts one file.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/setup.sh" >&2
cmake -S "$root" -B "$root/build/release" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DEDUVODAZA_TESTS=OFF -DEDUVODAZA_BENCH=OFF >/dev/null
cmake --build "$root/build/release" --target eduvodaza >&2
exec "$root/build/release/app/eduvodaza" "$@"
