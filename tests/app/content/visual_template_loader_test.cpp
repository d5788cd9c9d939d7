/*
 * Checks how template files become a set of named visual templates, and how the ids in a
 * configuration are matched against that set. Most tests start from one good text, kGood, and
 * change a single piece of it, so that whatever is reported must stem from that change. Read feeds
 * the text through a VisualTemplateLoader and returns the set with its problems, which stop the
 * content, and its warnings, which do not. The last tests load whole content folders, where
 * templates and configuration come together.
 */
#include "app/content/visual_template_loader.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "app/content/content_loader.h"
#include "app/content/visual_reference_check.h"
#include "support/temp_folder.h"

namespace bastivor::app {
namespace {

struct Loaded {
  VisualTemplateSet set;
  std::vector<ContentProblem> problems;
  std::vector<ContentProblem> warnings;
};

// The loader is given both lists at construction and the set with each file, so several files or
// loaders can add to the same result. The file name is used for reports; nothing is read from disk
// here.
Loaded Read(const std::string& text) {
  Loaded out;
  VisualTemplateLoader loader(out.problems, out.warnings);
  loader.ReadFile(nlohmann::json::parse(text), "templates/test.json", out.set);
  return out;
}

// Nested on purpose: "Roof" and "Muzzle" sit under "Holder", so problems must carry a path such as
// Holder/Roof. The cases below find their spots by searching this text, so a change in its wording
// or spacing can leave them without a match.
const std::string kGood = R"({"templates": [
  {"name": "tower_test", "behaviours": [{"kind": "TowerView", "doesRotate": false, "upgradeSizes": [0.2, 0.3]}],
   "children": [
     {"name": "Range", "position": [0, 0.03, 0], "scale": 0, "mesh": {"shape": "ring", "radius": 0.5, "width": 0.02}},
     {"name": "Holder", "rotation": [0, 90, 0], "children": [
       {"name": "Roof", "mesh": {"shape": "cone", "radius": 0.5, "height": 0.4, "segments": 6, "color": [1, 0, 0]}},
       {"name": "Muzzle", "position": [0, 0.3, 0.4]}]},
     {"name": "UpgradeMarker", "active": false}]}]})";

TEST(VisualTemplateLoaderTest, ReadsNodesMeshesMarkersAndBehaviours) {
  const Loaded r = Read(kGood);
  ASSERT_TRUE(r.problems.empty()) << r.problems.front().ToString();
  EXPECT_TRUE(r.warnings.empty()) << r.warnings.front().ToString();
  const engine::VisualTemplate& t = r.set.at("tower_test");
  ASSERT_EQ(t.behaviours.size(), 1u);
  EXPECT_EQ(t.behaviours[0].kind, "TowerView");
  // The fallback is true, so a false result proves that the parameter was read and not defaulted.
  EXPECT_FALSE(t.behaviours[0].params.GetBool("doesRotate", true));
  EXPECT_EQ(t.behaviours[0].params.GetFloats("upgradeSizes"), (std::vector<float>{0.2f, 0.3f}));
  ASSERT_EQ(t.children.size(), 3u);
  EXPECT_EQ(t.children[0].scale, glm::vec3(0.f));
  // A node's "mesh" is turned into a behaviour of kind MeshPart, which is why a node without a
  // "behaviours" list still has one.
  EXPECT_EQ(t.children[0].behaviours[0].kind, "MeshPart");
  EXPECT_FALSE(t.children[2].active);
  const engine::VisualTemplate& roof = t.children[1].children[0];
  // The text gives three channels; the alpha of 1 is filled in.
  EXPECT_EQ(roof.behaviours[0].params.GetColor("color", {}), (engine::Color{1, 0, 0, 1}));
  // Angles in the file are degrees. A quarter turn about y takes +z to +x, so x must be 1, within
  // a small tolerance for rounding.
  const glm::vec3 forward = t.children[1].rotation * glm::vec3(0, 0, 1);  // turned 90 degrees about y
  EXPECT_NEAR(forward.x, 1.f, 1e-5f);
}

