/*
 * Reads facts from a Linux system: a wrapping millisecond tick from the steady clock, physical
 * memory from /proc/meminfo with sysinfo as the fallback, and a folder's entries through opendir
 * with lstat and stat, sorted by name. Each function stands alone and keeps no state between
 * calls.
 */
#include "platform/system_info.h"

#include <dirent.h>
#include <sys/stat.h>
#include <sys/sysinfo.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <memory>
#include <sstream>

namespace platform {

std::uint32_t TickCount() {
  const auto since = std::chrono::steady_clock::now().time_since_epoch();
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(since).count();
  // Going through uint64 makes dropping to the low 32 bits well defined; for example 4294967396 ms
  // gives 100.
  return static_cast<std::uint32_t>(static_cast<std::uint64_t>(ms));
}

namespace {

// One "Name:   123 kB" line of /proc/meminfo, in bytes; 0 when absent.
std::uint64_t MeminfoBytes(const std::string& meminfo, const std::string& key) {
  std::istringstream lines(meminfo);
  std::string line;
  while (std::getline(lines, line)) {
    // rfind at position 0 is a prefix test, and the colon keeps "MemTotal" from matching a longer
    // key with the same start.
    if (line.rfind(key + ":", 0) != 0) continue;
    std::istringstream fields(line.substr(key.size() + 1));
    std::uint64_t kib = 0;
    fields >> kib;
    // A line with no readable number leaves kib at 0, the same as an absent key; "MemTotal:   2048
    // kB" gives 2097152.
    return kib * 1024;
  }
  return 0;
}

}  // namespace

MemoryStatus PhysicalMemory() {
  MemoryStatus status;
  std::ifstream file("/proc/meminfo");
  if (file) {
    std::ostringstream text;
    text << file.rdbuf();
    status.totalPhysical = MeminfoBytes(text.str(), "MemTotal");
    status.availablePhysical = MeminfoBytes(text.str(), "MemAvailable");
  }
  struct sysinfo info {};
  // The fallback runs only when MemTotal was not found; free plus buffer RAM then stands in for
  // the available amount, both scaled by mem_unit.
  if (status.totalPhysical == 0 && sysinfo(&info) == 0) {
    status.totalPhysical = std::uint64_t{info.totalram} * info.mem_unit;
    status.availablePhysical = (std::uint64_t{info.freeram} + info.bufferram) * info.mem_unit;
  }
  return status;
}

std::vector<FolderEntry> ListFolder(const std::string& path) {
  std::vector<FolderEntry> entries;
  std::unique_ptr<DIR, int (*)(DIR*)> dir(opendir(path.c_str()), closedir);
  if (!dir) return entries;
  // A trailing slash is not doubled, so "/tmp" and "/tmp/" both give "/tmp/name".
  const std::string prefix = path.empty() || path.back() == '/' ? path : path + "/";
  while (const dirent* item = readdir(dir.get())) {
    const std::string name = item->d_name;
    if (name == "." || name == "..") continue;
    FolderEntry entry;
    entry.name = name;
    entry.isHidden = name.front() == '.';
    const std::string full = prefix + name;
    struct stat linkInfo {};
    if (lstat(full.c_str(), &linkInfo) != 0) continue;  // vanished meanwhile
    entry.isSymlink = S_ISLNK(linkInfo.st_mode);
    struct stat targetInfo {};
    // A link counts as what it points to; a dangling one as a file.
    entry.isDirectory = entry.isSymlink
                            ? stat(full.c_str(), &targetInfo) == 0 && S_ISDIR(targetInfo.st_mode)
                            : S_ISDIR(linkInfo.st_mode);
    entries.push_back(std::move(entry));
  }
  // The file system's own order is arbitrary; callers get a stable one.
  std::sort(entries.begin(), entries.end(),
            [](const FolderEntry& a, const FolderEntry& b) { return a.name < b.name; });
  return entries;
}

}  // namespace platform
