#include <algorithm>
#include <cstring>

#include "core/footers.h"
#include "core/silence.h"
#include "core/wave.h"
#include "core/wave_fields.h"

void TWave::DetectSilence() {
  HeadSilence = 0;
  FootSilence = 0;
  ScanHeader();
  if (Layout.Status != ScanStatus::Found) return;
  if (Layout.SamplingBits != 8 && Layout.SamplingBits != 16) return;
  // A header that claims no channels still holds samples one after another.
  const std::size_t channels = std::max<std::size_t>(Layout.Channels, 1);
  const SilentRuns runs = MeasureSilentRuns(DataBytes(), channels * (Layout.SamplingBits / 8u));
  // The data lies inside a DataSize that is a 32-bit number, so both counts fit.
  HeadSilence = static_cast<std::uint32_t>(runs.head);
  FootSilence = static_cast<std::uint32_t>(runs.foot);
}

void TWave::CutSilence(bool withFooter) {
  DetectSilence();
  ResultCode = CheckProcessable();
  if (ResultCode != WaveResult::Done) return;

  const std::span<std::uint8_t> data = DataBytes();
  const std::size_t kept = data.size() - HeadSilence - FootSilence;
  std::memmove(data.data(), data.data() + HeadSilence, kept);
  FileImage.Truncate(Layout.DataStart + kept);
  // The data chunk declares what is really there now (a truncated file's size is corrected too),
  // and the RIFF size covers exactly the image, whatever followed the data before.
  WriteField32(FileImage, Layout.CheckStart + 4u, static_cast<std::uint32_t>(kept));
  WriteRiffSizeForImageEnd(FileImage, Layout.HeaderStart);
  if (withFooter) {
    Layout.DataSize = static_cast<std::uint32_t>(kept);
    Layout.FileSize = FileImage.size();
    AttachFooter(CutFooter());
  } else {
    ScanHeader();
  }
}
