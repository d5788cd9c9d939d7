// The structure-aware entry: byte-level changes almost never give content that loads, so this one
// changes values inside a real save and the shipped content and then plays with them.
#include <cmath>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "app/sim/simulation.h"
#include "fuzz_entries.h"
#include "fuzz_support.h"
#include "game/persistence/player_profile.h"
#include "game/persistence/save_document.h"
#include "value_mutator.h"

namespace bastivor::fuzz {
namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

namespace {

// Texts made invalid UTF-8 become U+FFFD: the byte-level targets feed the readers raw bytes.
std::string Dump(const Json& doc) { return doc.dump(2, ' ', false, Json::error_handler_t::replace); }

constexpr const char* kMap = "maps/meadow.json";
constexpr double kPlaySeconds = 30;
constexpr double kFrame = 0.1;

struct Base {
  fs::path content;
  fs::path data;
  Json config;
  Json map;
  Json save;
};

// The shipped content, and a save of five minutes of play on it: towers, levels, research and all.
const Base& TheBase() {
  static const Base base = [] {
    QuietLog quiet;
    Base b;
    b.content = ScratchFolder("play-content");
    CopyShippedContent(b.content);
    b.data = ScratchFolder("play-data");
    b.config = Json::parse(ReadFile(b.content / "config.json"));
    b.map = Json::parse(ReadFile(b.content / kMap));
    app::SimOptions options;
    options.contentDir = b.content;
    options.dataDir = b.data;
    options.seconds = 300;
    options.dt = kFrame;
    std::string error;
    if (!app::Simulation::Run(options, error)) throw Broken("the shipped content does not play: " + error);
    b.save = Json::parse(ReadFile(b.data / PlayerProfile::SAVE_NAME));
    return b;
  }();
  return base;
}

void CheckSummary(const app::SimSummary& s) {
  const std::pair<const char*, double> figures[] = {{"gold", s.gold},
                                                    {"gold_earned", s.goldEarned},
                                                    {"best_gps", s.bestGps},
                                                    {"boost_left", s.boostLeft},
                                                    {"prestige_points", s.prestigePoints}};
  for (const auto& [name, value] : figures) {
    if (!std::isfinite(value) || value < 0) throw Broken(std::string(name) + " ended as " + std::to_string(value));
  }
  if (s.stage < 1 || s.highestStage < s.stage) throw Broken("stage " + std::to_string(s.stage));
}

}  // namespace

void PlayMutated(const std::uint8_t* data, std::size_t size) {
  const Base& base = TheBase();
  ValueMutator mutator(data, size);
  // An absence to pay for on the way, chosen by the first byte.
  const double absences[] = {0, 0, 60, 3600, 30 * 86400.0, 3e9};
  const double away = absences[mutator.Byte() % std::size(absences)];

  Json save = base.save;
  Json config = base.config;
  Json map = base.map;
  for (const Json* doc : {&save, &config, &map}) mutator.AddTexts(*doc);
  mutator.Mutate(save);
  mutator.Mutate(config);
  mutator.Mutate(map);

  // To see what an input changes: BASTIVOR_FUZZ_SHOW=DIR keeps the changed files there.
  if (const char* show = std::getenv("BASTIVOR_FUZZ_SHOW")) {
    fs::create_directories(show);
    WriteFile(fs::path(show) / "config.json", Dump(config));
    WriteFile(fs::path(show) / "map.json", Dump(map));
    WriteFile(fs::path(show) / "gamesave.json", Dump(save));
  }
  QuietLog quiet;
  WriteFile(base.content / "config.json", Dump(config));
  WriteFile(base.content / kMap, Dump(map));
  std::error_code ec;
  fs::remove_all(base.data, ec);
  fs::create_directories(base.data);
  WriteFile(base.data / PlayerProfile::SAVE_NAME, Dump(save));

  app::SimOptions options;
  options.contentDir = base.content;
  options.dataDir = base.data;
  options.seconds = kPlaySeconds;
  options.dt = kFrame;
  if (away > 0) options.away.push_back({away, 10});
  std::string error;
  const auto summary = app::Simulation::Run(options, error);
  WriteFile(base.content / "config.json", Dump(base.config));
  WriteFile(base.content / kMap, Dump(base.map));
  if (!summary) return;  // content refused, or a clock the run cannot carry on from: said and done
  CheckSummary(*summary);
  PlayerProfile after;
  const auto reread = SaveDocument::Read(ReadFile(base.data / PlayerProfile::SAVE_NAME), after);
  if (!reread.readable) throw Broken("the save after play does not read: " + reread.error);
}

}  // namespace bastivor::fuzz
