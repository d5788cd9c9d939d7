#include "app/web/page_clipboard.h"

#include <emscripten.h>

#include <utility>

#include "engine/core/log.h"

namespace {

// The box's side is web/pre.js's Module.codeBox; each answers 0 when the page has none.
EM_JS(int, ShowCodeOnPage, (const char* code), {
  if (!Module['codeBox']) return 0;
  Module['codeBox'].show(UTF8ToString(code));
  return 1;
});

EM_JS(int, AskPageForCode, (), {
  if (!Module['codeBox']) return 0;
  Module['codeBox'].ask();
  return 1;
});

EM_JS(int, GivenCodeBytes, (), { return lengthBytesUTF8(Module['codeBox'].given || ""); });

EM_JS(void, CopyGivenCode, (char* into, int room), { stringToUTF8(Module['codeBox'].given || "", into, room); });

}  // namespace

namespace bastivor::app {

bool PageClipboard::SetText(std::string_view text) { return ShowCodeOnPage(std::string(text).c_str()) != 0; }

void PageClipboard::AskForText(std::function<void(std::optional<std::string>)> given) {
  if (AskPageForCode() == 0) {
    engine::Log::Warning("The page has no box to paste a save code into");
    given(std::nullopt);
    return;
  }
  asked_ = std::move(given);
  given_.reset();
}

void PageClipboard::TakeGiven() {
  // Read out of the page's string whatever its length: no stack or fixed buffer to outgrow.
  const int bytes = GivenCodeBytes();
  std::string text(static_cast<std::size_t>(bytes), '\0');
  CopyGivenCode(text.data(), bytes + 1);
  given_ = std::move(text);
}

void PageClipboard::DeliverGiven() {
  if (!given_ || !asked_) return;
  std::optional<std::string> text = std::exchange(given_, std::nullopt);
  std::exchange(asked_, nullptr)(text);
}

}  // namespace bastivor::app