TEST(VisualTemplateLoaderTest, ProblemsNameTheFileTheTemplateAndTheField) {
  struct Case {
    const char* what;
    std::string from, to;  // a replacement in the good file
    std::string record, field, message;
  };
  // Each search text must pick its node by first occurrence. The radius case includes "height"
  // because the ring comes earlier with the same radius of 0.5, followed by "width". The ring case
  // makes the width 0.7, more than that radius.
  const std::vector<Case> cases = {
      {"unknown shape", R"("shape": "cone")", R"("shape": "pyramid")", "templates[0] \"tower_test\"",
       "Holder/Roof.mesh.shape", "\"pyramid\" is not a shape"},
      {"negative radius", R"("radius": 0.5, "height")", R"("radius": -1, "height")", "templates[0] \"tower_test\"",
       "Holder/Roof.mesh.radius", "expected a number from 0 to 50"},
      {"ring wider than itself", R"("width": 0.02)", R"("width": 0.7)", "templates[0] \"tower_test\"",
       "Range.mesh.width", "less than the radius"},
      {"colour out of range", R"("color": [1, 0, 0])", R"("color": [2, 0, 0])", "templates[0] \"tower_test\"",
       "Holder/Roof.mesh.color", "each from 0 to 1"},
      {"misspelt behaviour", R"("kind": "TowerView")", R"("kind": "TowerVeiw")", "templates[0] \"tower_test\"",
       "behaviours[0].kind", "did you mean \"TowerView\""},
      {"unknown parameter", R"("doesRotate": false)", R"("doesRotates": false)", "templates[0] \"tower_test\"",
       "behaviours[0].doesRotates", "did you mean \"doesRotate\""},
      {"wrong parameter type", R"("doesRotate": false)", R"("doesRotate": "no")", "templates[0] \"tower_test\"",
       "behaviours[0].doesRotate", "expected true or false"},
      {"too many marker sizes", R"([0.2, 0.3])", R"([0.2, 0.3, 0.4, 0.5, 0.6])", "templates[0] \"tower_test\"",
       "behaviours.upgradeSizes", "at most 4"},
      {"unknown node field", R"("name": "Muzzle", )", R"("name": "Muzzle", "posture": 1, )",
       "templates[0] \"tower_test\"", "Holder/Muzzle.posture", "unknown field"},
      {"bad position", R"([0, 0.3, 0.4])", R"([0, 0.3])", "templates[0] \"tower_test\"", "Holder/Muzzle.position",
       "expected [x, y, z]"},
      {"negative scale", R"("scale": 0,)", R"("scale": -1,)", "templates[0] \"tower_test\"", "Range.scale",
       "each from 0 to 50"},
      {"missing holder", R"("name": "Holder")", R"("name": "Head")", "templates[0] \"tower_test\"", "children",
       "no node named \"Holder\""},
      {"nameless template", R"({"name": "tower_test", )", R"({)", "templates[0]", "name", "needs its id"},
  };
  for (const Case& c : cases) {
    // Adds the name of the case to any failure in the loop, as the checks look alike for all of
    // them.
    SCOPED_TRACE(c.what);
    std::string text = kGood;
    const auto at = text.find(c.from);
    // Without a match there is nothing to replace, and string::replace would throw at npos; this
    // also catches a case that no longer fits kGood.
    ASSERT_NE(at, std::string::npos);
    text.replace(at, c.from.size(), c.to);
    const Loaded r = Read(text);
    ASSERT_FALSE(r.problems.empty());
    // One change may bring further problems after it, so just the first is compared.
    const ContentProblem& p = r.problems.front();
    EXPECT_EQ(p.file, "templates/test.json");
    EXPECT_EQ(p.record, c.record);
    EXPECT_EQ(p.field, c.field);
    EXPECT_NE(p.message.find(c.message), std::string::npos) << p.ToString();
  }
}

TEST(VisualTemplateLoaderTest, ATemplateNameUsedTwiceIsRefused) {
  Loaded r = Read(kGood);
  // A second loader with the same set: the clash is found through the names already in the set,
  // not through anything the first loader remembers. The first read left no problems, so the
  // single one below belongs to other.json.
  VisualTemplateLoader loader(r.problems, r.warnings);
  loader.ReadFile(nlohmann::json::parse(kGood), "templates/other.json", r.set);
  ASSERT_EQ(r.problems.size(), 1u);
  EXPECT_EQ(r.problems[0].file, "templates/other.json");
  EXPECT_EQ(r.problems[0].field, "name");
}

TEST(VisualTemplateLoaderTest, MarkersAViewCanDoWithoutAreOnlyWarnings) {
  std::string text = kGood;
  // 42 is the length of the text searched for, so the whole node is replaced. A missing "Holder"
  // is a problem, whereas a missing "UpgradeMarker" leaves the template usable and only warns.
  text.replace(text.find(R"({"name": "UpgradeMarker", "active": false})"), 42, R"({"name": "Flag"})");
  const Loaded r = Read(text);
  EXPECT_TRUE(r.problems.empty());
  ASSERT_EQ(r.warnings.size(), 1u);
  EXPECT_NE(r.warnings[0].message.find("UpgradeMarker"), std::string::npos);
}

