#pragma once

#include <cstdint>
#include <string>

#include "core/wave_layout.h"

// The report of a scanned header and its silent runs, in English, one "label -> value" item
// per line, each line ended by CR LF. Millisecond figures show 0 when BytesPerSecond is 0.
[[nodiscard]] std::string PropertyReport(const TWaveLayout& layout, std::uint32_t headSilence,
                                         std::uint32_t footSilence);
