/*
 * Path-text helpers that treat slash and backslash alike. DirectoryPartLength finds where the name
 * part begins, so ExtensionOf looks only at the name, and FolderWithSlash builds on ToSlashes. The
 * existence checks use the error_code overloads of std::filesystem, so a path that cannot be
 * examined gives false instead of an exception. ExistingFiles splits its list into slices that are
 * checked on up to eight threads.
 */
#include "core/path_text.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <thread>

namespace {

bool IsSeparator(char c) {
  return c == '/' || c == '\\';
}

bool IsAsciiLetter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

}  // namespace

std::string ToSlashes(std::string_view path) {
  // UTF-8 never uses a byte below 0x80 inside a multi-byte character, so a byte-wise
  // replacement works on whole characters.
  std::string result(path);
  std::replace(result.begin(), result.end(), '\\', '/');
  return result;
}

std::size_t DirectoryPartLength(std::string_view path) {
  const std::size_t separator = path.find_last_of("/\\");
  if (separator != std::string_view::npos) return separator + 1;
  // A drive prefix counts only when there is no separator: "C:x.wav" gives 2, while "take:1.wav"
  // gives 0 because its second byte is not a colon.
  if (path.size() >= 2 && IsAsciiLetter(path[0]) && path[1] == ':') return 2;
  return 0;
}

std::string ExtensionOf(std::string_view path) {
  const std::string_view name = path.substr(DirectoryPartLength(path));
  // The search starts after the directory part, so "a.b/c" has no extension, while "x.tar.gz"
  // gives ".gz".
  const std::size_t dot = name.rfind('.');
  return dot == std::string_view::npos ? std::string() : std::string(name.substr(dot));
}

std::string AsciiLower(std::string_view text) {
  std::string result(text);
  for (char& c : result) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return result;
}

std::string FolderWithSlash(std::string_view folder) {
  std::string result = ToSlashes(folder);
  if (result.empty() || !IsSeparator(folder.back())) result += '/';
  return result;
}

bool IsExistingFile(const std::string& path) {
  if (path.empty()) return false;
  std::error_code error;
  return std::filesystem::is_regular_file(path, error);
}

std::vector<char> ExistingFiles(const std::vector<std::string>& paths) {
  // The elements are char rather than bool because vector<bool> packs its elements into shared
  // bits, and threads writing neighbouring entries would then touch the same memory.
  std::vector<char> exists(paths.size(), 0);
  const auto check = [&](std::size_t from, std::size_t to) {
    for (std::size_t i = from; i < to; ++i) exists[i] = IsExistingFile(paths[i]) ? 1 : 0;
  };
  constexpr std::size_t kPathsPerThread = 4096;
  // With 20,000 paths, 20000 / 4096 = 4 threads at most. Below 4096 paths, or when
  // hardware_concurrency reports 0, the clamp raises the count to 1.
  const std::size_t threads = std::clamp<std::size_t>(
      std::min<std::size_t>(std::thread::hardware_concurrency(), paths.size() / kPathsPerThread), 1,
      8);
  std::vector<std::thread> helpers;
  // For 20,000 paths on 4 threads, share is 5000. The last helper runs to paths.size() to take any
  // remainder, and the caller checks [0, 5000).
  const std::size_t share = paths.size() / threads;
  for (std::size_t t = 1; t < threads; ++t) {
    try {
      helpers.emplace_back(check, t * share, t + 1 == threads ? paths.size() : (t + 1) * share);
    } catch (const std::system_error&) {
      check(t * share, t + 1 == threads ? paths.size() : (t + 1) * share);
    }
  }
  check(0, share == 0 || threads == 1 ? paths.size() : share);
  for (std::thread& helper : helpers) helper.join();
  return exists;
}

bool IsExistingFolder(const std::string& path) {
  if (path.empty()) return false;
  std::error_code error;
  return std::filesystem::is_directory(path, error);
}
