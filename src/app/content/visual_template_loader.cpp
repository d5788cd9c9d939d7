/*
 * Reads a folder of JSON files into one set of visual templates, keyed by the name of each root
 * node. LoadFolder goes through the files, ReadFile through a file's template list, and ReadNode
 * through a node and, by recursion, its children, with ReadParams checking mesh and behaviour
 * parameters against the rules in ViewBehaviours. Those rules have to be registered before the
 * first file is read. CheckStructure then looks at the finished tree for the nodes its view
 * expects. Most findings do not stop the reading, so the set can contain templates that have
 * problems, and the problem list decides whether it is usable.
 */
#include "app/content/visual_template_loader.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>
#include <system_error>

#include "app/content/json_file.h"
#include "app/content/record_reader.h"
#include "engine/core/json_parse.h"
#include "engine/data/json_brief.h"
#include "game/views/mesh_cache.h"
#include "game/views/view_behaviours.h"

namespace bastivor::app {
namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Limits the length of a vector and not its single components: [80, 80, 0] is about 113 long and
// is refused, though no component exceeds 100. It applies to node positions and to vector
// parameters alike.
constexpr float kMaxCoordinate = 100.f;
constexpr float kMaxScale = 50.f;

// Shorter than a record's values: a node's messages already carry its path in the template.
std::string Shown(const json& value) { return engine::Brief(value, {40, 37}); }

// Components are written as they are checked, so after a false return `out` may be half filled:
// [1, 2, "x"] leaves 1 and 2 behind. Callers must report the failure and not rely on the vector.
bool ReadVector(const json& value, glm::vec3& out) {
  if (!value.is_array() || value.size() != 3) return false;
  for (std::size_t i = 0; i < 3; ++i) {
    if (!value[i].is_number()) return false;
    const double v = value[i].get<double>();
    if (!std::isfinite(v)) return false;
    out[static_cast<int>(i)] = static_cast<float>(v);
  }
  return true;
}

// Searches depth first and starts with the node itself, so among nodes of the same name the first
// in that order counts. The pointer leads into the tree and holds only while the tree is neither
// moved nor changed.
const engine::VisualTemplate* FindNode(const engine::VisualTemplate& node, std::string_view name) {
  if (node.name == name) return &node;
  for (const auto& child : node.children) {
    if (const auto* found = FindNode(child, name)) return found;
  }
  return nullptr;
}

// Accepts null so that the result of FindNode can be passed straight in; a missing node and a
// missing behaviour then look the same to the caller.
const engine::TemplateBehaviour* FindBehaviour(const engine::VisualTemplate* node, std::string_view kind) {
  if (!node) return nullptr;
  for (const auto& b : node->behaviours) {
    if (b.kind == kind) return &b;
  }
  return nullptr;
}

// Looks at the root's own behaviours only and never at its children.
bool HasKind(const engine::VisualTemplate& root, std::string_view kind) { return FindBehaviour(&root, kind); }

// Nodes are parted by slashes and the field follows a dot: path "Holder/Barrel" with field "scale"
// gives "Holder/Barrel.scale", while a root, whose path is empty, gives just "scale".
std::string Join(const std::string& path, std::string_view key) {
  return path.empty() ? std::string(key) : path + "." + std::string(key);
}

}  // namespace

void VisualTemplateLoader::Problem(const Where& where, const std::string& field, std::string message) {
  problems_.push_back({where.file, where.record, Join(where.path, field), std::move(message)});
}

// Locates its finding just as Problem does but stores it in a separate list, so a warning does not
// count among the problems.
void VisualTemplateLoader::Warning(const Where& where, const std::string& field, std::string message) {
  warnings_.push_back({where.file, where.record, Join(where.path, field), std::move(message)});
}

std::shared_ptr<const VisualTemplateSet> VisualTemplateLoader::LoadFolder(const fs::path& folder,
                                                                          const std::string& displayFolder) {
  ViewBehaviours::Register();
  auto set = std::make_shared<VisualTemplateSet>();
  // With an error code these calls do not throw on a bad folder. One that cannot be opened gives
  // an empty iteration and ends up reported as holding no template files.
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) {
    problems_.push_back({displayFolder, "", "", "visual template folder not found"});
    // The caller gets an empty set and never null, here as at the end.
    return set;
  }
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(folder, ec)) {
    if (entry.path().extension() == ".json") files.push_back(entry.path());
  }
  // Directory iteration has no defined order. Sorting makes the order of the messages repeatable,
  // and also which of two templates with the same name is kept.
  std::sort(files.begin(), files.end());
  if (files.empty()) problems_.push_back({displayFolder, "", "", "holds no visual template files (*.json)"});
  for (const auto& path : files) {
    const std::string display = (fs::path(displayFolder) / path.filename()).string();
    JsonFile file(path, display, problems_);
    if (file.Parsed()) ReadFile(file.Root(), display, *set);
  }
  return set;
}

