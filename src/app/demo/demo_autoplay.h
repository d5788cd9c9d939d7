// The game window's --autoplay: the simulator's auto-player driving the real interface, so a demo run
// shows the game playing itself. Towers are dragged out through the build manager and levels bought
// through the details panel's own purchase; everything else is pressed on screen as a player would,
// by pointer events at the buttons: research on the research tab, prestige and its confirmation,
// the gold bonus in the shop (watching the video card to its end), the boost's video when the boost
// has run out, and stage rewards. Any popup dialog (a tutorial hint, a failed video) is read for a
// moment and closed with its own button first.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <random>
#include <string_view>

#include "app/demo/demo_errand.h"
#include "app/demo/interface_presser.h"
#include "app/sim/auto_player.h"

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace bastivor {
class PopupDialogUI;
class Tower;
}  // namespace bastivor

namespace bastivor::app {

struct DemoOptions {
  std::uint32_t seed = 1;
  // How often the demo takes the keep-world prestige when it holds enough premium currency for it.
  double keepWorldChance = 0.5;
};

class DemoAutoplay {
 public:
  // What the demo has done through the panels.
  struct Tally {
    std::int64_t research = 0;
    std::int64_t prestiges = 0;
    std::int64_t keepWorldPrestiges = 0;
    std::int64_t goldBonuses = 0;
    std::int64_t boosts = 0;
    std::int64_t stageRewards = 0;
    std::int64_t dialogsClosed = 0;
    std::int64_t errandsFailed = 0;
  };

  DemoAutoplay(engine::Scene& interfaceScene, std::uint32_t seed);
  DemoAutoplay(engine::Scene& interfaceScene, const DemoOptions& options);

  // After every frame step: finishes a held press, waits out a playing video, closes a dialog, runs
  // the errand under way or starts the next one, and otherwise lets the player look at the game.
  void Update();
  const AutoPlayer& player() const { return player_; }
  const Tally& tally() const { return tally_; }

 private:
  enum Errand { kStageReward, kPrestige, kGoldBonus, kBoost, kResearch, kErrandKinds };

  bool BuyLevel(Tower& tower);
  bool CloseOpenDialog(double now);
  // The top-most open popup dialog in `under` and below, if any.
  static PopupDialogUI* TopDialog(engine::SceneObject& under);
  bool StartErrand(double now);
  void Finish(DemoErrand::State state, double now);

  void StageRewardErrand();
  void PrestigeErrand();
  void GoldBonusErrand();
  void BoostErrand();
  void ResearchErrand();

  DemoErrand::Step PressTab(const char* tab);
  DemoErrand::Step PressWhenShown(const char* parent, const char* name);
  // Done once `reached` holds; fails when a dialog had to be closed meanwhile (the video failed).
  DemoErrand::Step AwaitUnlessDialog(std::function<bool()> reached);
  DemoErrand::Outcome BuyResearchRow();

  engine::SceneObject* Find(std::string_view name) const;
  engine::SceneObject* FindUnder(std::string_view parent, std::string_view name) const;
  bool Shown(std::string_view parent, std::string_view name) const;
  bool OnTab(const char* tab) const;
  bool VideoPlaying() const;

  engine::Scene& interface_;
  DemoOptions options_;
  Tally tally_;
  AutoPlayer player_;
  std::mt19937 rng_;  // the demo's own choices; the player's stay as the simulator's
  InterfacePresser finger_;
  DemoErrand errand_;
  Errand errandKind_ = kErrandKinds;
  std::array<double, kErrandKinds> retryAt_{};
  std::int64_t dialogsAtStart_ = 0;
  double dialogSeenAt_ = -1;
  bool researchWanted_ = false;
  std::size_t researchAtStart_ = 0;
  double goldBefore_ = 0;   // gold earned when the gold bonus was pressed
  double bonusAmount_ = 0;  // and the bonus on offer then
  int researchPresses_ = 0;
  bool bulkPressed_ = false;
};

}  // namespace bastivor::app
