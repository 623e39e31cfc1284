/*
 * Turns a text file's bytes into UTF-8: a leading byte-order mark is dropped, valid UTF-8 is kept
 * as it is, and anything else goes through iconv from code page 932. ReadTextFile checks the path
 * with stat, reads regular files whole and cuts the text at the first NUL before decoding.
 */
#include "core/text_codec.h"

#include <iconv.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/memory_image.h"
#include "core/safe_file.h"

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD

// Length of the UTF-8 sequence starting at `i`, or 0 when it is not a valid one
// (overlong forms, surrogates and values beyond U+10FFFF included).
std::size_t Utf8SequenceLength(std::string_view bytes, std::size_t i) {
  // Casts to unsigned so the comparisons with 0x80 and up hold where char is signed.
  const auto byte = [&](std::size_t k) { return static_cast<std::uint8_t>(bytes[k]); };
  const std::uint8_t lead = byte(i);
  if (lead < 0x80) return 1;
  std::size_t length = 0;
  // The second-byte range narrows for E0 and F0 (overlong forms), ED (surrogates) and F4 (above
  // U+10FFFF); leads C0, C1 and F5 up are rejected outright.
  std::uint8_t low = 0x80, high = 0xBF;  // allowed range of the second byte
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  // A sequence cut off by the end is invalid.
  if (i + length > bytes.size()) return 0;
  if (byte(i + 1) < low || byte(i + 1) > high) return 0;
  for (std::size_t k = 2; k < length; ++k) {
    if (byte(i + k) < 0x80 || byte(i + k) > 0xBF) return 0;
  }
  return length;
}

std::string FromCodePage932(std::string_view bytes) {
  iconv_t handle = iconv_open("UTF-8", "CP932");
  if (handle == reinterpret_cast<iconv_t>(-1)) return std::string(bytes);
  // Closes the handle on every return.
  const std::unique_ptr<void, int (*)(iconv_t)> closer(handle, iconv_close);
  std::string out;
  std::vector<char> chunk(4096);
  // iconv takes a non-const input pointer, hence the copy.
  std::vector<char> input(bytes.begin(), bytes.end());
  char* in = input.data();
  std::size_t inLeft = input.size();
  while (inLeft > 0) {
    char* outPtr = chunk.data();
    std::size_t outLeft = chunk.size();
    // A full 4096-byte chunk shows as E2BIG; what was converted is appended first, so the loop
    // just continues with an empty chunk.
    const std::size_t done = iconv(handle, &in, &inLeft, &outPtr, &outLeft);
    out.append(chunk.data(), chunk.size() - outLeft);
    if (done != static_cast<std::size_t>(-1) || errno == E2BIG) continue;
    // EILSEQ or a truncated character at the end: one byte becomes U+FFFD.
    out += kReplacement;
    ++in;
    --inLeft;
  }
  return out;
}

}  // namespace

bool IsValidUtf8(std::string_view bytes) {
  for (std::size_t i = 0; i < bytes.size();) {
    const std::size_t length = Utf8SequenceLength(bytes, i);
    if (length == 0) return false;
    i += length;
  }
  return true;
}

std::string DecodeTextFile(std::string_view bytes) {
  if (bytes.starts_with(kByteOrderMark)) bytes.remove_prefix(kByteOrderMark.size());
  if (IsValidUtf8(bytes)) return std::string(bytes);
  return FromCodePage932(bytes);
}

TextFile ReadTextFile(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) {
    return {errno == ENOENT ? TextFile::Status::Missing : TextFile::Status::Unreadable, {}};
  }
  TMemoryImage image;
  if (!S_ISREG(info.st_mode) || ReadWholeFile(path, image) != WaveResult::Done) {
    return {TextFile::Status::Unreadable, {}};
  }
  std::string_view bytes(reinterpret_cast<const char*>(image.data()), image.size());
  // Without a NUL, find gives npos and substr keeps everything.
  bytes = bytes.substr(0, bytes.find('\0'));
  return {TextFile::Status::Read, DecodeTextFile(bytes)};
}
