// The desktop stand-in for a network ad service, honest about timing: initialising takes a moment of
// real time (so "not ready" happens for real), and a shown ad is a full-screen video card that plays for
// a set number of real seconds. The interface draws the card from the public state below and offers a
// close button: closing early is Skipped, playing to the end Finished, a show while not ready Failed.
// Real time, not game time: the player is watching, whatever the game clock's scale.
#pragma once

#include <string>
#include <vector>

#include "engine/services/ad_service.h"

namespace engine {

class DesktopAdService : public AdService {
 public:
  struct Settings {
    double videoSeconds = 5;
    double initializeSeconds = 1.5;
    // The placements the service knows; a show of any other name fails.
    std::vector<std::string> placements;
  };

  explicit DesktopAdService(Settings settings);

  std::string Name() const override { return "DesktopAds"; }
  void Initialize(const std::string& gameId, bool testMode) override;
  bool IsInitialized() const override { return state_ == State::Initialized; }
  // Ready once initialised, while no video is playing.
  bool IsReady() const override { return IsInitialized() && !playing_; }
  bool IsReady(const std::string& placementId) const override { return IsReady() && Knows(placementId); }
  void Show(const std::string& placementId) override;
  void Update() override;

  // The video card.
  bool Playing() const { return playing_; }
  const std::string& PlayingPlacement() const { return placement_; }
  double SecondsLeft() const;
  double VideoSeconds() const { return settings_.videoSeconds; }
  bool TestMode() const { return testMode_; }
  bool Initializing() const { return state_ == State::Initializing; }
  // The card's close button: a video closed before its end is Skipped.
  void Close();

 private:
  enum class State { NotInitialized, Initializing, Initialized };
  bool Knows(const std::string& placementId) const;
  void PostReadyForAll();

  Settings settings_;
  State state_ = State::NotInitialized;
  double initializedAt_ = 0;  // real time
  bool testMode_ = false;
  bool playing_ = false;
  std::string placement_;
  double startedAt_ = 0;  // real time
};

}  // namespace engine
