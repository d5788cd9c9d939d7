#include "engine/services/clipboard.h"

#include "engine/core/log.h"

namespace engine {

bool Clipboard::SetText(std::string_view text) {
  if (!service_) {
    Log::Info("No clipboard on this platform; {0} characters not copied", text.size());
    return false;
  }
  if (service_->SetText(text)) return true;
  Log::Warning("The clipboard did not take the text ({0} characters)", text.size());
  return false;
}

std::optional<std::string> Clipboard::GetText() {
  if (!service_) return std::nullopt;
  return service_->GetText();
}

}  // namespace engine
