// The card a press and hold on a tray card opens: what the tower type does (its role in words, the
// damage of a hit, attacks a second, range) and what the next one costs, so a player knows before
// buying. A modal dialog: a tap outside it, its close button or Escape closes it.
#pragma once

#include "engine/scene/behaviour.h"
#include "engine/scene/behaviour_handle.h"
#include "game/core/tower_template.h"

namespace engine {
class Text;
class UiImage;
}  // namespace engine

namespace bastivor {

class PopupDialogUI;

class TowerInfoCardUI : public engine::Behaviour {
 public:
  engine::BehaviourHandle<PopupDialogUI> dialog;
  engine::BehaviourHandle<engine::UiImage> picture;
  engine::BehaviourHandle<engine::Text> name;
  engine::BehaviourHandle<engine::Text> roleTitle;
  engine::BehaviourHandle<engine::Text> roleText;
  engine::BehaviourHandle<engine::Text> damage;
  engine::BehaviourHandle<engine::Text> speed;
  engine::BehaviourHandle<engine::Text> range;
  engine::BehaviourHandle<engine::Text> price;
  TowerTemplatePtr shown;  // the type on the card; kept after closing

  // Fills the card with the type and shows it.
  void Open(const TowerTemplatePtr& type);
  bool IsOpen() const;
  // Writes the type's texts without showing the card.
  void Populate(const TowerTemplate& type);
};

}  // namespace bastivor
