// Labels that grow as one under a larger text size: a row of tabs or buttons reads unevenly when its
// short captions grow and its long ones, their boxes full, cannot. Each member grows no larger than
// the smallest size every member's box holds. Worked out again only when the text size, a member's
// box or its text changes.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/behaviour.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace engine {

class TextSizeGroup : public Behaviour {
 public:
  // A label on this object or below it, so it lives as long as the group.
  void Add(Text* label);
  // Applies the shared size now (also done every frame).
  void Refresh();

 protected:
  void Update() override { Refresh(); }

 private:
  struct Member {
    Text* label = nullptr;
    const RectTransform* box = nullptr;  // the label's own, looked up once
    float width = -1.f;
    float height = -1.f;
    std::string text;
  };
  std::vector<Member> members_;
  std::uint32_t scaleSeen_ = 0;
  bool settled_ = false;
};

}  // namespace engine
