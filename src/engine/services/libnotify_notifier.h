// Shows desktop notifications through libnotify, loaded at run time with dlopen so the game neither
// links against it nor needs it installed: a missing library is just one more way of "not available".
#pragma once

#include <string>

#include "engine/services/desktop_notifier.h"

namespace engine {

class LibnotifyNotifier : public DesktopNotifier {
 public:
  static constexpr const char* kLibraryName = "libnotify.so.4";

  // Nothing is loaded until the first Show.
  explicit LibnotifyNotifier(std::string appName, std::string libraryName = kLibraryName);
  ~LibnotifyNotifier() override;
  LibnotifyNotifier(const LibnotifyNotifier&) = delete;
  LibnotifyNotifier& operator=(const LibnotifyNotifier&) = delete;

  bool Show(const std::string& title, const std::string& text, const std::string& icon, std::string& error) override;

 private:
  struct Api;
  bool Load(std::string& error);

  std::string appName_;
  std::string libraryName_;
  Api* api_ = nullptr;
  std::string loadError_;  // set once loading failed; later shows fail with it at once
};

}  // namespace engine
