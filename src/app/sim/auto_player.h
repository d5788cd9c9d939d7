// The simulator's player: every so often it looks at the battlefield and spends gold as a sensible
// player would, through the same calls the interface makes, so it obeys the same rules: it drags the
// cheapest affordable tower type below the per-type cap onto the free node nearest the path, buys
// tower levels through the details panel's purchase, buys research cheapest first, collects the gold
// bonus and prestiges when the prestige alert shows, or when the world has stopped climbing and the
// points on offer are worth a new world. Among towers, levels and research it takes the best damage
// per gold, saves up for it, and keeps a small reserve once a tower stands.
#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <random>
#include <vector>

#include "game/battle/tower.h"
#include "game/core/tower_template.h"
#include "game/core/upgrade_template.h"
#include "game/progression/upgrade_controller.h"

namespace bastivor {
class BuildNode;
}  // namespace bastivor

namespace bastivor::app {

struct AutoPlayerOptions {
  std::uint32_t seed = 1;
  double thinkSeconds = 0.5;  // mean game time between looks; each gap is jittered by the seed
  double reserveFraction = 0.1;
  double idleAfter = std::numeric_limits<double>::infinity();  // game seconds; stops buying from then on
  bool research = true;
  bool prestige = true;
  bool goldBonus = true;
  // A world whose highest stage has not risen for this long has stopped; the player then prestiges
  // if the points on offer raise the damage by at least `worthwhileGain` (0.05: 5% more).
  double stallSeconds = 1200;
  double worthwhileGain = 0.05;
  // Buys one level for the tower and tells whether it did; the game window's demo goes through the
  // details panel. When empty, the level is bought directly.
  std::function<bool(Tower&)> buyLevel;
  // Buys the research and tells whether it did; the demo opens the research panel instead and buys
  // there (see ResearchToBuy), so it answers false. When empty, the research is bought directly.
  std::function<bool(const UpgradeTemplatePtr&)> buyResearch;
};

class AutoPlayer {
 public:
  explicit AutoPlayer(const AutoPlayerOptions& options);

  // Called after every frame step; looks at the game when its next look is due.
  void Update();
  // One look: prestige, gold bonus, then purchases until the best one is out of reach.
  void Think();
  // The research this player would buy right now (the best buy, and affordable), or none.
  UpgradeTemplatePtr ResearchToBuy();

  std::int64_t towersPlaced = 0;
  std::int64_t levelsBought = 0;
  std::int64_t researchBought = 0;
  std::int64_t prestiges = 0;
  std::int64_t goldBonuses = 0;
  double goldEarnedInPastWorlds = 0;  // the world total of each world ended by a prestige

 private:
  enum class Kind { None, NewTower, LevelUp, Research };
  struct Choice {
    Kind kind = Kind::None;
    double cost = 0;
    double value = 0;  // damage per second gained, or its equivalent
    TowerTemplatePtr towerType;
    Tower* tower = nullptr;
    UpgradeTemplatePtr upgrade;
  };

  static Choice MakeChoice(Kind kind, double cost, double value);
  bool BuyBest() { return Buy(BestChoice()); }
  // The alert, or a stopped world with a prestige worth taking.
  bool WantsPrestige(double now);
  bool Buy(const Choice& choice);
  double Budget() const;
  Choice BestChoice() const;
  // The cheapest tower type below the cap while a node is free; none otherwise.
  TowerTemplatePtr CheapestPlaceableType() const;
  // Kept between purchases of one look: the list changes only when research is bought.
  void FindCheapestResearch();
  bool PlaceTower(const TowerTemplatePtr& type);
  BuildNode* NodeNearestPath();
  // What the `index`th tower is worth now and what its next level costs and brings, kept from one
  // look to the next while its level and the upgrade multipliers stay: each look weighs every tower,
  // and working these out takes powers and map look-ups.
  struct LevelFigures {
    std::uint64_t towerId = 0;
    std::int32_t level = 0;
    std::uint64_t multipliers = 0;  // the UpgradeController::MultipliersVersion they were worked out in
    double dps = 0;                 // LevelDps of the tower
    double nextCost = 0;            // TowerLevelPurchase::Cost of one level
    double nextGain = 0;            // the damage per second that level adds
    double nextWorth = 0;           // nextGain / nextCost
  };
  // Inline: every look asks it of every tower, and almost always finds the kept figures.
  const LevelFigures& Figures(std::size_t index, const Tower& tower) const {
    if (index < figures_.size()) {
      const LevelFigures& kept = figures_[index];
      if (kept.towerId == tower.id() && kept.level == tower.Level() &&
          kept.multipliers == UpgradeController::MultipliersVersion) {
        return kept;
      }
    }
    return WorkOutFigures(index, tower);
  }
  const LevelFigures& WorkOutFigures(std::size_t index, const Tower& tower) const;

  AutoPlayerOptions options_;
  std::mt19937 rng_;
  double nextThink_ = 0;
  std::int64_t world_ = 0;        // the world the record below belongs to
  std::int64_t worldRecord_ = 0;  // its highest stage so far
  double recordSeconds_ = 0;      // game time the record was last raised
  UpgradeTemplatePtr cheapestResearch_;
  std::uint64_t researchSeen_ = 0;             // the OutstandingVersion cheapestResearch_ was found in
  mutable std::vector<LevelFigures> figures_;  // by the tower's place in BuildManager::AllTowers
};

}  // namespace bastivor::app
