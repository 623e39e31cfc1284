/*
 * Writes little-endian 32-bit fields into a wave image.
 */
#include "core/wave_fields.h"

#include <algorithm>
#include <limits>

void WriteField32(TMemoryImage& image, std::size_t offset, std::uint32_t value) {
  std::uint8_t* at = image.data() + offset;
  for (int i = 0; i < 4; ++i) at[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

void WriteRiffSizeForImageEnd(TMemoryImage& image, std::uint32_t headerStart) {
  // The RIFF size excludes its own 8-byte id and size; e.g. header at 0 and image 1000 give 992,
  // clamped to the 32-bit maximum.
  const std::uint64_t covered = image.size() - std::uint64_t{headerStart} - 8;
  WriteField32(image, headerStart + 4u,
               static_cast<std::uint32_t>(
                   std::min<std::uint64_t>(covered, std::numeric_limits<std::uint32_t>::max())));
}
