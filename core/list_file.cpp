/*
 * Reads and writes the list file. ReadListFile decodes the file through ReadTextFile and splits
 * the text with ListEntriesOf. SaveListFile joins the entries with CR LF and hands the bytes to
 * WriteWholeFile, or removes the file when the list is empty.
 */
#include "core/list_file.h"

#include <filesystem>

#include "core/safe_file.h"
#include "core/text_codec.h"

std::vector<std::string> ListEntriesOf(std::string_view text) {
  // With no NUL, find gives npos and substr keeps the whole text.
  text = text.substr(0, text.find('\0'));
  std::vector<std::string> entries;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos) end = text.size();
    entries.emplace_back(text.substr(start, end - start));
    start = end + 1;
    // A CR directly followed by LF is one line end: "a\r\r\nb" gives "a", "", "b". A final line
    // end adds no empty entry.
    if (end < text.size() && text[end] == '\r' && start < text.size() && text[start] == '\n') {
      ++start;
    }
  }
  return entries;
}

std::optional<std::vector<std::string>> ReadListFile(const std::string& path) {
  const TextFile file = ReadTextFile(path);
  if (file.status == TextFile::Status::Unreadable) return std::nullopt;
  return ListEntriesOf(file.text);
}

bool SaveListFile(const std::string& path, const std::vector<std::string>& entries) {
  if (entries.empty()) {
    std::error_code error;
    const auto status = std::filesystem::symlink_status(path, error);
    // When there is no file to delete, an empty list is already saved.
    if (status.type() == std::filesystem::file_type::not_found) return true;
    // A folder in the file's place is never removed.
    if (error || status.type() == std::filesystem::file_type::directory) return false;
    // Because symlink_status was used, a link in the file's place is removed itself, not the file
    // it points to.
    return std::filesystem::remove(path, error) && !error;
  }
  std::string text;
  for (const std::string& entry : entries) text += entry + "\r\n";
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
  return WriteWholeFile(path, {bytes, text.size()}) == WaveResult::Done;
}
