/*
 * Runs tower placement, sale and restoring on the current map. Each frame ticks the towers, then
 * follows the pointer during a drag, then animates the node markers until they rest. A placement
 * goes from OnDragOutTower through DragTower, which snaps to a node, to OnReleaseTower, which
 * takes the gold and deploys; saved towers skip the payment and join that path at
 * DeployTowerCommon. The tower list and the counts per type are static and must change together,
 * because prices depend on the counts. A node's isActive is true while it is free.
 */
#include "game/battle/build_manager.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <limits>
#include <unordered_map>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/services/analytics.h"
#include "game/battle/battle_hooks.h"
#include "game/battle/spawn_manager.h"
#include "game/core/game_main.h"
#include "game/economy/calc_utils.h"
#include "game/persistence/player_profile.h"

namespace bastivor {

namespace {

// Added to the pointer's ground point when no free node is in reach.
const glm::vec3 kFloatingPreviewOffset{0.f, 1.f, 1.f};

std::string FormatPosition(const glm::vec3& p) { return fmt::format("({:.2f}, {:.2f}, {:.2f})", p.x, p.y, p.z); }

CurrencyProfile* GoldAccount() { return GameMain::PlayerProfile ? &GameMain::PlayerProfile->Gold : nullptr; }

}  // namespace

BuildManager::BuildManager() {
  AllTowers.clear();
  AllTowerCounts.clear();
  SpawnNewMap();
}

BuildManager::~BuildManager() {
  ClearMap();
  AllTowers.clear();
  AllTowerCounts.clear();
}

// The towers go before the nodes they were built on, and targetNode_ points into nodes_, so it is
// nulled before they are destroyed.
void BuildManager::ClearMap() {
  for (auto& tower : AllTowers) tower->DeleteTower();
  AllTowers.clear();
  AllTowerCounts.clear();
  targetNode_ = nullptr;
  nodes_.clear();
  waypoints_.reset();
  currentMap_.reset();
}

void BuildManager::SpawnNewMap() {
  markersMoving_ = true;
  if (currentMap_) {
    engine::Log::Info("Clearing up existing map");
    ClearMap();
  }
  const GameConfigTemplate* config = GameMain::GameConfig();
  if (!config || config->MapTemplates().empty()) {
    engine::Log::Warning("There is no map to build: the configuration lists no map templates");
    // An empty path, so waypoints_ holds a value even without a map.
    waypoints_.emplace(std::vector<glm::vec3>{});
    return;
  }
  const auto& maps = config->MapTemplates();
  const std::int32_t wanted = GameMain::PlayerProfile ? GameMain::PlayerProfile->currentMap : 0;
  // Clamps the saved index to the list: with 3 maps, 7 becomes 2 and -1 becomes 0. The subtraction
  // cannot wrap, since an empty list has already returned.
  const std::size_t index = std::min<std::size_t>(static_cast<std::size_t>(std::max(wanted, 0)), maps.size() - 1);
  currentMap_ = maps[index];
  waypoints_.emplace(currentMap_->Waypoints);
  for (const glm::vec3& marker : currentMap_->BuildNodesParent) {
    std::unique_ptr<BuildNodeViewHook> view;
    if (BattleViewFactory* views = BattleHooks::Installed().views) {
      view = views->CreateBuildNodeView(config->buildNode, marker);
    }
    nodes_.push_back(std::make_unique<BuildNode>(marker, std::move(view)));
  }
}

// Moves the profile to the next map, wrapping to the first: with 3 maps, 2 goes to 0. The map is
// rebuilt and its towers removed even when there is no profile.
void BuildManager::PrestigeAccount() {
  const GameConfigTemplate* config = GameMain::GameConfig();
  if (GameMain::PlayerProfile && config) {
    const auto mapCount = static_cast<std::int32_t>(config->MapTemplates().size());
    const std::int32_t next = GameMain::PlayerProfile->currentMap + 1;
    GameMain::PlayerProfile->currentMap = next >= mapCount ? 0 : next;
  }
  SpawnNewMap();
}

void BuildManager::Tick() {
  // Towers are neither added nor removed during this pass, and the spawn manager stays.
  const TargetSearch* search = GameMain::SpawnManager ? &GameMain::SpawnManager->targetSearch() : nullptr;
  TickTowers(search);
  PointerRayHook* pointer = isDragging_ ? BattleHooks::Installed().pointerRay : nullptr;
  if (pointer) {
    if (std::optional<GroundRay> ray = pointer->PointerRay()) {
      // The ground plane through the origin, facing up.
      if (ray->direction.y != 0) {
        // Solves origin.y + enter * direction.y = 0: a height of 10 and a direction.y of -0.5 give
        // 20. A level ray would divide by zero, and a negative result lies behind the pointer.
        const float enter = -ray->origin.y / ray->direction.y;
        if (enter > 0) DragTower(*ray, enter);
      }
    }
  }
  const float realDelta = engine::Time::unscaledDeltaTime();
  if (!markersMoving_) return;
  // Lowered first, then raised again by any node still animating, so the last marker to rest ends
  // the visits.
  markersMoving_ = false;
  for (auto& node : nodes_) {
    node->UpdateMarkers(realDelta);
    markersMoving_ = markersMoving_ || node->MarkersAnimating();
  }
}

// While nothing has stirred and the schedule holds, only the awake towers are visited; otherwise
// every tower is checked and the schedule is rebuilt. Both ways go in ascending index order.
void BuildManager::TickTowers(const TargetSearch* search) {
  const std::size_t count = AllTowers.size();
  // Towers are neither added nor removed during the pass.
  const std::unique_ptr<Tower>* const towers = AllTowers.data();
  std::size_t from = 0;
  if (!Tower::Stirred && schedule_.Holds(search, count)) {
    // Only the towers that did not wait at the last full pass; a stir on the way (a tower further on
    // given a view, say) makes the rest of the pass a full visit.
    for (const std::uint32_t i : schedule_.awake()) {
      Tower& tower = *towers[i];
      if (!tower.Waiting(search)) tower.Tick();
      if (Tower::Stirred) {
        // The fallback resumes right after the tower that stirred, so none ticks twice: with 1 and
        // 4 awake and a stir in 1, it goes on from 2. Stirred stays set, which makes the next
        // frame a full pass.
        from = i + 1;
        break;
      }
    }
    if (!Tower::Stirred) return;
    schedule_.Drop();
    for (std::size_t i = from; i < count; ++i) {
      Tower& tower = *towers[i];
      if (!tower.Waiting(search)) tower.Tick();
    }
    return;
  }
  // Cleared before the loop, not after, so a stir during this pass survives and forces another
  // full pass next frame.
  Tower::Stirred = false;
  schedule_.Begin(search, count);
  for (std::size_t i = 0; i < count; ++i) {
    Tower& tower = *towers[i];
    if (!tower.Waiting(search)) {
      tower.SetScheduled(true);
      tower.Tick();
      // A tower whose search just failed waits from the next frame on.
      if (!tower.Waiting(search)) {
        schedule_.NoteAwake(i);
        continue;
      }
    }
    tower.SetScheduled(false);
    schedule_.NoteWaiting(tower.quietUntil());
  }
}

void BuildManager::OnDragOutTower(const TowerTemplatePtr& tower) {
  markersMoving_ = true;
  if (!tower) return;
  CurrencyProfile* gold = GoldAccount();
  // Only a check; the gold is taken on release, where the price is worked out again.
  if (!gold || !gold->CanAfford(GetNewTowerCost(*tower))) return;
  isDragging_ = true;
  towerTemplate_ = tower;
  previewTower_.reset();
  if (BattleViewFactory* views = BattleHooks::Installed().views) {
    previewTower_ = views->CreateTowerView(tower->TowerView, {});
  }
  if (previewTower_) {
    previewTower_->Populate(tower->Range, true);
    previewTower_->ShowPlacement(false);
  }
  for (auto& node : nodes_) {
    if (node->isActive) node->TurnOn();
  }
}

void BuildManager::DragTower(const GroundRay& ray, float enter) {
  markersMoving_ = true;
  const glm::vec3 point = ray.GetPoint(enter);
  float best = std::numeric_limits<float>::max();
  BuildNode* found = nullptr;
  for (std::size_t i = 0; i < nodes_.size(); ++i) {
    BuildNode& node = *nodes_[i];
    if (!node.isActive) continue;
    const float d = glm::distance(point, node.position());
    // The nearest free node wins, the earlier one on a tie. With nodes at 1.2 and 0.9 the second
    // is taken; one at exactly placeTowerRange is out of reach.
    if (d < best && d < placeTowerRange) {
      best = d;
      found = &node;
      // The last write comes from the winning node, so the index matches targetNode_ whenever one
      // is set.
      buildNodeIndex_ = static_cast<std::int32_t>(i);
    }
  }
  if (found) {
    // Still on the same node, so it is not selected again on every frame of the drag.
    if (found == targetNode_) return;
    if (targetNode_) targetNode_->Deselected();
    targetNode_ = found;
    found->Selected();
    MovePreview(found->position());
    if (previewTower_) previewTower_->ShowPlacement(true);
    return;
  }
  if (targetNode_) targetNode_->Deselected();
  targetNode_ = nullptr;
  MovePreview(point + kFloatingPreviewOffset);
  if (previewTower_) previewTower_->ShowPlacement(false);
}

void BuildManager::MovePreview(const glm::vec3& position) {
  previewPosition_ = position;
  if (previewTower_) previewTower_->MoveTo(position);
}

void BuildManager::OnReleaseTower() {
  markersMoving_ = true;
  isDragging_ = false;
  if (targetNode_ && towerTemplate_) {
    CurrencyProfile* gold = GoldAccount();
    // The price is computed before DeployTower raises the count. If the payment fails, nothing is
    // placed and the drag ends as a cancelled one.
    if (gold && gold->TryToSpendCurrency(GetNewTowerCost(*towerTemplate_))) {
      if (BattleAudioHook* audio = BattleHooks::Installed().audio) audio->PlayTowerDown();
      DeployTower();
    }
  }
  targetNode_ = nullptr;
  towerTemplate_.reset();
  previewTower_.reset();
  for (auto& node : nodes_) node->TurnOff();
}

// Needs targetNode_ and towerTemplate_ set, and takes no payment itself; OnReleaseTower sees to
// both.
void BuildManager::DeployTower() {
  markersMoving_ = true;
  auto tower = std::make_unique<Tower>(towerTemplate_, *targetNode_, buildNodeIndex_, 1);
  // The dragged preview becomes the tower's own view, so no second one is created.
  tower->SetView(std::move(previewTower_));
  Tower& placed = *AllTowers.emplace_back(std::move(tower));
  if (TowerViewHook* view = placed.towerView()) {
    view->HideRadius();
    view->OnDrop();
  }
  targetNode_->TurnOff();
  targetNode_->isActive = false;
  // This copy keeps the type alive through the event, whatever a listener does to towerTemplate_.
  const TowerTemplatePtr type = towerTemplate_;
  DeployTowerCommon(type);
  // Placed by the player; towers a save puts back are not counted again.
  if (GameMain::PlayerProfile) GameMain::PlayerProfile->lifetimeStats.CountTowerPlaced();
  engine::Analytics::CustomEvent("Place Tower", {{"Tower", type->UniqueID}});
}

void BuildManager::DeployTowerCommon(const TowerTemplatePtr& deployedTemplate) {
  // Counted before the event, so a listener asking for the next price already gets the new one.
  ++AllTowerCounts[deployedTemplate.get()];
  OnDeployTower.Raise(deployedTemplate);
}

double BuildManager::GetNewTowerCost(const TowerTemplate& checkedTowerTemplate) {
  // Looks up without inserting, so asking a price adds no entry for a type not yet placed.
  const auto it = AllTowerCounts.find(&checkedTowerTemplate);
  return CalcUtils::GetNewTowerCost(checkedTowerTemplate, it == AllTowerCounts.end() ? 0 : it->second);
}

bool BuildManager::CanSellTower() const { return AllTowers.size() > 1; }

// All the checks come before the first change, so a refused sale leaves gold, node and counts as
// they were.
void BuildManager::SellTower(Tower& tower) {
  if (!CanSellTower()) return;
  // Copied because the event and the analytics call need the type after the tower is destroyed.
  const TowerTemplatePtr type = tower.towerTemplate();
  const auto count = AllTowerCounts.find(type.get());
  if (count == AllTowerCounts.end()) return;
  const auto it =
      std::find_if(AllTowers.begin(), AllTowers.end(), [&tower](const auto& placed) { return placed.get() == &tower; });
  if (it == AllTowers.end()) return;
  const std::int32_t owned = count->second;
  const auto nodeIndex = static_cast<std::size_t>(tower.buildNodeIndex());
  if (nodeIndex < nodes_.size()) nodes_[nodeIndex]->isActive = true;
  // Priced with the count that still includes this tower.
  const double price = CalcUtils::GetSellPrice(*type, tower.Level(), owned);
  if (CurrencyProfile* gold = GoldAccount()) gold->AddCurrency(price);
  tower.DeleteTower();
  AllTowers.erase(it);  // `tower` is gone from here on
  count->second = owned - 1;
  OnSellTower.Raise(type);
  engine::Analytics::CustomEvent("Sell Tower", {{"Tower", type->UniqueID}});
}

void BuildManager::LoadTowerProfiles(const std::vector<TowerProfile>& towerProfiles) {
  engine::Log::Info("Loading {0} existing towers and setting them up with stats and view", towerProfiles.size());
  std::unordered_map<std::string, TowerTemplatePtr> lookup;
  if (const GameConfigTemplate* config = GameMain::GameConfig()) {
    for (const auto& type : config->TowerTemplates()) {
      if (type) lookup.emplace(type->UniqueID, type);
    }
  }
  for (const TowerProfile& record : towerProfiles) {
    // The negative test comes first, because the cast would turn -1 into a huge index.
    if (record.buildNodeIndex < 0 || static_cast<std::size_t>(record.buildNodeIndex) >= nodes_.size()) {
      engine::Log::Warning("Skipping saved tower {0}: node {1} is not on this map, which has {2} nodes",
                           record.towerTemplateUniqueID, record.buildNodeIndex, nodes_.size());
      continue;
    }
    const auto type = lookup.find(record.towerTemplateUniqueID);
    if (type == lookup.end()) {
      engine::Log::Warning("Skipping saved tower at node {0}: no tower type has the id \"{1}\"", record.buildNodeIndex,
                           record.towerTemplateUniqueID);
      continue;
    }
    BuildNode& node = *nodes_[static_cast<std::size_t>(record.buildNodeIndex)];
    // When two records name the same node, the first one restored keeps it.
    if (!node.isActive) {
      engine::Log::Warning("Skipping saved tower {0}: node {1} already holds a tower", record.towerTemplateUniqueID,
                           record.buildNodeIndex);
      continue;
    }
    node.isActive = false;
    auto& tower =
        AllTowers.emplace_back(std::make_unique<Tower>(type->second, node, record.buildNodeIndex, record.level));
    tower->InstantiateView();
    DeployTowerCommon(type->second);
    engine::Log::Info("Putting a {0} at node {1} ({2})", type->second->UniqueID, record.buildNodeIndex,
                      FormatPosition(node.position()));
  }
}

std::vector<TowerProfile> BuildManager::GetTowerProfiles() const {
  std::vector<TowerProfile> profiles;
  profiles.reserve(AllTowers.size());
  for (const auto& tower : AllTowers) profiles.push_back(tower->GetTowerProfile());
  return profiles;
}

void BuildManager::RefreshTowerStats() {
  for (auto& tower : AllTowers) tower->SetupGameplayStats();
}

// The pointer is good only until the tower is sold or the map is cleared.
Tower* BuildManager::FindTower(std::uint64_t id) {
  for (auto& tower : AllTowers) {
    if (tower->id() == id) return tower.get();
  }
  return nullptr;
}

}  // namespace bastivor
