// An enumeration's value names as the data writes them, index = stored value; read by name so a
// file never depends on the order of the enumerators.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace engine {

using EnumNames = std::span<const std::string_view>;

// "one of "Gold", "Premium""
std::string EnumChoices(EnumNames names);
std::optional<std::int32_t> EnumIndex(std::string_view name, EnumNames names);

}  // namespace engine
