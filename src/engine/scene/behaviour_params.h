// The parameters a visual template gives a behaviour by name: numbers, flags, texts, vectors, colours
// and lists of numbers. A typed read of a missing key, or of a key holding another type, gives the
// fallback; the content loader checks types when it fills the parameters.
#pragma once

#include <glm/vec3.hpp>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/color.h"

namespace engine {

using ParamValue = std::variant<bool, double, std::string, glm::vec3, Color, std::vector<float>>;

class BehaviourParams {
 public:
  BehaviourParams() = default;
  BehaviourParams(std::initializer_list<std::pair<std::string, ParamValue>> entries);

  // Replaces an earlier value of the same key.
  void Set(std::string key, ParamValue value);
  bool Has(std::string_view key) const { return Find(key) != nullptr; }
  const ParamValue* Find(std::string_view key) const;

  double GetNumber(std::string_view key, double fallback) const;
  float GetFloat(std::string_view key, float fallback) const;
  bool GetBool(std::string_view key, bool fallback) const;
  std::string GetString(std::string_view key, std::string fallback = {}) const;
  glm::vec3 GetVector3(std::string_view key, glm::vec3 fallback) const;
  Color GetColor(std::string_view key, Color fallback) const;
  std::vector<float> GetFloats(std::string_view key, std::vector<float> fallback = {}) const;

  const std::vector<std::pair<std::string, ParamValue>>& entries() const { return entries_; }
  bool empty() const { return entries_.empty(); }

 private:
  template <typename T>
  const T* Get(std::string_view key) const {
    const ParamValue* v = Find(key);
    return v ? std::get_if<T>(v) : nullptr;
  }

  // A template names a handful of keys: a flat list is smaller and faster than a map.
  std::vector<std::pair<std::string, ParamValue>> entries_;
};

}  // namespace engine
