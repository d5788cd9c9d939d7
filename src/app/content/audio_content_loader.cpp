/*
 * Turns the two audio files of a content folder into the effect recipes and music tracks of a
 * configuration, adding problems to a list shared with the caller instead of stopping at the
 * first. Load reads the sounds, checks the ids named elsewhere against them, then reads the music.
 * Both readers parse a file, walk its list and read each nested layer or instrument as a record of
 * its own. The tower templates must already be in the configuration when Load is called, since the
 * sound check goes through them.
 */
#include "app/content/audio_content_loader.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>
#include <system_error>

#include "app/content/audio_record_parsers.h"
#include "app/content/json_file.h"
#include "app/content/record_reader.h"
#include "game/audio/interface_sounds.h"

namespace bastivor::app {
namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Stands in the place of a record's label when a problem concerns the file's outermost object.
constexpr const char* kTopLevel = "top level";

// A second record with an id already taken is named with the first one's record.
bool Unique(std::map<std::string, std::string, std::less<>>& owners, RecordReader& r, std::string_view field,
            const std::string& id) {
  // An empty id is not entered, so two records without one are not reported as duplicates of each
  // other.
  if (id.empty()) return true;
  // emplace leaves an existing entry alone, so the first owner stays in the map and a third record
  // with the same id is also reported against the first.
  const auto [it, added] = owners.emplace(id, r.Record());
  if (!added) r.Problem(field, fmt::format("\"{}\" is already the {} of {}", id, field, it->second));
  return added;
}

// The record at `key` of `parent` as a record of its own, labelled after its parent so that a message
// says which effect or track it belongs to: soundEffects[3] "sfx_arrow_fire" layers[1].
std::string NestedLabel(const RecordReader& parent, const std::string& key) { return parent.Record() + " " + key; }

}  // namespace

void AudioContentLoader::Load(const fs::path& folder, const std::string& configFile, GameConfigTemplate& config) {
  // Passing ec keeps exists from throwing; a file whose presence cannot be determined is skipped
  // like an absent one.
  std::error_code ec;
  // References are checked only against a list that could be read, so one slip is reported once.
  if (fs::exists(folder / kSoundsFile, ec) && ReadSounds(folder, config)) {
    CheckSoundReferences((folder / kSoundsFile).string(), configFile, config);
  }
  if (fs::exists(folder / kMusicFile, ec)) ReadMusic(folder, config);
}

bool AudioContentLoader::ReadSounds(const fs::path& folder, GameConfigTemplate& config) {
  JsonFile file(folder / kSoundsFile, (folder / kSoundsFile).string(), problems_);
  if (!file.Parsed()) return false;
  RecordReader root(file.Root(), file.DisplayName(), kTopLevel, problems_);
  if (!root.IsObject()) return false;
  if (!root.Has("soundEffects")) {
    root.Problem("soundEffects", "missing; the list of the game's sound effects");
    return false;
  }
  std::map<std::string, std::string, std::less<>> ids;
  root.ForEachRecord("soundEffects", "id", [&](RecordReader& r, std::size_t i) {
    SoundEffectRecipe recipe;
    ReadSoundEffectFields(r, recipe);
    Unique(ids, r, "id", recipe.id);
    // The nested layers are taken from the raw JSON at the same index as the record. Has must be
    // asked before at("layers"), which throws when the key is missing.
    const json& entry = file.Root().at("soundEffects").at(i);
    if (!r.Has("layers")) {
      r.Problem("layers", "missing; an effect is made of at least one layer");
    } else if (const json& layers = entry.at("layers"); !layers.is_array()) {
      r.Problem("layers", "expected a list of layer records");
    } else if (layers.empty()) {
      r.Problem("layers", "needs at least one layer; an effect without one would be silence");
    } else {
      for (std::size_t j = 0; j < layers.size(); ++j) {
        // A layer that is not an object is left out, and the ones after it are still read, so one
        // pass covers the whole list.
        RecordReader layer(layers[j], r.File(), NestedLabel(r, fmt::format("layers[{}]", j)), problems_);
        if (layer.IsObject()) recipe.layers.push_back(ReadSoundLayer(layer));
      }
    }
    // The recipe is added even if its layers had problems. Its id must be known to the reference
    // check, or a tower naming it would be reported as well.
    config.soundEffects.push_back(std::move(recipe));
  });
  if (config.soundEffects.empty()) root.Problem("soundEffects", "needs at least one sound effect");
  // False for an empty list keeps Load from adding a problem for every tower and interface sound
  // on top of the one just reported.
  return !config.soundEffects.empty();
}

