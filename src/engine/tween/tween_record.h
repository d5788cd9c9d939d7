// The state of one tween in the manager's pool: what it drives, how far it has got and what to call
// at the end. Records are reused once a tween ends, which keeps a running game free of allocations.
#pragma once

#include <cstdint>
#include <functional>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/color.h"
#include "engine/scene/scene_handle.h"
#include "engine/tween/easing.h"
#include "engine/tween/tween.h"

namespace engine {

enum class TweenKind : std::uint8_t {
  Float,     // setFloat with a blend of from.x .. to.x
  Vector3,   // setVector with from.xyz .. to.xyz
  Colour,    // setColour with from .. to as r, g, b, a
  Property,  // a transform property of the linked object, from.xyz .. to.xyz on the chosen axes
  Punch,     // a transform property vibrating about from.xyz by the punch in to.xyz
  Jump,      // the world position from.xyz .. to.xyz with arcs in y
  Delay,     // nothing but the wait and the completion
};

enum class TransformProperty : std::uint8_t { LocalPosition, WorldPosition, LocalScale };

struct TweenRecord {
  // Pool bookkeeping.
  std::uint32_t generation = 1;
  std::uint32_t slot = 0;  // its own index in the pool
  bool active = false;
  int running = 0;              // user callbacks of this record on the stack (a setter may complete it)
  bool recyclePending = false;  // killed while running: cleared once the callback returns
  std::uint64_t bornPass = 0;   // passes that began before this was made may step it

  TweenKind kind = TweenKind::Delay;
  TransformProperty property = TransformProperty::LocalPosition;
  std::uint8_t axes = 0b111;  // x, y, z bits written by Property tweens
  Ease ease = Ease::OutQuad;
  TweenUpdate update = TweenUpdate::GameTime;
  LoopType loopType = LoopType::Restart;
  bool started = false;    // the start value has been read
  bool backwards = false;  // this play of a yoyo runs from the end back to the start
  int loopsLeft = 1;       // plays to go, this one included; -1 forever
  float duration = 0.f;
  float delayLeft = 0.f;
  float elapsed = 0.f;
  glm::vec4 from{0.f};
  glm::vec4 to{0.f};
  int vibrato = 10;
  float elasticity = 1.f;
  float jumpPower = 0.f;
  int jumpCount = 1;

  const void* target = nullptr;
  bool linked = false;
  SceneHandle link;

  std::function<float()> getFloat;
  std::function<void(float)> setFloat;
  std::function<glm::vec3()> getVector;
  std::function<void(glm::vec3)> setVector;
  std::function<Color()> getColour;
  std::function<void(Color)> setColour;
  std::function<void()> onComplete;
};

}  // namespace engine
