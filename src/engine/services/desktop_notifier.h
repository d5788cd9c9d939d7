// What shows one notification on the desktop right now. The desktop notification service decides when;
// a notifier only shows. An error (no library, no session bus, no notification daemon) comes back as
// false with a reason, never as a crash.
#pragma once

#include <string>

namespace engine {

class DesktopNotifier {
 public:
  virtual ~DesktopNotifier() = default;
  virtual bool Show(const std::string& title, const std::string& text, const std::string& icon, std::string& error) = 0;
};

}  // namespace engine
