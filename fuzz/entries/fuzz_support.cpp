/*
 * Gives fuzz entries their file handling and a check of the content loader. LoadWithFile copies
 * the shipped content into a scratch folder once, then on each call swaps one file for the given
 * text, loads the folder and puts the file back. It throws Broken if a config comes out together
 * with problems. The folder and the remembered texts are shared by the whole process, so calls
 * must not overlap.
 */
#include "fuzz_support.h"

#include <unistd.h>

#include <fstream>
#include <map>
#include <sstream>
#include <vector>

#include "app/content/content_loader.h"
#include "app/sim/simulation.h"
#include "engine/core/log.h"
#include "fuzz_entries.h"

namespace bastivor::fuzz {
namespace fs = std::filesystem;

namespace {

class NullSink : public engine::LogSink {
 public:
  void Write(engine::LogLevel, std::string_view) override {}
};

// Every scratch folder made, removed at exit.
struct Scratch {
  std::vector<fs::path> folders;
  // The error code keeps a failed removal from throwing out of a destructor at exit.
  ~Scratch() {
    std::error_code ec;
    for (const fs::path& f : folders) fs::remove_all(f, ec);
  }
};

Scratch& Folders() {
  static Scratch scratch;
  return scratch;
}

}  // namespace

QuietLog::QuietLog() : sink_(std::make_shared<NullSink>()) { engine::Log::AddSink(sink_); }
QuietLog::~QuietLog() { engine::Log::RemoveSink(sink_); }

std::string Text(const std::uint8_t* data, std::size_t size) {
  return std::string(reinterpret_cast<const char*>(data), size);
}

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void WriteFile(const fs::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
}

fs::path ScratchFolder(const std::string& name) {
  const fs::path folder = app::Simulation::ScratchBase() / ("bastivor-fuzz-" + std::to_string(::getpid()) + "-" + name);
  std::error_code ec;
  fs::remove_all(folder, ec);
  fs::create_directories(folder);
  Folders().folders.push_back(folder);
  return folder;
}

void CopyShippedContent(const fs::path& folder) {
  const fs::path shipped = BASTIVOR_SOURCE_DATA_DIR;
  for (const auto& entry : fs::recursive_directory_iterator(shipped)) {
    const fs::path relative = fs::relative(entry.path(), shipped);
    // Compares the first path component, so everything below the top-level templates folder is
    // left out too.
    if (*relative.begin() == "templates") continue;
    if (entry.is_directory()) {
      fs::create_directories(folder / relative);
    } else {
      fs::copy_file(entry.path(), folder / relative, fs::copy_options::overwrite_existing);
    }
  }
}

void LoadWithFile(const std::string& file, const std::string& text) {
  static const fs::path folder = [] {
    const fs::path f = ScratchFolder("content");
    CopyShippedContent(f);
    return f;
  }();
  static std::map<std::string, std::string> shipped;
  // Read before the first overwrite, while the copy still holds the shipped text.
  if (!shipped.count(file)) shipped[file] = ReadFile(folder / file);

  QuietLog quiet;
  WriteFile(folder / file, text);
  const app::ContentResult result = app::LoadContent(folder);
  // Restored before the check below, so a throw leaves the folder whole for the next call.
  WriteFile(folder / file, shipped[file]);
  if (result.config && !result.problems.empty()) {
    throw Broken("content with problems was handed out: " + result.problems.front().ToString());
  }
  // Formats each problem just to exercise ToString on whatever the input produced.
  for (const auto& p : result.problems) (void)p.ToString();
}

}  // namespace bastivor::fuzz
