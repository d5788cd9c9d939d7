/*
 * Wires the website button to its click sound and address on the first enabling that finds an
 * address, and switches the object off when there is none.
 */
#include "game/ui/options/launch_website_ui.h"

#include "engine/core/log.h"
#include "engine/scene/scene_object.h"
#include "engine/services/url_opener.h"
#include "engine/ui/button.h"
#include "game/ui/widgets/ui_sounds.h"

namespace bastivor {

void LaunchWebsiteUI::OnEnable() {
  if (url.empty()) {
    // Nothing to open: the button would only disappoint.
    sceneObject().SetActive(false);
    return;
  }
  // Not reached with an empty address, so a later enabling with one set still does the wiring.
  if (enabledOnce_) return;
  enabledOnce_ = true;
  if (!engine::UrlOpener::IsWebAddress(url)) {
    engine::Log::Warning("The website button's address \"{}\" is not an http or https address; it opens nothing", url);
  }
  if (!button) button = engine::BehaviourHandle<engine::Button>(sceneObject().GetComponent<engine::Button>());
  if (engine::Button* b = button.Get()) click_ = b->onClick.Subscribe([this] { OpenURL(); });
}

bool LaunchWebsiteUI::OpenURL() {
  UiSounds::PlayClick();
  return engine::UrlOpener::Open(url);
}

}  // namespace bastivor
