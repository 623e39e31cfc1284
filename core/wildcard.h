#pragma once

#include <string>
#include <string_view>
#include <vector>

// File name patterns: "*" matches any run of characters (also none), "?" exactly one
// character (a whole UTF-8 sequence), anything else itself with A to Z compared without
// regard to case. Names are matched as the file system gives them.
[[nodiscard]] bool MatchesWildcard(std::string_view pattern, std::string_view name);

// How a "|"-separated pattern text ends: the searches keep an empty last part (which then
// matches nothing); a drop leaves it out.
enum class TrailingEmpty { Keep, Drop };

// Splits at every "|", in order, without trimming; empty parts and duplicates stay.
[[nodiscard]] std::vector<std::string> SplitPatterns(std::string_view text, TrailingEmpty trailing);
