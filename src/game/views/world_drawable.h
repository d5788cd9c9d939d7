// Something of the battlefield that puts draw data into the frame: a mesh part, a particle burst, a
// health bar, a floating number. Drawables join the set while their behaviour is enabled, so the draw
// pass walks only what is visible instead of searching the whole scene every frame.
#pragma once

#include <cstddef>
#include <vector>

namespace engine {
class Camera;
class DrawList;
}  // namespace engine

namespace bastivor {

class WorldDrawable {
 public:
  virtual ~WorldDrawable();
  virtual void Emit(engine::DrawList& list, const engine::Camera& camera) const = 0;

  // Every drawable in the set, in the order they joined.
  static const std::vector<const WorldDrawable*>& All() { return all_; }

 protected:
  WorldDrawable() = default;
  void JoinDrawSet();
  void LeaveDrawSet();

 private:
  static inline std::vector<const WorldDrawable*> all_;
  std::size_t slot_ = kNoSlot;
  static constexpr std::size_t kNoSlot = static_cast<std::size_t>(-1);
};

}  // namespace bastivor
