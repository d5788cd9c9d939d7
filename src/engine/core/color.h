// An RGBA colour of four floats in 0..1.
#pragma once

namespace engine {

struct Color {
  float r = 0.f;
  float g = 0.f;
  float b = 0.f;
  float a = 1.f;
  friend bool operator==(const Color&, const Color&) = default;
};

}  // namespace engine
