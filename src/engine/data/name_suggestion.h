// The nearest known name to a misspelt one, for "did you mean" hints in content and save messages.
// Case is ignored and swapping two neighbouring letters counts as one slip, the commonest typing error.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace engine {

std::size_t EditDistance(std::string_view a, std::string_view b);

// The first candidate nearest to `word`, allowing about one slip per three letters (at least one), or
// nothing when none is that close. A candidate equal to `word` is never suggested.
std::optional<std::string> NearestName(std::string_view word, std::span<const std::string> candidates);

// " (did you mean "x"?)" for the nearest candidate, or nothing.
std::string DidYouMean(std::string_view word, std::span<const std::string> candidates);

}  // namespace engine
