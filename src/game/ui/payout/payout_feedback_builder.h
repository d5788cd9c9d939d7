// Builds the payout layer over the whole interface (over the dialogs too, so coins paid behind a
// confirmation still fly): the coin pool and, under the gold and gem counters of the top bar, the
// backed "+X" labels.
#pragma once

#include "engine/scene/scene_object.h"

namespace bastivor {

class PayoutFeedbackUI;

class PayoutFeedbackBuilder {
 public:
  static constexpr const char* kLayer = "PayoutLayer";

  // `goldCounter` and `premiumCounter` are the top bar's counter boxes, each with its "Icon".
  static PayoutFeedbackUI* Build(engine::SceneObject& root, engine::SceneObject& goldCounter,
                                 engine::SceneObject& premiumCounter);
};

}  // namespace bastivor
