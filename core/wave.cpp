#include "core/wave.h"

#include <algorithm>
#include <limits>

#include "core/footers.h"
#include "core/header_scan.h"
#include "core/safe_file.h"
#include "core/sample_transform.h"
#include "core/wave_fields.h"

void TWave::LoadFromFile(const std::string& fileName) {
  ResultCode = ReadWholeFile(fileName, FileImage);
  // A stale image of an earlier file must never be processed or saved under this name.
  if (ResultCode != WaveResult::Done) FileImage.Clear();
  ScanHeader();
}

void TWave::SaveToFile(const std::string& fileName) {
  ResultCode = WriteWholeFile(fileName, FileImage.bytes());
}

void TWave::ScanHeader() {
  Layout = ScanWaveHeader(FileImage.bytes(), FileImage.size());
  Layout.BytesPerSecond = ComputeBytesPerSecond(Layout);
}

WaveResult TWave::CheckProcessable() const {
  if (Layout.Status != ScanStatus::Found) return WaveResult::NotWave;
  if (Layout.SamplingBits != 8 && Layout.SamplingBits != 16) return WaveResult::BadSampleWidth;
  return WaveResult::Done;
}

std::span<std::uint8_t> TWave::DataBytes() {
  return FileImage.bytes().subspan(Layout.DataStart, Layout.DataBytesPresent());
}

void TWave::Zopimize(std::uint8_t level, bool withFooter) {
  level = std::min(level, kMaxReductionLevel);  // so the footer names the level applied
  ScanHeader();
  ResultCode = CheckProcessable();
  if (ResultCode != WaveResult::Done) return;
  if (Layout.SamplingBits == 8) {
    ReduceSamples8(DataBytes(), level);
  } else {
    ReduceSamples16(DataBytes(), level);
  }
  if (withFooter) AttachFooter(ReductionFooter(level));
}

void TWave::AppendFooter(std::string_view text) {
  ScanHeader();
  AttachFooter(text);
}

void TWave::AttachFooter(std::string_view text) {
  // Without a header there is no data end to attach to and no RIFF size to correct.
  if (Layout.Status != ScanStatus::Found) return;
  const std::uint64_t present = Layout.DataBytesPresent();
  FileImage.Truncate(Layout.DataStart + present);
  // Data declared past the end of a truncated file would take in the footer as samples.
  if (present < Layout.DataSize) {
    WriteField32(FileImage, Layout.CheckStart + 4u, static_cast<std::uint32_t>(present));
  }
  const auto* textBytes = reinterpret_cast<const std::uint8_t*>(text.data());
  // Should memory run out, the image ends with its data and the RIFF size below still fits.
  (void)FileImage.Append({textBytes, text.size()});
  WriteRiffSizeForImageEnd(FileImage, Layout.HeaderStart);
  ScanHeader();
}
