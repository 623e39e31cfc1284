#!/usr/bin/env bash
# Runs every benchmark on a Release build and prints the figures: the core passes, the
# directory search and CheckList, the batch job against a plain loop, and the
# command-line conversion against cp, sox and ffmpeg.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
bash scripts/setup.sh --bench
build="build/bench"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DEDUVODAZA_TESTS=OFF \
  -DEDUVODAZA_BENCH=ON >/dev/null
cmake --build "$build" --target core_bench search_bench job_bench -j "$(nproc)"
export QT_QPA_PLATFORM=offscreen

echo "== core passes"
"$build/bench/core_bench" --benchmark_min_time=0.2 --benchmark_counters_tabular=true
echo "== directory search and CheckList"
"$build/bench/search_bench"
echo "== batch job against a plain loop"
"$build/bench/job_bench"
echo "== command-line conversion"
bash scripts/bench_convert.sh
