// Reads the visual templates of the content (every *.json file in templates/) into engine visual
// templates: node trees of model parts, marker children and view behaviours. Each node, mesh and
// behaviour parameter is checked against the rules of the views (known kinds and keys, types, sane
// numbers), and every problem names the file, the template and the node path with the field.
#pragma once

#include <filesystem>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "app/content/content_problem.h"
#include "game/views/visual_library.h"

namespace bastivor::app {

class VisualTemplateLoader {
 public:
  static constexpr const char* kFolder = "templates";

  VisualTemplateLoader(std::vector<ContentProblem>& problems, std::vector<ContentProblem>& warnings)
      : problems_(problems), warnings_(warnings) {}

  // Every file of the folder, in name order. A missing folder gives an empty set and a problem.
  std::shared_ptr<const VisualTemplateSet> LoadFolder(const std::filesystem::path& folder,
                                                      const std::string& displayFolder);
  // One parsed file's templates into `into`; ids already in `into` are refused as duplicates.
  void ReadFile(const nlohmann::json& root, const std::string& file, VisualTemplateSet& into);

 private:
  struct Where {
    std::string file;
    std::string record;
    std::string path;  // node names from the root, '/'-separated
  };
  bool ReadNode(const nlohmann::json& node, const Where& where, engine::VisualTemplate& out, bool isRoot);
  void ReadBehaviour(const nlohmann::json& entry, const Where& where, const std::string& label,
                     engine::TemplateBehaviour& out);
  void ReadParams(const std::string& kind, const nlohmann::json& object, const Where& where, const std::string& label,
                  engine::BehaviourParams& out, bool skipKind);
  void CheckStructure(const engine::VisualTemplate& visual, const Where& where);
  void Problem(const Where& where, const std::string& field, std::string message);
  void Warning(const Where& where, const std::string& field, std::string message);

  std::vector<ContentProblem>& problems_;
  std::vector<ContentProblem>& warnings_;
};

}  // namespace bastivor::app
