#pragma once

#include <cstddef>
#include <cstdint>

#include "core/memory_image.h"

// Little-endian 32-bit field at `offset`; the caller makes sure all four bytes are inside.
void WriteField32(TMemoryImage& image, std::size_t offset, std::uint32_t value);

// Sets the RIFF size at `headerStart` + 4 to cover everything up to the end of the image.
void WriteRiffSizeForImageEnd(TMemoryImage& image, std::uint32_t headerStart);
