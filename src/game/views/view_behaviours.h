// The behaviour kinds the visual templates may name, registered with the engine's registry, and what
// parameters each kind reads: their types and sane ranges. The content loader converts and checks a
// template's parameters against these rules, so a misspelt key or a negative size stops at load.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bastivor {

enum class ParamType { Number, WholeNumber, Bool, Text, Vector3, Color, Floats };

struct ParamRule {
  std::string key;
  ParamType type = ParamType::Number;
  double min = -1e6;
  double max = 1e6;
};

class ViewBehaviours {
 public:
  // Registers every kind; kinds registered already are left as they are.
  static void Register();
  // Every kind a template may name.
  static const std::vector<std::string>& Kinds();
  // The rules of a kind; null for a kind that is not one of the views'.
  static const std::vector<ParamRule>* Rules(std::string_view kind);
  static const ParamRule* Rule(std::string_view kind, std::string_view key);
};

}  // namespace bastivor
