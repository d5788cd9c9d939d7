// The shipped models read at a glance: every tower and enemy stands on a soft shadow, and the enemy
// types differ by outline and size, not colour alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <glm/vec4.hpp>
#include <limits>
#include <string>
#include <vector>

#include "engine/scene/scene_object.h"
#include "game/views/mesh_part.h"
#include "views_fixture.h"

namespace bastivor {
namespace {

struct Extent {
  glm::vec3 min{std::numeric_limits<float>::max()};
  glm::vec3 max{-std::numeric_limits<float>::max()};
  glm::vec3 size() const { return max - min; }
};

class ModelShapesTest : public testing_views::ViewSceneTest {
 protected:
  // The world-space box of every part under `object` except the shadows and the tower's circles.
  static void Grow(const engine::SceneObject& o, Extent& e, std::vector<const MeshPart*>& shadows) {
    std::vector<MeshPart*> parts;
    o.GetComponents(parts);
    const bool skip = o.name() == "Shadow" || o.name() == "Core" || o.name() == "Selection" || o.name() == "Range";
    for (const MeshPart* p : parts) {
      if (o.name() == "Shadow") shadows.push_back(p);
      if (skip || !p->mesh()) continue;
      const glm::mat4 world = p->transform().localToWorldMatrix();
      for (const engine::MeshTriangle& t : p->mesh()->triangles()) {
        for (glm::vec3 v : {t.a, t.b, t.c}) {
          const glm::vec3 w = glm::vec3(world * glm::vec4(v, 1.f));
          e.min = glm::min(e.min, w);
          e.max = glm::max(e.max, w);
        }
      }
    }
    for (std::size_t i = 0; i < o.childCount(); ++i) Grow(*o.GetChild(i), e, shadows);
  }
  Extent Measure(const std::string& id, std::vector<const MeshPart*>* shadows = nullptr) {
    engine::SceneObject* o = Make(id);
    Extent e;
    std::vector<const MeshPart*> found;
    if (o) Grow(*o, e, found);
    if (shadows) *shadows = found;
    return e;
  }
};

TEST_F(ModelShapesTest, EveryTowerAndEnemyStandsOnADarkSeeThroughShadow) {
  for (const char* id :
       {"tower_archer", "tower_mortar", "tower_frost", "tower_repeater", "tower_ballista", "tower_longbow",
        "enemy_goblin", "enemy_wolf", "enemy_orc", "enemy_bat", "enemy_troll", "enemy_wraith", "enemy_warlord"}) {
    SCOPED_TRACE(id);
    std::vector<const MeshPart*> shadows;
    const Extent body = Measure(id, &shadows);
    ASSERT_EQ(shadows.size(), 1u);
    const MeshPart& shadow = *shadows.front();
    const engine::Color c = shadow.DrawnColor();
    EXPECT_EQ(c.r + c.g + c.b, 0.f);
    EXPECT_GT(c.a, 0.1f);
    EXPECT_LT(c.a, 0.5f);
    EXPECT_EQ(shadow.layer, -1) << "on the ground, under every model";
    EXPECT_LT(shadow.transform().position().y, 0.1f);
    // Wider than nothing: it shows round the model's foot.
    EXPECT_GT(shadow.mesh()->boundsRadius() * shadow.transform().lossyScale().x, 0.2f);
    EXPECT_GT(body.size().y, 0.3f);
  }
}

TEST_F(ModelShapesTest, EnemyTypesDifferByOutlineAndSize) {
  const Extent goblin = Measure("enemy_goblin");
  const Extent wolf = Measure("enemy_wolf");
  const Extent bat = Measure("enemy_bat");
  const Extent troll = Measure("enemy_troll");
  const Extent wraith = Measure("enemy_wraith");
  const Extent warlord = Measure("enemy_warlord");
  // The wolf is long and low.
  EXPECT_GT(wolf.size().z, 1.6f * wolf.size().y);
  EXPECT_LT(wolf.size().y, goblin.size().y);
  // The bat flies on a wide wingspan.
  EXPECT_GT(bat.size().x, 2.5f * (bat.size().y));
  EXPECT_GT(bat.min.y, 0.8f);
  // The troll is bulky, the wraith thin and tall.
  EXPECT_GT(troll.size().x * troll.size().z, 3.f * goblin.size().x * goblin.size().z);
  EXPECT_GT(troll.size().y, 1.8f * goblin.size().y);
  EXPECT_GT(wraith.size().y, 3.5f * wraith.size().x);
  EXPECT_GT(wraith.size().y, troll.size().y * 0.8f);
  // The warlord is the biggest of them.
  for (const Extent* other : {&goblin, &wolf, &troll, &wraith}) EXPECT_GT(warlord.size().y, other->size().y);
}

}  // namespace
}  // namespace bastivor
