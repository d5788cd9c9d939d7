// The camera shake the battle nudges on kills. Absent until the camera exists; calls are skipped then.
#pragma once

namespace bastivor {

class CameraShakeHook {
 public:
  virtual ~CameraShakeHook() = default;
  virtual void InduceStress(float stress) = 0;
};

}  // namespace bastivor
