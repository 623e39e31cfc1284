#pragma once

#include <cstdint>
#include <string>

#include "core/result_code.h"
#include "core/wave_layout.h"

// Reads the header from the first 1,024 bytes of a file (BytesPerSecond stays 0).
[[nodiscard]] TWaveLayout ReadWaveHeader(const std::string& fileName);

// Converts one file to another with the reduction footer; outFile may equal inFile.
[[nodiscard]] WaveResult ZopimizeFile(const std::string& inFile, const std::string& outFile,
                                      std::uint8_t level);
