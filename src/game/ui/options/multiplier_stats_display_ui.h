// One line of the statistics list: a picture (the gold coin, or a tower type's tray picture) and its
// multiplier text.
#pragma once

#include <string_view>

#include "engine/render/image.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/behaviour_handle.h"

namespace engine {
class Text;
class UiImage;
}  // namespace engine

namespace bastivor {

struct TowerTemplate;

class MultiplierStatsDisplayUI : public engine::Behaviour {
 public:
  engine::BehaviourHandle<engine::UiImage> displayImage;
  engine::BehaviourHandle<engine::Text> displayText;

  void Populate(const engine::ImageRef& image, std::string_view text);
  // The type's tray picture.
  void Populate(const TowerTemplate& towerTemplate, std::string_view text);
  // An empty text keeps the old one.
  void SetText(std::string_view text);
};

}  // namespace bastivor
