#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "core/memory_image.h"
#include "core/result_code.h"

// Whole-file reading and writing that never leaves a half-written original behind.

// Reads the whole of a regular file into `image` through a read-only open. -1 when the
// file does not exist, -10 when it cannot be opened or is not a regular file, -11 when
// reading fails or the file is too large for memory. The image is left empty on failure.
[[nodiscard]] WaveResult ReadWholeFile(const std::string& path, TMemoryImage& image);

// Writes `bytes` as the whole new content of `path` through a ReplacingFileWriter.
[[nodiscard]] WaveResult WriteWholeFile(const std::string& path,
                                        std::span<const std::uint8_t> bytes);

// Reads until `room` is full or the file ends: from the descriptor's position, or from
// `offset` without moving it, so that threads can share one descriptor. The count read, or
// -1 on an error.
[[nodiscard]] long long ReadFully(int fd, std::span<std::uint8_t> room,
                                  std::optional<std::uint64_t> offset = {});

// Writes a file's new content into a temporary file beside it and renames that over the
// target only once every byte is written, so a failure leaves the target as it was and
// removes the temporary file. The replaced file's permission bits (and, where allowed, its
// owner) carry over. A target that exists but is not a regular file (a device, a pipe) is
// written directly; a symbolic link is followed and the file it names is replaced.
class ReplacingFileWriter {
 public:
  ReplacingFileWriter() = default;
  ReplacingFileWriter(const ReplacingFileWriter&) = delete;
  ReplacingFileWriter& operator=(const ReplacingFileWriter&) = delete;
  // Removes the temporary file unless Commit succeeded.
  ~ReplacingFileWriter();

  // -10 when the target is a directory or the file cannot be created.
  [[nodiscard]] WaveResult Open(const std::string& path);
  // -12 when writing fails; later calls then fail too.
  [[nodiscard]] WaveResult Write(std::span<const std::uint8_t> bytes);
  // Puts the written content in place; -12 when that fails (the target stays as it was).
  [[nodiscard]] WaveResult Commit();

 private:
  void Discard();

  int fd_ = -1;
  bool failed_ = false;
  std::string target_;
  std::string temporary_;  // empty when writing the target directly
};
