#!/usr/bin/env bash
# Sets up, builds and runs every test: the Release build with warnings as errors,
# the same tests under AddressSanitizer and UndefinedBehaviorSanitizer, the threaded
# tests under ThreadSanitizer, and the fuzz target for a bounded time.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
bash scripts/setup.sh
jobs="$(nproc)"
fuzz_seconds="${FUZZ_SECONDS:-60}"
export QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy

configure() {  # dir, extra cmake args...
  local dir="$1"; shift
  cmake -S . -B "$dir" -G Ninja -DEDUVODAZA_WERROR=ON "$@" >/dev/null
  cmake --build "$dir" -j "$jobs"
}

echo "== Release build and tests"
configure build/release -DCMAKE_BUILD_TYPE=Release
ctest --test-dir build/release -j "$jobs" --output-on-failure

echo "== AddressSanitizer and UndefinedBehaviorSanitizer"
configure build/asan -DCMAKE_BUILD_TYPE=Debug -DEDUVODAZA_SANITIZE=address,undefined -DEDUVODAZA_BENCH=OFF
# Qt and fontconfig keep caches alive until exit; leaks are checked in the core alone.
ASAN_OPTIONS=detect_leaks=1 ctest --test-dir build/asan -L core --output-on-failure
ASAN_OPTIONS=detect_leaks=0 ctest --test-dir build/asan -LE core -j "$jobs" --output-on-failure

echo "== ThreadSanitizer (threaded areas)"
configure build/tsan -DCMAKE_BUILD_TYPE=Debug -DEDUVODAZA_SANITIZE=thread -DEDUVODAZA_BENCH=OFF
TSAN_OPTIONS="suppressions=$root/tests/tsan.supp" \
  ctest --test-dir build/tsan -L 'jobs|ui|platform' --output-on-failure

echo "== Fuzzing the core for ${fuzz_seconds} s"
CXX=clang++ configure build/fuzz -DCMAKE_BUILD_TYPE=Debug -DEDUVODAZA_CORE_ONLY=ON \
  -DEDUVODAZA_FUZZ=ON -DEDUVODAZA_TESTS=OFF -DEDUVODAZA_BENCH=OFF -DEDUVODAZA_SANITIZE=address,undefined
mkdir -p build/fuzz/corpus
cp fuzz/seeds/* build/fuzz/corpus/ 2>/dev/null || true
build/fuzz/fuzz/wave_fuzzer -max_total_time="$fuzz_seconds" -max_len=4096 -print_final_stats=1 build/fuzz/corpus
