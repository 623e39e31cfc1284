#pragma once

#include <string>
#include <string_view>
#include <vector>

enum class LogWriteResult {
  Written,
  NothingToWrite,  // the run left no line; the file is not touched
  OpenError,       // the existing log cannot be opened for reading
  IoError,         // reading the existing log failed
  WriteError,      // the new content cannot be written, or the log cannot be created or replaced
};

// Splits text into lines ending at CR LF, a lone CR or a lone LF. A last line without a
// line end still counts; an empty text has no lines.
[[nodiscard]] std::vector<std::string> SplitLogLines(std::string_view text);

// Appends one run's lines (in the order given) after the existing log's lines, every line
// ending with CR LF, and puts the new content in place whole: a failure leaves the old log
// as it was.
[[nodiscard]] LogWriteResult AppendRunToLog(const std::string& path,
                                            const std::vector<std::string>& runLines);

// The message shown for a failed log step; empty for the two successful results.
[[nodiscard]] std::string_view LogFailureMessage(LogWriteResult result);
