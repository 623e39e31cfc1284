/*
 * Creates a uniquely named scratch folder per test and removes it with everything in it at the
 * end. File only joins names. Write and MakeFolder create things on disk and report problems as
 * non-fatal test failures, so a broken fixture shows up without aborting the test.
 */
#include "support/temp_dir.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

namespace testing_support {

TempDir::TempDir() {
  const char* base = std::getenv("TMPDIR");
  // An unset or empty TMPDIR falls back to /tmp.
  std::string pattern =
      std::string(base != nullptr && *base != '\0' ? base : "/tmp") + "/eduvodaza-test-XXXXXX";
  // mkdtemp replaces the XXXXXX in place, so it needs a writable buffer that ends in a NUL.
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  if (mkdtemp(name.data()) == nullptr) {
    ADD_FAILURE() << "cannot make a temporary folder from " << pattern;
    // On failure path_ stays empty, and the destructor then skips removal.
    return;
  }
  path_ = name.data();
}

TempDir::~TempDir() {
  if (path_.empty()) return;
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

std::string TempDir::File(std::string_view name) const {
  return path_ + "/" + std::string(name);
}

std::string TempDir::Write(std::string_view name, std::string_view bytes) const {
  const std::string full = File(name);
  std::error_code ignored;
  // Missing parent folders are made first, so Write("a/b.wav", …) also creates "a".
  std::filesystem::create_directories(std::filesystem::path(full).parent_path(), ignored);
  std::ofstream out(full, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  // The stream is checked after close, so errors from the final flush are caught as well.
  if (!out) ADD_FAILURE() << "cannot write fixture " << full;
  return full;
}

std::string TempDir::MakeFolder(std::string_view name) const {
  const std::string full = File(name);
  std::error_code error;
  std::filesystem::create_directories(full, error);
  if (error) ADD_FAILURE() << "cannot make folder " << full << ": " << error.message();
  return full;
}

}  // namespace testing_support
