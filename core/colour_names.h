#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Colours as the settings file stores them: a 32-bit value that is an RGB colour
// (00BBGGRR), a system colour (80000000 + n) or "no colour" (1FFFFFFF).

// The system colours, in the order of their numbers n.
enum class SystemColour : std::uint8_t {
  ScrollBar,
  Background,
  ActiveCaption,
  InactiveCaption,
  Menu,
  Window,
  WindowFrame,
  MenuText,
  WindowText,
  CaptionText,
  ActiveBorder,
  InactiveBorder,
  AppWorkSpace,
  Highlight,
  HighlightText,
  BtnFace,
  BtnShadow,
  GrayText,
  BtnText,
  InactiveCaptionText,
  BtnHighlight,
  DkShadow3D,
  Light3D,
  InfoText,
  InfoBk,
};
inline constexpr int kSystemColourCount = 25;

inline constexpr std::uint32_t kSystemColourBase = 0x80000000u;
inline constexpr std::uint32_t kNoColour = 0x1FFFFFFFu;
inline constexpr std::uint32_t kWindowTextColour =
    kSystemColourBase + static_cast<std::uint32_t>(SystemColour::WindowText);

// A name (letters in any case) or a number: decimal, or hexadecimal after "$".
// nullopt when the text is neither.
[[nodiscard]] std::optional<std::uint32_t> ColourFromText(std::string_view text);
// The colour's name where it has one, otherwise "$" and eight upper-case hex digits.
[[nodiscard]] std::string ColourToText(std::uint32_t colour);

// What a colour value means, for the window that has to show it.
struct ColourMeaning {
  enum class Kind { Rgb, System, None, Other } kind = Kind::Other;
  std::uint8_t red = 0, green = 0, blue = 0;      // Rgb
  SystemColour system = SystemColour::ScrollBar;  // System
};
[[nodiscard]] ColourMeaning MeaningOf(std::uint32_t colour);
