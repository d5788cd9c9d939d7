/*
 * Screens an address before the installed service sees it. Open tries the address first, then
 * whether a service exists, then the service's own answer; each refusal is logged and returns
 * false.
 */
#include "engine/services/url_opener.h"

#include <cctype>

#include "engine/core/log.h"

namespace engine {

namespace {

// The prefix must be given in lower case, since only the text is lowered.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  }
  return true;
}

}  // namespace

bool UrlOpener::IsWebAddress(std::string_view url) {
  std::size_t rest = 0;
  if (StartsWithNoCase(url, "https://")) {
    rest = 8;
  } else if (StartsWithNoCase(url, "http://")) {
    rest = 7;
  } else {
    return false;
  }
  if (url.size() <= rest || url[rest] == '/') return false;  // no host
  for (const char c : url) {
    const auto u = static_cast<unsigned char>(c);
    // The unsigned cast matters here: as a negative char, a UTF-8 byte above 0x7f would count as a
    // control character.
    if (u <= 0x20 || u == 0x7f) return false;
  }
  return true;
}

bool UrlOpener::Open(const std::string& url) {
  if (!IsWebAddress(url)) {
    Log::Warning("Not opening \"{}\": only http and https addresses are opened", url);
    return false;
  }
  if (!service_) {
    Log::Warning("Not opening \"{}\": no browser service is installed", url);
    return false;
  }
  if (!service_->Open(url)) {
    Log::Warning("The system could not open \"{}\"", url);
    return false;
  }
  Log::Info("Opened {} in the browser", url);
  return true;
}

}  // namespace engine
