// An ad service whose answers a test or the simulator sets: initialised or not, ready or not (in general
// and per placement), and the result of each show. No video plays: a show reports its start and its
// result on the next Update. With nothing scripted every show finishes, which is what the simulator wants.
#pragma once

#include <deque>
#include <map>
#include <string>
#include <vector>

#include "engine/services/ad_service.h"

namespace engine {

class ScriptedAdService : public AdService {
 public:
  struct InitializeCall {
    std::string gameId;
    bool testMode;
  };

  std::string Name() const override { return "ScriptedAds"; }
  void Initialize(const std::string& gameId, bool testMode) override;
  bool IsInitialized() const override { return initialized_; }
  bool IsReady() const override { return initialized_ && ready_; }
  bool IsReady(const std::string& placementId) const override;
  void Show(const std::string& placementId) override;
  void Update() override { DeliverPosted(); }

  // Script. Initialize succeeds unless told otherwise; SetInitialized overrides it either way.
  void SetInitializeSucceeds(bool succeeds) { initializeSucceeds_ = succeeds; }
  void SetInitialized(bool initialized) { initialized_ = initialized; }
  void SetReady(bool ready) { ready_ = ready; }
  void SetPlacementReady(const std::string& placementId, bool ready) { placementReady_[placementId] = ready; }
  // Results of the coming shows, first in first out; once used up, every show gets the default.
  void QueueResult(AdResult result) { results_.push_back(result); }
  void SetDefaultResult(AdResult result) { defaultResult_ = result; }

  // Notifications the real service could send at any moment, delivered on the next Update.
  void RaiseReady(const std::string& placementId) { PostReady(placementId); }
  void RaiseError(const std::string& message) { PostError(message); }
  void RaiseFinish(const std::string& placementId, AdResult result) { PostFinish(placementId, result); }

  // What the game asked for.
  const std::vector<InitializeCall>& InitializeCalls() const { return initializeCalls_; }
  const std::vector<std::string>& Shows() const { return shows_; }

 private:
  bool initializeSucceeds_ = true;
  bool initialized_ = false;
  bool ready_ = true;
  std::map<std::string, bool> placementReady_;
  std::deque<AdResult> results_;
  AdResult defaultResult_ = AdResult::Finished;
  std::vector<InitializeCall> initializeCalls_;
  std::vector<std::string> shows_;
};

}  // namespace engine