TEST(VisualReferenceCheckTest, EveryIdTheConfigurationNamesMustBeATemplateOfTheRightKind) {
  const Loaded r = Read(kGood);
  GameConfigTemplate config;
  auto ok = std::make_shared<TowerTemplate>();
  ok->UniqueID = "fine";
  ok->TowerView = "tower_test";
  ok->TowerProjectileView = "tower_test";  // a tower model is no shot
  auto missing = std::make_shared<TowerTemplate>();
  missing->UniqueID = "lost";
  // Two letters are swapped, near enough to "tower_test" for the report to suggest it.
  missing->TowerView = "tower_tset";
  config.towerTemplates = {ok, missing};
  config.showGoldNumbersUI = false;
  std::vector<ContentProblem> problems;
  VisualReferenceCheck::Check(config, r.set, "data/config.json", {}, problems);
  // Returns a pointer into the list, valid as long as nothing is added to it, or null when no
  // entry has both record and field.
  auto find = [&](const std::string& record, const std::string& field) -> const ContentProblem* {
    for (const auto& p : problems) {
      if (p.record == record && p.field == field) return &p;
    }
    return nullptr;
  };
  const ContentProblem* kind = find("towerTemplates[0] \"fine\"", "TowerProjectileView");
  ASSERT_NE(kind, nullptr);
  EXPECT_NE(kind->message.find("has no TowerProjectileView"), std::string::npos);
  const ContentProblem* lost = find("towerTemplates[1] \"lost\"", "TowerView");
  ASSERT_NE(lost, nullptr);
  EXPECT_NE(lost->message.find("did you mean \"tower_test\""), std::string::npos);
  // A required id that this configuration never sets is reported under the record
  // GameConfigTemplate, while the two after it must stay silent.
  EXPECT_NE(find("GameConfigTemplate", "buildNode"), nullptr);
  EXPECT_EQ(find("GameConfigTemplate", "goldNumberUI"), nullptr);    // not shown, so not needed
  EXPECT_EQ(find("GameConfigTemplate", "deathParticles"), nullptr);  // coins are optional
}

TEST(VisualTemplateLoaderTest, TheShippedContentLoadsWithEveryTemplateResolved) {
  const ContentResult result = LoadContent(BASTIVOR_SOURCE_DATA_DIR);
  ASSERT_EQ(result.status, ContentStatus::Loaded) << (result.problems.empty() ? "" : result.problems[0].ToString());
  EXPECT_TRUE(result.warnings.empty()) << result.warnings.front().ToString();
  ASSERT_NE(result.visuals, nullptr);
  EXPECT_EQ(result.counts.visualTemplates, result.visuals->size());
  // Each tower and enemy type has a model of its own.
  std::set<std::string> towerModels, enemyModels;
  // Sets drop repeats, so two types sharing a model would leave the set smaller than the list of
  // types.
  for (const auto& t : result.config->towerTemplates) towerModels.insert(t->TowerView);
  for (const auto& e : result.config->enemyTemplates) enemyModels.insert(e.EnemyTemplate->enemyView);
  EXPECT_EQ(towerModels.size(), result.config->towerTemplates.size());
  EXPECT_EQ(enemyModels.size(), result.config->enemyTemplates.size());
}

TEST(VisualTemplateLoaderTest, ABrokenTemplateFileStopsTheContentNamingItsFile) {
  testing_support::TempFolder folder;
  // The complete shipped content is copied, so the added file is the one thing wrong with it.
  std::filesystem::copy(BASTIVOR_SOURCE_DATA_DIR, folder.path() / "data", std::filesystem::copy_options::recursive);
  // Nothing refers to this file by name; lying in the templates folder is enough for it to be
  // read. Its mesh lacks the shape, so the problem names mesh.shape.
  std::ofstream(folder.path() / "data" / "templates" / "broken.json")
      << R"({"templates": [{"name": "x", "mesh": {}}]})";
  const ContentResult result = LoadContent(folder.path() / "data");
  EXPECT_EQ(result.status, ContentStatus::Problems);
  ASSERT_FALSE(result.problems.empty());
  const ContentProblem& p = result.problems.front();
  EXPECT_NE(p.file.find("broken.json"), std::string::npos) << p.ToString();
  EXPECT_EQ(p.record, "templates[0] \"x\"");
  EXPECT_EQ(p.field, "mesh.shape");
}

}  // namespace
}  // namespace bastivor::app
