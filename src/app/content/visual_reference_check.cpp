/*
 * Looks up the visual template ids of a configuration in the loaded set and reports those that are
 * missing, unknown or of the wrong kind. Check lists the places and the behaviour each one needs,
 * and Checker does the search and the reporting. It must run on a configuration whose tower and
 * map pointers are all set, because it dereferences them untested.
 */
#include "app/content/visual_reference_check.h"

#include <fmt/format.h>

#include <set>

#include "app/content/record_reader.h"

namespace bastivor::app {
namespace {

// Holds references to the template set and the problem list, so it must not outlive either. The
// ids are copied once, up front, to serve as candidates for suggestions.
class Checker {
 public:
  Checker(const VisualTemplateSet& templates, std::vector<ContentProblem>& problems)
      : templates_(templates), problems_(problems) {
    for (const auto& [id, visual] : templates) ids_.push_back(id);
  }

  // `kind`: the behaviour the template's root must carry, or null for any template.
  void Need(const std::string& file, const std::string& record, const std::string& field, const std::string& id,
            const char* kind, bool optional = false) {
    // Each reference yields at most one problem, since every failure returns at once. `optional`
    // excuses only an empty id; an unknown one is still reported.
    if (id.empty()) {
      if (!optional) problems_.push_back({file, record, field, "names no visual template"});
      return;
    }
    const auto it = templates_.find(id);
    if (it == templates_.end()) {
      problems_.push_back(
          {file, record, field,
           fmt::format("no visual template is named \"{}\"{}", id, RecordReader::Suggestion(id, ids_))});
      return;
    }
    if (!kind) return;
    // Only the root's own behaviours count; the same kind on a child node does not satisfy the
    // reference.
    for (const auto& b : it->second.behaviours) {
      if (b.kind == kind) return;
    }
    problems_.push_back(
        {file, record, field, fmt::format("the visual template \"{}\" has no {} on its root", id, kind)});
  }

 private:
  const VisualTemplateSet& templates_;
  std::vector<ContentProblem>& problems_;
  std::vector<std::string> ids_;
};

}  // namespace

void VisualReferenceCheck::Check(const GameConfigTemplate& config, const VisualTemplateSet& templates,
                                 const std::string& configFile, const std::vector<std::string>& mapFiles,
                                 std::vector<ContentProblem>& problems) {
  Checker c(templates, problems);
  const std::string root = "GameConfigTemplate";
  for (std::size_t i = 0; i < config.towerTemplates.size(); ++i) {
    const TowerTemplate& t = *config.towerTemplates[i];
    const std::string record = fmt::format("towerTemplates[{}] \"{}\"", i, t.UniqueID);
    c.Need(configFile, record, "TowerView", t.TowerView, "TowerView");
    c.Need(configFile, record, "TowerProjectileView", t.TowerProjectileView, "TowerProjectileView");
    c.Need(configFile, record, "ImpactParticles", t.ImpactParticles, nullptr, true);
  }
  // Rows can share one enemy, so enemies are told apart by address and each is checked once. Null
  // rows are skipped.
  std::set<const EnemyTemplate*> seen;
  for (const auto& row : config.enemyTemplates) {
    const EnemyTemplate* e = row.EnemyTemplate.get();
    if (!e || !seen.insert(e).second) continue;
    c.Need(configFile, fmt::format("enemies \"{}\"", e->name), "enemyView", e->enemyView, "EnemyView");
  }
  c.Need(configFile, root, "buildNode", config.buildNode, "BuildNodeView");
  c.Need(configFile, root, "deathParticles", config.deathParticles, "DeathParticlesGold", true);
  // The id may be empty only while gold numbers are switched off.
  c.Need(configFile, root, "goldNumberUI", config.goldNumberUI, "DamageNumberUI", !config.showGoldNumbersUI);
  for (std::size_t i = 0; i < config.mapTemplates.size(); ++i) {
    const MapTemplate& m = *config.mapTemplates[i];
    // The two lists run in parallel; a map beyond the end of `mapFiles` is reported under the
    // configuration file.
    const std::string file = i < mapFiles.size() ? mapFiles[i] : configFile;
    c.Need(file, fmt::format("mapTemplates[{}] \"{}\"", i, m.name), "visualTemplate", m.visualTemplate, "GroundPlane");
  }
}

}  // namespace bastivor::app
