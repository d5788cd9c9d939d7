// Named behaviour factories, so that data can name behaviours: the game registers each kind its
// templates use ("TowerView", "MeshPart", ...) at start-up, and Scene::Instantiate makes them from a
// template's parameters. The content loader can ask whether a kind exists to reject bad data early.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/behaviour_params.h"

namespace engine {

class Behaviour;

// May return null when the parameters do not make sense; Instantiate then leaves the behaviour out.
using BehaviourFactory = std::function<std::unique_ptr<Behaviour>(const BehaviourParams&)>;

class BehaviourRegistry {
 public:
  // Refused, with a warning, for an empty kind, an empty factory or a kind registered already.
  static bool Register(std::string kind, BehaviourFactory factory);
  static bool Unregister(std::string_view kind);
  static bool IsRegistered(std::string_view kind);
  // Null when the kind is unknown or its factory gives nothing.
  static std::unique_ptr<Behaviour> Create(std::string_view kind, const BehaviourParams& params);
  // Every registered kind, sorted.
  static std::vector<std::string> Kinds();
  static void Clear();

 private:
  struct Entry {
    std::string kind;
    BehaviourFactory factory;
  };
  static std::vector<Entry>& Entries();
  static const Entry* FindEntry(std::string_view kind);
};

}  // namespace engine
