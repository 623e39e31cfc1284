#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "core/memory_image.h"
#include "core/result_code.h"
#include "core/wave_layout.h"

// One wave file held whole in memory, with its last header scan. Every operation rescans
// the image before it works and reads or writes nothing outside it; data declared past the
// end of the image is taken to end there.
class TWave {
 public:
  WaveResult ResultCode = WaveResult::Done;
  std::uint32_t HeadSilence = 0;  // bytes of silence at the start of the data, whole frames
  std::uint32_t FootSilence = 0;  // bytes of silence at the end of the data
  TWaveLayout Layout;
  TMemoryImage FileImage;

  // Reads the whole file; -1 missing, -10 cannot open, -11 read failure or too large for
  // memory. The image is empty after a failure.
  void LoadFromFile(const std::string& fileName);
  // Writes the whole image; the old file is replaced only once every byte is written.
  void SaveToFile(const std::string& fileName);
  void ScanHeader();

  // Reduces the samples at level index 0..7 (a larger index acts as 7); -20 without a
  // header, -21 for widths other than 8 and 16 bits, both leaving the image unchanged.
  void Zopimize(std::uint8_t level, bool withFooter);
  // Replaces whatever follows the data by `text` and sets the RIFF size to cover it.
  void AppendFooter(std::string_view text);

  void DetectSilence();
  // Removes the silent runs at both ends; -20 / -21 as Zopimize.
  void CutSilence(bool withFooter);

  // The property report: lines joined with CR LF after each.
  [[nodiscard]] std::string PropertyText();

 private:
  [[nodiscard]] WaveResult CheckProcessable() const;
  [[nodiscard]] std::span<std::uint8_t> DataBytes();
  // AppendFooter over the current Layout, without rescanning first.
  void AttachFooter(std::string_view text);
};
