#include "core/safe_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <random>

#include "core/file_descriptor.h"

namespace {

// Linux moves at most this much in one read or write call.
constexpr std::size_t kLargestTransfer = std::size_t{1} << 30;

bool WriteFully(int fd, std::span<const std::uint8_t> bytes) {
  while (!bytes.empty()) {
    const ssize_t put = ::write(fd, bytes.data(), std::min(bytes.size(), kLargestTransfer));
    if (put < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (put == 0) return false;
    bytes = bytes.subspan(static_cast<std::size_t>(put));
  }
  return true;
}

// A whole file larger than the machine's memory would only end in the out-of-memory killer.
bool FitsInMemory(std::uint64_t size) {
  const long pages = ::sysconf(_SC_PHYS_PAGES);
  const long pageSize = ::sysconf(_SC_PAGESIZE);
  if (pages <= 0 || pageSize <= 0) return size <= SIZE_MAX;
  return size <= static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(pageSize);
}

// Reads whatever follows the expected size: a file that grew while being read.
WaveResult ReadRest(int fd, TMemoryImage& image) {
  std::uint8_t piece[64 * 1024];
  for (;;) {
    const long long got = ReadFully(fd, piece);
    if (got < 0) return WaveResult::ReadError;
    if (got == 0) return WaveResult::Done;
    if (!FitsInMemory(image.size() + static_cast<std::uint64_t>(got)) ||
        !image.Append({piece, static_cast<std::size_t>(got)})) {
      return WaveResult::ReadError;
    }
  }
}

WaveResult ReadOpenFile(int fd, TMemoryImage& image) {
  struct stat info {};
  // A device or pipe may never end (/dev/zero) or block for ever (a FIFO).
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) return WaveResult::CannotOpen;
  const auto expected = static_cast<std::uint64_t>(info.st_size);
  if (!FitsInMemory(expected) || !image.Reset(static_cast<std::size_t>(expected))) {
    return WaveResult::ReadError;
  }
  ::posix_fadvise(fd, 0, 0, POSIX_FADV_SEQUENTIAL);
  const long long got = ReadFully(fd, {image.data(), image.size()});
  if (got < 0) return WaveResult::ReadError;
  if (static_cast<std::size_t>(got) < image.size()) {
    image.Truncate(static_cast<std::size_t>(got));  // the file shrank meanwhile
    return WaveResult::Done;
  }
  return ReadRest(fd, image);
}

std::string FolderOf(const std::string& path) {
  const auto slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

// The file a path finally names: a symbolic link is replaced by what it points at.
std::string ResolveLinks(const std::string& path) {
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return path;
  char resolved[PATH_MAX];
  if (::realpath(path.c_str(), resolved) == nullptr) return path;
  return resolved;
}

std::uint64_t UniqueNumber() {
  static std::atomic<std::uint64_t> counter{std::random_device{}()};
  return counter.fetch_add(0x9E3779B97F4A7C15ULL);
}

// Creates a new temporary file in `folder`; mode 0666 lets the umask decide as for any
// new file. Returns the descriptor, or -1 with `name` empty.
int CreateTemporary(const std::string& folder, std::string& name) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    char suffix[32];
    std::snprintf(suffix, sizeof suffix, "%016llx",
                  static_cast<unsigned long long>(UniqueNumber()));
    name = folder + "/.eduvodaza-" + suffix + ".tmp";
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) return fd;
    if (errno != EEXIST) break;
  }
  name.clear();
  return -1;
}

}  // namespace

long long ReadFully(int fd, std::span<std::uint8_t> room, std::optional<std::uint64_t> offset) {
  std::size_t done = 0;
  while (done < room.size()) {
    const std::size_t ask = std::min(room.size() - done, kLargestTransfer);
    const ssize_t got =
        offset ? ::pread(fd, room.data() + done, ask, static_cast<off_t>(*offset + done))
               : ::read(fd, room.data() + done, ask);
    if (got < 0) {
      if (errno == EINTR) continue;
      return -1;
    }
    if (got == 0) break;
    done += static_cast<std::size_t>(got);
  }
  return static_cast<long long>(done);
}

WaveResult ReadWholeFile(const std::string& path, TMemoryImage& image) {
  image.Clear();
  const FileDescriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (file.get() < 0) {
    return errno == ENOENT ? WaveResult::NotFound : WaveResult::CannotOpen;
  }
  const WaveResult result = ReadOpenFile(file.get(), image);
  if (result != WaveResult::Done) image.Clear();
  return result;
}

WaveResult WriteWholeFile(const std::string& path, std::span<const std::uint8_t> bytes) {
  ReplacingFileWriter writer;
  if (const WaveResult opened = writer.Open(path); opened != WaveResult::Done) return opened;
  if (const WaveResult written = writer.Write(bytes); written != WaveResult::Done) return written;
  return writer.Commit();
}

ReplacingFileWriter::~ReplacingFileWriter() {
  Discard();
}

void ReplacingFileWriter::Discard() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (!temporary_.empty()) ::unlink(temporary_.c_str());
  temporary_.clear();
}

WaveResult ReplacingFileWriter::Open(const std::string& path) {
  Discard();
  failed_ = false;
  target_ = ResolveLinks(path);
  struct stat existing {};
  const bool exists = ::stat(target_.c_str(), &existing) == 0;
  if (exists && S_ISDIR(existing.st_mode)) return WaveResult::CannotOpen;
  if (exists && !S_ISREG(existing.st_mode)) {
    fd_ = ::open(target_.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    return fd_ >= 0 ? WaveResult::Done : WaveResult::CannotOpen;
  }
  fd_ = CreateTemporary(FolderOf(target_), temporary_);
  if (fd_ < 0) return WaveResult::CannotOpen;
  if (exists) {
    if (existing.st_uid != ::geteuid() || existing.st_gid != ::getegid()) {
      // Only root may give a file away; everyone else keeps their own ownership.
      [[maybe_unused]] const int ignored = ::fchown(fd_, existing.st_uid, existing.st_gid);
    }
    if (::fchmod(fd_, existing.st_mode & 07777) != 0) {
      Discard();
      return WaveResult::CannotOpen;
    }
  }
  return WaveResult::Done;
}

WaveResult ReplacingFileWriter::Write(std::span<const std::uint8_t> bytes) {
  if (fd_ < 0 || failed_ || !WriteFully(fd_, bytes)) {
    failed_ = true;
    return WaveResult::WriteError;
  }
  return WaveResult::Done;
}

WaveResult ReplacingFileWriter::Commit() {
  if (fd_ < 0 || failed_) {
    Discard();
    return WaveResult::WriteError;
  }
  // Written data is not forced to disk: the rename below comes only after every byte has
  // been accepted, and ext4 (auto_da_alloc) flushes a file renamed over another before the
  // rename becomes durable. Forcing every file out would slow a batch of hundreds badly.
  const int fd = fd_;
  fd_ = -1;
  if (::close(fd) != 0) {
    Discard();
    return WaveResult::WriteError;
  }
  if (!temporary_.empty()) {
    if (::rename(temporary_.c_str(), target_.c_str()) != 0) {
      Discard();
      return WaveResult::WriteError;
    }
    temporary_.clear();
  }
  return WaveResult::Done;
}
