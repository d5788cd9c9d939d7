// Opening a web address in the system browser. Only http and https addresses are handed on: anything
// else (a file, a script, a custom scheme) could start a program rather than a page. The desktop
// backend passes the address to SDL; tests install the recording backend, so no test starts a browser.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class UrlOpenerService {
 public:
  virtual ~UrlOpenerService() = default;
  // True when the platform took the address.
  virtual bool Open(const std::string& url) = 0;
};

class UrlOpener {
 public:
  // False, with a log line, for an address that is not http(s), when no backend is installed, or when
  // the backend refused it.
  static bool Open(const std::string& url);
  // "http://" or "https://" (in any letter case) followed by at least a host, and no white space or
  // control characters anywhere.
  static bool IsWebAddress(std::string_view url);

  static void SetService(std::shared_ptr<UrlOpenerService> service) { service_ = std::move(service); }
  static UrlOpenerService* Service() { return service_.get(); }

 private:
  static inline std::shared_ptr<UrlOpenerService> service_;
};

// Keeps every address it is given, for tests.
class RecordingUrlOpener : public UrlOpenerService {
 public:
  bool Open(const std::string& url) override {
    opened.push_back(url);
    return accept;
  }
  std::vector<std::string> opened;
  bool accept = true;
};

}  // namespace engine
