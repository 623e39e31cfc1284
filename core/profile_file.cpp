/*
 * Keeps an INI-style profile as its raw lines. FromText splits the text, and Read and Write find a
 * section with FindSection and then a key inside it with FindKey. Names match without regard to
 * ASCII case or surrounding blanks. Write either edits one line or inserts one, so other lines are
 * kept. The free functions parse values that have been read: ParseProfileInteger takes decimal or
 * hexadecimal, and ParseSecondsAsMilliseconds rounds decimal seconds to milliseconds from the
 * digit text, without floating point.
 */
#include "core/profile_file.h"

#include <algorithm>
#include <limits>

namespace {

constexpr std::string_view kBlanks = " \t";

std::string_view Trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  const std::size_t last = text.find_last_not_of(kBlanks);
  return text.substr(first, last - first + 1);
}

bool SameName(std::string_view a, std::string_view b) {
  // Adding 32 lowers only A to Z; bytes of UTF-8 multi-byte characters must match exactly.
  const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                            [&](char x, char y) { return lower(x) == lower(y); });
}

// The name of a "[name]" line, or nullopt for any other line.
std::optional<std::string_view> SectionName(std::string_view line) {
  const std::string_view text = Trimmed(line);
  if (!text.starts_with('[')) return std::nullopt;
  // "[ Main ]" yields "Main", and text after the "]" is ignored. A line such as "[Main" with no
  // "]" is not a section, so it stays part of the section above it.
  const std::size_t close = text.find(']');
  if (close == std::string_view::npos) return std::nullopt;
  return Trimmed(text.substr(1, close - 1));
}

bool IsComment(std::string_view line) {
  return Trimmed(line).starts_with(';');
}

// Cuts UTF-8 text after `count` characters.
std::string_view FirstCharacters(std::string_view text, std::size_t count) {
  std::size_t i = 0;
  for (std::size_t seen = 0; i < text.size(); ++i) {
    // A byte starts a character unless it has the form 10xxxxxx. For "éa" (C3 A9 61) with count 1,
    // the loop stops at the "a", whose start makes seen reach 1, and keeps "é". With fewer
    // characters, i runs to text.size().
    const bool startsCharacter = (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80;
    if (startsCharacter && seen++ == count) break;
  }
  return text.substr(0, i);
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

int HexDigit(char c) {
  if (IsDigit(c)) return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

ProfileFile ProfileFile::FromText(std::string_view text) {
  ProfileFile file;
  std::size_t start = 0;
  while (start < text.size()) {
    // "a\r\nb" gives two lines and "a\r\rb" gives three. A final line end adds no empty line,
    // because the loop stops once start reaches the size.
    std::size_t end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos) end = text.size();
    file.lines_.emplace_back(text.substr(start, end - start));
    start = end + 1;  // past the CR or LF that ended the line
    if (text[end] == '\r' && start < text.size() && text[start] == '\n') ++start;
  }
  return file;
}

std::string ProfileFile::Text() const {
  std::string text;
  // The last line is ended as well, so a file that was read and written back ends with CR LF.
  for (const std::string& line : lines_) text += line + "\r\n";
  return text;
}

std::optional<ProfileFile::Place> ProfileFile::FindSection(std::string_view section) const {
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    const auto name = SectionName(lines_[i]);
    if (!name || !SameName(*name, section)) continue;
    std::size_t end = i + 1;
    while (end < lines_.size() && !SectionName(lines_[end])) ++end;
    return Place{i, end};
  }
  return std::nullopt;
}

std::optional<std::size_t> ProfileFile::FindKey(const Place& place, std::string_view key) const {
  for (std::size_t i = place.sectionLine + 1; i < place.endLine; ++i) {
    const std::string_view line = lines_[i];
    const std::size_t equals = line.find('=');
    // A commented line such as ";Rate=1" and lines without "=" are skipped. Only the first
    // matching key of the first matching section is ever found.
    if (equals == std::string_view::npos || IsComment(line)) continue;
    if (SameName(Trimmed(line.substr(0, equals)), key)) return i;
  }
  return std::nullopt;
}

std::optional<std::string> ProfileFile::Read(std::string_view section, std::string_view key) const {
  const auto place = FindSection(section);
  if (!place) return std::nullopt;
  const auto line = FindKey(*place, key);
  if (!line) return std::nullopt;
  const std::string_view text = lines_[*line];
  // The value is split at the first "=", so "Path=a=b" reads "a=b". Blanks are trimmed before the
  // quotes come off, so  "x y"  gives x y. A single quote character, or mismatched quotes such as
  // "x', stays as it is.
  std::string_view value = Trimmed(text.substr(text.find('=') + 1));
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
      value.back() == value.front()) {
    value = value.substr(1, value.size() - 2);
  }
  return std::string(FirstCharacters(value, kMaxValueLength));
}

