/*
 * Checks the reading and writing of list files, which hold one entry per line. ListEntriesOf
 * splits text into entries, and ReadListFile reads a file into them, taking the UTF-8 it writes as
 * well as code page 932 text. SaveListFile writes each entry followed by CRLF, deletes the file
 * for an empty list, and reports failure as false.
 */
#include "core/list_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "support/temp_dir.h"

namespace {

using testing_support::TempDir;
using Entries = std::vector<std::string>;

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(ListFileTest, SplitsLinesAsTheListExpects) {
  struct Case {
    const char* name;
    std::string_view text;
    Entries entries;
  };
  // CR, LF and CRLF each end a line, and LF followed by CR counts as two. Empty lines are kept as
  // entries, but a final line end adds none. A NUL byte ends the text; the explicit length 23
  // keeps that NUL and what follows it in the view.
  const Case cases[] = {
      {"crlf", "/a.wav\r\n/b.wav\r\n", {"/a.wav", "/b.wav"}},
      {"lf and cr alone", "/a.wav\n/b.wav\r/c.wav", {"/a.wav", "/b.wav", "/c.wav"}},
      {"lf cr is two line ends", "/a.wav\n\r/b.wav", {"/a.wav", "", "/b.wav"}},
      {"empty lines are entries", "\r\n/a.wav\r\n\r\n", {"", "/a.wav", ""}},
      {"nul ends the text", std::string_view("/a.wav\r\n/b\0.wav\r\n/c.wav", 23), {"/a.wav", "/b"}},
      {"empty", "", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ListEntriesOf(c.text), c.entries);
  }
}

TEST(ListFileTest, RoundTripsEntriesWithCrLfAfterEach) {
  TempDir dir;
  const std::string path = dir.File("eduvodaza.lst");
  const Entries entries = {"/music/a.wav", "/music/ぽぽる ①.wav", "/music/z.wav"};
  ASSERT_TRUE(SaveListFile(path, entries));
  EXPECT_EQ(ReadAll(path), "/music/a.wav\r\n/music/ぽぽる ①.wav\r\n/music/z.wav\r\n");
  EXPECT_EQ(ReadListFile(path), entries);
}

TEST(ListFileTest, ReadsACodePage932List) {
  TempDir dir;
  const std::string path = dir.Write("eduvodaza.lst", "C:/wav/\x87\x40.wav\r\nC:/wav/b.wav\r\n");
  EXPECT_EQ(ReadListFile(path), (Entries{"C:/wav/①.wav", "C:/wav/b.wav"}));
}

TEST(ListFileTest, AMissingFileIsAnEmptyListAndAFolderCannotBeRead) {
  TempDir dir;
  // A missing file reads as an empty list, while a path that cannot be read as a file gives
  // nullopt.
  EXPECT_EQ(ReadListFile(dir.File("none.lst")), Entries{});
  EXPECT_EQ(ReadListFile(dir.MakeFolder("folder.lst")), std::nullopt);
}

TEST(ListFileTest, AnEmptyListDeletesTheFile) {
  TempDir dir;
  const std::string path = dir.Write("eduvodaza.lst", "/a.wav\r\n");
  // Saving an empty list removes the file, and succeeds again when there is no file left.
  EXPECT_TRUE(SaveListFile(path, {}));
  EXPECT_FALSE(std::filesystem::exists(path));
  EXPECT_TRUE(SaveListFile(path, {})) << "no file to delete is no failure";
}

TEST(ListFileTest, FailuresAreReportedAndLeaveFoldersAlone) {
  TempDir dir;
  const std::string folder = dir.MakeFolder("eduvodaza.lst");
  // A folder at the path is neither written nor removed, a missing parent folder fails, and
  // /dev/full fails because writes to it report a full disk.
  EXPECT_FALSE(SaveListFile(folder, {"/a.wav"}));
  EXPECT_FALSE(SaveListFile(folder, {}));
  EXPECT_TRUE(std::filesystem::is_directory(folder));
  EXPECT_FALSE(SaveListFile(dir.File("missing/eduvodaza.lst"), {"/a.wav"}));
  EXPECT_FALSE(SaveListFile("/dev/full", {"/a.wav"}));
}

}  // namespace
