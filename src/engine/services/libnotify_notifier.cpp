/*
 * Loads the notification library on the first Show and calls it through a table of function
 * pointers. Load runs once to an outcome: it either fills api_ or stores the reason in loadError_,
 * and later calls reuse that result. Show then creates a notification object, displays it, and
 * releases both it and any error the library returned.
 */
#include "engine/services/libnotify_notifier.h"

#include <dlfcn.h>

#include <cstdint>

namespace engine {
namespace {

// The few GLib shapes libnotify's calls take, declared here since we do not build against its headers.
struct GError {
  // The order and sizes of these fields must match GLib's own struct, because the library
  // allocates it and `message` is read through this declaration.
  std::uint32_t domain;
  int code;
  char* message;
};
using gboolean = int;

}  // namespace

// Function pointers into the loaded library. Each type must match the C signature by hand, since
// nothing checks it when the symbol is looked up.
struct LibnotifyNotifier::Api {
  void* handle = nullptr;
  gboolean (*notify_init)(const char*) = nullptr;
  void (*notify_uninit)() = nullptr;
  void* (*notify_notification_new)(const char*, const char*, const char*) = nullptr;
  gboolean (*notify_notification_show)(void*, GError**) = nullptr;
  void (*g_object_unref)(void*) = nullptr;
  void (*g_error_free)(GError*) = nullptr;
  bool initialised = false;
};

LibnotifyNotifier::LibnotifyNotifier(std::string appName, std::string libraryName)
    : appName_(std::move(appName)), libraryName_(std::move(libraryName)) {}

LibnotifyNotifier::~LibnotifyNotifier() {
  // api_ is still null when no Show got as far as a successful Load.
  if (api_ && api_->initialised) api_->notify_uninit();
  // The library stays loaded: GLib registers types and threads that do not survive being unloaded.
  delete api_;
}

namespace {

// F comes from the table member passed as `out`, so the symbol is cast to that member's type. On
// failure `out` is untouched and `error` names the symbol.
template <typename F>
bool Resolve(void* handle, const char* name, F& out, std::string& error) {
  void* symbol = dlsym(handle, name);
  if (!symbol) {
    error = std::string("no symbol ") + name;
    return false;
  }
  out = reinterpret_cast<F>(symbol);
  return true;
}

}  // namespace

bool LibnotifyNotifier::Load(std::string& error) {
  if (api_) return true;
  if (!loadError_.empty()) {
    error = loadError_;
    return false;
  }
  // RTLD_NOW makes unresolved functions fail here rather than at a later call; RTLD_LOCAL keeps
  // the library's symbols out of the lookup of others.
  void* handle = dlopen(libraryName_.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    // dlerror clears its message when read and may return null, so it is called once and the
    // result tested.
    const char* reason = dlerror();
    loadError_ = "cannot load " + libraryName_ + (reason ? std::string(": ") + reason : std::string());
    error = loadError_;
    return false;
  }
  auto* api = new Api;
  api->handle = handle;
  // dlsym on the library's handle also finds the GLib functions it depends on.
  std::string missing;
  if (!Resolve(handle, "notify_init", api->notify_init, missing) ||
      !Resolve(handle, "notify_uninit", api->notify_uninit, missing) ||
      !Resolve(handle, "notify_notification_new", api->notify_notification_new, missing) ||
      !Resolve(handle, "notify_notification_show", api->notify_notification_show, missing) ||
      !Resolve(handle, "g_object_unref", api->g_object_unref, missing) ||
      !Resolve(handle, "g_error_free", api->g_error_free, missing)) {
    delete api;
    // None of the looked-up functions has been called yet, so the library is closed here. Once
    // notify_init has run it stays loaded, even if that call fails.
    dlclose(handle);
    loadError_ = libraryName_ + " is unusable: " + missing;
    error = loadError_;
    return false;
  }
  if (!api->notify_init(appName_.c_str())) {
    delete api;
    loadError_ = "notify_init failed";
    error = loadError_;
    return false;
  }
  api->initialised = true;
  api_ = api;
  return true;
}

bool LibnotifyNotifier::Show(const std::string& title, const std::string& text, const std::string& icon,
                             std::string& error) {
  if (!Load(error)) return false;
  void* note = api_->notify_notification_new(title.c_str(), text.c_str(), icon.empty() ? nullptr : icon.c_str());
  if (!note) {
    error = "notify_notification_new failed";
    return false;
  }
  // GLib expects the error pointer to be null on entry and sets it only on failure.
  GError* failure = nullptr;
  const bool shown = api_->notify_notification_show(note, &failure) != 0;
  if (!shown) {
    // The text is copied into `error` here, before g_error_free releases it.
    error = failure && failure->message ? failure->message : "notify_notification_show failed";
  }
  if (failure) api_->g_error_free(failure);
  // notify_notification_new gave us a reference, which is dropped whether or not the notification
  // was shown.
  api_->g_object_unref(note);
  return shown;
}

}  // namespace engine
