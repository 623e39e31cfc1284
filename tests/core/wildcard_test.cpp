/*
 * Table tests for MatchesWildcard and SplitPatterns. The match rows fix the rules: letters compare
 * without regard to case, "*" takes any run including none, "?" takes exactly one character even
 * when that character spans several bytes, and an empty pattern matches only an empty name. The
 * split rows show that "|" separates patterns with no trimming and no removal of duplicates. Drop
 * removes only one trailing empty pattern, so "|" still yields one empty entry.
 */
#include "core/wildcard.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct MatchCase {
  const char* pattern;
  const char* name;
  bool matches;
};

// "*?" fails against an empty name because "?" needs one character even after "*" takes none;
// "*.*" needs a literal dot in the name.
TEST(Wildcard, MatchTable) {
  const MatchCase cases[] = {
      {"*.wav", "a.wav", true},
      {"*.wav", "A.WAV", true},  // letters compared without regard to case
      {"*.WAV", "take.wav", true},
      {"*.wav", ".wav", true},  // a hidden name is still a name
      {"*.wav", "a.wav.bak", false},
      {"*.wav", "a.wa", false},
      {"*.wav", "wav", false},
      {"*", "", true},
      {"*", "anything", true},
      {"", "", true},
      {"", "a.wav", false},  // an empty pattern matches no real name
      {"?.wav", "a.wav", true},
      {"?.wav", "ab.wav", false},
      {"?.wav", ".wav", false},
      {"?.wav", "声.wav", true},  // "?" takes a whole multi-byte character
      {"??.wav", "声.wav", false},
      {"声*.wav", "声優.WAV", true},
      {"a*b*c", "aXbYbZc", true},
      {"a*b*c", "aXbYbZ", false},
      {"*a*a*a*a*a*b", "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa", false},  // no blow-up
      {"*.*", "noext", false},
      {"*.*", "take:1.wav", true},
      {"**.wav", "x.wav", true},
      {"*?", "", false},
  };
  for (const MatchCase& c : cases) {
    SCOPED_TRACE(std::string(c.pattern) + " vs " + c.name);
    EXPECT_EQ(MatchesWildcard(c.pattern, c.name), c.matches);
  }
}

struct SplitCase {
  const char* text;
  std::vector<std::string> keep;
  std::vector<std::string> drop;
};

TEST(Wildcard, SplitPatternsTable) {
  const SplitCase cases[] = {
      {"*.wav", {"*.wav"}, {"*.wav"}},
      {"*.wav|*.mp3", {"*.wav", "*.mp3"}, {"*.wav", "*.mp3"}},
      {"*.wav|", {"*.wav", ""}, {"*.wav"}},
      {"", {""}, {}},
      {"|", {"", ""}, {""}},
      {"|*.wav", {"", "*.wav"}, {"", "*.wav"}},
      {" *.wav |*.wav", {" *.wav ", "*.wav"}, {" *.wav ", "*.wav"}},  // no trimming, dups stay
  };
  for (const SplitCase& c : cases) {
    SCOPED_TRACE(std::string("text \"") + c.text + "\"");
    EXPECT_EQ(SplitPatterns(c.text, TrailingEmpty::Keep), c.keep);
    EXPECT_EQ(SplitPatterns(c.text, TrailingEmpty::Drop), c.drop);
  }
}

}  // namespace
