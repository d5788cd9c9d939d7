// The visual templates of the content by id ("tower_archer", "fx_gold_burst"), published once at
// start-up for every view that instantiates another (a dying enemy its coins, the factory everything).
// Empty headless; a lookup of an unknown id gives null.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/scene/visual_template.h"

namespace bastivor {

using VisualTemplateSet = std::map<std::string, engine::VisualTemplate, std::less<>>;

class VisualLibrary {
 public:
  static void Publish(std::shared_ptr<const VisualTemplateSet> templates) { templates_ = std::move(templates); }
  static void Clear() { templates_.reset(); }
  static const engine::VisualTemplate* Find(std::string_view id);
  static std::size_t size() { return templates_ ? templates_->size() : 0; }

 private:
  static inline std::shared_ptr<const VisualTemplateSet> templates_;
};

}  // namespace bastivor
