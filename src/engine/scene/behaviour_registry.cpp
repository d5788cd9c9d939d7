#include "engine/scene/behaviour_registry.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/scene/behaviour.h"

namespace engine {

std::vector<BehaviourRegistry::Entry>& BehaviourRegistry::Entries() {
  static std::vector<Entry> entries;
  return entries;
}

const BehaviourRegistry::Entry* BehaviourRegistry::FindEntry(std::string_view kind) {
  for (const Entry& e : Entries()) {
    if (e.kind == kind) return &e;
  }
  return nullptr;
}

bool BehaviourRegistry::Register(std::string kind, BehaviourFactory factory) {
  if (kind.empty()) {
    Log::Warning("BehaviourRegistry: a behaviour kind needs a name; registration refused");
    return false;
  }
  if (!factory) {
    Log::Warning("BehaviourRegistry: kind '{0}' was given no factory; registration refused", kind);
    return false;
  }
  if (FindEntry(kind)) {
    Log::Warning("BehaviourRegistry: kind '{0}' is registered already; keeping the first factory", kind);
    return false;
  }
  Entries().push_back({std::move(kind), std::move(factory)});
  return true;
}

bool BehaviourRegistry::Unregister(std::string_view kind) {
  return std::erase_if(Entries(), [&](const Entry& e) { return e.kind == kind; }) > 0;
}

bool BehaviourRegistry::IsRegistered(std::string_view kind) { return FindEntry(kind) != nullptr; }

std::unique_ptr<Behaviour> BehaviourRegistry::Create(std::string_view kind, const BehaviourParams& params) {
  const Entry* entry = FindEntry(kind);
  if (!entry) return nullptr;
  // Copy the factory: it may register or unregister kinds while it runs.
  BehaviourFactory factory = entry->factory;
  return factory(params);
}

std::vector<std::string> BehaviourRegistry::Kinds() {
  std::vector<std::string> kinds;
  for (const Entry& e : Entries()) kinds.push_back(e.kind);
  std::sort(kinds.begin(), kinds.end());
  return kinds;
}

void BehaviourRegistry::Clear() { Entries().clear(); }

}  // namespace engine
