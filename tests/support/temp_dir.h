#pragma once

// Header-only, so that the Qt-free core tests can use it without the support library.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace testing_support {

// A fresh folder under $TMPDIR (or /tmp), removed with everything in it at the end.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  // The folder, without a trailing slash.
  [[nodiscard]] const std::string& path() const { return path_; }
  // path() + "/" + name; nothing is created.
  [[nodiscard]] std::string File(std::string_view name) const;
  // Writes `bytes` to File(name), making missing folders on the way; returns that path.
  std::string Write(std::string_view name, std::string_view bytes) const;
  // Makes the folder File(name) with its parents; returns that path.
  std::string MakeFolder(std::string_view name) const;
  // The names directly in the folder: a temporary file left behind shows up here.
  [[nodiscard]] std::set<std::string> Names() const;

 private:
  std::string path_;
};

inline TempDir::TempDir() {
  const char* base = std::getenv("TMPDIR");
  std::string pattern =
      std::string(base != nullptr && *base != '\0' ? base : "/tmp") + "/eduvodaza-test-XXXXXX";
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  if (mkdtemp(name.data()) == nullptr) {
    ADD_FAILURE() << "cannot make a temporary folder from " << pattern;
    return;
  }
  path_ = name.data();
}

inline TempDir::~TempDir() {
  if (path_.empty()) return;
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

inline std::set<std::string> TempDir::Names() const {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(path_)) {
    names.insert(entry.path().filename());
  }
  return names;
}

inline std::string TempDir::File(std::string_view name) const {
  return path_ + "/" + std::string(name);
}

inline std::string TempDir::Write(std::string_view name, std::string_view bytes) const {
  const std::string full = File(name);
  std::error_code ignored;
  std::filesystem::create_directories(std::filesystem::path(full).parent_path(), ignored);
  std::ofstream out(full, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  if (!out) ADD_FAILURE() << "cannot write fixture " << full;
  return full;
}

inline std::string TempDir::MakeFolder(std::string_view name) const {
  const std::string full = File(name);
  std::error_code error;
  std::filesystem::create_directories(full, error);
  if (error) ADD_FAILURE() << "cannot make folder " << full << ": " << error.message();
  return full;
}

}  // namespace testing_support
