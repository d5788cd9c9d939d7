/*
 * Answers false when there is no current event system, so callers need no check.
 */
#include "game/ui/widgets/mobile_utils.h"

#include "engine/ui/event_system.h"

namespace bastivor {

bool MobileUtils::IsPointerOverInterface() {
  const engine::EventSystem* events = engine::EventSystem::current();
  return events && events->IsPointerOverInterface();
}

}  // namespace bastivor
