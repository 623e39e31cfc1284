/*
 * Checks ProfileFile, which splits INI-style text into lines and answers section and key lookups,
 * and the two value parsers used on what it reads. Read is tried on comments, blanks around keys,
 * quotes, a repeated section and mixed line endings. Write is checked for where a changed key, a
 * new key or a new section lands, with Text() joining the lines back with CR LF. The parsers turn
 * decimal or 0x text into 32-bit integers, and seconds into rounded milliseconds.
 */
#include "core/profile_file.h"

#include <gtest/gtest.h>

namespace {

// The sample holds CR LF endings, a commented-out key, a quoted value and a second [system]
// section that differs only in case, so each lookup rule has something to trip on.
constexpr std::string_view kSample =
    "; written by hand\r\n"
    "[System]\r\n"
    "Window Left=120\r\n"
    "  Last Directory = ./wav/  \r\n"
    "Extension=\"*.wav|*.wave\"\r\n"
    ";Stay Front=1\r\n"
    "\r\n"
    "[Font]\r\n"
    "Name=ＦＡ ぽぽる\r\n"
    "Size=\r\n"
    "\r\n"
    "[system]\r\n"
    "Window Left=999\r\n";

TEST(ProfileFileTest, ReadsSectionsAndKeysWithoutRegardToCase) {
  const ProfileFile file = ProfileFile::FromText(kSample);
  struct Case {
    const char* section;
    const char* key;
    std::optional<std::string> value;
  };
  const Case cases[] = {
      {"System", "Window Left", "120"},  // the first of two matching sections counts
      {"SYSTEM", "window left", "120"},
      {"system", "LAST DIRECTORY", "./wav/"},   // blanks around key and value go
      {"System", "Extension", "*.wav|*.wave"},  // one pair of quotes goes
      {"Font", "Name", "ＦＡ ぽぽる"},
      {"Font", "Size", ""},
      {"System", "Stay Front", std::nullopt},  // a comment is no key
      {"System", "Name", std::nullopt},        // keys belong to their section
      {"Missing", "Name", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.section) + "/" + c.key);
    // Read gives nullopt for an absent key and an empty string for a key with nothing after '='.
    EXPECT_EQ(file.Read(c.section, c.key), c.value);
  }
}

TEST(ProfileFileTest, SplitsLinesAtCrLfLfAndCr) {
  const ProfileFile file = ProfileFile::FromText("[A]\nk=1\rj=2\r\nl=3");
  EXPECT_EQ(file.lines(), (std::vector<std::string>{"[A]", "k=1", "j=2", "l=3"}));
  EXPECT_EQ(file.Read("A", "j"), "2");
  EXPECT_EQ(file.Read("A", "l"), "3");
  // Every line, including an unterminated last one, comes back ending in CR LF, whatever ending it
  // had.
  EXPECT_EQ(file.Text(), "[A]\r\nk=1\r\nj=2\r\nl=3\r\n");
}

TEST(ProfileFileTest, ReadsAtMost2047Characters) {
  const std::string wide(3000, 'x');
  const std::string kana = std::string(2046, 'a') + "ぽぽる";
  // The limit counts characters: 2046 one-byte letters plus one three-byte character make 2047, so
  // the second character is dropped whole.
  const ProfileFile file = ProfileFile::FromText("[S]\r\nwide=" + wide + "\r\nkana=" + kana);
  EXPECT_EQ(file.Read("S", "wide"), std::string(2047, 'x'));
  // Characters, not bytes: a multi-byte character is never cut in half.
  EXPECT_EQ(file.Read("S", "kana"), std::string(2046, 'a') + "ぽ");
}

