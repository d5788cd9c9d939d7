#include "game/views/label_spacing.h"

#include <algorithm>
#include <cmath>
#include <glm/vec2.hpp>
#include <vector>

#include "engine/render/camera.h"
#include "engine/scene/transform.h"
#include "game/views/world_label.h"

namespace bastivor {

namespace {

constexpr float kAdvance = 0.6f;  // a character's width for its height, about the font's digits
// Room kept clear around a shown label, in its heights: labels a line apart still read as a smear.
constexpr float kClearance = 0.5f;

struct Box {
  WorldLabel* label;
  glm::vec2 low, high;
  float depth;
};

bool Overlap(const Box& a, const Box& b) {
  return a.low.x < b.high.x && b.low.x < a.high.x && a.low.y < b.high.y && b.low.y < a.high.y;
}

}  // namespace

void LabelSpacing::Arrange(const engine::Camera& camera, float seconds) {
  static std::vector<Box> boxes;  // kept between frames so the pass does not allocate
  boxes.clear();
  const float step = seconds > 0.f ? seconds / kFadeSeconds : 0.f;
  for (WorldLabel* label : WorldLabel::Enabled()) {
    if (!label->givesWay) continue;
    const float h = label->height * label->transform().lossyScale().y;
    const glm::vec3 at = label->transform().position();
    const glm::vec3 centre = camera.WorldToScreen(at);
    if (label->text.empty() || !(h > 1e-4f) || centre.z <= 0.f) {
      label->spacingAlpha = 1.f;  // nothing to cover; shows at once when it has text again
      continue;
    }
    const float tall = std::abs(camera.WorldToScreen(at + camera.up() * (h * 0.5f)).y -
                                camera.WorldToScreen(at - camera.up() * (h * 0.5f)).y);
    const glm::vec2 half = glm::vec2(tall * kAdvance * static_cast<float>(label->text.size()), tall) * 0.5f +
                           glm::vec2(tall * kClearance * 0.5f);
    boxes.push_back({label, glm::vec2(centre) - half, glm::vec2(centre) + half, centre.z});
  }
  // The nearest first: it is drawn over the others anyway, so it keeps its label.
  std::sort(boxes.begin(), boxes.end(), [](const Box& a, const Box& b) { return a.depth < b.depth; });
  std::size_t shown = 0;  // boxes[0, shown) are the labels kept so far
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    bool covered = false;
    for (std::size_t j = 0; j < shown && !covered; ++j) covered = Overlap(boxes[i], boxes[j]);
    float& alpha = boxes[i].label->spacingAlpha;
    alpha = covered ? std::max(0.f, alpha - step) : std::min(1.f, alpha + step);
    if (!covered) std::swap(boxes[i], boxes[shown++]);
  }
}

}  // namespace bastivor
