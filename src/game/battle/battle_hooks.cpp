/*
 * Holds the one shared registry, constructed when Installed is first called.
 */
#include "game/battle/battle_hooks.h"

namespace bastivor {

BattleHooks& BattleHooks::Installed() {
  static BattleHooks installed;
  return installed;
}

}  // namespace bastivor
