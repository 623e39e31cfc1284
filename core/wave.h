#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "core/memory_image.h"
#include "core/result_code.h"
#include "core/wave_layout.h"

// One wave file held whole in memory, with its last header scan.
class TWave {
 public:
  WaveResult ResultCode = WaveResult::Done;
  std::uint32_t HeadSilence = 0;  // bytes of silence at the start of the data
  std::uint32_t FootSilence = 0;  // bytes of silence at the end of the data
  TWaveLayout Layout;
  TMemoryImage FileImage;

  // Reads the whole file; -1 missing, -10 cannot open or too large, -11 read failure.
  void LoadFromFile(const std::string& fileName);
  // Writes the whole image; the old file is replaced only once every byte is written.
  void SaveToFile(const std::string& fileName);
  void ScanHeader();

  void Zopimize(std::uint8_t level, bool withFooter);
  void AppendFooter(std::string_view text);

  void DetectSilence();
  void CutSilence(bool withFooter);

  // The property report: lines joined with CR LF after each.
  [[nodiscard]] std::string PropertyText();
};
