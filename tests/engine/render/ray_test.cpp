/*
 * Checks the distances a ray reports to a horizontal plane, a sphere and an axis-aligned box,
 * running one table of rays against all three and then trying a raised plane.
 */
#include "engine/render/ray.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace engine {
namespace {

struct HitCase {
  std::string what;
  Ray ray;
  // Distance along the ray to the first contact, or nullopt where it must miss; a start inside the
  // sphere or box expects 0.
  std::optional<float> ground, sphere, box;
};

// The sphere: centre (0, 1, 5), radius 1. The box: (−1, 0, 4) to (1, 2, 6).
TEST(Ray, HitsGroundSphereAndBox) {
  const glm::vec3 centre{0.f, 1.f, 5.f};
  const Bounds box{{-1.f, 0.f, 4.f}, {1.f, 2.f, 6.f}};
  // The angled ray drops 0.7071 per unit, so from height 4 it meets the ground after 4 / 0.7071 =
  // 5.657 and height 2 after 2.828, at (0, 2, 5), where the sphere touches the box top.
  const std::vector<HitCase> cases{
      {"straight ahead at height 1", {{0, 1, 0}, {0, 0, 1}}, std::nullopt, 4.f, 4.f},
      {"down onto the ground", {{0, 3, 0}, {0, -1, 0}}, 3.f, std::nullopt, std::nullopt},
      {"away from everything", {{0, 1, 0}, {0, 0, -1}}, std::nullopt, std::nullopt, std::nullopt},
      {"from inside both", {{0, 1, 5}, {1, 0, 0}}, std::nullopt, 0.f, 0.f},
      {"upwards, above the ground", {{0, 1, 0}, {0, 1, 0}}, std::nullopt, std::nullopt, std::nullopt},
      {"grazing past the sphere's side", {{1.5f, 1, 0}, {0, 0, 1}}, std::nullopt, std::nullopt, std::nullopt},
      {"down at an angle into the box top",
       {{0, 4, 3}, {0, -0.70710678f, 0.70710678f}},
       5.656854f,
       2.828427f,
       2.828427f},
  };
  for (const HitCase& c : cases) {
    SCOPED_TRACE(c.what);
    const auto ground = c.ray.HitPlaneY(0.f);
    const auto sphere = c.ray.HitSphere(centre, 1.f);
    const auto hitBox = c.ray.HitBox(box);
    // Presence must agree before either optional is dereferenced below, so a mismatch ends the
    // test here.
    ASSERT_EQ(ground.has_value(), c.ground.has_value());
    ASSERT_EQ(sphere.has_value(), c.sphere.has_value());
    ASSERT_EQ(hitBox.has_value(), c.box.has_value());
    if (ground) {
      EXPECT_NEAR(*ground, *c.ground, 1e-4f);
    }
    if (sphere) {
      EXPECT_NEAR(*sphere, *c.sphere, 1e-4f);
    }
    if (hitBox) {
      EXPECT_NEAR(*hitBox, *c.box, 1e-4f);
    }
  }
}

TEST(Ray, HitsARaisedPlane) {
  const Ray ray{{0, 5, 0}, {0, -1, 0}};
  // From height 5 down to 2 is 3 units.
  EXPECT_NEAR(*ray.HitPlaneY(2.f), 3.f, 1e-6f);
  EXPECT_FALSE(ray.HitPlaneY(6.f).has_value());  // behind the origin
}

}  // namespace
}  // namespace engine
