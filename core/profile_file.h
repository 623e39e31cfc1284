#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A profile file of "[Section]" lines and "Key=Value" lines, held as its lines so that
// writing a key changes that one line and keeps every other line (comments, blank lines,
// keys we do not know) as it was. Section and key names match without regard to ASCII
// case; the first match counts.
class ProfileFile {
 public:
  // Longest value read, in characters; longer values are cut.
  static constexpr std::size_t kMaxValueLength = 2047;

  ProfileFile() = default;
  // Lines end at CR LF, LF or CR.
  [[nodiscard]] static ProfileFile FromText(std::string_view text);
  // The lines joined, each ended by CR LF.
  [[nodiscard]] std::string Text() const;

  // The value without surrounding blanks or one pair of enclosing quotes; nullopt when
  // the section or the key is missing.
  [[nodiscard]] std::optional<std::string> Read(std::string_view section,
                                                std::string_view key) const;
  // Replaces the value where the key stands; a new key goes after the last entry of its
  // section, a new section at the end of the file.
  void Write(std::string_view section, std::string_view key, std::string_view value);

  [[nodiscard]] const std::vector<std::string>& lines() const { return lines_; }

 private:
  struct Place {
    std::size_t sectionLine;  // the "[...]" line
    std::size_t endLine;      // one past the section's last line
  };
  [[nodiscard]] std::optional<Place> FindSection(std::string_view section) const;
  [[nodiscard]] std::optional<std::size_t> FindKey(const Place& place, std::string_view key) const;

  std::vector<std::string> lines_;
};

// Value forms. Each gives nullopt for an empty value or one that is not a number of its
// form, so the caller's default applies.

// Decimal with an optional sign, or hexadecimal after "0x"/"0X" (up to eight digits,
// taken as a 32-bit pattern); must fit a signed 32-bit integer.
[[nodiscard]] std::optional<std::int32_t> ParseProfileInteger(std::string_view text);
// A decimal number of seconds ("2", "0.5", "-1", "1.5e1") as whole milliseconds, rounded
// exactly from the decimal text with a tie going to the even one; nullopt also when the
// result does not fit a signed 32-bit integer.
[[nodiscard]] std::optional<std::int32_t> ParseSecondsAsMilliseconds(std::string_view text);
