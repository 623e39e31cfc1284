/*
 * Checks ReadWholeFile, WriteWholeFile and ReplacingFileWriter in a scratch folder made by
 * TempDir. Reads must load any ordinary file whole, including one whose metadata gives no size.
 * Every read failure must leave the image empty and report its kind. Writes replace the target
 * only once all bytes are in, keeping old content on failure and keeping permission bits and
 * symbolic links. Names() must show no leftover temporary file, and device nodes must stay
 * devices.
 */
#include "core/safe_file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

std::vector<std::uint8_t> Pattern(std::size_t size) {
  std::vector<std::uint8_t> bytes(size);
  // Each byte is i × 7 plus i / 251, so the 256-byte cycle shifts every 251 bytes and blocks at
  // different offsets differ: byte 1 is 7, byte 251 is 222.
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>(i * 7 + i / 251);
  return bytes;
}

std::vector<std::uint8_t> Contents(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Put(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  ASSERT_TRUE(out.good()) << path;
}

class SafeFileTest : public ::testing::Test {
 protected:
  [[nodiscard]] std::set<std::string> Names() const { return temp_.Names(); }

  testing_support::TempDir temp_;
  const fs::path dir_{temp_.path()};
};

TEST_F(SafeFileTest, ReadsTheWholeFile) {
  // Three MiB plus 17 bytes, so the size is large and not a multiple of any power of two.
  const auto bytes = Pattern(3 * 1024 * 1024 + 17);
  Put(dir_ / "a.wav", bytes);
  TMemoryImage image;
  ASSERT_EQ(ReadWholeFile(dir_ / "a.wav", image), WaveResult::Done);
  ASSERT_EQ(image.size(), bytes.size());
  EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), image.data()));
}

TEST_F(SafeFileTest, ReadsAnEmptyFile) {
  Put(dir_ / "empty.wav", {});
  TMemoryImage image;
  EXPECT_EQ(ReadWholeFile(dir_ / "empty.wav", image), WaveResult::Done);
  EXPECT_EQ(image.size(), 0u);
}

TEST_F(SafeFileTest, ReadsAFileWhoseDirectoryEntryGivesNoSize) {
  TMemoryImage image;
  // Files under /proc report size 0 in their metadata yet have content, so the text must come from
  // reading until end of file.
  ASSERT_EQ(ReadWholeFile("/proc/self/status", image), WaveResult::Done);
  const std::string text(image.bytes().begin(), image.bytes().end());
  EXPECT_NE(text.find("Pid:"), std::string::npos);
}

TEST_F(SafeFileTest, ReadFailuresLeaveTheImageEmpty) {
  const fs::path huge = dir_ / "huge.wav";
  { std::ofstream create(huge); }
  // Sparse: larger than the machine's memory without using any disk.
  const auto memory = static_cast<std::uintmax_t>(::sysconf(_SC_PHYS_PAGES)) *
                      static_cast<std::uintmax_t>(::sysconf(_SC_PAGESIZE));
  fs::resize_file(huge, memory + 4096);
  const std::string fifo = dir_ / "pipe.wav";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  struct Case {
    std::string path;
    WaveResult expected;
  };
  const Case cases[] = {
      {dir_ / "missing.wav", WaveResult::NotFound},
      {dir_, WaveResult::CannotOpen},             // a folder where a file is expected
      {huge, WaveResult::ReadError},              // too large for memory
      {"/proc/self/mem", WaveResult::ReadError},  // reading offset 0 fails with EIO
      {"/dev/zero", WaveResult::CannotOpen},      // a device would never end
      {fifo, WaveResult::CannotOpen},             // a pipe with no writer would block
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    TMemoryImage image;
    // Ten stale bytes go in first, so each case shows that a failure empties the image rather than
    // keeping what was there.
    const auto stale = Pattern(10);
    ASSERT_TRUE(image.Append(stale));
    EXPECT_EQ(ReadWholeFile(c.path, image), c.expected);
    EXPECT_EQ(image.size(), 0u);
  }
}

TEST_F(SafeFileTest, WritesANewFileWithTheUsualPermissions) {
  const auto bytes = Pattern(100000);
  // With umask 022 a new file is expected to be rw-r--r--.
  const mode_t mask = ::umask(022);
  ASSERT_EQ(WriteWholeFile(dir_ / "new.wav", bytes), WaveResult::Done);
  ::umask(mask);
  EXPECT_EQ(Contents(dir_ / "new.wav"), bytes);
  EXPECT_EQ(fs::status(dir_ / "new.wav").permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                fs::perms::others_read);
  EXPECT_EQ(Names(), std::set<std::string>{"new.wav"});
}

TEST_F(SafeFileTest, ReplacingKeepsThePermissionBits) {
  Put(dir_ / "old.wav", Pattern(5000));
  // set_gid is among the bits, so special mode bits are checked as well as the ordinary ones.
  fs::permissions(dir_ / "old.wav", fs::perms::owner_read | fs::perms::owner_write |
                                        fs::perms::group_read | fs::perms::set_gid);
  const auto before = fs::status(dir_ / "old.wav").permissions();
  const std::vector<std::uint8_t> shorter = {1, 2, 3};
  ASSERT_EQ(WriteWholeFile(dir_ / "old.wav", shorter), WaveResult::Done);
  EXPECT_EQ(Contents(dir_ / "old.wav"), shorter);
  EXPECT_EQ(fs::status(dir_ / "old.wav").permissions(), before);
  EXPECT_EQ(Names(), std::set<std::string>{"old.wav"});
}