TEST(ProfileFileTest, WritingChangesOnlyTheLineOfItsKey) {
  struct Case {
    const char* name;
    const char* section;
    const char* key;
    const char* value;
    std::string_view expected;
  };
  constexpr std::string_view kBefore =
      "; comment\r\n[System]\r\nWindow Left=1\r\nExtension=*.wav\r\n\r\n[Font]\r\nSize=9\r\n";
  const Case cases[] = {
      {"replaced where it stands, spelling kept", "SYSTEM", "window left", "-40",
       "; comment\r\n[System]\r\nWindow Left=-40\r\nExtension=*.wav\r\n\r\n[Font]\r\nSize=9\r\n"},
      {"new key after the section's last entry", "System", "Stay Front", "1",
       "; comment\r\n[System]\r\nWindow Left=1\r\nExtension=*.wav\r\nStay Front=1\r\n\r\n"
       "[Font]\r\nSize=9\r\n"},
      {"new key at the end of the last section", "Font", "Bold", "0",
       "; comment\r\n[System]\r\nWindow Left=1\r\nExtension=*.wav\r\n\r\n[Font]\r\nSize=9\r\n"
       "Bold=0\r\n"},
      {"new section at the end of the file", "Extra", "Key", "v",
       "; comment\r\n[System]\r\nWindow Left=1\r\nExtension=*.wav\r\n\r\n[Font]\r\nSize=9\r\n"
       "\r\n[Extra]\r\nKey=v\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ProfileFile file = ProfileFile::FromText(kBefore);
    // Each case starts from a fresh copy of kBefore. An existing key keeps its stored spelling. A
    // new key goes after the section's last entry, before the blank line that separates sections.
    file.Write(c.section, c.key, c.value);
    EXPECT_EQ(file.Text(), c.expected);
    EXPECT_EQ(file.Read(c.section, c.key), c.value);
  }
}

TEST(ProfileFileTest, WritingIntoAnEmptyFileMakesItsSection) {
  ProfileFile file;
  file.Write("System", "Open Method", "2");
  file.Write("System", "BackUp Method", "4");
  file.Write("Font", "Name", "Sans");
  // The first section starts the text with no blank line, and each later section is preceded by
  // one.
  EXPECT_EQ(file.Text(),
            "[System]\r\nOpen Method=2\r\nBackUp Method=4\r\n\r\n[Font]\r\nName=Sans\r\n");
}

TEST(ProfileFileTest, IntegersInDecimalOrAfter0x) {
  struct Case {
    const char* text;
    std::optional<std::int32_t> value;
  };
  // Hex is taken as a 32-bit pattern, so 0xFFFFFFFF reads as -1. Decimal must fit int32, hex wider
  // than 32 bits is refused, and anything left after the digits rejects the whole text.
  const Case cases[] = {
      {"0", 0},
      {"12", 12},
      {"-3", -3},
      {"+7", 7},
      {"0x1F", 31},
      {"0XfF", 255},
      {"0xFFFFFFFF", -1},
      {"2147483647", 2147483647},
      {"-2147483648", -2147483647 - 1},
      {"2147483648", std::nullopt},
      {"99999999999999999999", std::nullopt},
      {"0x123456789", std::nullopt},
      {"", std::nullopt},
      {"yes", std::nullopt},
      {"1.5", std::nullopt},
      {"12abc", std::nullopt},
      {"0x", std::nullopt},
      {"$10", std::nullopt},
      {"-", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ParseProfileInteger(c.text), c.value);
  }
}

TEST(ProfileFileTest, SecondsBecomeMillisecondsRoundedHalfToEven) {
  struct Case {
    const char* text;
    std::optional<std::int32_t> ms;
  };
  // Seconds are multiplied by 1000 with ties going to the even millisecond: 0.0015 s is 1.5 ms and
  // gives 2, and 0.0025 s is 2.5 ms and also gives 2. 2147483.647 s is exactly the int32 maximum
  // in milliseconds, so one more thousandth is refused.
  const Case cases[] = {
      {"2", 2000},
      {"2.0", 2000},
      {"0.5", 500},
      {".25", 250},
      {"1.", 1000},
      {"0", 0},
      {"0.0005", 0},  // a tie goes to the even 0
      {"0.0015", 2},  // and to the even 2
      {"0.0025", 2},
      {"0.00250001", 3},  // just past the tie
      {"0.0004999", 0},
      {"1.0005", 1000},
      {"-0.0015", -2},
      {"-1", -1000},
      {"1.5e1", 15000},
      {"5E-4", 0},
      {"25e-4", 2},
      {"0.001", 1},
      {"0.00000001", 0},
      {"2147483.647", 2147483647},
      {"2147483.648", std::nullopt},
      {"1e300", std::nullopt},
      {"", std::nullopt},
      {".", std::nullopt},
      {"abc", std::nullopt},
      {"1,5", std::nullopt},
      {"1e", std::nullopt},
      {"1e0x2", std::nullopt},
      {"1.2.3", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ParseSecondsAsMilliseconds(c.text), c.ms);
  }
}

}  // namespace
