/*
 * Checks the path string helpers against tables of inputs: where the extension and the directory
 * part begin, how a folder gets one trailing forward slash, and lowering of ASCII letters only.
 * The existence checks run on a real file and folder made in the temp directory. They then compare
 * the one-path answers with ExistingFiles, which answers a whole list at once.
 */
#include "core/path_text.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// The extension runs from the last dot of the final name, which begins after the last slash,
// backslash or drive colon. A colon anywhere else splits nothing, and a leading dot still counts,
// so ".hidden" is its own extension.
TEST(PathText, ExtensionTable) {
  const struct {
    const char* path;
    const char* extension;
  } cases[] = {
      {"/music/a.wav", ".wav"},
      {"/music/A.WAV", ".WAV"},
      {"/music/take:1.wav", ".wav"},  // a colon inside a name ends nothing
      {"/music/take:1", ""},
      {"/music.d/readme", ""},  // a dot in a folder name is no extension
      {"C:\\music.d\\readme", ""},
      {"C:a.wav", ".wav"},
      {"C:readme", ""},
      {"/music/a.b.wav", ".wav"},
      {"/music/.hidden", ".hidden"},
      {"*.wav", ".wav"},
      {"*.*", ".*"},
      {"", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(ExtensionOf(c.path), c.extension);
  }
}

// The length includes the separator: "/rec/" is 5 bytes, "C:\a\" is 5, and a bare drive prefix
// "C:" is 2.
TEST(PathText, DirectoryPartKeepsColonsInNames) {
  EXPECT_EQ(DirectoryPartLength("/rec/take:1.wav"), 5u);
  EXPECT_EQ(DirectoryPartLength("take:1.wav"), 0u);
  EXPECT_EQ(DirectoryPartLength("C:take.wav"), 2u);
  EXPECT_EQ(DirectoryPartLength("C:\\a\\b.wav"), 5u);
}

TEST(PathText, FolderWithSlashTable) {
  const struct {
    const char* folder;
    const char* expected;
  } cases[] = {
      {"C:\\Music", "C:/Music/"},
      {"C:\\Music\\", "C:/Music/"},
      {"C:/Music", "C:/Music/"},
      {"C:/Music/", "C:/Music/"},
      {"C:\\", "C:/"},
      {"/", "/"},
      {"/home/a", "/home/a/"},
      {"", "/"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.folder);
    EXPECT_EQ(FolderWithSlash(c.folder), c.expected);
  }
}

TEST(PathText, AsciiLowerLeavesOtherBytes) {
  EXPECT_EQ(AsciiLower("A.WAV"), "a.wav");
  EXPECT_EQ(AsciiLower("声Ａ.WAV"), "声Ａ.wav");
}

TEST(PathText, ExistingFileIsNeitherFolderNorEmptyName) {
  const auto folder = std::filesystem::temp_directory_path() /
                      ("eduvodaza_path_text_" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  const std::string file = (folder / "a.wav").string();
  std::ofstream(file) << "x";
  EXPECT_TRUE(IsExistingFile(file));
  EXPECT_FALSE(IsExistingFile(folder.string()));
  EXPECT_FALSE(IsExistingFile(""));
  EXPECT_FALSE(IsExistingFile(file + ".missing"));
  EXPECT_TRUE(IsExistingFolder(folder.string()));
  EXPECT_FALSE(IsExistingFolder(file));

  // A long list is checked on several threads; every answer must land at its own place.
  std::vector<std::string> paths;
  // Entries cycle through file, folder, empty name and missing file, so only the indices divisible
  // by 4 must come back nonzero.
  for (int i = 0; i < 20000; ++i) {
    const std::string kinds[] = {file, folder.string(), "", file + ".missing"};
    paths.push_back(kinds[i % 4]);
  }
  const std::vector<char> exists = ExistingFiles(paths);
  ASSERT_EQ(exists.size(), paths.size());
  for (std::size_t i = 0; i < paths.size(); ++i) {
    ASSERT_EQ(exists[i] != 0, i % 4 == 0) << "entry " << i;
  }
  EXPECT_TRUE(ExistingFiles({}).empty());
  std::filesystem::remove_all(folder);
}

}  // namespace
