/*
 * Builds the footer tags. The level shown is one more than its index, so index 0 reads "Level 1".
 */
#include "core/footers.h"

std::string ReductionFooter(std::uint8_t level) {
  return "\r\nLevel " + std::to_string(level + 1) +
         " Zopimized by Jad's \"DER-Eduvodaza\" ver " EDUVODAZA_VERSION;
}

std::string_view CutFooter() {
  return "\r\nCut Silence by Jad's \"DER-Eduvodaza\" ver " EDUVODAZA_VERSION;
}
