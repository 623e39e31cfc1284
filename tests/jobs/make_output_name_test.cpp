/*
 * Checks MakeOutputName, which prepares a backup or an output location for a source path by the
 * backup method number. It returns the path to write and whether the backup was made. The tests
 * put real files in the fixture's folder and count the folder's entries to show when nothing was
 * created, including the failing cases where the source must stay as it was.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "core/output_naming.h"
#include "job_fixture.h"

namespace {

class MakeOutputNameTest : public JobFixture {
 protected:
  std::string Source(const std::string& name, const std::string& content) {
    return WriteFile(name, std::vector<std::uint8_t>(content.begin(), content.end()));
  }
  std::string Text(const std::string& path) {
    const std::vector<std::uint8_t> bytes = ReadFile(path);
    return {bytes.begin(), bytes.end()};
  }
  // Counts everything directly inside the temporary folder, files and folders alike.
  [[nodiscard]] std::size_t EntryCount() const {
    return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(dir_.path()),
                                                  std::filesystem::directory_iterator()));
  }
};

TEST_F(MakeOutputNameTest, OverwriteAndNewSuffixTouchNothing) {
  const std::string a = Source("a.wav", "A");
  // Methods 0 and 2, and the unknown 255, create nothing yet still report the backup as made.
  for (const int method : {0, 2, 255}) {
    SCOPED_TRACE(method);
    const NamedOutput out = MakeOutputName(a, static_cast<std::uint8_t>(method));
    EXPECT_TRUE(out.backupMade);
    EXPECT_EQ(EntryCount(), 1u);
  }
  // Method 2 names the output with "(New)" before the extension, beside the source.
  EXPECT_EQ(MakeOutputName(a, 2).name, dir_.File("a(New).wav"));
}

TEST_F(MakeOutputNameTest, BakCopiesBesideAndALaterCopyReplacesIt) {
  const std::string a = Source("a.wav", "first");
  const std::string aif = Source("a.aif", "other");
  // Method 1 copies the source to the same name with its extension replaced by .bak, and writes
  // back to the source itself.
  EXPECT_TRUE(MakeOutputName(a, 1).backupMade);
  EXPECT_EQ(Text(dir_.File("a.bak")), "first");
  const NamedOutput out = MakeOutputName(aif, 1);
  EXPECT_TRUE(out.backupMade);
  EXPECT_EQ(out.name, aif);
  // a.aif maps to the same a.bak, so the later copy replaces the earlier one.
  EXPECT_EQ(Text(dir_.File("a.bak")), "other");

  const std::string readme = Source("readme", "R");
  EXPECT_TRUE(MakeOutputName(readme, 1).backupMade);
  // A name without an extension gets .bak appended.
  EXPECT_EQ(Text(dir_.File("readme.bak")), "R");
}

TEST_F(MakeOutputNameTest, OldIsMadeOnceAndItsCopyReplaced) {
  const std::string a = Source("a.wav", "one");
  NamedOutput out = MakeOutputName(a, 3);
  EXPECT_TRUE(out.backupMade);
  EXPECT_EQ(out.name, a);
  // Method 3 makes an Old folder beside the source and copies the file into it under the same
  // name.
  EXPECT_EQ(Text(dir_.File("Old/a.wav")), "one");
  Source("a.wav", "two");
  out = MakeOutputName(a, 3);
  EXPECT_TRUE(out.backupMade);
  // The second call reuses the folder and replaces the earlier copy.
  EXPECT_EQ(Text(dir_.File("Old/a.wav")), "two");
}

TEST_F(MakeOutputNameTest, NewIsMadeWithoutACopy) {
  const std::string a = Source("a.wav", "A");
  const NamedOutput out = MakeOutputName(a, 4);
  EXPECT_TRUE(out.backupMade);
  EXPECT_EQ(out.name, dir_.File("New/a.wav"));
  EXPECT_TRUE(std::filesystem::is_directory(dir_.File("New")));
  // Method 4 only creates the New folder and returns a path inside it; nothing is copied there.
  EXPECT_FALSE(Exists(dir_.File("New/a.wav")));
}

TEST_F(MakeOutputNameTest, ABackupThatCannotBeMadeIsReported) {
  const std::string a = Source("a.wav", "A");
  const std::string bak = Source("x.bak", "B");
  Source("Old", "a file where the folder belongs");
  Source("New", "a file where the folder belongs");
  const struct {
    std::string source;
    int method;
  } cases[] = {
      {a, 3},                      // Old is a file
      {a, 4},                      // New is a file
      {dir_.File("gone.wav"), 1},  // nothing to copy
      {dir_.File("gone.wav"), 3},
      {bak, 1},  // the backup would be the source itself
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.source + " method " + std::to_string(c.method));
    EXPECT_FALSE(MakeOutputName(c.source, static_cast<std::uint8_t>(c.method)).backupMade);
  }
  // None of the failing cases changed a source.
  EXPECT_EQ(Text(a), "A");
  EXPECT_EQ(Text(bak), "B");
  EXPECT_FALSE(Exists(dir_.File("gone.bak")));
}

}  // namespace
