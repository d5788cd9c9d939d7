/*
 * Forwards clipboard calls to the installed service, and answers itself when there is none: false,
 * no text, or a callback with none.
 */
#include "engine/services/clipboard.h"

#include <utility>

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

void Clipboard::AskForText(std::function<void(std::optional<std::string>)> given) {
  if (!service_) {
    // Runs before AskForText returns, so callers must have their state ready beforehand.
    given(std::nullopt);
    return;
  }
  service_->AskForText(std::move(given));
}

}  // namespace engine
