#include "engine/services/scripted_ad_service.h"

namespace engine {

void ScriptedAdService::Initialize(const std::string& gameId, bool testMode) {
  initializeCalls_.push_back({gameId, testMode});
  if (initializeSucceeds_) initialized_ = true;
}

bool ScriptedAdService::IsReady(const std::string& placementId) const {
  if (!IsReady()) return false;
  const auto it = placementReady_.find(placementId);
  return it == placementReady_.end() || it->second;
}

void ScriptedAdService::Show(const std::string& placementId) {
  shows_.push_back(placementId);
  if (!IsReady(placementId)) {
    // A real service refuses what it cannot show: an error, then a failed finish, and no start.
    // The scripted result stays for the next show that gets through.
    PostError("placement " + placementId + " is not ready");
    PostFinish(placementId, AdResult::Failed);
    return;
  }
  AdResult result = defaultResult_;
  if (!results_.empty()) {
    result = results_.front();
    results_.pop_front();
  }
  if (result != AdResult::Failed) PostStart(placementId);
  PostFinish(placementId, result);
}

}  // namespace engine