void AudioContentLoader::ReadMusic(const fs::path& folder, GameConfigTemplate& config) {
  JsonFile file(folder / kMusicFile, (folder / kMusicFile).string(), problems_);
  if (!file.Parsed()) return;
  RecordReader root(file.Root(), file.DisplayName(), kTopLevel, problems_);
  if (!root.IsObject()) return;
  if (!root.Has("tracks")) {
    root.Problem("tracks", "missing; the playlist of the game's music");
    return;
  }
  std::map<std::string, std::string, std::less<>> names;
  root.ForEachRecord("tracks", "name", [&](RecordReader& r, std::size_t i) {
    MusicTrack track;
    ReadMusicTrackFields(r, track);
    Unique(names, r, "name", track.name);
    const json& entry = file.Root().at("tracks").at(i);
    // The pointers lead into track, so each patch read below lands there directly. This has to
    // finish before the track is moved into the configuration.
    const std::pair<const char*, InstrumentPatch*> patches[] = {
        {"lead", &track.lead}, {"bass", &track.bass}, {"pad", &track.pad}, {"arp", &track.arp}};
    for (const auto& [key, patch] : patches) {
      if (!r.Has(key)) {
        r.Problem(key, "missing; every track plays a lead, a bass, a pad and an arpeggio instrument");
        // The missing instrument keeps its default patch, and the remaining ones are still
        // checked.
        continue;
      }
      RecordReader p(entry.at(key), r.File(), NestedLabel(r, key), problems_);
      if (p.IsObject()) *patch = ReadInstrumentPatch(p);
    }
    config.musicTracks.push_back(std::move(track));
  });
  if (config.musicTracks.empty()) root.Problem("tracks", "needs at least one track");
}

// Each problem is filed under the file that names the sound or lacks it: a tower's unknown id
// under the configuration file, a missing interface sound under the sounds file.
void AudioContentLoader::CheckSoundReferences(const std::string& soundsFile, const std::string& configFile,
                                              const GameConfigTemplate& config) {
  std::vector<std::string> ids;
  for (const auto& recipe : config.soundEffects) ids.push_back(recipe.id);
  const auto made = [&](const std::string& id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); };
  for (std::size_t i = 0; i < config.towerTemplates.size(); ++i) {
    const TowerTemplate& t = *config.towerTemplates[i];
    for (const auto& [field, id] : {std::pair{"fireSFX", &t.fireSFX}, std::pair{"hitSFX", &t.hitSFX}}) {
      // An empty id means the tower names no sound, so there is nothing to look up.
      if (id->empty() || made(*id)) continue;
      problems_.push_back({configFile, fmt::format("towerTemplates[{}] \"{}\"", i, t.UniqueID), field,
                           fmt::format("no sound effect in {} has the id \"{}\"{}", kSoundsFile, *id,
                                       RecordReader::Suggestion(*id, ids))});
    }
  }
  // These ids come from the code rather than from content, so no record can be pointed at and the
  // problem goes to the list as a whole.
  for (const char* id : InterfaceSounds::kAll) {
    if (made(id)) continue;
    problems_.push_back({soundsFile, kTopLevel, "soundEffects",
                         fmt::format("has no effect with the id \"{}\", which the interface plays", id)});
  }
}

}  // namespace bastivor::app
