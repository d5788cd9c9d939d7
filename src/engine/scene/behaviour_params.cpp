#include "engine/scene/behaviour_params.h"

namespace engine {

BehaviourParams::BehaviourParams(std::initializer_list<std::pair<std::string, ParamValue>> entries) {
  for (const auto& [key, value] : entries) Set(key, value);
}

void BehaviourParams::Set(std::string key, ParamValue value) {
  for (auto& entry : entries_) {
    if (entry.first == key) {
      entry.second = std::move(value);
      return;
    }
  }
  entries_.emplace_back(std::move(key), std::move(value));
}

const ParamValue* BehaviourParams::Find(std::string_view key) const {
  for (const auto& entry : entries_) {
    if (entry.first == key) return &entry.second;
  }
  return nullptr;
}

double BehaviourParams::GetNumber(std::string_view key, double fallback) const {
  const double* v = Get<double>(key);
  return v ? *v : fallback;
}

float BehaviourParams::GetFloat(std::string_view key, float fallback) const {
  const double* v = Get<double>(key);
  return v ? static_cast<float>(*v) : fallback;
}

bool BehaviourParams::GetBool(std::string_view key, bool fallback) const {
  const bool* v = Get<bool>(key);
  return v ? *v : fallback;
}

std::string BehaviourParams::GetString(std::string_view key, std::string fallback) const {
  const std::string* v = Get<std::string>(key);
  return v ? *v : fallback;
}

glm::vec3 BehaviourParams::GetVector3(std::string_view key, glm::vec3 fallback) const {
  const glm::vec3* v = Get<glm::vec3>(key);
  return v ? *v : fallback;
}

Color BehaviourParams::GetColor(std::string_view key, Color fallback) const {
  const Color* v = Get<Color>(key);
  return v ? *v : fallback;
}

std::vector<float> BehaviourParams::GetFloats(std::string_view key, std::vector<float> fallback) const {
  const std::vector<float>* v = Get<std::vector<float>>(key);
  return v ? *v : fallback;
}

}  // namespace engine
