/*
 * Appends one run's lines to the log by rewriting the whole file. AppendRunToLog reads any earlier
 * log through ReadExisting and re-splits it with SplitLogLines, so every old line ends in CR LF
 * whatever ending it had. It then adds the run's lines and passes the result to WriteWholeFile.
 * LogFailureMessage turns each failing result into the text shown to the user.
 */
#include "core/log_file.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "core/safe_file.h"

namespace {

// Reads the existing log, if any, into `content`. Only a regular file holds earlier lines:
// a folder in the log's place fails later as a write error, and a device (/dev/full) is
// written directly without being read.
LogWriteResult ReadExisting(const std::string& path, std::string& content) {
  std::error_code error;
  const auto status = std::filesystem::status(path, error);
  // Here Written only means "go on": there is nothing earlier to keep.
  if (status.type() == std::filesystem::file_type::not_found) return LogWriteResult::Written;
  if (error) return LogWriteResult::OpenError;
  if (!std::filesystem::is_regular_file(status)) return LogWriteResult::Written;
  std::ifstream in(path, std::ios::binary);
  if (!in) return LogWriteResult::OpenError;
  content.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  // Only badbit counts as a read failure; reaching the end of the file is how this read normally
  // stops.
  if (in.bad()) return LogWriteResult::IoError;
  return LogWriteResult::Written;
}

}  // namespace

std::vector<std::string> SplitLogLines(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  // A final line end adds no empty line: "a\r\n" gives "a", while "a\n\nb" gives "a", "", "b".
  while (start < text.size()) {
    const std::size_t end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos) {
      lines.emplace_back(text.substr(start));
      break;
    }
    lines.emplace_back(text.substr(start, end - start));
    start = end + 1;
    if (text[end] == '\r' && start < text.size() && text[start] == '\n') ++start;
  }
  return lines;
}

LogWriteResult AppendRunToLog(const std::string& path, const std::vector<std::string>& runLines) {
  // Checked first, so an empty run leaves even an unreadable log untouched and unreported.
  if (runLines.empty()) return LogWriteResult::NothingToWrite;
  std::string existing;
  if (const LogWriteResult read = ReadExisting(path, existing); read != LogWriteResult::Written) {
    return read;
  }
  std::string content;
  // 160 bytes per new line is only a reserve estimate; longer lines just make the string grow.
  content.reserve(existing.size() + 160 * runLines.size());
  // A lone LF or CR in the old log becomes CR LF in the rewritten file.
  for (const std::string& line : SplitLogLines(existing)) content += line + "\r\n";
  for (const std::string& line : runLines) content += line + "\r\n";
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(content.data());
  if (WriteWholeFile(path, {bytes, content.size()}) != WaveResult::Done) {
    return LogWriteResult::WriteError;
  }
  return LogWriteResult::Written;
}

std::string_view LogFailureMessage(LogWriteResult result) {
  switch (result) {
    case LogWriteResult::OpenError:
      return "Log file open  error..";
    case LogWriteResult::IoError:
      return "Log file  I/O  error..";
    case LogWriteResult::WriteError:
      return "Log file write error..";
    case LogWriteResult::Written:
    case LogWriteResult::NothingToWrite:
      break;
  }
  // Also reached by a value outside the named enumerators.
  return {};
}
