#include "app/demo/demo_autoplay.h"

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "game/battle/build_manager.h"
#include "game/battle/tower.h"
#include "game/battle/tower_level_purchase.h"
#include "game/core/game_main.h"
#include "game/economy/calc_utils.h"
#include "game/persistence/player_profile.h"
#include "game/progression/upgrade_controller.h"
#include "game/rewards/reward_controller.h"
#include "game/ui/boost/video_card_ui.h"
#include "game/ui/interface_scene.h"
#include "game/ui/research/global_upgrade_ui.h"
#include "game/ui/tower_details/game_panel_ui.h"
#include "game/ui/tower_details/tower_details_builder.h"
#include "game/ui/tower_details/tower_upgrade_panel_ui.h"
#include "game/ui/widgets/popup_dialog_ui.h"
#include "game/ui/widgets/tabbed_ui.h"
#include "game/views/tower_view.h"

namespace bastivor::app {

namespace {

using Outcome = DemoErrand::Outcome;

constexpr const char* kBattleTab = "BattleTab";
// Long enough to read a hint or a failure message.
constexpr double kReadDialogSeconds = 1.8;
// After an errand that did not work out (no video yet, say), the same kind waits this long.
constexpr double kRetrySeconds = 12;
// The most rows one visit to the research panel buys, so the battle is not left alone for long.
constexpr int kMaxResearchPerVisit = 6;
// Waiting for a reward covers the pause before the video service answers; the video itself does not
// count (the errand's clock stops while it plays).
constexpr double kRewardWaitSeconds = 8;

AutoPlayerOptions PlayerOptions(std::uint32_t seed) {
  AutoPlayerOptions options;
  options.seed = seed;
  // Slower than the simulator's player, so a watcher can follow each purchase.
  options.thinkSeconds = 1.0;
  // Pressed on screen by the demo itself.
  options.prestige = false;
  options.goldBonus = false;
  return options;
}

PlayerProfile& Profile() { return *GameMain::PlayerProfile; }

}  // namespace

DemoAutoplay::DemoAutoplay(engine::Scene& interfaceScene, std::uint32_t seed)
    : DemoAutoplay(interfaceScene, DemoOptions{seed}) {}

DemoAutoplay::DemoAutoplay(engine::Scene& interfaceScene, const DemoOptions& options)
    : interface_(interfaceScene),
      options_(options),
      player_([this] {
        AutoPlayerOptions player = PlayerOptions(options_.seed);
        player.buyLevel = [this](Tower& tower) { return BuyLevel(tower); };
        player.buyResearch = [this](const UpgradeTemplatePtr& upgrade) {
          // Without a research panel (an interface without tabs) it is bought as the simulator does.
          if (!Find("ResearchList")) return GameMain::UpgradeController->TryUnlockNewUpgrade(upgrade);
          researchWanted_ = true;  // bought on the research tab, on the next errand
          return false;
        };
        return player;
      }()),
      rng_(options.seed ^ 0x9e3779b9u) {}

void DemoAutoplay::Update() {
  if (!GameMain::PlayerProfile) return;
  const double now = engine::Time::realtimeSinceStartup();
  if (finger_.Update()) return;
  if (VideoPlaying()) {
    // A player watches it to the end: closing early pays nothing.
    errand_.Extend(now);
    return;
  }
  if (CloseOpenDialog(now)) return;
  if (errand_.running()) {
    const DemoErrand::State state = errand_.Update(now);
    if (state != DemoErrand::State::Running) Finish(state, now);
    return;
  }
  if (StartErrand(now)) return;
  player_.Update();
}

bool DemoAutoplay::BuyLevel(Tower& tower) {
  engine::SceneObject* details = Find(TowerDetailsBuilder::kDetails);
  TowerUpgradePanelUI* panel = details ? details->GetComponent<TowerUpgradePanelUI>() : nullptr;
  GamePanelUI* game = details ? details->GetComponent<GamePanelUI>() : nullptr;
  if (!panel || !game) {
    // No interface (a headless run without one): buy as the simulator does.
    return TowerLevelPurchase::TryBuy(tower, 1, Profile().Gold) == TowerLevelPurchase::Outcome::Bought;
  }
  // What a tap on the tower does, then what a press of the upgrade button does.
  if (!game->detailsShown() || game->currentTower() != &tower) TowerView::OnOpenTowerDetails.Raise(&tower, nullptr);
  const std::int32_t before = tower.Level();
  panel->PurchaseUpgrade();
  return tower.Level() > before;
}

bool DemoAutoplay::CloseOpenDialog(double now) {
  engine::SceneObject* layer = Find(InterfaceScene::kDialogLayer);
  PopupDialogUI* open = nullptr;
  if (layer) {
    open = TopDialog(*layer);
  } else {
    for (engine::SceneObject* root : interface_.roots()) {
      if (PopupDialogUI* found = TopDialog(*root)) open = found;
    }
  }
  if (!open) {
    dialogSeenAt_ = -1;
    return false;
  }
  if (dialogSeenAt_ < 0) dialogSeenAt_ = now;
  if (now - dialogSeenAt_ < kReadDialogSeconds) return true;
  engine::Button* close = open->closeButton.Get();
  engine::Button* around = open->fallback.Get();
  if ((close && finger_.Press(close->sceneObject())) || (around && finger_.Press(around->sceneObject()))) {
    ++tally_.dialogsClosed;
    dialogSeenAt_ = -1;
  }
  return true;
}

bool DemoAutoplay::StartErrand(double now) {
  const auto due = [this, now](Errand kind) { return now >= retryAt_[kind]; };
  if (!OnTab(kBattleTab)) {
    // Left on another panel (an errand that failed half-way): back to the battle first.
    errand_ = DemoErrand("back to the battle");
    errand_.Then(PressTab(kBattleTab), 0.5);
    errandKind_ = kErrandKinds;
  } else if (due(kStageReward) && Shown("StageReward", "ClaimButton")) {
    StageRewardErrand();
  } else if (due(kPrestige) && CalcUtils::ShouldRoosterPrestige()) {
    PrestigeErrand();
  } else if (due(kGoldBonus) && GameMain::RewardController && GameMain::RewardController->IsGoldBonusOnOffer()) {
    GoldBonusErrand();
  } else if (due(kBoost) && !BuildManager::AllTowers.empty() && GameMain::RewardController &&
             GameMain::RewardController->boostTimeRemaining <= 0 && Shown("BoostBar", "BoostButton")) {
    // A boost is worth a video once a tower stands to earn the gold it doubles.
    BoostErrand();
  } else if (due(kResearch) && researchWanted_) {
    ResearchErrand();
  } else {
    return false;
  }
  dialogsAtStart_ = tally_.dialogsClosed;
  return true;
}

void DemoAutoplay::Finish(DemoErrand::State state, double now) {
  if (errandKind_ == kResearch) researchWanted_ = false;
  if (state == DemoErrand::State::Finished) {
    if (errandKind_ != kErrandKinds) engine::Log::Info("Autoplay: {0} done", errand_.name());
    errandKind_ = kErrandKinds;
    return;
  }
  ++tally_.errandsFailed;
  if (errandKind_ != kErrandKinds) retryAt_[errandKind_] = now + kRetrySeconds;
  engine::Log::Info("Autoplay: the {0} did not work out; trying again later", errand_.name());
  // Leave nothing open behind: the boost dialog if it stayed up, then back to the battle.
  errand_ = DemoErrand("way back");
  errandKind_ = kErrandKinds;
  if (Shown("BoostDialog", "CloseButton")) errand_.Then(PressWhenShown("BoostDialog", "CloseButton"), 0.5);
  errand_.Then(PressTab(kBattleTab), 0.5);
}

PopupDialogUI* DemoAutoplay::TopDialog(engine::SceneObject& under) {
  // The last shown in hierarchy order is drawn on top, and only it can be pressed.
  if (!under.activeInHierarchy() || under.IsDestroying()) return nullptr;
  for (std::size_t i = under.childCount(); i-- > 0;) {
    if (PopupDialogUI* found = TopDialog(*under.GetChild(i))) return found;
  }
  return under.GetComponent<PopupDialogUI>();
}

// --- errands ---------------------------------------------------------------------------------------

void DemoAutoplay::StageRewardErrand() {
  errandKind_ = kStageReward;
  const std::int64_t before = Profile().maxRewardedLevel;
  errand_ = DemoErrand("stage reward");
  errand_.Then(PressWhenShown("StageReward", "ClaimButton"), 0.2)
      .Then(
          [this, before] {
            if (Profile().maxRewardedLevel <= before) return Outcome::Wait;
            ++tally_.stageRewards;
            return Outcome::Done;
          },
          1.0, 2.0);
}

void DemoAutoplay::PrestigeErrand() {
  errandKind_ = kPrestige;
  const GameConfigTemplate* config = GameMain::GameConfig();
  const bool affordable = config && Profile().Premium.Amount() >= config->PrestigePremiumCost;
  const bool keepWorld = affordable && std::uniform_real_distribution<double>(0, 1)(rng_) < options_.keepWorldChance;
  const double points = Profile().Prestige.TotalGained();
  const double gold = Profile().Gold.TotalGained();
  errand_ = DemoErrand(keepWorld ? "keep-world prestige" : "prestige");
  errand_.Then(PressTab("PrestigeTab"), 1.5)
      .Then(PressWhenShown("PurchaseAvailable", "PrestigeButton"), 1.5)
      .Then(PressWhenShown("ConfirmWindow", keepWorld ? "PaidButton" : "FreeButton"), 0.2)
      .Then(
          [this, keepWorld, points, gold] {
            if (Profile().Prestige.TotalGained() <= points) return Outcome::Wait;
            ++tally_.prestiges;
            if (keepWorld) ++tally_.keepWorldPrestiges;
            ++player_.prestiges;
            player_.goldEarnedInPastWorlds += gold;
            return Outcome::Done;
          },
          1.0, 2.0)
      .Then(PressTab(kBattleTab), 0.5);  // a prestige goes back to the battle by itself
}

void DemoAutoplay::GoldBonusErrand() {
  errandKind_ = kGoldBonus;
  errand_ = DemoErrand("gold bonus");
  errand_.Then(PressTab("ShopTab"), 1.5)
      .Then(
          [this] {
            if (!GameMain::RewardController->IsGoldBonusOnOffer()) return Outcome::Fail;  // it timed out
            engine::SceneObject* claim = FindUnder("GoldBonusPanel", "ClaimButton");
            goldBefore_ = Profile().Gold.TotalGained();
            bonusAmount_ = RewardController::OfflineGold;
            return claim && finger_.Press(*claim) ? Outcome::Done : Outcome::Wait;
          },
          0.2)
      .Then(AwaitUnlessDialog([this] {
              if (GameMain::RewardController->IsGoldBonusOnOffer()) return false;
              // The offer also ends unclaimed when its minute is up; only a payment counts.
              if (Profile().Gold.TotalGained() < goldBefore_ + bonusAmount_ * 0.999) return false;
              ++tally_.goldBonuses;
              ++player_.goldBonuses;
              return true;
            }),
            1.5, kRewardWaitSeconds)
      .Then(PressTab(kBattleTab), 0.5);
}

void DemoAutoplay::BoostErrand() {
  errandKind_ = kBoost;
  errand_ = DemoErrand("boost");
  errand_.Then(PressWhenShown("BoostBar", "BoostButton"), 1.2)
      .Then(
          [this] {
            // Players who removed ads get the boost from the button at once.
            if (GameMain::RewardController->boostTimeRemaining > 0) return Outcome::Done;
            engine::SceneObject* video = FindUnder("BoostDialog", "VideoButton");
            return video && finger_.Press(*video) ? Outcome::Done : Outcome::Wait;
          },
          0.2)
      .Then(AwaitUnlessDialog([this] {
              if (GameMain::RewardController->boostTimeRemaining <= 0) return false;
              ++tally_.boosts;
              return true;
            }),
            1.0, kRewardWaitSeconds);
}

void DemoAutoplay::ResearchErrand() {
  errandKind_ = kResearch;
  researchAtStart_ = GameMain::UpgradeController->CompletedResearch().size();
  researchPresses_ = 0;
  bulkPressed_ = false;
  errand_ = DemoErrand("research");
  errand_.Then(PressTab("ResearchTab"), 1.2)
      .Then([this] { return BuyResearchRow(); }, 0.8)
      .Then(
          [this] {
            const std::size_t now = GameMain::UpgradeController->CompletedResearch().size();
            const auto bought = static_cast<std::int64_t>(now > researchAtStart_ ? now - researchAtStart_ : 0);
            tally_.research += bought;
            player_.researchBought += bought;
            return Outcome::Done;
          },
          0.6)
      .Then(PressTab(kBattleTab), 0.5);
}

Outcome DemoAutoplay::BuyResearchRow() {
  if (researchPresses_ >= kMaxResearchPerVisit) return Outcome::Done;
  const UpgradeTemplatePtr wanted = player_.ResearchToBuy();
  engine::SceneObject* list = Find("ResearchList");
  if (!wanted || !list) return Outcome::Done;
  // Past 25 prestige points the bulk row buys everything listed that can be paid, dearest first.
  if (engine::SceneObject* all = FindUnder("MultiBuyRow", "BuyAllButton"); !bulkPressed_ && all) {
    if (finger_.Press(*all)) {
      bulkPressed_ = true;
      ++researchPresses_;
      return Outcome::Again;
    }
  }
  for (std::size_t i = 0; i < list->childCount(); ++i) {
    engine::SceneObject* row = list->GetChild(i);
    const GlobalUpgradeUI* ui = row->GetComponent<GlobalUpgradeUI>();
    if (!ui || row->IsDestroying() || ui->upgrade() != wanted) continue;
    engine::SceneObject* buy = row->FindDescendant("BuyButton");
    if (!buy || !finger_.Press(*buy)) return Outcome::Done;
    ++researchPresses_;
    return Outcome::Again;
  }
  // Not among the rows (the list shows the ten cheapest of all kinds): bought as the simulator does.
  if (!GameMain::UpgradeController->TryUnlockNewUpgrade(wanted)) return Outcome::Done;
  ++researchPresses_;
  return Outcome::Again;
}

// --- steps and lookups -----------------------------------------------------------------------------

DemoErrand::Step DemoAutoplay::PressTab(const char* tab) {
  return [this, tab] {
    if (OnTab(tab)) return Outcome::Done;
    engine::SceneObject* button = FindUnder(InterfaceScene::kTabBar, tab);
    return button && finger_.Press(*button) ? Outcome::Done : Outcome::Wait;
  };
}

DemoErrand::Step DemoAutoplay::PressWhenShown(const char* parent, const char* name) {
  return [this, parent, name] {
    engine::SceneObject* control = FindUnder(parent, name);
    return control && finger_.Press(*control) ? Outcome::Done : Outcome::Wait;
  };
}

DemoErrand::Step DemoAutoplay::AwaitUnlessDialog(std::function<bool()> reached) {
  return [this, reached = std::move(reached)] {
    if (reached()) return Outcome::Done;
    return tally_.dialogsClosed > dialogsAtStart_ ? Outcome::Fail : Outcome::Wait;
  };
}

engine::SceneObject* DemoAutoplay::Find(std::string_view name) const {
  for (engine::SceneObject* root : interface_.roots()) {
    if (root->name() == name) return root;
    if (engine::SceneObject* found = root->FindDescendant(name)) return found;
  }
  return nullptr;
}

engine::SceneObject* DemoAutoplay::FindUnder(std::string_view parent, std::string_view name) const {
  engine::SceneObject* holder = Find(parent);
  return holder ? holder->FindDescendant(name) : nullptr;
}

bool DemoAutoplay::Shown(std::string_view parent, std::string_view name) const {
  const engine::SceneObject* o = FindUnder(parent, name);
  return o && o->activeInHierarchy();
}

bool DemoAutoplay::OnTab(const char* tab) const {
  engine::SceneObject* bar = Find(InterfaceScene::kTabBar);
  const TabbedUI* tabs = bar ? bar->GetComponent<TabbedUI>() : nullptr;
  if (!tabs) return true;  // an interface without tabs is all one screen
  engine::SceneObject* button = bar->FindDescendant(tab);
  return button && tabs->CurrentTab() == button->GetComponent<engine::Button>();
}

bool DemoAutoplay::VideoPlaying() const {
  engine::SceneObject* canvas = Find("VideoCardCanvas");
  const VideoCardUI* card = canvas ? canvas->GetComponent<VideoCardUI>() : nullptr;
  return card && card->Showing();
}

}  // namespace bastivor::app
