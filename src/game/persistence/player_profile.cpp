// Placeholder bodies so the tree links; the save-file work replaces this file.
#include "game/persistence/player_profile.h"

#include "game/core/game_main.h"

namespace bastivor {

PlayerProfile::PlayerProfile()
    : Gold(GameMain::GameConfig() ? GameMain::GameConfig()->startingGold : 100, CurrencyType::Gold),
      Premium(GameMain::GameConfig() ? GameMain::GameConfig()->startingPremium : 10, CurrencyType::Premium),
      Prestige(0, CurrencyType::Prestige) {}

std::optional<PlayerProfile> PlayerProfile::LoadProfile() { return std::nullopt; }
bool PlayerProfile::SaveProfile(PlayerProfile&) { return false; }
PlayerProfile& PlayerProfile::ConvertVersion(PlayerProfile& profile) { return profile; }
void PlayerProfile::SetLoginTime() {}
double PlayerProfile::GetSecondsSinceLogin() const { return 0; }
double PlayerProfile::GetSecondsSinceInstall() const { return 0; }
void PlayerProfile::ApplyPrestigeCurrency(bool) {}
void PlayerProfile::PrestigeAccount() {}

}  // namespace bastivor
