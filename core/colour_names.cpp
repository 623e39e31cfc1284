/*
 * Converts colours between the settings file's text and their 32-bit values, and says what a value
 * means for display. ColourFromText tries the name table first, ignoring letter case, and only
 * then parses the text as a number through ColourNumber. ColourToText goes the other way: it uses
 * the table name whose value matches and otherwise writes "$" and hex digits, so a named value
 * comes back as its name. MeaningOf splits a value into RGB bytes, a system colour index or no
 * colour, and leaves anything else as Other.
 */
#include "core/colour_names.h"

#include <array>
#include <cstdio>
#include <limits>

#include "core/path_text.h"

namespace {

struct NamedColour {
  std::string_view name;
  std::uint32_t value;
};

constexpr std::uint32_t System(int n) {
  return kSystemColourBase + static_cast<std::uint32_t>(n);
}

// Sixteen RGB colours in 00BBGGRR order, twenty-five system colours whose offsets follow
// SystemColour's order, and clNone. No value appears twice, so ColourToText's first match is the
// only match.
constexpr std::array<NamedColour, 42> kNamedColours = {{
    {"clBlack", 0x00000000},         {"clMaroon", 0x00000080},
    {"clGreen", 0x00008000},         {"clOlive", 0x00008080},
    {"clNavy", 0x00800000},          {"clPurple", 0x00800080},
    {"clTeal", 0x00808000},          {"clGray", 0x00808080},
    {"clSilver", 0x00C0C0C0},        {"clRed", 0x000000FF},
    {"clLime", 0x0000FF00},          {"clYellow", 0x0000FFFF},
    {"clBlue", 0x00FF0000},          {"clFuchsia", 0x00FF00FF},
    {"clAqua", 0x00FFFF00},          {"clWhite", 0x00FFFFFF},
    {"clScrollBar", System(0)},      {"clBackground", System(1)},
    {"clActiveCaption", System(2)},  {"clInactiveCaption", System(3)},
    {"clMenu", System(4)},           {"clWindow", System(5)},
    {"clWindowFrame", System(6)},    {"clMenuText", System(7)},
    {"clWindowText", System(8)},     {"clCaptionText", System(9)},
    {"clActiveBorder", System(10)},  {"clInactiveBorder", System(11)},
    {"clAppWorkSpace", System(12)},  {"clHighlight", System(13)},
    {"clHighlightText", System(14)}, {"clBtnFace", System(15)},
    {"clBtnShadow", System(16)},     {"clGrayText", System(17)},
    {"clBtnText", System(18)},       {"clInactiveCaptionText", System(19)},
    {"clBtnHighlight", System(20)},  {"cl3DDkShadow", System(21)},
    {"cl3DLight", System(22)},       {"clInfoText", System(23)},
    {"clInfoBk", System(24)},        {"clNone", kNoColour},
}};

// Either letter case is a digit; -1 marks any other character, and ColourNumber rejects the whole
// text on it.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// "$" and one to eight hex digits, or a decimal within the signed 32-bit range
// (a negative number is the same bit pattern as its unsigned form).
std::optional<std::uint32_t> ColourNumber(std::string_view text) {
  if (text.starts_with('$')) {
    text.remove_prefix(1);
    // At most eight digits keeps the value within 32 bits, so the loop cannot overflow:
    // "$FFFFFFFF" is the largest.
    if (text.empty() || text.size() > 8) return std::nullopt;
    std::uint32_t value = 0;
    for (const char c : text) {
      const int digit = HexDigit(c);
      if (digit < 0) return std::nullopt;
      value = value * 16 + static_cast<std::uint32_t>(digit);
    }
    return value;
  }
  // One leading sign is allowed; "+12" and "12" give the same value.
  const bool negative = text.starts_with('-');
  if (negative || text.starts_with('+')) text.remove_prefix(1);
  // Ten digits is the length of the widest signed 32-bit value, and ten digits cannot overflow the
  // 64-bit accumulator before the range check.
  if (text.empty() || text.size() > 10) return std::nullopt;
  std::int64_t value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  // "-1" passes the check and comes out as 0xFFFFFFFF, while "2147483648" is rejected even though
  // it would fit unsigned.
  if (negative) value = -value;
  if (value < std::numeric_limits<std::int32_t>::min() ||
      value > std::numeric_limits<std::int32_t>::max()) {
    return std::nullopt;
  }
  return static_cast<std::uint32_t>(static_cast<std::int32_t>(value));
}

}  // namespace

// Both sides are lowered before comparing, so "CLRED" matches clRed.
std::optional<std::uint32_t> ColourFromText(std::string_view text) {
  const std::string lowered = AsciiLower(text);
  for (const NamedColour& named : kNamedColours) {
    if (AsciiLower(named.name) == lowered) return named.value;
  }
  return ColourNumber(text);
}

std::string ColourToText(std::uint32_t colour) {
  for (const NamedColour& named : kNamedColours) {
    if (named.value == colour) return std::string(named.name);
  }
  // Nine characters plus the terminating NUL: an unnamed 0x00123456 becomes "$00123456".
  char text[10];
  std::snprintf(text, sizeof text, "$%08X", static_cast<unsigned>(colour));
  return text;
}

ColourMeaning MeaningOf(std::uint32_t colour) {
  ColourMeaning meaning;
  if (colour == kNoColour) {
    meaning.kind = ColourMeaning::Kind::None;
  } else if (colour <= 0x00FFFFFFu) {
    meaning.kind = ColourMeaning::Kind::Rgb;
    // The red byte is the lowest, so clRed (0x000000FF) gives red 255.
    meaning.red = static_cast<std::uint8_t>(colour & 0xFF);
    meaning.green = static_cast<std::uint8_t>((colour >> 8) & 0xFF);
    meaning.blue = static_cast<std::uint8_t>((colour >> 16) & 0xFF);
  } else if (colour >= kSystemColourBase &&
             colour < kSystemColourBase + static_cast<std::uint32_t>(kSystemColourCount)) {
    meaning.kind = ColourMeaning::Kind::System;
    meaning.system = static_cast<SystemColour>(colour - kSystemColourBase);
  }
  return meaning;
}
