#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

// The completely silent runs (bytes of value 0) at both ends of sample data, in whole
// frames so that cutting them never shifts the channels of the samples that remain.
struct SilentRuns {
  std::uint64_t head = 0;
  std::uint64_t foot = 0;
};

// `frameBytes` is channels x bytes per sample (at least 1). The head is whole frames from the
// start. The foot is whole frames before the end plus a last partial frame, if the data ends
// with one and it is silent too. A wholly silent run is counted once, as head: head + foot
// never exceeds the data size.
[[nodiscard]] SilentRuns MeasureSilentRuns(std::span<const std::uint8_t> data,
                                           std::size_t frameBytes);
