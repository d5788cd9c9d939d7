// Easing curves: how a tween's progress (0..1 of its duration) maps to progress of its value.
// Every curve starts at 0 and ends at 1; the Back and Elastic ones overshoot in between.
#pragma once

#include <optional>
#include <string_view>

namespace engine {

enum class Ease {
  Linear,
  InQuad,
  OutQuad,  // the library's default
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InSine,
  OutSine,
  InOutSine,
  InBack,
  OutBack,
  InOutBack,
  OutElastic,
  OutBounce,
};

class Easing {
 public:
  // t is clamped to 0..1.
  static float Evaluate(Ease ease, float t);
  static std::string_view Name(Ease ease);
  // The ease of that name ("OutQuad"), for content that names its easing.
  static std::optional<Ease> FromName(std::string_view name);
};

}  // namespace engine
