#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// Milliseconds since an arbitrary start, wrapping at 2^32 like a 32-bit tick counter.
[[nodiscard]] std::uint32_t TickCount();

struct MemoryStatus {
  std::uint64_t totalPhysical = 0;
  std::uint64_t availablePhysical = 0;
};
[[nodiscard]] MemoryStatus PhysicalMemory();

struct FolderEntry {
  std::string name;  // as the file system gives it
  bool isDirectory = false;
  bool isHidden = false;   // name starts with "."
  bool isSymlink = false;  // a link is never descended into
};
// Entries of one folder, without "." and ".."; empty when it cannot be listed.
[[nodiscard]] std::vector<FolderEntry> ListFolder(const std::string& path);

}  // namespace platform