TEST_F(SafeFileTest, ReplacingThroughASymbolicLinkReplacesTheFileItNames) {
  Put(dir_ / "real.wav", Pattern(10));
  fs::create_symlink("real.wav", dir_ / "link.wav");
  const std::vector<std::uint8_t> fresh = {9, 8, 7};
  ASSERT_EQ(WriteWholeFile(dir_ / "link.wav", fresh), WaveResult::Done);
  // The link stays a link while the file it names gets the new bytes.
  EXPECT_TRUE(fs::is_symlink(dir_ / "link.wav"));
  EXPECT_EQ(Contents(dir_ / "real.wav"), fresh);
}

TEST_F(SafeFileTest, AFolderAsTargetIsRefusedAndLeftAlone) {
  fs::create_directory(dir_ / "folder.wav");
  Put(dir_ / "folder.wav" / "inside", Pattern(4));
  EXPECT_EQ(WriteWholeFile(dir_ / "folder.wav", Pattern(10)), WaveResult::CannotOpen);
  EXPECT_TRUE(fs::is_directory(dir_ / "folder.wav"));
  EXPECT_EQ(Contents(dir_ / "folder.wav" / "inside"), Pattern(4));
  EXPECT_EQ(Names(), std::set<std::string>{"folder.wav"});
}

TEST_F(SafeFileTest, AMissingFolderCannotBeOpened) {
  // Opening fails before anything is created, so the scratch folder stays empty.
  EXPECT_EQ(WriteWholeFile(dir_ / "no such folder" / "out.wav", Pattern(10)),
            WaveResult::CannotOpen);
  EXPECT_TRUE(Names().empty());
}

TEST_F(SafeFileTest, ADeviceIsWrittenDirectlyAndNeverRenamedOver) {
  ASSERT_TRUE(fs::is_character_file("/dev/full"));
  // Writes to /dev/full fail for lack of space, and /dev/null accepts anything. Either way the
  // node must still be a character device afterwards.
  EXPECT_EQ(WriteWholeFile("/dev/full", Pattern(10)), WaveResult::WriteError);
  EXPECT_TRUE(fs::is_character_file("/dev/full"));
  EXPECT_EQ(WriteWholeFile("/dev/null", Pattern(10)), WaveResult::Done);
  EXPECT_TRUE(fs::is_character_file("/dev/null"));
}

// The file size limit stops a write part-way even for root.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    // SIGXFSZ is ignored first, so going past the limit makes the write return an error instead of
    // ending the test process.
    old_handler_ = std::signal(SIGXFSZ, SIG_IGN);
    ::getrlimit(RLIMIT_FSIZE, &old_);
    rlimit limited = old_;
    limited.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limited);
  }
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &old_);
    std::signal(SIGXFSZ, old_handler_);
  }

 private:
  rlimit old_{};
  void (*old_handler_)(int);
};

TEST_F(SafeFileTest, AFailedWriteKeepsTheOldContentAndLeavesNoTemporaryFile) {
  const auto old = Pattern(1000);
  Put(dir_ / "keep.wav", old);
  {
    // 64 KiB against a 200000-byte write stops it part-way. The limit goes out of scope before the
    // checks, so they read under the normal limit.
    const FileSizeLimit limit(64 * 1024);
    EXPECT_EQ(WriteWholeFile(dir_ / "keep.wav", Pattern(200000)), WaveResult::WriteError);
  }
  EXPECT_EQ(Contents(dir_ / "keep.wav"), old);
  EXPECT_EQ(Names(), std::set<std::string>{"keep.wav"});
}

TEST_F(SafeFileTest, StreamedPiecesAppearOnlyOnCommit) {
  const auto old = Pattern(50);
  Put(dir_ / "out.wav", old);
  const auto bytes = Pattern(300000);
  ReplacingFileWriter writer;
  ASSERT_EQ(writer.Open(dir_ / "out.wav"), WaveResult::Done);
  const std::span<const std::uint8_t> all(bytes);
  ASSERT_EQ(writer.Write(all.first(1000)), WaveResult::Done);
  ASSERT_EQ(writer.Write(all.subspan(1000)), WaveResult::Done);
  // Until Commit the target still reads as the 50 old bytes, though 300000 new ones have been
  // written.
  EXPECT_EQ(Contents(dir_ / "out.wav"), old);
  ASSERT_EQ(writer.Commit(), WaveResult::Done);
  EXPECT_EQ(Contents(dir_ / "out.wav"), bytes);
  EXPECT_EQ(Names(), std::set<std::string>{"out.wav"});
}

TEST_F(SafeFileTest, AnUncommittedWriterLeavesTheTargetAsItWas) {
  const auto old = Pattern(50);
  Put(dir_ / "out.wav", old);
  {
    ReplacingFileWriter writer;
    ASSERT_EQ(writer.Open(dir_ / "out.wav"), WaveResult::Done);
    ASSERT_EQ(writer.Write(Pattern(70)), WaveResult::Done);
  }
  EXPECT_EQ(Contents(dir_ / "out.wav"), old);
  EXPECT_EQ(Names(), std::set<std::string>{"out.wav"});
}

TEST_F(SafeFileTest, CommitAfterAFailedWriteFails) {
  ReplacingFileWriter writer;
  ASSERT_EQ(writer.Open("/dev/full"), WaveResult::Done);
  // Once a write fails, later writes and Commit keep reporting WriteError.
  EXPECT_EQ(writer.Write(Pattern(10)), WaveResult::WriteError);
  EXPECT_EQ(writer.Write(Pattern(10)), WaveResult::WriteError);
  EXPECT_EQ(writer.Commit(), WaveResult::WriteError);
}

}  // namespace
