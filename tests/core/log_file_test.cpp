/*
 * Checks the log that each run adds to. SplitLogLines cuts text at any line end. AppendRunToLog
 * rewrites the log as its old lines plus the run's lines, each ended by CRLF, and
 * LogFailureMessage gives the text for a failed result. The fixture points at a file in a
 * temporary folder and counts the folder's entries, so a replacement that leaves a temporary file
 * behind shows up as an extra entry.
 */
#include "core/log_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "support/temp_dir.h"

namespace {

class LogFileTest : public ::testing::Test {
 protected:
  void WriteFile(const std::string& bytes) const { std::ofstream(log_, std::ios::binary) << bytes; }
  [[nodiscard]] std::string ReadFile() const {
    std::ifstream in(log_, std::ios::binary);
    EXPECT_TRUE(in.good()) << log_;
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  // Every entry of the folder: a temporary file left behind shows up here.
  [[nodiscard]] std::size_t EntryCount() const { return temp_.Names().size(); }

  testing_support::TempDir temp_;
  // Declared after temp_ because members are set up in declaration order, so the folder exists
  // when this path is built from it.
  const std::string log_ = temp_.File("eduvodaza.zpl");
};

TEST(SplitLogLinesTest, AnyLineEndEndsALine) {
  // A final line end adds no empty line, but a CR before a CRLF does: "a\r\r\n" gives a and then
  // one empty line.
  const struct {
    const char* text;
    std::vector<std::string> lines;
  } cases[] = {
      {"", {}},
      {"a", {"a"}},
      {"a\r\n", {"a"}},
      {"a\r\nb", {"a", "b"}},
      {"a\rb\nc\r\nd", {"a", "b", "c", "d"}},
      {"a\n\r\nb", {"a", "", "b"}},
      {"a\r\r\n", {"a", ""}},
      {"\r\n", {""}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(std::string(c.text)));
    EXPECT_EQ(SplitLogLines(c.text), c.lines);
  }
}

TEST_F(LogFileTest, AFirstRunCreatesTheLogWithExactlyItsLines) {
  EXPECT_EQ(AppendRunToLog(log_, {"(a) \"a\"", "(b) \"b\""}), LogWriteResult::Written);
  EXPECT_EQ(ReadFile(), "(a) \"a\"\r\n(b) \"b\"\r\n");
  // One entry in the folder means the log was written with no temporary file left beside it.
  EXPECT_EQ(EntryCount(), 1u);
}

TEST_F(LogFileTest, ALaterRunFollowsTheEarlierLinesWhateverTheirLineEnds) {
  // The old text mixes CRLF, LF and CR and has no final line end; all of it comes back with CRLF
  // after each line.
  WriteFile("one\r\ntwo\nthree\rfour");
  EXPECT_EQ(AppendRunToLog(log_, {"five", "six"}), LogWriteResult::Written);
  EXPECT_EQ(ReadFile(), "one\r\ntwo\r\nthree\r\nfour\r\nfive\r\nsix\r\n");
  EXPECT_EQ(AppendRunToLog(log_, {"seven"}), LogWriteResult::Written);
  EXPECT_EQ(ReadFile(), "one\r\ntwo\r\nthree\r\nfour\r\nfive\r\nsix\r\nseven\r\n");
}

TEST_F(LogFileTest, ARunWithoutLinesLeavesTheLogUntouched) {
  // With no lines the log is neither created nor rewritten.
  EXPECT_EQ(AppendRunToLog(log_, {}), LogWriteResult::NothingToWrite);
  EXPECT_FALSE(std::filesystem::exists(log_));
  WriteFile("old\n");
  EXPECT_EQ(AppendRunToLog(log_, {}), LogWriteResult::NothingToWrite);
  EXPECT_EQ(ReadFile(), "old\n");
}

TEST_F(LogFileTest, ALogThatCannotBeReplacedIsAWriteErrorAndKeepsWhatWasThere) {
  std::filesystem::create_directory(log_);
  std::ofstream(log_ + "/inside") << "kept";
  // A folder in place of the log makes the write fail. The folder and its file stay, and the count
  // of 1 shows no temporary file remains.
  EXPECT_EQ(AppendRunToLog(log_, {"line"}), LogWriteResult::WriteError);
  EXPECT_TRUE(std::filesystem::is_directory(log_));
  EXPECT_TRUE(std::filesystem::exists(log_ + "/inside"));
  EXPECT_EQ(EntryCount(), 1u);

  // A missing parent folder is not created to make room for the log.
  EXPECT_EQ(AppendRunToLog(temp_.File("missing/eduvodaza.zpl"), {"line"}),
            LogWriteResult::WriteError);
  EXPECT_FALSE(std::filesystem::exists(temp_.File("missing")));
}

TEST(LogFileDeviceTest, AFullDiskIsAWriteError) {
  ASSERT_TRUE(std::filesystem::exists("/dev/full")) << "the test needs /dev/full";
  EXPECT_EQ(AppendRunToLog("/dev/full", {"line"}), LogWriteResult::WriteError);
}

TEST(LogFileMessageTest, EachFailureHasItsMessage) {
  EXPECT_EQ(LogFailureMessage(LogWriteResult::OpenError), "Log file open  error..");
  EXPECT_EQ(LogFailureMessage(LogWriteResult::IoError), "Log file  I/O  error..");
  EXPECT_EQ(LogFailureMessage(LogWriteResult::WriteError), "Log file write error..");
  EXPECT_EQ(LogFailureMessage(LogWriteResult::Written), "");
  EXPECT_EQ(LogFailureMessage(LogWriteResult::NothingToWrite), "");
  for (const auto result :
       {LogWriteResult::OpenError, LogWriteResult::IoError, LogWriteResult::WriteError}) {
    // The three failure texts share one width of 22 characters.
    EXPECT_EQ(LogFailureMessage(result).size(), 22u);
  }
}

}  // namespace
