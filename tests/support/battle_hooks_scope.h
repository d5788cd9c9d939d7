// Installs a test's battle hooks for the length of a scope and clears all four at its end, whatever
// was installed meanwhile, so no test leaves a hook pointing at something it destroyed.
#pragma once

#include "game/battle/battle_hooks.h"

namespace testing_support {

class BattleHooksScope {
 public:
  explicit BattleHooksScope(bastivor::BattleHooks hooks = {}) { bastivor::BattleHooks::Installed() = hooks; }
  ~BattleHooksScope() { bastivor::BattleHooks::Installed() = {}; }
  BattleHooksScope(const BattleHooksScope&) = delete;
  BattleHooksScope& operator=(const BattleHooksScope&) = delete;
};

}  // namespace testing_support
