#include "core/memory_image.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

TMemoryImage::~TMemoryImage() {
  std::free(data_);
}

void TMemoryImage::Truncate(std::size_t newSize) {
  size_ = std::min(size_, newSize);
}

bool TMemoryImage::Append(std::span<const std::uint8_t> more) {
  if (more.empty()) return true;
  if (more.size() > capacity_ - size_) {
    const std::size_t needed = size_ + more.size();
    if (needed < size_) return false;
    const std::size_t grown = std::max(needed, capacity_ + capacity_ / 2);
    auto* moved = static_cast<std::uint8_t*>(std::realloc(data_, grown));
    if (moved == nullptr) return false;
    data_ = moved;
    capacity_ = grown;
  }
  std::memcpy(data_ + size_, more.data(), more.size());
  size_ += more.size();
  return true;
}

bool TMemoryImage::Reset(std::size_t newSize) {
  if (newSize > capacity_) {
    // The old content is not wanted: free first so that both never need room at once,
    // and malloc leaves the pages untouched until the loader writes them.
    Clear();
    auto* fresh = static_cast<std::uint8_t*>(std::malloc(newSize));
    if (fresh == nullptr) return false;
    data_ = fresh;
    capacity_ = newSize;
  }
  size_ = newSize;
  return true;
}

void TMemoryImage::Clear() {
  std::free(data_);
  data_ = nullptr;
  size_ = 0;
  capacity_ = 0;
}
