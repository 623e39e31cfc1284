#include "core/zop_pcm.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#include "core/file_descriptor.h"
#include "core/footers.h"
#include "core/header_scan.h"
#include "core/safe_file.h"
#include "core/sample_transform.h"

namespace {

void PutLittleEndian32(std::uint8_t* at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) at[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

// Large enough that system calls cost little, small enough to stay in the caches.
constexpr std::size_t kPieceSize = std::size_t{1} << 20;

// The output: the input up to the end of its sample data, the samples reduced, then the
// footer, with the RIFF size covering it. Memory stays small whatever the file's size.
// The reduction costs more than reading and writing together, so each worker takes the
// next piece, reads and reduces it on its own, and writes it when its turn comes.
// The target is replaced only once everything is written.
class Conversion {
 public:
  Conversion(const TWaveLayout& layout, std::uint8_t level, std::uint64_t inputSize)
      : layout_(layout),
        level_(level),
        dataEnd_(layout.DataStart +
                 std::min<std::uint64_t>(layout.DataSize, inputSize - layout.DataStart)),
        pieceCount_(std::max<std::uint64_t>(
            1, (dataEnd_ - layout.DataStart + kPieceSize - 1) / kPieceSize)) {}

  WaveResult Run(int input, ReplacingFileWriter& output) {
    const unsigned helpers = std::clamp(std::thread::hardware_concurrency(), 2u, 4u) - 1;
    {
      std::vector<std::jthread> running;
      try {
        while (running.size() < helpers) {
          running.emplace_back([this, input, &output] { Work(input, output); });
        }
      } catch (const std::system_error&) {
        // No more threads to be had: the ones running share the work.
      }
      Work(input, output);
    }
    if (result_ != WaveResult::Done) return result_;

    const std::string footer = ReductionFooter(level_);
    if (output.Write({reinterpret_cast<const std::uint8_t*>(footer.data()), footer.size()}) !=
        WaveResult::Done) {
      return WaveResult::WriteError;
    }
    return output.Commit();
  }

 private:
  // The first piece also carries the header, so that later pieces start at even distances
  // from the data start and 16-bit words never straddle two pieces.
  [[nodiscard]] std::uint64_t PieceStart(std::uint64_t piece) const {
    return piece == 0 ? 0 : layout_.DataStart + piece * kPieceSize;
  }
  [[nodiscard]] std::uint64_t PieceEnd(std::uint64_t piece) const {
    return std::min<std::uint64_t>(layout_.DataStart + (piece + 1) * kPieceSize, dataEnd_);
  }

  // Takes pieces until none is left: read and reduce, then write once it is their turn.
  void Work(int input, ReplacingFileWriter& output) {
    std::vector<std::uint8_t> buffer(kHeaderWindow + 8 + kPieceSize);
    for (std::uint64_t piece = nextPiece_++; piece < pieceCount_; piece = nextPiece_++) {
      const std::uint64_t at = PieceStart(piece);
      const std::span<std::uint8_t> bytes(buffer.data(),
                                          static_cast<std::size_t>(PieceEnd(piece) - at));
      const bool complete = ReadFully(input, bytes, at) == static_cast<long long>(bytes.size());
      if (complete) {
        Transform(at, bytes);
        if (piece == 0) PatchSizes(bytes);
      }
      std::unique_lock lock(mutex_);
      turnTaken_.wait(lock, [&] { return result_ != WaveResult::Done || turn_ == piece; });
      if (result_ != WaveResult::Done) return;
      if (!complete) {
        result_ = WaveResult::ReadError;
      } else if (output.Write(bytes) != WaveResult::Done) {
        result_ = WaveResult::WriteError;
      }
      ++turn_;
      lock.unlock();
      turnTaken_.notify_all();
    }
  }

  // Reduces the samples inside a piece that starts at file offset `at`.
  void Transform(std::uint64_t at, std::span<std::uint8_t> bytes) const {
    const std::uint64_t from = std::max<std::uint64_t>(at, layout_.DataStart);
    const std::uint64_t to = std::min<std::uint64_t>(at + bytes.size(), dataEnd_);
    if (from >= to) return;
    const auto samples =
        bytes.subspan(static_cast<std::size_t>(from - at), static_cast<std::size_t>(to - from));
    if (layout_.SamplingBits == 8) {
      ReduceSamples8(samples, level_);
    } else {
      ReduceSamples16(samples, level_);
    }
  }

  // The RIFF size covers the footer. Data declared past the end of a truncated file would
  // take in the footer as samples, so its size is corrected to what is there.
  void PatchSizes(std::span<std::uint8_t> firstPiece) const {
    const std::uint64_t outputSize = dataEnd_ + ReductionFooter(level_).size();
    PutLittleEndian32(firstPiece.data() + layout_.HeaderStart + 4,
                      static_cast<std::uint32_t>(outputSize - layout_.HeaderStart - 8));
    const std::uint64_t present = dataEnd_ - layout_.DataStart;
    if (present < layout_.DataSize) {
      PutLittleEndian32(firstPiece.data() + layout_.CheckStart + 4,
                        static_cast<std::uint32_t>(present));
    }
  }

  const TWaveLayout& layout_;
  const std::uint8_t level_;
  const std::uint64_t dataEnd_;
  const std::uint64_t pieceCount_;

  std::atomic<std::uint64_t> nextPiece_ = 0;
  std::mutex mutex_;
  std::condition_variable turnTaken_;
  std::uint64_t turn_ = 0;  // the next piece to be written
  WaveResult result_ = WaveResult::Done;
};

}  // namespace

TWaveLayout ReadWaveHeader(const std::string& fileName) {
  TWaveLayout layout;
  struct stat info {};
  if (::stat(fileName.c_str(), &info) != 0) {
    layout.Status = errno == ENOENT ? ScanStatus::FileMissing : ScanStatus::CannotAccess;
    return layout;
  }
  layout.FileSize = static_cast<std::uint64_t>(info.st_size);
  // Asking for write access refuses read-only files, as the conversion is meant to. Only
  // regular files: a pipe or device could block the read or never end.
  const FileDescriptor file(::open(fileName.c_str(), O_RDWR | O_CLOEXEC));
  std::array<std::uint8_t, kHeaderWindow> buffer{};
  const auto wanted = static_cast<std::size_t>(std::min(layout.FileSize, kHeaderWindow));
  const long long got = S_ISREG(info.st_mode) && file.get() >= 0
                            ? ReadFully(file.get(), {buffer.data(), wanted}, 0)
                            : -1;
  if (got < 0) {
    layout.Status = ScanStatus::CannotAccess;
    return layout;
  }
  return ScanWaveHeader({buffer.data(), static_cast<std::size_t>(got)}, layout.FileSize);
}

WaveResult ZopimizeFile(const std::string& inFile, const std::string& outFile, std::uint8_t level) {
  const TWaveLayout layout = ReadWaveHeader(inFile);
  if (layout.Status == ScanStatus::FileMissing) return WaveResult::NotFound;
  if (layout.Status != ScanStatus::Found) return WaveResult::NotWave;
  if (layout.SamplingBits != 8 && layout.SamplingBits != 16) return WaveResult::BadSampleWidth;

  const FileDescriptor input(::open(inFile.c_str(), O_RDONLY | O_CLOEXEC));
  struct stat info {};
  if (input.get() < 0) return errno == ENOENT ? WaveResult::NotFound : WaveResult::CannotOpen;
  if (::fstat(input.get(), &info) != 0 || !S_ISREG(info.st_mode)) return WaveResult::CannotOpen;
  const auto inputSize = static_cast<std::uint64_t>(info.st_size);
  if (inputSize < layout.DataStart) return WaveResult::ReadError;  // shrank since the header
  ::posix_fadvise(input.get(), 0, 0, POSIX_FADV_SEQUENTIAL);

  ReplacingFileWriter output;
  if (const WaveResult opened = output.Open(outFile); opened != WaveResult::Done) return opened;
  return Conversion(layout, std::min(level, kMaxReductionLevel), inputSize)
      .Run(input.get(), output);
}
