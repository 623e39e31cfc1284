/*
 * Builds the property text of a scanned wave. A first line reports whether the header and the data
 * were found. Only a found header adds the format fields, the header, check and data offsets in
 * hexadecimal, and the head and foot silent runs as hexadecimal byte ranges. The file size ends
 * every report. TWave::PropertyText calls DetectSilence before it reports Layout, HeadSilence and
 * FootSilence.
 */
#include "core/property_report.h"

#include <cstdio>
#include <string_view>

#include "core/millis.h"
#include "core/wave.h"

namespace {

// Upper-case hexadecimal of the value taken as unsigned 32 bits, at least `digits` wide.
std::string Hex(std::uint64_t value, int digits) {
  char text[16];
  // The width pads with zeros: 0x2C gives "2C" at width 2 and "0000002C" at width 8. An offset of
  // 4 GiB or more shows only its low 32 bits.
  std::snprintf(text, sizeof text, "%0*X", digits, static_cast<unsigned>(value & 0xFFFFFFFFu));
  return text;
}

std::string ChannelName(std::uint8_t channels) {
  switch (channels) {
    case 1:
      return "Monoral";
    case 2:
      return "Stereo";
    default:
      return "Unknown Channel";
  }
}

std::string FirstLine(ScanStatus status) {
  switch (status) {
    case ScanStatus::Found:
      return "PCM Format Type  -> Wave Format";
    case ScanStatus::NoData:
      return "PCM Data is not found..";
    default:
      // Any status other than Found and NoData is reported as a missing header.
      return "PCM Header is not found..";
  }
}

}  // namespace

std::string PropertyReport(const TWaveLayout& layout, std::uint32_t headSilence,
                           std::uint32_t footSilence) {
  std::string text;
  const auto line = [&text](std::string_view content) {
    text.append(content);
    text.append("\r\n");
  };
  const auto bytesAndMillis = [&layout](std::uint64_t bytes) {
    return std::to_string(bytes) + " bytes (" +
           std::to_string(MillisecondsOf(bytes, layout.BytesPerSecond)) + " ms)";
  };

  line(FirstLine(layout.Status));
  if (layout.Status == ScanStatus::Found) {
    const std::uint64_t dataStart = layout.DataStart;
    // The data ends where the image ends when the declared size runs past it.
    const std::uint64_t lastDataByte = dataStart + layout.DataBytesPresent() - 1;
    line("PCM Format ID    -> " + std::to_string(layout.FormatID));
    line("Sampling Bits    -> " + std::to_string(layout.SamplingBits) + " Bit");
    line("Sampling Rate    -> " + std::to_string(layout.SamplingRate) + " kHz");
    line("Sampling Channel -> " + ChannelName(layout.Channels));
    line("Bytes per second -> " + std::to_string(layout.BytesPerSecond) + " bytes / second");
    line("Start of Header  -> " + Hex(layout.HeaderStart, 2) + "h");
    line("Start of Check   -> " + Hex(layout.CheckStart, 2) + "h");
    line("Start of Data    -> " + Hex(dataStart, 2) + "h");
    // A head run of 100 bytes from 0x2C shows as 0000002Ch - 00000090h.
    line("Head Silence     -> " + Hex(dataStart, 8) + "h - " + Hex(dataStart + headSilence, 8) +
         "h");
    line("PCM Data Size    -> " + bytesAndMillis(layout.DataSize));
    line("End   of Data    -> " + Hex(lastDataByte, 8) + "h");
    line("Foot Silence     -> " + Hex(lastDataByte - footSilence, 8) + "h - " +
         Hex(lastDataByte, 8) + "h");
    // The counts are widened to 64 bits before adding, so two large 32-bit counts cannot wrap.
    line("Silence DataSize -> " + bytesAndMillis(std::uint64_t{headSilence} + footSilence));
  }
  line("All File Size    -> " + std::to_string(layout.FileSize) + " bytes");
  return text;
}

std::string TWave::PropertyText() {
  DetectSilence();  // scans the header first
  return PropertyReport(Layout, HeadSilence, FootSilence);
}
