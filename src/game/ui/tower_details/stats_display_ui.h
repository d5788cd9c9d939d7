// One stat line of the tower details: a header ("Damage"), the value now and the gain the next
// purchase would bring.
#pragma once

#include <string_view>

#include "engine/scene/behaviour.h"
#include "engine/scene/behaviour_handle.h"

namespace engine {
class Text;
}

namespace bastivor {

class StatsDisplayUI : public engine::Behaviour {
 public:
  engine::BehaviourHandle<engine::Text> headerText;
  engine::BehaviourHandle<engine::Text> valueText;
  engine::BehaviourHandle<engine::Text> upgradeText;

  void Populate(std::string_view header, std::string_view value, std::string_view upgrade);
};

}  // namespace bastivor
