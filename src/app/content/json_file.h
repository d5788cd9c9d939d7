// One content file read and parsed as JSON. Every way the file can fail to become a JSON document
// (missing, unreadable, not JSON, a key written twice in one object) is reported as a content problem.
#pragma once

#include <filesystem>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "app/content/content_problem.h"

namespace bastivor::app {

class JsonFile {
 public:
  // `displayName` is how messages name the file.
  JsonFile(const std::filesystem::path& path, std::string displayName, std::vector<ContentProblem>& problems);
  ~JsonFile();
  JsonFile(const JsonFile&) = delete;
  JsonFile& operator=(const JsonFile&) = delete;

  bool Exists() const { return exists_; }
  // Parsed without a syntax error. A duplicate key is reported but does not stop the reading.
  bool Parsed() const { return root_ != nullptr; }
  const nlohmann::json& Root() const { return *root_; }
  const std::string& DisplayName() const { return displayName_; }

 private:
  std::string displayName_;
  std::unique_ptr<nlohmann::json> root_;
  bool exists_ = false;
};

}  // namespace bastivor::app
