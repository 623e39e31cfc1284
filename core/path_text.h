#pragma once

#include <string>
#include <string_view>
#include <vector>

// Path text as the list and the searches store it: "/" separators. Backslashes from
// pasted or typed Windows-style text are accepted and turned into slashes. A colon is a
// separator only in a drive prefix ("C:") at the very start; elsewhere (take:1.wav) it is
// an ordinary name character.

[[nodiscard]] std::string ToSlashes(std::string_view path);

// Length of the directory part: up to and including the last separator, or the drive
// prefix; 0 for a bare name.
[[nodiscard]] std::size_t DirectoryPartLength(std::string_view path);

// The text from the last "." of the name part, including the "."; empty when none.
[[nodiscard]] std::string ExtensionOf(std::string_view path);

// Only A to Z are lowered; other bytes stay as they are.
[[nodiscard]] std::string AsciiLower(std::string_view text);

// A start folder in any form (slashes or backslashes, with or without a trailing one) as
// slashes with a trailing slash: C:\Music, C:\Music\, C:/Music, C:/Music/ -> C:/Music/.
[[nodiscard]] std::string FolderWithSlash(std::string_view folder);

// A regular file, or a link to one. Empty names and folders never count.
[[nodiscard]] bool IsExistingFile(const std::string& path);
// IsExistingFile for each path, checked on several threads: a list may hold tens of
// thousands of entries. 1 where the path names an existing regular file.
[[nodiscard]] std::vector<char> ExistingFiles(const std::vector<std::string>& paths);
[[nodiscard]] bool IsExistingFolder(const std::string& path);
