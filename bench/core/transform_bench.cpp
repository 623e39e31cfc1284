// Throughput of the in-place reduction passes, per sample width and level.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <random>
#include <vector>

#include "core/sample_transform.h"

namespace {

// 1 MiB stays in the cache and shows the pass itself; 32 MiB shows the memory's limit.
constexpr std::size_t kBufferBytes = std::size_t{32} << 20;

// Music-like 16-bit data: a few tones with noise, so the table is used as real files use it.
std::vector<std::uint8_t> AudioLikeBytes() {
  std::vector<std::uint8_t> bytes(kBufferBytes);
  std::mt19937 random(7);
  std::normal_distribution<double> noise(0.0, 300.0);
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
    const double t = static_cast<double>(i / 2) / 44100.0;
    const double value =
        9000 * std::sin(2 * M_PI * 440 * t) + 5000 * std::sin(2 * M_PI * 97 * t) + noise(random);
    const auto sample = static_cast<std::int16_t>(std::clamp(value, -32768.0, 32767.0));
    bytes[i] = static_cast<std::uint8_t>(sample);
    bytes[i + 1] = static_cast<std::uint8_t>(static_cast<std::uint16_t>(sample) >> 8);
  }
  return bytes;
}

std::vector<std::uint8_t> RandomBytes() {
  std::vector<std::uint8_t> bytes(kBufferBytes);
  std::mt19937 random(11);
  for (auto& b : bytes) b = static_cast<std::uint8_t>(random());
  return bytes;
}

template <void (*Pass)(std::span<std::uint8_t>, std::uint8_t)>
void RunPass(benchmark::State& state, const std::vector<std::uint8_t>& pristine) {
  const auto level = static_cast<std::uint8_t>(state.range(0));
  const auto length = static_cast<std::size_t>(state.range(1)) << 20;
  std::vector<std::uint8_t> work(length);
  (void)ReductionTable16(level);  // built outside the timing
  for (auto _ : state) {
    state.PauseTiming();
    std::memcpy(work.data(), pristine.data(), length);
    state.ResumeTiming();
    Pass(work, level);
    benchmark::DoNotOptimize(work.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * work.size()));
}

void BM_Reduce16AudioLike(benchmark::State& state) {
  static const auto pristine = AudioLikeBytes();
  RunPass<ReduceSamples16>(state, pristine);
}

void BM_Reduce16Random(benchmark::State& state) {
  static const auto pristine = RandomBytes();
  RunPass<ReduceSamples16>(state, pristine);
}

void BM_Reduce8Random(benchmark::State& state) {
  static const auto pristine = RandomBytes();
  RunPass<ReduceSamples8>(state, pristine);
}

// Arguments: level index, buffer size in MiB.
BENCHMARK(BM_Reduce16AudioLike)->ArgsProduct({benchmark::CreateDenseRange(0, 7, 1), {1, 32}});
BENCHMARK(BM_Reduce16Random)->ArgsProduct({{0, 7}, {1, 32}});
BENCHMARK(BM_Reduce8Random)->ArgsProduct({benchmark::CreateDenseRange(0, 7, 1), {1, 32}});

// The memory's own limit for one read and write of the buffer.
void BM_MemcpyBaseline(benchmark::State& state) {
  const auto length = static_cast<std::size_t>(state.range(0)) << 20;
  std::vector<std::uint8_t> from(length, 1), to(length);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), length);
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * length));
}
BENCHMARK(BM_MemcpyBaseline)->Arg(1)->Arg(32);

}  // namespace
