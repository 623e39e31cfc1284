#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <new>
#include <string_view>
#include <vector>

#include "core/wave.h"

// Builds wave file images in memory for tests: a canonical 44-byte header by default, with
// knobs for the odd files the readers must survive.
struct WaveBuilder {
  std::vector<std::uint8_t> prefix;  // stray bytes before "RIFF"
  std::uint16_t formatCode = 1;
  std::uint16_t channels = 1;
  std::uint32_t samplingRate = 44100;
  std::uint16_t bitsPerSample = 16;
  std::vector<std::uint8_t> beforeData;  // chunks between "fmt " and "data"
  std::vector<std::uint8_t> data;
  std::vector<std::uint8_t> afterData;  // chunks or an old footer after the data
  bool declaredSizeSet = false;
  std::uint32_t declaredDataSize = 0;  // overrides the data chunk size when set

  WaveBuilder& Samples16(std::initializer_list<std::int16_t> samples) {
    data.clear();
    for (const std::int16_t s : samples) {
      data.push_back(static_cast<std::uint8_t>(s & 0xFF));
      data.push_back(static_cast<std::uint8_t>((s >> 8) & 0xFF));
    }
    return *this;
  }
  WaveBuilder& DeclareDataSize(std::uint32_t size) {
    declaredSizeSet = true;
    declaredDataSize = size;
    return *this;
  }

  [[nodiscard]] std::vector<std::uint8_t> Build() const {
    std::vector<std::uint8_t> out(prefix);
    const std::size_t riffStart = out.size();
    Tag(out, "RIFF");
    Put32(out, 0);  // patched below
    Tag(out, "WAVE");
    Tag(out, "fmt ");
    Put32(out, 16);
    Put16(out, formatCode);
    Put16(out, channels);
    Put32(out, samplingRate);
    const std::uint32_t blockAlign = channels * ((bitsPerSample + 7u) / 8u);
    Put32(out, samplingRate * blockAlign);
    Put16(out, static_cast<std::uint16_t>(blockAlign));
    Put16(out, bitsPerSample);
    out.insert(out.end(), beforeData.begin(), beforeData.end());
    Tag(out, "data");
    Put32(out, declaredSizeSet ? declaredDataSize : static_cast<std::uint32_t>(data.size()));
    out.insert(out.end(), data.begin(), data.end());
    out.insert(out.end(), afterData.begin(), afterData.end());
    const auto riffSize = static_cast<std::uint32_t>(out.size() - riffStart - 8);
    for (int i = 0; i < 4; ++i)
      out[riffStart + 4 + i] = static_cast<std::uint8_t>(riffSize >> (8 * i));
    return out;
  }

  static void Tag(std::vector<std::uint8_t>& out, std::string_view tag) {
    out.insert(out.end(), tag.begin(), tag.end());
  }
  static void Put16(std::vector<std::uint8_t>& out, std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
  }
  static void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  }
};

// Little-endian 32-bit value at `offset` of an image.
inline std::uint32_t ReadU32(const std::uint8_t* image, std::size_t offset) {
  std::uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | image[offset + static_cast<std::size_t>(i)];
  return v;
}

// Puts `bytes` into a wave's image as a load would.
inline void PutImage(TWave& wave, const std::vector<std::uint8_t>& bytes) {
  if (!wave.FileImage.Reset(bytes.size())) throw std::bad_alloc();
  if (!bytes.empty()) std::memcpy(wave.FileImage.data(), bytes.data(), bytes.size());
}

inline std::vector<std::uint8_t> ImageOf(const TWave& wave) {
  const auto bytes = wave.FileImage.bytes();
  return {bytes.begin(), bytes.end()};
}

// A canonical 16-bit stereo 44,100 Hz file of ten seconds whose first 444 data bytes are
// silent, and the property report that describes it.
inline WaveBuilder WorkedExampleWave() {
  WaveBuilder example;
  example.channels = 2;
  example.data.assign(1764000, 0x11);
  std::fill_n(example.data.begin(), 444, 0);
  return example;
}

inline constexpr const char* kWorkedExampleReport =
    "PCM Format Type  -> Wave Format\r\n"
    "PCM Format ID    -> 1\r\n"
    "Sampling Bits    -> 16 Bit\r\n"
    "Sampling Rate    -> 44100 kHz\r\n"
    "Sampling Channel -> Stereo\r\n"
    "Bytes per second -> 176400 bytes / second\r\n"
    "Start of Header  -> 00h\r\n"
    "Start of Check   -> 24h\r\n"
    "Start of Data    -> 2Ch\r\n"
    "Head Silence     -> 0000002Ch - 000001E8h\r\n"
    "PCM Data Size    -> 1764000 bytes (10000 ms)\r\n"
    "End   of Data    -> 001AEACBh\r\n"
    "Foot Silence     -> 001AEACBh - 001AEACBh\r\n"
    "Silence DataSize -> 444 bytes (3 ms)\r\n"
    "All File Size    -> 1764044 bytes\r\n";