void VisualTemplateLoader::ReadFile(const json& root, const std::string& file, VisualTemplateSet& into) {
  const Where top{file, "", ""};
  // The contains test has to come before the indexing, because operator[] on a const object
  // requires the key to exist.
  if (!root.is_object() || !root.contains("templates") || !root["templates"].is_array()) {
    Problem(top, "templates", "expected an object with a \"templates\" array");
    return;
  }
  for (auto it = root.begin(); it != root.end(); ++it) {
    // A stray key is reported, yet the templates beside it are still read.
    if (it.key() != "templates") Problem(top, it.key(), "unknown field (a template file holds only \"templates\")");
  }
  const json& list = root["templates"];
  for (std::size_t i = 0; i < list.size(); ++i) {
    const json& node = list[i];
    // Taken early only to label the problems, as in templates[2] "frost"; a missing or mistyped
    // name leaves it empty and the label shows the index alone. ReadNode checks the name properly,
    // so once that succeeds `id` is non-empty and fit to be the key.
    const std::string id = node.is_object() && node.contains("name") && node["name"].is_string()
                               ? node["name"].get<std::string>()
                               : std::string();
    Where where{file, id.empty() ? fmt::format("templates[{}]", i) : fmt::format("templates[{}] \"{}\"", i, id), ""};
    engine::VisualTemplate visual;
    // Fails only for a non-object or a node without a name. A template with other faults still
    // enters the set, so references to it resolve and do not add misleading problems.
    if (!ReadNode(node, where, visual, true)) continue;
    // The set spans all files of the folder, so names must be unique across them. If a.json and
    // b.json both define "coin", the one from a.json stays and the other is reported and dropped.
    if (const auto found = into.find(id); found != into.end()) {
      Problem(where, "name", fmt::format("\"{}\" is already the name of another template", id));
      continue;
    }
    // Has to run before the move into the set, which empties `visual`.
    CheckStructure(visual, where);
    into.emplace(id, std::move(visual));
  }
}

