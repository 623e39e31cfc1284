#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Tags appended after the sample data of a file the program writes.

// "\r\nLevel <level + 1> Zopimized by ..." for level index 0..7.
[[nodiscard]] std::string ReductionFooter(std::uint8_t level);
[[nodiscard]] std::string_view CutFooter();
