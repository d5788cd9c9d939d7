// Holder of the rewarded-video controller: GameMain creates one at start-up, and the interface reaches
// the controller through the static MonetisationManager::VideoAdController.
#pragma once

#include <memory>

#include "game/services/video_ad_controller.h"

namespace bastivor {

class MonetisationManager {
 public:
  MonetisationManager();
  ~MonetisationManager();
  MonetisationManager(const MonetisationManager&) = delete;
  MonetisationManager& operator=(const MonetisationManager&) = delete;

  static inline ::bastivor::VideoAdController* VideoAdController = nullptr;

 private:
  std::unique_ptr<::bastivor::VideoAdController> controller_;
};

}  // namespace bastivor
