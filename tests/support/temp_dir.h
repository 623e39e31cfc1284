#pragma once

#include <string>
#include <string_view>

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

 private:
  std::string path_;
};

}  // namespace testing_support
