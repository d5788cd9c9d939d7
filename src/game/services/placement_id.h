// The rewarded-video placements and the show results as the game handles them. The name sent to the
// ad service is the enumerator's own name, so the service must have placements spelled exactly so.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace bastivor {

enum class PlacementID : std::int32_t { OfflineGold = 0, ExtraGold = 1, ExtendBoost = 2 };

enum class AdShowResult : std::int32_t { Failed = 0, Skipped = 1, Finished = 2 };

inline const char* PlacementName(PlacementID placementID) {
  switch (placementID) {
    case PlacementID::OfflineGold:
      return "OfflineGold";
    case PlacementID::ExtraGold:
      return "ExtraGold";
    case PlacementID::ExtendBoost:
      return "ExtendBoost";
  }
  return "OfflineGold";
}

inline const char* AdShowResultName(AdShowResult result) {
  switch (result) {
    case AdShowResult::Failed:
      return "Failed";
    case AdShowResult::Skipped:
      return "Skipped";
    case AdShowResult::Finished:
      return "Finished";
  }
  return "Failed";
}

// Every placement the ad service must offer.
inline constexpr std::array<PlacementID, 3> AllPlacements = {PlacementID::OfflineGold, PlacementID::ExtraGold,
                                                             PlacementID::ExtendBoost};

}  // namespace bastivor
