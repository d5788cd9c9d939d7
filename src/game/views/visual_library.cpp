/*
 * Finds a template inside the published set; the pointer lasts only while that set does.
 */
#include "game/views/visual_library.h"

namespace bastivor {

const engine::VisualTemplate* VisualLibrary::Find(std::string_view id) {
  if (!templates_) return nullptr;
  const auto it = templates_->find(id);
  return it == templates_->end() ? nullptr : &it->second;
}

}  // namespace bastivor
