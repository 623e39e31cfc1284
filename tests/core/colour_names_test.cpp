/*
 * Checks the conversions between colour values and their text forms, and the split of a value into
 * what it means. Every name in kAllNames must convert both ways. Text is also read in any case and
 * as `$`-prefixed hex or signed decimal. Values without a name are written as `$` and eight
 * upper-case hex digits. MeaningOf sorts a value into an RGB colour, a system colour, no colour or
 * something else.
 */
#include "core/colour_names.h"

#include <gtest/gtest.h>

namespace {

// One row of the table: a name and the 32-bit value it must convert to and from.
struct Named {
  const char* name;
  std::uint32_t value;
};

// Every name, spelled as it is written.
const Named kAllNames[] = {
    {"clBlack", 0x00000000},         {"clMaroon", 0x00000080},
    {"clGreen", 0x00008000},         {"clOlive", 0x00008080},
    {"clNavy", 0x00800000},          {"clPurple", 0x00800080},
    {"clTeal", 0x00808000},          {"clGray", 0x00808080},
    {"clSilver", 0x00C0C0C0},        {"clRed", 0x000000FF},
    {"clLime", 0x0000FF00},          {"clYellow", 0x0000FFFF},
    {"clBlue", 0x00FF0000},          {"clFuchsia", 0x00FF00FF},
    {"clAqua", 0x00FFFF00},          {"clWhite", 0x00FFFFFF},
    {"clScrollBar", 0x80000000},     {"clBackground", 0x80000001},
    {"clActiveCaption", 0x80000002}, {"clInactiveCaption", 0x80000003},
    {"clMenu", 0x80000004},          {"clWindow", 0x80000005},
    {"clWindowFrame", 0x80000006},   {"clMenuText", 0x80000007},
    {"clWindowText", 0x80000008},    {"clCaptionText", 0x80000009},
    {"clActiveBorder", 0x8000000A},  {"clInactiveBorder", 0x8000000B},
    {"clAppWorkSpace", 0x8000000C},  {"clHighlight", 0x8000000D},
    {"clHighlightText", 0x8000000E}, {"clBtnFace", 0x8000000F},
    {"clBtnShadow", 0x80000010},     {"clGrayText", 0x80000011},
    {"clBtnText", 0x80000012},       {"clInactiveCaptionText", 0x80000013},
    {"clBtnHighlight", 0x80000014},  {"cl3DDkShadow", 0x80000015},
    {"cl3DLight", 0x80000016},       {"clInfoText", 0x80000017},
    {"clInfoBk", 0x80000018},        {"clNone", 0x1FFFFFFF},
};

TEST(ColourNamesTest, EveryNameRoundTrips) {
  // Guards the table itself: 16 RGB names, 25 system names from 0x80000000 to 0x80000018, and
  // clNone make 42, so a dropped or duplicated row fails here before the loop.
  ASSERT_EQ(std::size(kAllNames), 42u);
  for (const Named& named : kAllNames) {
    SCOPED_TRACE(named.name);
    EXPECT_EQ(ColourFromText(named.name), named.value);
    EXPECT_EQ(ColourToText(named.value), named.name);
  }
}

TEST(ColourNamesTest, ReadsNamesInAnyCaseAndNumbers) {
  struct Case {
    const char* text;
    std::optional<std::uint32_t> value;
  };
  // Decimal text is read as a signed 32-bit number and kept as its two's-complement bits, so
  // -2147483643 gives 0x80000005 while 4294967295 is out of range. Hex takes one to eight digits
  // of either case after `$`. A `0x` prefix or a leading space is refused.
  const Case cases[] = {
      {"CLWINDOWTEXT", 0x80000008}, {"clbtnface", 0x8000000F},
      {"$0000FF", 0x000000FF},      {"$80000005", 0x80000005},
      {"$00abcdef", 0x00ABCDEF},    {"255", 0x000000FF},
      {"-2147483643", 0x80000005},  {"0", 0x00000000},
      {"", std::nullopt},           {"clPink", std::nullopt},
      {"$", std::nullopt},          {"$123456789", std::nullopt},
      {"$12G", std::nullopt},       {"0x0000FF", std::nullopt},
      {"4294967295", std::nullopt},  // beyond a signed 32-bit number
      {" clRed", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ColourFromText(c.text), c.value);
  }
}

TEST(ColourNamesTest, WritesUnnamedColoursAsDollarAndEightUpperCaseDigits) {
  EXPECT_EQ(ColourToText(0x00ABCDEF), "$00ABCDEF");
  // 0x80000019 is one past the last system index, so it has no name and is written as hex like any
  // other unnamed value.
  EXPECT_EQ(ColourToText(0x80000019), "$80000019");
  EXPECT_EQ(ColourToText(0x00000001), "$00000001");
}

TEST(ColourNamesTest, TellsWhatAValueMeans) {
  // An RGB value keeps red in the low byte, then green, then blue, as 0x00123456 splitting into
  // red 0x56, green 0x34 and blue 0x12 shows.
  const ColourMeaning red = MeaningOf(0x000000FF);
  EXPECT_EQ(red.kind, ColourMeaning::Kind::Rgb);
  EXPECT_EQ(red.red, 0xFF);
  EXPECT_EQ(red.green, 0);
  EXPECT_EQ(red.blue, 0);
  const ColourMeaning mixed = MeaningOf(0x00123456);
  EXPECT_EQ(mixed.red, 0x56);
  EXPECT_EQ(mixed.green, 0x34);
  EXPECT_EQ(mixed.blue, 0x12);
  const ColourMeaning text = MeaningOf(kWindowTextColour);
  EXPECT_EQ(text.kind, ColourMeaning::Kind::System);
  EXPECT_EQ(text.system, SystemColour::WindowText);
  EXPECT_EQ(MeaningOf(0x80000018).system, SystemColour::InfoBk);
  EXPECT_EQ(MeaningOf(kNoColour).kind, ColourMeaning::Kind::None);
  // Values outside the named ranges are Other: 0x80000019 lies past the last system index, and
  // 0x01000000 has a non-zero top byte without the system bit.
  EXPECT_EQ(MeaningOf(0x80000019).kind, ColourMeaning::Kind::Other);
  EXPECT_EQ(MeaningOf(0x01000000).kind, ColourMeaning::Kind::Other);
}

}  // namespace
