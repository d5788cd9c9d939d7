#include "app/sim/auto_player.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include "engine/core/time.h"
#include "game/battle/build_manager.h"
#include "game/battle/spawn_manager.h"
#include "game/battle/tower_level_purchase.h"
#include "game/core/game_main.h"
#include "game/economy/calc_utils.h"
#include "game/persistence/player_profile.h"
#include "game/progression/upgrade_controller.h"
#include "game/rewards/reward_controller.h"

namespace bastivor::app {

namespace {

// A new tower brings more than its first level: a fresh, cheap chain of levels and more of the path
// covered. Without this bonus a player would pile every level onto the first archer.
constexpr double kNewTowerBonus = 2.0;
// A look buys at most this much, so a flood of gold never stalls a frame.
constexpr int kMaxPurchasesPerLook = 400;
// A player saves up only for what the best rate so far pays within this many seconds; anything
// further off is not worth leaving the gold idle for.
constexpr double kSaveHorizonSeconds = 120;
// Nodes this close to equally near count as a tie, which the seed breaks.
constexpr float kNodeTie = 0.05f;

// Splash damage lands on several enemies.
double TypeWeight(const TowerTemplate& type) { return 1.0 + std::max(0.f, type.SplashRadius); }

double LevelDps(const TowerTemplate& type, std::int32_t level) {
  return CalcUtils::GetTowerDamage(type, level) * static_cast<double>(CalcUtils::GetTowerSpeed(type)) *
         TypeWeight(type);
}

float DistanceToSegment(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
  const glm::vec2 ab = b - a;
  const float lengthSquared = glm::dot(ab, ab);
  const float t = lengthSquared > 0 ? std::clamp(glm::dot(p - a, ab) / lengthSquared, 0.f, 1.f) : 0.f;
  return glm::distance(p, a + ab * t);
}

float DistanceToPath(const glm::vec3& at, const std::vector<glm::vec3>& path) {
  const glm::vec2 p{at.x, at.z};
  if (path.empty()) return 0;
  if (path.size() == 1) return glm::distance(p, glm::vec2{path[0].x, path[0].z});
  float best = std::numeric_limits<float>::max();
  for (std::size_t i = 1; i < path.size(); ++i) {
    best = std::min(best, DistanceToSegment(p, {path[i - 1].x, path[i - 1].z}, {path[i].x, path[i].z}));
  }
  return best;
}

}  // namespace

AutoPlayer::AutoPlayer(const AutoPlayerOptions& options) : options_(options), rng_(options.seed) {}

void AutoPlayer::Update() {
  const double now = engine::Time::timeAsDouble();
  if (now < nextThink_) return;
  std::uniform_real_distribution<double> jitter(0.75, 1.25);
  nextThink_ = now + options_.thinkSeconds * jitter(rng_);
  if (now >= options_.idleAfter) return;
  Think();
}

void AutoPlayer::Think() {
  if (!GameMain::PlayerProfile || !GameMain::BuildManager) return;
  PlayerProfile& profile = *GameMain::PlayerProfile;
  if (options_.prestige && WantsPrestige(engine::Time::timeAsDouble())) {
    goldEarnedInPastWorlds += profile.Gold.TotalGained();
    GameMain::Instance->DoPrestige(false);
    ++prestiges;
  }
  if (options_.goldBonus && GameMain::RewardController && GameMain::RewardController->IsGoldBonusOnOffer()) {
    if (GameMain::RewardController->CollectGoldBonusWithVideo()) ++goldBonuses;
  }
  FindCheapestResearch();
  for (int i = 0; i < kMaxPurchasesPerLook; ++i) {
    if (!BuyBest()) break;
  }
}

bool AutoPlayer::WantsPrestige(double now) {
  const PlayerProfile& profile = *GameMain::PlayerProfile;
  const std::int64_t record = GameMain::SpawnManager ? GameMain::SpawnManager->maximumLevel : profile.maximumLevel;
  if (profile.currentWorld != world_ || record > worldRecord_) {
    world_ = profile.currentWorld;
    worldRecord_ = record;
    recordSeconds_ = now;
  }
  if (CalcUtils::ShouldRoosterPrestige()) return true;
  // The alert waits for a world to earn as many points as all before it together, which gets out of
  // reach once damage stops keeping up with the health of the stages; a player who sees the world
  // stuck takes the smaller gain rather than wait for ever.
  if (now - recordSeconds_ < options_.stallSeconds) return false;
  const double earned = profile.Gold.TotalGained();
  if (earned < CalcUtils::MinimumPrestigeCurrency) return false;
  const double held = profile.Prestige.Amount();
  const double gain = CalcUtils::GetPrestigeCurrency(earned);
  return CalcUtils::GetPrestigeMultiplier(held + gain) >=
         CalcUtils::GetPrestigeMultiplier(held) * (1 + options_.worthwhileGain);
}

double AutoPlayer::Budget() const {
  const double gold = GameMain::PlayerProfile->Gold.Amount();
  // The first tower of a world may take everything: nothing happens until it stands.
  return BuildManager::AllTowers.empty() ? gold : gold * (1 - options_.reserveFraction);
}

UpgradeTemplatePtr AutoPlayer::ResearchToBuy() {
  if (!GameMain::PlayerProfile || !GameMain::BuildManager) return nullptr;
  FindCheapestResearch();
  const Choice choice = BestChoice();
  if (choice.kind != Kind::Research || choice.cost > Budget()) return nullptr;
  return choice.upgrade;
}

bool AutoPlayer::Buy(const Choice& choice) {
  CurrencyProfile& gold = GameMain::PlayerProfile->Gold;
  if (choice.kind == Kind::None) return false;
  if (choice.cost > Budget()) return false;  // saving up for it
  switch (choice.kind) {
    case Kind::NewTower:
      if (!PlaceTower(choice.towerType)) return false;
      ++towersPlaced;
      return true;
    case Kind::LevelUp:
      if (options_.buyLevel) {
        if (!options_.buyLevel(*choice.tower)) return false;
      } else if (TowerLevelPurchase::TryBuy(*choice.tower, 1, gold) != TowerLevelPurchase::Outcome::Bought) {
        return false;
      }
      ++levelsBought;
      return true;
    case Kind::Research:
      if (options_.buyResearch) {
        if (!options_.buyResearch(choice.upgrade)) return false;
      } else if (!GameMain::UpgradeController->TryUnlockNewUpgrade(choice.upgrade)) {
        return false;
      }
      ++researchBought;
      FindCheapestResearch();
      return true;
    case Kind::None:
      break;
  }
  return false;
}

AutoPlayer::Choice AutoPlayer::MakeChoice(Kind kind, double cost, double value) {
  Choice choice;
  choice.kind = kind;
  choice.cost = cost;
  choice.value = value;
  return choice;
}

AutoPlayer::Choice AutoPlayer::BestChoice() const {
  const double bestRate = GameMain::SpawnManager ? GameMain::SpawnManager->bestGPS : 0;
  const double reachable = GameMain::PlayerProfile->Gold.Amount() + bestRate * kSaveHorizonSeconds;
  // The best so far by its figures only; its Choice, which holds shared pointers, is made once at the end.
  Kind bestKind = Kind::None;
  double bestCost = 0;
  double bestValue = 0;
  double bestWorth = 0;  // bestValue / bestCost
  Tower* bestTower = nullptr;
  // `worth` is value / cost, worked out by the caller (or kept).
  const auto consider = [&](Kind kind, double cost, double value, double worth) {
    if (cost <= 0 || value <= 0 || cost > reachable) return false;
    if (bestKind != Kind::None && !(worth > bestWorth)) return false;
    bestKind = kind;
    bestCost = cost;
    bestValue = value;
    bestWorth = worth;
    return true;
  };

  TowerTemplatePtr type = CheapestPlaceableType();
  if (type) {
    const double cost = BuildManager::GetNewTowerCost(*type);
    const double value = LevelDps(*type, 1) * kNewTowerBonus;
    // The first tower is bought whatever the others are worth.
    if (BuildManager::AllTowers.empty()) {
      Choice first = MakeChoice(Kind::NewTower, cost, value);
      first.towerType = std::move(type);
      return first;
    }
    consider(Kind::NewTower, cost, value, value / cost);
  }
  // The research on offer is weighed by the damage of the towers it helps, summed on the way.
  const UpgradeTemplate* research =
      options_.research && GameMain::UpgradeController && cheapestResearch_ ? cheapestResearch_.get() : nullptr;
  const TowerTemplate* helped = research && research->AffectedTower && research->UpgradeType != UpgradeType::AllGold
                                    ? research->AffectedTower.get()
                                    : nullptr;
  double helpedDps = 0;
  for (std::size_t i = 0; i < BuildManager::AllTowers.size(); ++i) {
    Tower& tower = *BuildManager::AllTowers[i];
    const LevelFigures& figures = Figures(i, tower);
    if (!helped || tower.towerTemplate().get() == helped) helpedDps += figures.dps;
    // No level left to buy (TowerLevelPurchase::LevelsGained of one level is 0).
    if (tower.Level() >= tower.towerTemplate()->maximumLevel) continue;
    if (consider(Kind::LevelUp, figures.nextCost, figures.nextGain, figures.nextWorth)) bestTower = &tower;
  }
  if (research) {
    const double value = helpedDps * (research->UpgradeValue - 1);
    if (!consider(Kind::Research, research->Cost, value, value / research->Cost)) research = nullptr;
  }
  Choice best = MakeChoice(bestKind, bestCost, bestValue);
  switch (bestKind) {
    case Kind::NewTower:
      best.towerType = std::move(type);
      break;
    case Kind::LevelUp:
      best.tower = bestTower;
      break;
    case Kind::Research:
      if (research) best.upgrade = cheapestResearch_;
      break;
    case Kind::None:
      break;
  }
  return best;
}

void AutoPlayer::FindCheapestResearch() {
  if (!options_.research || !GameMain::UpgradeController) {
    cheapestResearch_.reset();
    researchSeen_ = 0;
    return;
  }
  // The list is long and changes only when research is bought or a prestige resets it.
  const std::uint64_t version = GameMain::UpgradeController->OutstandingVersion();
  if (version == researchSeen_) return;
  researchSeen_ = version;
  cheapestResearch_.reset();
  // Research is taken cheapest first: the cheapest upgrade that does anything is the one on offer.
  for (const auto& upgrade : GameMain::UpgradeController->OutstandingResearch()) {
    if (upgrade->CurrencyType != CurrencyType::Gold || upgrade->UpgradeType == UpgradeType::Other) continue;
    if (upgrade->UpgradeValue <= 1) continue;
    if (!cheapestResearch_ || upgrade->Cost < cheapestResearch_->Cost) cheapestResearch_ = upgrade;
  }
}

TowerTemplatePtr AutoPlayer::CheapestPlaceableType() const {
  const BuildManager& build = *GameMain::BuildManager;
  const bool nodeFree =
      std::any_of(build.nodes().begin(), build.nodes().end(), [](const auto& node) { return node->isActive; });
  const GameConfigTemplate* config = GameMain::GameConfig();
  if (!nodeFree || !config) return nullptr;
  TowerTemplatePtr cheapest;
  double cheapestCost = 0;
  for (const auto& type : config->TowerTemplates()) {
    const auto count = BuildManager::AllTowerCounts.find(type.get());
    if (count != BuildManager::AllTowerCounts.end() && count->second >= config->MaximumCountPerTower) continue;
    const double cost = BuildManager::GetNewTowerCost(*type);
    if (!cheapest || cost < cheapestCost) {
      cheapest = type;
      cheapestCost = cost;
    }
  }
  return cheapest;
}

bool AutoPlayer::PlaceTower(const TowerTemplatePtr& type) {
  BuildManager& build = *GameMain::BuildManager;
  BuildNode* node = NodeNearestPath();
  if (!node) return false;
  const std::size_t before = BuildManager::AllTowers.size();
  // The finger's three steps: pick the type from the tray, move over the node, let go.
  build.OnDragOutTower(type);
  if (!build.isDragging()) return false;
  constexpr float kHeight = 10.f;
  build.DragTower(GroundRay{node->position() + glm::vec3(0, kHeight, 0), {0, -1, 0}}, kHeight);
  build.OnReleaseTower();
  return BuildManager::AllTowers.size() > before;
}

BuildNode* AutoPlayer::NodeNearestPath() {
  const BuildManager& build = *GameMain::BuildManager;
  const MapTemplate* map = build.currentMap();
  if (!map) return nullptr;
  std::vector<std::pair<float, BuildNode*>> free;
  for (const auto& node : build.nodes()) {
    if (node->isActive) free.emplace_back(DistanceToPath(node->position(), map->Waypoints), node.get());
  }
  if (free.empty()) return nullptr;
  const float nearest = std::min_element(free.begin(), free.end())->first;
  std::erase_if(free, [nearest](const auto& entry) { return entry.first > nearest + kNodeTie; });
  std::uniform_int_distribution<std::size_t> pick(0, free.size() - 1);
  return free[pick(rng_)].second;
}

// A tower's type and maximum never change, so its id, its level and the multipliers settle its figures.
const AutoPlayer::LevelFigures& AutoPlayer::WorkOutFigures(std::size_t index, const Tower& tower) const {
  if (figures_.size() <= index) figures_.resize(index + 1);
  LevelFigures& figures = figures_[index];
  const std::uint64_t multipliers = UpgradeController::MultipliersVersion;
  const TowerTemplate& type = *tower.towerTemplate();
  // LevelDps of both levels, with the speed and weight looked up once.
  const double speed = static_cast<double>(CalcUtils::GetTowerSpeed(type));
  const double weight = TypeWeight(type);
  figures = {tower.id(),
             tower.Level(),
             multipliers,
             LevelDps(type, tower.Level()),
             TowerLevelPurchase::Cost(tower, 1),
             CalcUtils::GetTowerDamage(type, tower.Level() + 1) * speed * weight -
                 CalcUtils::GetTowerDamage(type, tower.Level()) * speed * weight};
  figures.nextWorth = figures.nextGain / figures.nextCost;
  return figures;
}

}  // namespace bastivor::app
