// The system clipboard, for moving a save code between programs and machines. The desktop backend is
// SDL's (engine/sdl); a browser page has its own, a box on the page the player copies from and pastes
// into; headless runs have none installed, and tests install the in-memory one, so no test touches
// the clipboard of the machine it runs on.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace engine {

class ClipboardService {
 public:
  virtual ~ClipboardService() = default;
  // True when the clipboard took the text.
  virtual bool SetText(std::string_view text) = 0;
  // The clipboard's text; none when it holds no text or cannot be read.
  virtual std::optional<std::string> GetText() = 0;
  // True when SetText shows the text for the player to copy rather than copying it (a page, which
  // may not write the clipboard unasked).
  virtual bool ShowsText() const { return false; }
  // Text the player gives: the clipboard's, at once. A backend that has to ask the player calls
  // `given` later, on the main thread, or never when the player gives up.
  virtual void AskForText(std::function<void(std::optional<std::string>)> given) { given(GetText()); }
};

class Clipboard {
 public:
  // False, with a log line, when no backend is installed or it refused the text.
  static bool SetText(std::string_view text);
  // None when no backend is installed, or it holds no text.
  static std::optional<std::string> GetText();
  static bool ShowsText() { return service_ && service_->ShowsText(); }
  // `given` gets the player's text, now or later (none at once when no backend is installed).
  static void AskForText(std::function<void(std::optional<std::string>)> given);

  static void SetService(std::shared_ptr<ClipboardService> service) { service_ = std::move(service); }
  static ClipboardService* Service() { return service_.get(); }

 private:
  static inline std::shared_ptr<ClipboardService> service_;
};

// A clipboard of its own, for tests and headless runs.
class MemoryClipboard : public ClipboardService {
 public:
  bool SetText(std::string_view value) override {
    if (!accept) return false;
    text = std::string(value);
    return true;
  }
  std::optional<std::string> GetText() override { return text; }

  std::optional<std::string> text;
  bool accept = true;
};

}  // namespace engine
