/*
 * Publishes the controller it owns for its own lifetime; on destruction it clears the pointer only
 * if still its own.
 */
#include "game/services/monetisation_manager.h"

namespace bastivor {

MonetisationManager::MonetisationManager() : controller_(std::make_unique<::bastivor::VideoAdController>()) {
  VideoAdController = controller_.get();
}

MonetisationManager::~MonetisationManager() {
  if (VideoAdController == controller_.get()) VideoAdController = nullptr;
}

}  // namespace bastivor
