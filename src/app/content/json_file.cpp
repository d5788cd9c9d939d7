#include "app/content/json_file.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <system_error>

#include "engine/core/json_parse.h"

namespace bastivor::app {
namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Follows the parser through nested objects and arrays, so that a key written twice can be reported with
// the record it is in. nlohmann keeps only the last of two equal keys, which would let a pasted-over
// value pass unseen.
class DuplicateKeyWatch {
 public:
  DuplicateKeyWatch(const std::string& file, std::vector<ContentProblem>& problems)
      : file_(file), problems_(problems) {}

  void Event(json::parse_event_t event, const json& parsed) {
    switch (event) {
      case json::parse_event_t::object_start:
      case json::parse_event_t::array_start:
        frames_.push_back(Frame{ChildName(), event == json::parse_event_t::array_start, {}, 0, {}});
        break;
      case json::parse_event_t::object_end:
      case json::parse_event_t::array_end:
        if (!frames_.empty()) frames_.pop_back();
        CountChild();
        break;
      case json::parse_event_t::key:
        if (!frames_.empty() && parsed.is_string()) {
          Frame& top = frames_.back();
          top.key = parsed.get<std::string>();
          if (!top.keys.insert(top.key).second) {
            problems_.push_back({file_, top.name.empty() ? "top level" : top.name, top.key,
                                 "written twice in the same record; only the last one would count"});
          }
        }
        break;
      case json::parse_event_t::value:
        CountChild();
        break;
    }
  }

 private:
  struct Frame {
    std::string name;  // path of this container, e.g. towerTemplates[2]
    bool isArray;
    std::string key;    // last key read, for objects
    std::size_t index;  // children seen so far, for arrays
    std::set<std::string> keys;
  };

  std::string ChildName() const {
    if (frames_.empty()) return {};
    const Frame& parent = frames_.back();
    if (parent.isArray) return parent.name + "[" + std::to_string(parent.index) + "]";
    return parent.name.empty() ? parent.key : parent.name + "." + parent.key;
  }
  void CountChild() {
    if (!frames_.empty() && frames_.back().isArray) ++frames_.back().index;
  }

  const std::string& file_;
  std::vector<ContentProblem>& problems_;
  std::vector<Frame> frames_;
};

// "[json.exception.parse_error.101] parse error at line 3, column 1: syntax error ..." reads better
// without the library's prefix.
std::string PlainParseMessage(const std::string& what) {
  const auto at = what.find(" at line ");
  if (at != std::string::npos) return what.substr(at + 1);
  const auto tag = what.find("] ");
  return tag == std::string::npos ? what : what.substr(tag + 2);
}

}  // namespace

JsonFile::JsonFile(const fs::path& path, std::string displayName, std::vector<ContentProblem>& problems)
    : displayName_(std::move(displayName)) {
  std::error_code ec;
  if (!fs::exists(path, ec)) {
    problems.push_back({displayName_, "", "", "file not found"});
    return;
  }
  exists_ = true;
  if (!fs::is_regular_file(path, ec)) {
    problems.push_back({displayName_, "", "", "is not a file"});
    return;
  }
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  if (!in || in.bad()) {
    problems.push_back({displayName_, "", "", "cannot be read"});
    return;
  }

  DuplicateKeyWatch watch(displayName_, problems);
  const auto observe = [&watch](int, json::parse_event_t event, json& value) {
    watch.Event(event, value);
    return true;
  };
  engine::JsonParse<json> parsed = engine::ParseJsonLimited<json>(text.str(), engine::kJsonMaxDepth, observe);
  if (!parsed.Ok()) {
    // A number too large for a double (1e400) is refused while parsing too, without a position.
    const std::string why = parsed.tooDeep ? parsed.error : "not valid JSON: " + PlainParseMessage(parsed.error);
    problems.push_back({displayName_, "", "", why});
    return;
  }
  root_ = std::make_unique<json>(std::move(parsed.value));
}

JsonFile::~JsonFile() = default;

}  // namespace bastivor::app
