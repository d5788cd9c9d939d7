// The desktop's open-address operation: SDL hands the address to the system, which opens its browser.
#pragma once

#include "engine/services/url_opener.h"

namespace engine::sdl {

class SdlUrlOpener : public UrlOpenerService {
 public:
  bool Open(const std::string& url) override;
};

}  // namespace engine::sdl