// False means that the node cannot be used at all, and the caller then drops it with everything
// below it. Other faults are reported while the result stays true, so one pass finds the faults of
// the whole tree.
bool VisualTemplateLoader::ReadNode(const json& node, const Where& where, engine::VisualTemplate& out, bool isRoot) {
  if (!node.is_object()) {
    Problem(where, "", "expected a node object, found " + Shown(node));
    return false;
  }
  // Must name every field read below, or valid data would be reported as unknown. It is a vector
  // of strings because Suggestion takes its candidates in that form.
  static const std::vector<std::string> keys = {"name",   "position",   "rotation", "scale",
                                                "active", "behaviours", "children", "mesh"};
  for (auto it = node.begin(); it != node.end(); ++it) {
    if (std::find(keys.begin(), keys.end(), it.key()) == keys.end()) {
      Problem(where, it.key(), "unknown field" + RecordReader::Suggestion(it.key(), keys));
    }
  }
  if (!node.contains("name") || !node["name"].is_string() || node["name"].get<std::string>().empty()) {
    Problem(where, "name",
            isRoot ? "missing; a template needs its id as its name" : "missing; every node needs a name");
    return false;
  }
  out.name = node["name"].get<std::string>();
  // A root adds nothing to the path, because the record label already names it; its children start
  // the path with their own names.
  const Where here{where.file, where.record, isRoot ? "" : where.path};
  if (node.contains("position")) {
    if (!ReadVector(node["position"], out.position) || glm::length(out.position) > kMaxCoordinate) {
      Problem(here, "position",
              fmt::format("expected [x, y, z] within {} units, found {}", kMaxCoordinate, Shown(node["position"])));
    }
  }
  if (node.contains("rotation")) {
    glm::vec3 degrees{0.f};
    // Limits the length of the three turns taken together, so [3600, 0, 0], ten full turns, just
    // passes.
    if (!ReadVector(node["rotation"], degrees) || glm::length(degrees) > 3600.f) {
      Problem(here, "rotation", "expected [x, y, z] turns in degrees, found " + Shown(node["rotation"]));
    } else {
      // The data gives degrees, while glm builds the quaternion from Euler angles in radians.
      out.rotation = glm::quat(glm::radians(degrees));
    }
  }
  if (node.contains("scale")) {
    const json& s = node["scale"];
    glm::vec3 scale{1.f};
    // A single number scales all axes alike, so 2 becomes (2, 2, 2); the comma expression assigns
    // it and yields true. Anything else has to be a vector.
    const bool read = s.is_number() ? (scale = glm::vec3(s.get<float>()), true) : ReadVector(s, scale);
    // Writing the lower bound as a negated comparison also refuses NaN, which fails every
    // comparison. A scale of 0 is allowed.
    if (!read || !(scale.x >= 0 && scale.y >= 0 && scale.z >= 0) || std::max({scale.x, scale.y, scale.z}) > kMaxScale) {
      Problem(here, "scale",
              fmt::format("expected a number or [x, y, z], each from 0 to {}, found {}", kMaxScale, Shown(s)));
    } else {
      out.scale = scale;
    }
  }
  if (node.contains("active")) {
    if (node["active"].is_boolean()) {
      out.active = node["active"].get<bool>();
    } else {
      Problem(here, "active", "expected true or false, found " + Shown(node["active"]));
    }
  }
  if (node.contains("mesh")) {
    const json& mesh = node["mesh"];
    // A mesh is stored as an ordinary behaviour of kind MeshPart, which is how CheckStructure can
    // later ask for a marker node that has one.
    engine::TemplateBehaviour part{"MeshPart", {}, {}};
    if (!mesh.is_object()) {
      Problem(here, "mesh", "expected an object with a shape, found " + Shown(mesh));
    } else {
      // The count shows whether ReadParams found fault. The mesh is requested only after clean
      // parameters, so one bad parameter does not also cause a complaint about the shape.
      const std::size_t before = problems_.size();
      ReadParams("MeshPart", mesh, here, "mesh", part.params, false);
      MeshProblem problem;
      if (problems_.size() == before && !MeshCache::Get(part.params, &problem)) {
        Problem(here, "mesh." + problem.field, problem.message);
      }
      // Added even after a problem, so that CheckStructure does not report a missing MeshPart on
      // top of it.
      out.behaviours.push_back(std::move(part));
    }
  }
  if (node.contains("behaviours")) {
    const json& list = node["behaviours"];
    if (!list.is_array()) {
      Problem(here, "behaviours", "expected a list of {\"kind\": ...} objects");
    } else {
      for (std::size_t i = 0; i < list.size(); ++i) {
        engine::TemplateBehaviour b;
        ReadBehaviour(list[i], here, fmt::format("behaviours[{}]", i), b);
        // ReadBehaviour signals a refused entry by leaving the kind empty.
        if (!b.kind.empty()) out.behaviours.push_back(std::move(b));
      }
    }
  }
  if (node.contains("children")) {
    const json& list = node["children"];
    if (!list.is_array()) {
      Problem(here, "children", "expected a list of nodes");
    } else {
      for (std::size_t i = 0; i < list.size(); ++i) {
        const json& child = list[i];
        // Read ahead of the recursion so that problems inside the child carry its name. An unnamed
        // child goes by its index, as in children[2], which is also where its missing name is
        // reported.
        const std::string name = child.is_object() && child.contains("name") && child["name"].is_string()
                                     ? child["name"].get<std::string>()
                                     : fmt::format("children[{}]", i);
        Where inner{where.file, where.record, here.path.empty() ? name : here.path + "/" + name};
        engine::VisualTemplate c;
        if (ReadNode(child, inner, c, false)) out.children.push_back(std::move(c));
      }
    }
  }
  return true;
}

