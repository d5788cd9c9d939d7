/*
 * Counts the slips between two names, row by row over their prefixes, and picks the closest
 * candidate under a cutoff for a message's hint.
 */
#include "engine/data/name_suggestion.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace engine {

std::size_t EditDistance(std::string_view a, std::string_view b) {
  const auto same = [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
  };
  std::vector<std::vector<std::size_t>> d(a.size() + 1, std::vector<std::size_t>(b.size() + 1));
  for (std::size_t i = 0; i <= a.size(); ++i) d[i][0] = i;
  for (std::size_t j = 0; j <= b.size(); ++j) d[0][j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    for (std::size_t j = 1; j <= b.size(); ++j) {
      d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + (same(a[i - 1], b[j - 1]) ? 0 : 1)});
      // Swapped neighbours cost one slip on top of the prefixes before them: "lveel" to "level"
      // gives 1, not 2.
      if (i > 1 && j > 1 && same(a[i - 1], b[j - 2]) && same(a[i - 2], b[j - 1])) {
        d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
      }
    }
  }
  return d[a.size()][b.size()];
}

std::optional<std::string> NearestName(std::string_view word, std::span<const std::string> candidates) {
  const std::string* best = nullptr;
  // One above the allowance, since the test below is strict: 9 letters start at 4, so distances up
  // to 3 pass.
  std::size_t bestDistance = std::max<std::size_t>(1, word.size() / 3) + 1;
  for (const auto& candidate : candidates) {
    const std::size_t d = EditDistance(word, candidate);
    // Equality here minds case, so a name wrong only in case has distance 0 and is still
    // suggested.
    if (d < bestDistance && candidate != word) {
      bestDistance = d;
      best = &candidate;
    }
  }
  if (!best) return std::nullopt;
  return *best;
}

std::string DidYouMean(std::string_view word, std::span<const std::string> candidates) {
  const auto nearest = NearestName(word, candidates);
  return nearest ? " (did you mean \"" + *nearest + "\"?)" : "";
}

}  // namespace engine