void ProfileFile::Write(std::string_view section, std::string_view key, std::string_view value) {
  const auto place = FindSection(section);
  if (!place) {
    // A blank line separates the new section from earlier content, unless the file is empty or
    // already ends with a blank line.
    if (!lines_.empty() && !Trimmed(lines_.back()).empty()) lines_.emplace_back();
    lines_.push_back("[" + std::string(section) + "]");
    lines_.push_back(std::string(key) + "=" + std::string(value));
    return;
  }
  if (const auto line = FindKey(*place, key)) {
    // Keep the key as the file spells it.
    std::string& text = lines_[*line];
    // Everything after the "=" is replaced, quotes included, and blanks around the key are
    // dropped: " Rate = 1" written with 2 becomes "Rate=2".
    text = std::string(Trimmed(text.substr(0, text.find('=')))) + "=" + std::string(value);
    return;
  }
  // After the section's last non-blank line, so a blank line before the next section stays.
  std::size_t at = place->endLine;
  while (at > place->sectionLine + 1 && Trimmed(lines_[at - 1]).empty()) --at;
  // For the lines [A], x=1, "", [B], endLine is 3. The blank line at 2 is stepped over, and the
  // key goes in at 2, ahead of the blank line.
  lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at),
                std::string(key) + "=" + std::string(value));
}

std::optional<std::int32_t> ParseProfileInteger(std::string_view text) {
  // The size must exceed 2, so "0x" alone takes the decimal path and fails at the "x".
  // "0xFFFFFFFF" gives -1 as a 32-bit pattern.
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    const std::string_view digits = text.substr(2);
    if (digits.size() > 8) return std::nullopt;
    std::uint32_t value = 0;
    for (const char c : digits) {
      const int digit = HexDigit(c);
      if (digit < 0) return std::nullopt;
      value = value * 16 + static_cast<std::uint32_t>(digit);
    }
    return static_cast<std::int32_t>(value);
  }
  const bool negative = text.starts_with('-');
  if (negative || text.starts_with('+')) text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  std::int64_t value = 0;
  for (const char c : text) {
    if (!IsDigit(c)) return std::nullopt;
    value = value * 10 + (c - '0');
    // The bound is checked at each digit, so a long digit string cannot overflow the int64
    // accumulator. The bound is one above the int32 maximum so that "-2147483648" parses, and a
    // positive value that large is rejected below.
    if (value > std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1) return std::nullopt;
  }
  if (negative) value = -value;
  if (value > std::numeric_limits<std::int32_t>::max()) return std::nullopt;
  return static_cast<std::int32_t>(value);
}

std::optional<std::int32_t> ParseSecondsAsMilliseconds(std::string_view text) {
  // The number as decimal digits and a power of ten: value = digits x 10^exponent.
  const bool negative = text.starts_with('-');
  if (negative || text.starts_with('+')) text.remove_prefix(1);
  std::string digits;
  std::int64_t exponent = 0;
  bool anyDigit = false;
  bool afterPoint = false;
  std::size_t i = 0;
  // For "0.05", the leading zeros are not stored and only lower the exponent, giving digits "5"
  // with exponent -2. A second "." ends the loop like any other character.
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '.' && !afterPoint) {
      afterPoint = true;
    } else if (IsDigit(c)) {
      anyDigit = true;
      if (digits.empty() && c == '0') {
        if (afterPoint) --exponent;  // leading zeros carry no value
      } else {
        digits += c;
        if (afterPoint) --exponent;
      }
    } else {
      break;
    }
  }
  if (!anyDigit) return std::nullopt;
  if (i < text.size()) {
    // Only an exponent may follow the number, so "2s" and "1.2.3" are rejected.
    if (text[i] != 'e' && text[i] != 'E') return std::nullopt;
    const auto power = ParseProfileInteger(text.substr(i + 1));
    // The exponent must be decimal. "1e" fails because the empty rest is no integer.
    if (!power || text.substr(i + 1).starts_with("0x") || text.substr(i + 1).starts_with("0X")) {
      return std::nullopt;
    }
    exponent += *power;
  }
  exponent += 3;  // seconds to milliseconds
  // All-zero input such as "0.000" or "-0" gives 0 whatever the exponent.
  if (digits.empty()) return 0;
  // Whole part and the first dropped digit, with whether anything non-zero follows it.
  const std::int64_t wholeDigits = static_cast<std::int64_t>(digits.size()) + exponent;
  // The bound also keeps the loop below short, and its result within int64, for exponents such as
  // "1e999999".
  if (wholeDigits > 11) return std::nullopt;  // far beyond 32 bits
  std::int64_t whole = 0;
  for (std::int64_t k = 0; k < wholeDigits; ++k) {
    whole = whole * 10 + (k < static_cast<std::int64_t>(digits.size()) ? digits[k] - '0' : 0);
  }
  const std::size_t firstDropped = static_cast<std::size_t>(std::max<std::int64_t>(wholeDigits, 0));
  int dropped = 0;  // the digit right after the whole part (0 when it is a leading zero)
  bool restNonZero = false;
  if (wholeDigits >= 0 && firstDropped < digits.size()) {
    dropped = digits[firstDropped] - '0';
    restNonZero = digits.find_first_not_of('0', firstDropped + 1) != std::string::npos;
  } else if (wholeDigits < 0) {
    restNonZero = true;  // only a fraction below a tenth: rounds to 0
  }
  // Halves round to even. "0.0015" has digits "15" and exponent -1, so whole is 1 and the dropped
  // digit is 5 with nothing after it; 1 is odd, so the result is 2. "0.0025" stays at 2.
  if (dropped > 5 || (dropped == 5 && (restNonZero || whole % 2 == 1))) ++whole;
  // Rounding works on the magnitude before the sign is applied, so -0.0015 gives -2.
  if (negative) whole = -whole;
  if (whole > std::numeric_limits<std::int32_t>::max() ||
      whole < std::numeric_limits<std::int32_t>::min()) {
    return std::nullopt;
  }
  return static_cast<std::int32_t>(whole);
}