// `out.kind` is set only after all checks on the kind have passed. Bad parameters found later are
// reported, but the behaviour is kept.
void VisualTemplateLoader::ReadBehaviour(const json& entry, const Where& where, const std::string& label,
                                         engine::TemplateBehaviour& out) {
  if (!entry.is_object() || !entry.contains("kind") || !entry["kind"].is_string()) {
    Problem(where, label, "expected an object naming its \"kind\", found " + Shown(entry));
    return;
  }
  const std::string kind = entry["kind"].get<std::string>();
  // ReadParams dereferences the rules of its kind without a test, so an unknown kind must be
  // stopped here.
  if (!ViewBehaviours::Rules(kind)) {
    Problem(where, label + ".kind",
            fmt::format("\"{}\" is not a behaviour the views know{}", kind,
                        RecordReader::Suggestion(kind, ViewBehaviours::Kinds())));
    return;
  }
  // MeshPart has rules, because ReadNode uses them for "mesh", and so it passes the test above.
  // Accepting it here would skip the MeshCache check that ReadNode makes.
  if (kind == "MeshPart") {
    Problem(where, label + ".kind", "write a model part as the node's \"mesh\" instead");
    return;
  }
  out.kind = kind;
  ReadParams(kind, entry, where, label, out.params, true);
}

// `kind` must have rules. Only parameters present in the object are checked, and a refused one is
// left out of `out`. `skipKind` is set for behaviours, whose "kind" sits among the parameters; in
// a mesh that key is treated like any other.
void VisualTemplateLoader::ReadParams(const std::string& kind, const json& object, const Where& where,
                                      const std::string& label, engine::BehaviourParams& out, bool skipKind) {
  const auto* rules = ViewBehaviours::Rules(kind);
  std::vector<std::string> known;
  for (const auto& r : *rules) known.push_back(r.key);
  for (auto it = object.begin(); it != object.end(); ++it) {
    const std::string& key = it.key();
    if (skipKind && key == "kind") continue;
    const std::string field = label + "." + key;
    const ParamRule* rule = ViewBehaviours::Rule(kind, key);
    if (!rule) {
      Problem(where, field,
              fmt::format("{} has no parameter \"{}\"{}", kind, key, RecordReader::Suggestion(key, known)));
      continue;
    }
    const json& v = *it;
    // Both limits are inclusive. It serves single numbers and the entries of number lists; vectors
    // and colours have fixed limits of their own.
    auto inRange = [&](double d) { return std::isfinite(d) && d >= rule->min && d <= rule->max; };
    switch (rule->type) {
      case ParamType::Number:
      case ParamType::WholeNumber: {
        const bool whole = rule->type == ParamType::WholeNumber;
        // The type test guards the conversions after it, which throw on a non-number. A whole
        // number may be written 3.0, but 2.5 differs from its floor of 2 and is refused.
        if (!v.is_number() || !inRange(v.get<double>()) || (whole && std::floor(v.get<double>()) != v.get<double>())) {
          Problem(where, field,
                  fmt::format("expected {} from {} to {}, found {}", whole ? "a whole number" : "a number", rule->min,
                              rule->max, Shown(v)));
        } else {
          out.Set(key, v.get<double>());
        }
        break;
      }
      case ParamType::Bool:
        if (v.is_boolean()) {
          out.Set(key, v.get<bool>());
        } else {
          Problem(where, field, "expected true or false, found " + Shown(v));
        }
        break;
      case ParamType::Text:
        if (v.is_string()) {
          out.Set(key, v.get<std::string>());
        } else {
          Problem(where, field, "expected a text, found " + Shown(v));
        }
        break;
      case ParamType::Vector3: {
        glm::vec3 vec{0.f};
        if (ReadVector(v, vec) && glm::length(vec) <= kMaxCoordinate) {
          out.Set(key, vec);
        } else {
          Problem(where, field, "expected [x, y, z], found " + Shown(v));
        }
        break;
      }
      case ParamType::Color: {
        // Setting `ok` from the size first keeps the loop from running on a longer array and
        // writing past the four channels. With three entries the alpha stays 1.
        bool ok = v.is_array() && (v.size() == 3 || v.size() == 4);
        float c[4] = {0.f, 0.f, 0.f, 1.f};
        for (std::size_t i = 0; ok && i < v.size(); ++i) {
          ok = v[i].is_number() && v[i].get<double>() >= 0.0 && v[i].get<double>() <= 1.0;
          if (ok) c[i] = v[i].get<float>();
        }
        if (ok) {
          out.Set(key, engine::Color{c[0], c[1], c[2], c[3]});
        } else {
          Problem(where, field, "expected [r, g, b] or [r, g, b, a], each from 0 to 1, found " + Shown(v));
        }
        break;
      }
      case ParamType::Floats: {
        // An empty list is accepted and stored. The rule limits each entry but not their number,
        // so a limit on the length has to be checked elsewhere, as CheckStructure does for
        // upgradeSizes.
        bool ok = v.is_array();
        std::vector<float> values;
        for (std::size_t i = 0; ok && i < v.size(); ++i) {
          ok = v[i].is_number() && inRange(v[i].get<double>());
          if (ok) values.push_back(v[i].get<float>());
        }
        if (ok) {
          out.Set(key, std::move(values));
        } else {
          Problem(where, field,
                  fmt::format("expected a list of numbers from {} to {}, found {}", rule->min, rule->max, Shown(v)));
        }
        break;
      }
    }
  }
}

