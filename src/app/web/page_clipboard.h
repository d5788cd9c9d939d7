// The clipboard of the game in a browser: a box on the page. A page may not read the clipboard
// unasked, and SDL's copy does not reach the browser's clipboard reliably, so an exported code is
// shown in the box (selected, with a Copy button) and an import opens the box for the player to paste
// into; the code the player gives reaches the game before its next frame.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/services/clipboard.h"

namespace bastivor::app {

class PageClipboard : public engine::ClipboardService {
 public:
  // False when the page has no box (a page other than web/index.html).
  bool SetText(std::string_view text) override;
  // The page's box is read only when the player gives it (AskForText).
  std::optional<std::string> GetText() override { return std::nullopt; }
  bool ShowsText() const override { return true; }
  // Opens the box for a paste; a newer ask replaces one the player has not answered.
  void AskForText(std::function<void(std::optional<std::string>)> given) override;

  // The page's Import button: reads the box's text, for the next frame.
  void TakeGiven();
  // Before each frame: hands a given code to whoever asked.
  void DeliverGiven();

 private:
  std::function<void(std::optional<std::string>)> asked_;
  std::optional<std::string> given_;
};

}  // namespace bastivor::app
