/*
 * Tests the settings file layer: LoadSettings turns an INI-style file into AppSettings with
 * defaults and clamping, SaveSettings writes the stored keys back in a fixed order while keeping
 * hand-written lines, and LastDirFromStored and LastDirToStored convert the remembered folder.
 * Each test writes its input into a fresh temporary folder, so no file carries over between tests.
 * The expectations show the file holding one-based choices and times in seconds, while AppSettings
 * holds zero-based indices and milliseconds.
 */
#include "core/app_settings.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "support/temp_dir.h"

namespace {

using testing_support::TempDir;

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Settings read from a file holding `text`.
LoadedSettings LoadFrom(std::string_view text) {
  TempDir dir;
  return LoadSettings(dir.Write("eduvodaza.ini", text));
}

TEST(AppSettingsTest, WithoutAFileEveryKeyHasItsDefault) {
  TempDir dir;
  const LoadedSettings loaded = LoadSettings(dir.File("missing.ini"));
  // A missing file is not an error.
  ASSERT_FALSE(loaded.error);
  const AppSettings& s = loaded.settings;
  EXPECT_FALSE(s.windowLeft);
  EXPECT_FALSE(s.windowTop);
  EXPECT_EQ(s.lastDir, ".");
  // -1 means that no choice is selected; backUpMethodIndex 3 and levelPosition 1 are zero-based,
  // written in the file as 4 and 2.
  EXPECT_EQ(s.openMethodIndex, -1);
  EXPECT_EQ(s.backUpMethodIndex, 3);
  EXPECT_EQ(s.levelPosition, 1);
  EXPECT_TRUE(s.deleteDone);
  EXPECT_FALSE(s.stayFront);
  EXPECT_TRUE(s.setFooter);
  EXPECT_EQ(s.fontName, "ＦＡ ぽぽる");
  EXPECT_EQ(s.fontSize, 10);
  EXPECT_EQ(s.fontColour, kWindowTextColour);
  EXPECT_FALSE(s.fontBold || s.fontItalic || s.fontUnderline || s.fontStrikeOut);
  EXPECT_EQ(s.extensionPatterns, "*.wav");
  EXPECT_EQ(s.beforeHintMs, 1000);
  EXPECT_EQ(s.hintTimeMs, 5000);
  EXPECT_EQ(s.logoTimeMs, 2000);
}

TEST(AppSettingsTest, AFolderWhereTheFileShouldBeGivesTheDefaults) {
  TempDir dir;
  const LoadedSettings loaded = LoadSettings(dir.MakeFolder("eduvodaza.ini"));
  EXPECT_FALSE(loaded.error);
  EXPECT_EQ(loaded.settings.backUpMethodIndex, 3);
}

TEST(AppSettingsTest, ChoicesAreKeptWithinTheirControls) {
  struct Case {
    const char* line;
    int open, backUp, level;
  };
  // The file holds one-based numbers: Open Method and BackUp Method above their last choice clamp
  // to it (7 gives index 2, 99 gives 4), 0 or below gives -1, and Compress Level clamps into
  // positions 0 to 7. "0x3" reads as 3 (position 2), and a value that is not a number keeps the
  // default.
  const Case cases[] = {
      {"Open Method=1", 0, 3, 1},
      {"Open Method=3", 2, 3, 1},
      {"Open Method=7", 2, 3, 1},
      {"Open Method=0", -1, 3, 1},
      {"Open Method=-2147483648", -1, 3, 1},
      {"BackUp Method=1", -1, 0, 1},
      {"BackUp Method=5", -1, 4, 1},
      {"BackUp Method=0", -1, -1, 1},
      {"BackUp Method=99", -1, 4, 1},
      {"Compress Level=0", -1, 3, 0},
      {"Compress Level=8", -1, 3, 7},
      {"Compress Level=12", -1, 3, 7},
      {"Compress Level=0x3", -1, 3, 2},
      {"Compress Level=three", -1, 3, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const AppSettings s = LoadFrom(std::string("[System]\r\n") + c.line + "\r\n").settings;
    EXPECT_EQ(s.openMethodIndex, c.open);
    EXPECT_EQ(s.backUpMethodIndex, c.backUp);
    EXPECT_EQ(s.levelPosition, c.level);
  }
}

TEST(AppSettingsTest, FlagsAreNumbersAndAnythingElseGivesTheDefault) {
  struct Case {
    const char* value;
    bool deleteDone;  // default on
    bool stayFront;   // default off
  };
  // Any number other than 0, decimal or hex, turns a flag on; a value that is not a number, or an
  // empty one, leaves each flag at its default, which is the only place the two columns differ.
  const Case cases[] = {
      {"1", true, true},    {"0", false, false},  {"2", true, true},     {"-1", true, true},
      {"0x10", true, true}, {"yes", true, false}, {"true", true, false}, {"", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    const AppSettings s = LoadFrom(std::string("[System]\r\nDelete Done=") + c.value +
                                   "\r\nStay Front=" + c.value + "\r\n")
                              .settings;
    EXPECT_EQ(s.deleteDone, c.deleteDone);
    EXPECT_EQ(s.stayFront, c.stayFront);
  }
}

TEST(AppSettingsTest, TimesInSecondsBecomeMilliseconds) {
  // "0.5" seconds becomes 500 ms, and a time that is not a number keeps the 5000 ms default.
  const AppSettings s = LoadFrom(
                            "[System]\r\nLogo Time=0.5\r\nBefore Hint=0\r\nHint Time=soon\r\n"
                            "Set Footer=0\r\nExtension=*.wav|*.WAV\r\n")
                            .settings;
  EXPECT_EQ(s.logoTimeMs, 500);
  EXPECT_EQ(s.beforeHintMs, 0);
  EXPECT_EQ(s.hintTimeMs, 5000);
  EXPECT_FALSE(s.setFooter);
  EXPECT_EQ(s.extensionPatterns, "*.wav|*.WAV");
  EXPECT_EQ(LoadFrom("[System]\r\nLogo Time=0\r\n").settings.logoTimeMs, 0);
}

TEST(AppSettingsTest, FontComesFromItsSection) {
  const AppSettings s = LoadFrom(
                            "[Font]\r\nName=Noto Sans CJK JP\r\nSize=12\r\nColor=clred\r\n"
                            "Bold=1\r\nItalic=0\r\nUnderLine=1\r\nStrikeOut=1\r\n")
                            .settings;
  EXPECT_EQ(s.fontName, "Noto Sans CJK JP");
  EXPECT_EQ(s.fontSize, 12);
  // "clred" matches the colour name whatever the letter case and gives 0x000000FF; the "$" form is
  // read as hex just as written.
  EXPECT_EQ(s.fontColour, 0x000000FFu);
  EXPECT_TRUE(s.fontBold);
  EXPECT_FALSE(s.fontItalic);
  EXPECT_TRUE(s.fontUnderline);
  EXPECT_TRUE(s.fontStrikeOut);
  EXPECT_EQ(LoadFrom("[Font]\r\nColor=$00123456\r\n").settings.fontColour, 0x00123456u);
}

TEST(AppSettingsTest, AColourThatIsNeitherNameNorNumberIsAnError) {
  // An unknown name, an empty value, bad hex after "$" and a C-style 0x number all fail, and the
  // message must contain the value given.
  for (const char* colour : {"pink", "", "$XYZ", "0x0000FF"}) {
    SCOPED_TRACE(colour);
    const LoadedSettings loaded = LoadFrom(std::string("[Font]\r\nColor=") + colour + "\r\n");
    ASSERT_TRUE(loaded.error);
    EXPECT_NE(loaded.error->find(colour), std::string::npos);
  }
}

TEST(AppSettingsTest, LastDirectoryIsReadWithoutItsTrailingSlash) {
  struct Case {
    const char* stored;
    const char* lastDir;
  };
  // Backslashes become slashes and one trailing separator is dropped, so a stored "/" reads as the
  // empty string.
  const Case cases[] = {
      {"./wav/", "./wav"},
      {"/", ""},
      {"/home/user/wav/", "/home/user/wav"},
      {"C:\\Tools\\wav\\", "C:/Tools/wav"},
      {"/home/user/wav", "/home/user/wav"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    EXPECT_EQ(LastDirFromStored(c.stored), c.lastDir);
  }
}

TEST(AppSettingsTest, LastDirectoryIsStoredRelativeToTheStartFolder) {
  struct Case {
    const char* lastDir;
    const char* stored;
  };
  // Under the start folder "/tools/", a folder inside it is stored as "./" plus the rest and the
  // start folder itself as "./", while anything else stays absolute; every stored value ends in a
  // slash, and the empty folder becomes "/".
  const Case cases[] = {
      {"", "/"},
      {"/tools/wav", "./wav/"},
      {"/tools/wav/", "./wav/"},
      {"/tools", "./"},
      {"/music", "/music/"},
      {"C:\\tools\\wav", "C:/tools/wav/"},
      // The start folder's text further in is part of another path.
      {"/x/tools/wav", "/x/tools/wav/"},
      {"/Tools/wav", "/Tools/wav/"},  // letters compare exactly
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lastDir);
    EXPECT_EQ(LastDirToStored(c.lastDir, "/tools/"), c.stored);
  }
}

// Every stored key is moved off its default, with the choices at their ends and a negative left
// edge, so the save and read-back tests see each one.
AppSettings Changed() {
  AppSettings s;
  s.windowLeft = -20;
  s.windowTop = 300;
  s.lastDir = "/base/wav";
  s.openMethodIndex = 2;
  s.backUpMethodIndex = 0;
  s.levelPosition = 7;
  s.deleteDone = false;
  s.stayFront = true;
  s.fontName = "IPAGothic";
  s.fontSize = 14;
  s.fontColour = 0x00123456;
  s.fontBold = true;
  s.fontStrikeOut = true;
  return s;
}

TEST(AppSettingsTest, SavesTheStoredKeysInOrder) {
  TempDir dir;
  const std::string ini = dir.File("eduvodaza.ini");
  ASSERT_FALSE(SaveSettings(ini, Changed(), "/base/"));
  // Keys come out in a fixed order, System then Font with a blank line between them and CRLF
  // endings, and indices are written one-based; "/base/wav" under the start folder "/base/" is
  // stored as "./wav/".
  EXPECT_EQ(ReadAll(ini),
            "[System]\r\nWindow Left=-20\r\nWindow Top=300\r\nLast Directory=./wav/\r\n"
            "Open Method=3\r\nBackUp Method=1\r\nCompress Level=8\r\nDelete Done=0\r\n"
            "Stay Front=1\r\n\r\n[Font]\r\nName=IPAGothic\r\nSize=14\r\nColor=$00123456\r\n"
            "Bold=1\r\nItalic=0\r\nUnderLine=0\r\nStrikeOut=1\r\n");
}

TEST(AppSettingsTest, SavedSettingsReadBackTheSame) {
  TempDir dir;
  const std::string ini = dir.File("eduvodaza.ini");
  // The start folder does not contain lastDir here, so it is stored as an absolute path and reads
  // back unchanged.
  ASSERT_FALSE(SaveSettings(ini, Changed(), "/elsewhere/"));
  const LoadedSettings loaded = LoadSettings(ini);
  ASSERT_FALSE(loaded.error);
  const AppSettings& s = loaded.settings;
  const AppSettings expected = Changed();
  EXPECT_EQ(s.windowLeft, expected.windowLeft);
  EXPECT_EQ(s.windowTop, expected.windowTop);
  EXPECT_EQ(s.lastDir, expected.lastDir);
  EXPECT_EQ(s.openMethodIndex, expected.openMethodIndex);
  EXPECT_EQ(s.backUpMethodIndex, expected.backUpMethodIndex);
  EXPECT_EQ(s.levelPosition, expected.levelPosition);
  EXPECT_EQ(s.deleteDone, expected.deleteDone);
  EXPECT_EQ(s.stayFront, expected.stayFront);
  EXPECT_EQ(s.fontName, expected.fontName);
  EXPECT_EQ(s.fontSize, expected.fontSize);
  EXPECT_EQ(s.fontColour, expected.fontColour);
  EXPECT_EQ(s.fontBold, expected.fontBold);
  EXPECT_EQ(s.fontItalic, expected.fontItalic);
  EXPECT_EQ(s.fontUnderline, expected.fontUnderline);
  EXPECT_EQ(s.fontStrikeOut, expected.fontStrikeOut);
}

TEST(AppSettingsTest, SavingKeepsHandWrittenLinesAndReadOnlyKeys) {
  TempDir dir;
  // Section and key names match without regard to case; the comment and the keys that are only
  // read stay as written, and a changed key keeps its place and spelling.
  const std::string ini = dir.Write("eduvodaza.ini",
                                    "; my settings\r\n[system]\r\nLogo Time=0.5\r\n"
                                    "compress level=1\r\nSet Footer=0\r\nExtension=*.wav|*.aif\r\n"
                                    "Before Hint=2\r\nHint Time=9\r\n");
  AppSettings s = LoadSettings(ini).settings;
  ASSERT_EQ(s.levelPosition, 0);
  s.levelPosition = 4;
  s.windowLeft = 5;
  s.windowTop = 6;
  ASSERT_FALSE(SaveSettings(ini, s, "/base/"));
  const std::string text = ReadAll(ini);
  // Window Left was not in the file, so it follows the last line that was already in the section.
  EXPECT_TRUE(text.starts_with(
      "; my settings\r\n[system]\r\nLogo Time=0.5\r\ncompress level=5\r\nSet Footer=0\r\n"
      "Extension=*.wav|*.aif\r\nBefore Hint=2\r\nHint Time=9\r\nWindow Left=5\r\n"))
      << text;
  const AppSettings again = LoadSettings(ini).settings;
  EXPECT_EQ(again.logoTimeMs, 500);
  EXPECT_FALSE(again.setFooter);
  EXPECT_EQ(again.extensionPatterns, "*.wav|*.aif");
  EXPECT_EQ(again.beforeHintMs, 2000);
  EXPECT_EQ(again.hintTimeMs, 9000);
  EXPECT_EQ(again.levelPosition, 4);
}

TEST(AppSettingsTest, ACodePage932FileIsReadAndWrittenBackAsUtf8) {
  TempDir dir;
  // "Name=ＦＡ ぽぽる" and a hand comment "; ①" in code page 932.
  const std::string ini =
      dir.Write("eduvodaza.ini",
                "; \x87\x40\r\n[Font]\r\nName=\x82\x65\x82\x60 \x82\xdb\x82\xdb\x82\xe9\r\n");
  // Read as code page 932, the file is written back entirely in UTF-8, the hand comment included.
  AppSettings s = LoadSettings(ini).settings;
  EXPECT_EQ(s.fontName, "ＦＡ ぽぽる");
  ASSERT_FALSE(SaveSettings(ini, s, "/base/"));
  const std::string text = ReadAll(ini);
  EXPECT_TRUE(text.starts_with("; ①\r\n")) << text;
  EXPECT_NE(text.find("Name=ＦＡ ぽぽる\r\n"), std::string::npos) << text;
}

TEST(AppSettingsTest, AFailedSaveNamesTheFileAndLeavesItAlone) {
  TempDir dir;
  const std::string folder = dir.MakeFolder("eduvodaza.ini");
  // Each failing save returns a message naming the path: a folder where the file should be, a
  // missing parent folder, and /dev/full, where writes fail.
  EXPECT_EQ(SaveSettings(folder, AppSettings{}, "/"), "Can't save \"" + folder + "\"");
  const std::string inMissingFolder = dir.File("missing/eduvodaza.ini");
  EXPECT_EQ(SaveSettings(inMissingFolder, AppSettings{}, "/"),
            "Can't save \"" + inMissingFolder + "\"");
  EXPECT_EQ(SaveSettings("/dev/full", AppSettings{}, "/"), "Can't save \"/dev/full\"");
}

}  // namespace
