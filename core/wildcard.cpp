#include "core/wildcard.h"

namespace {

// Bytes in the UTF-8 character that starts at `text[at]`; a stray byte counts as one.
std::size_t CharacterLength(std::string_view text, std::size_t at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  std::size_t length = 1;
  if (lead >= 0xF0) {
    length = 4;
  } else if (lead >= 0xE0) {
    length = 3;
  } else if (lead >= 0xC0) {
    length = 2;
  }
  if (at + length > text.size()) return 1;
  for (std::size_t i = 1; i < length; ++i) {
    if ((static_cast<unsigned char>(text[at + i]) & 0xC0) != 0x80) return 1;
  }
  return length;
}

char FoldCase(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace

bool MatchesWildcard(std::string_view pattern, std::string_view name) {
  // Greedy walk that backtracks only to the last "*": linear in practice, never exponential.
  std::size_t p = 0;
  std::size_t n = 0;
  std::size_t starPattern = std::string_view::npos;
  std::size_t starName = 0;
  while (n < name.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      starPattern = ++p;
      starName = n;
      continue;
    }
    if (p < pattern.size() && pattern[p] == '?') {
      ++p;
      n += CharacterLength(name, n);
      continue;
    }
    if (p < pattern.size() && FoldCase(pattern[p]) == FoldCase(name[n])) {
      ++p;
      ++n;
      continue;
    }
    if (starPattern == std::string_view::npos) return false;
    // Let the last "*" swallow one more character and try again from there.
    starName += CharacterLength(name, starName);
    p = starPattern;
    n = starName;
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

std::vector<std::string> SplitPatterns(std::string_view text, TrailingEmpty trailing) {
  std::vector<std::string> patterns;
  std::size_t bar = text.find('|');
  while (bar != std::string_view::npos) {
    patterns.emplace_back(text.substr(0, bar));
    text.remove_prefix(bar + 1);
    bar = text.find('|');
  }
  if (!text.empty() || trailing == TrailingEmpty::Keep) patterns.emplace_back(text);
  return patterns;
}
