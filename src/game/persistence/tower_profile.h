// One saved tower: the node it stands on, its type and its level.
#pragma once

#include <cstdint>
#include <string>

namespace bastivor {

struct TowerProfile {
  std::int32_t buildNodeIndex = 0;
  std::string towerTemplateUniqueID;
  std::int32_t level = 1;
  friend bool operator==(const TowerProfile&, const TowerProfile&) = default;
};

}  // namespace bastivor
