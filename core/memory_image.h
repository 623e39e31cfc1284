#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

// A growable byte buffer holding a whole file. Growing never exposes undefined bytes
// to readers: new bytes are written by the caller before the size covers them.
class TMemoryImage {
 public:
  TMemoryImage() = default;
  TMemoryImage(const TMemoryImage&) = delete;
  TMemoryImage& operator=(const TMemoryImage&) = delete;
  ~TMemoryImage();

  [[nodiscard]] std::uint8_t* data() { return data_; }
  [[nodiscard]] const std::uint8_t* data() const { return data_; }
  [[nodiscard]] std::size_t size() const { return size_; }
  [[nodiscard]] std::span<const std::uint8_t> bytes() const { return {data_, size_}; }
  [[nodiscard]] std::span<std::uint8_t> bytes() { return {data_, size_}; }

  // Cuts off the end (never grows).
  void Truncate(std::size_t newSize);
  // Appends bytes at the end. Returns false when memory runs out (the image is unchanged).
  [[nodiscard]] bool Append(std::span<const std::uint8_t> more);
  // Replaces the content with uninitialised room for `newSize` bytes; false when memory runs out.
  [[nodiscard]] bool Reset(std::size_t newSize);
  void Clear();

 private:
  std::uint8_t* data_ = nullptr;
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;
};
