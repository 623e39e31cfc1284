#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The list file: one list entry per line, each ended by CR LF, in the list's order.

// The entries of list file text: a line ends at CR, LF or CR LF; a NUL byte ends the
// text; an empty line gives an empty entry.
[[nodiscard]] std::vector<std::string> ListEntriesOf(std::string_view text);

// The entries of the list file; an empty list when there is no such file, nullopt when
// it exists but cannot be read.
[[nodiscard]] std::optional<std::vector<std::string>> ReadListFile(const std::string& path);

// At shut-down: writes the entries (through a temporary file renamed over the old one),
// or deletes the file when there are none. False when that fails.
[[nodiscard]] bool SaveListFile(const std::string& path, const std::vector<std::string>& entries);