// What each view finds among its children by name: a missing marker the view cannot do without is a
// problem; one it merely skips is a warning.
void VisualTemplateLoader::CheckStructure(const engine::VisualTemplate& visual, const Where& where) {
  // With a null `kind` any node of that name will do. `required` chooses between a problem and a
  // warning.
  auto needs = [&](const char* name, const char* kind, bool required, const char* why) {
    const engine::VisualTemplate* node = FindNode(visual, name);
    if (node && (!kind || FindBehaviour(node, kind))) return;
    // Reaching this with a node means that a kind was asked for and not found, so `kind` is not
    // null where it is printed.
    const std::string message = node ? fmt::format("the node \"{}\" has no {}; {}", name, kind, why)
                                     : fmt::format("has no node named \"{}\"; {}", name, why);
    if (required) {
      Problem(where, "children", message);
    } else {
      Warning(where, "children", message);
    }
  };
  // The kinds are tested one after another and not as alternatives, so a root carrying several
  // view behaviours has to meet the demands of each.
  if (const auto* tower = FindBehaviour(&visual, "TowerView")) {
    needs("Holder", nullptr, true, "the tower turns and pops its holder");
    needs("Range", "MeshPart", true, "the range circle is drawn from it");
    needs("Muzzle", nullptr, false, "shots start from the tower's foot without it");
    const auto sizes = tower->params.GetFloats("upgradeSizes");
    if (sizes.size() > 4) {
      Problem(where, "behaviours.upgradeSizes",
              fmt::format("has {} sizes; there is one per buy quantity, at most 4", sizes.size()));
    }
    for (float s : sizes) {
      if (!(s > 0.f)) Problem(where, "behaviours.upgradeSizes", "every size must be above 0");
    }
    // Without sizes there is nothing to show, so a missing marker is mentioned only when some are
    // given.
    if (!sizes.empty()) needs("UpgradeMarker", nullptr, false, "upgradeSizes are given but no marker shows them");
  }
  if (HasKind(visual, "EnemyView")) {
    needs("Model", nullptr, true, "the enemy turns, pops and shrinks its model");
    needs("HealthBar", "EnemyHealthBarUI", false, "the enemy shows no health bar");
  }
  // The label may sit on the root itself; only when it does not must a "Number" node carry it.
  if (HasKind(visual, "DamageNumberUI") && !HasKind(visual, "WorldLabel")) {
    needs("Number", "WorldLabel", true, "the number is written into it");
  }
  if (HasKind(visual, "DeathParticlesGold")) {
    const auto* burst = FindBehaviour(&visual, "ParticleBurst");
    // Tried only when the root has no burst. A missing "Coins" node and one without a
    // ParticleBurst both give null and share the message below.
    if (!burst) burst = FindBehaviour(FindNode(visual, "Coins"), "ParticleBurst");
    // Either count above 0 is enough: a burst of 0 with a burstMax of 6 passes, while leaving out
    // both counts as 0 and gives the warning.
    if (!burst) {
      Problem(where, "children", "has no ParticleBurst on its root or a \"Coins\" node; the coins are thrown by it");
    } else if (burst->params.GetNumber("burst", 0) <= 0 && burst->params.GetNumber("burstMax", 0) <= 0) {
      Warning(where, "children", "the coin burst has no burst count, so no coin is ever thrown");
    }
  }
  // Both markers are optional, so a node without them still loads and yields only warnings.
  if (HasKind(visual, "BuildNodeView")) {
    needs("FreeMarker", "MeshPart", false, "free nodes are not marked during a drag");
    needs("SelectedMarker", "MeshPart", false, "the node a tower would snap to is not marked");
  }
}

}  // namespace bastivor::app
