#pragma once

#include <optional>
#include <string>
#include <string_view>

// Our text files (settings, list) are written as UTF-8. Files from older versions, or
// edited by hand on Windows, may be in Shift-JIS; such text is read in its Windows form
// (code page 932, which also has characters such as ① that plain Shift-JIS lacks).

[[nodiscard]] bool IsValidUtf8(std::string_view bytes);

// UTF-8 text as it is (without a leading byte-order mark); anything else converted from
// code page 932, a byte that is no character there becoming U+FFFD.
[[nodiscard]] std::string DecodeTextFile(std::string_view bytes);

// A text file's content, decoded as above and ending at its first NUL byte. Only regular
// files (or links to them) are read: a device or a pipe in the file's place would never
// end or never answer.
struct TextFile {
  enum class Status { Read, Missing, Unreadable } status = Status::Missing;
  std::string text;
};
[[nodiscard]] TextFile ReadTextFile(const std::string& path);
