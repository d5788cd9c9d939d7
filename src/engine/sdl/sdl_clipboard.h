// The desktop clipboard through SDL. It needs SDL's video subsystem; without it (a headless run) the
// clipboard takes nothing and holds nothing.
#pragma once

#include "engine/services/clipboard.h"

namespace engine::sdl {

class SdlClipboard : public ClipboardService {
 public:
  bool SetText(std::string_view text) override;
  std::optional<std::string> GetText() override;
};

}  // namespace engine::sdl
