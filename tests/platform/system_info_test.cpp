/*
 * Checks the platform system-information calls against the kernel and the file system. It covers
 * the millisecond tick counter, the physical-memory figures compared with sysinfo(2), and folder
 * listing. The listing flags hidden entries, folders and symbolic links. Folder fixtures are built
 * in a TempDir that is removed when each test ends.
 */
#include "platform/system_info.h"

#include <gtest/gtest.h>
#include <sys/sysinfo.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "support/temp_dir.h"

namespace {

using testing_support::TempDir;

TEST(TickCountTest, AdvancesInMilliseconds) {
  const std::uint32_t before = platform::TickCount();
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  // Unsigned difference: correct across the 2^32 wrap too.
  EXPECT_GE(static_cast<std::uint32_t>(platform::TickCount() - before), 20u);
}

TEST(PhysicalMemoryTest, MatchesTheKernelsTotalInFullWidth) {
  const platform::MemoryStatus status = platform::PhysicalMemory();
  struct sysinfo info {};
  ASSERT_EQ(sysinfo(&info), 0);
  // totalram is counted in units of mem_unit bytes. Widening to 64 bits before the multiply keeps
  // a large total from overflowing. The difference below is unsigned, so a totalPhysical above the
  // kernel's figure wraps to a huge number and fails as well.
  const std::uint64_t kernelTotal = std::uint64_t{info.totalram} * info.mem_unit;
  // /proc/meminfo counts in KiB, so the two agree to within one KiB.
  EXPECT_LE(kernelTotal - status.totalPhysical, 1024u);
  EXPECT_GT(status.availablePhysical, 0u);
  EXPECT_LE(status.availablePhysical, status.totalPhysical);
}

TEST(ListFolderTest, FlagsHiddenEntriesFoldersAndLinks) {
  TempDir dir;
  dir.Write("b.wav", "x");
  dir.Write(".hidden.wav", "x");
  dir.MakeFolder("sub");
  // The link targets are relative, so they resolve inside the folder: link-to-sub points at a
  // folder, link-to-file at a file, and dangling at nothing.
  ASSERT_EQ(symlink("sub", dir.File("link-to-sub").c_str()), 0);
  ASSERT_EQ(symlink("b.wav", dir.File("link-to-file").c_str()), 0);
  ASSERT_EQ(symlink("missing", dir.File("dangling").c_str()), 0);

  const std::vector<platform::FolderEntry> entries = platform::ListFolder(dir.path());

  struct Expected {
    const char* name;
    bool isDirectory, isHidden, isSymlink;
  };
  // The entries are in ascending byte order of name, because the list is compared index by index,
  // and '.' sorts before letters. A link counts as a folder when its target is one, so link-to-sub
  // is a folder. A dangling link is marked only as a link.
  const Expected expected[] = {
      {".hidden.wav", false, true, false}, {"b.wav", false, false, false},
      {"dangling", false, false, true},    {"link-to-file", false, false, true},
      {"link-to-sub", true, false, true},  {"sub", true, false, false},
  };
  ASSERT_EQ(entries.size(), std::size(expected));
  for (std::size_t i = 0; i < entries.size(); ++i) {
    SCOPED_TRACE(expected[i].name);
    EXPECT_EQ(entries[i].name, expected[i].name);
    EXPECT_EQ(entries[i].isDirectory, expected[i].isDirectory);
    EXPECT_EQ(entries[i].isHidden, expected[i].isHidden);
    EXPECT_EQ(entries[i].isSymlink, expected[i].isSymlink);
  }
}

TEST(ListFolderTest, AcceptsATrailingSlash) {
  TempDir dir;
  dir.Write("a.wav", "x");
  // With a trailing slash the names must come out bare, with no extra separator or empty entry.
  const auto entries = platform::ListFolder(dir.path() + "/");
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].name, "a.wav");
}

TEST(ListFolderTest, WhatCannotBeListedIsEmpty) {
  TempDir dir;
  const std::string file = dir.Write("plain.wav", "x");
  // A missing folder, a plain file and an empty path each give an empty list instead of an error.
  for (const std::string& path : {dir.File("missing"), file, std::string()}) {
    SCOPED_TRACE(path);
    EXPECT_TRUE(platform::ListFolder(path).empty());
  }
}

}  // namespace
