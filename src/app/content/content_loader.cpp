/*
 * Turns a content folder into one ContentResult, and finds the folder when none is given. A
 * ContentLoader reads config.json section by section into a shared configuration, then checks the
 * visual templates and loads the audio against it. Findings go into a common problem list instead
 * of ending the run, so one pass reports as much as it can. The order of the sections matters,
 * because later ones look up towers, enemies, hand-made upgrades and settings stored by earlier
 * ones. The configuration and visuals leave the loader only when the problem list is empty.
 */
#include "app/content/content_loader.h"

#include <fmt/format.h>

#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <system_error>

#include "app/content/audio_content_loader.h"
#include "app/content/json_file.h"
#include "app/content/record_parsers.h"
#include "app/content/record_reader.h"
#include "app/content/visual_reference_check.h"
#include "app/content/visual_template_loader.h"
#include "engine/services/url_opener.h"
#include "game/views/battle_views.h"

namespace bastivor::app {
namespace fs = std::filesystem;

namespace {

// Also the mark by which DefaultContentFolder recognises a content folder.
constexpr const char* kConfigFile = "config.json";
constexpr const char* kDefaultUpgradeTable = "upgrades.csv";

// Remembers which record first used an id, so a second use can name it.
class IdRegister {
 public:
  explicit IdRegister(std::string what) : what_(std::move(what)) {}
  // An empty id is skipped, so several records without one are not reported as duplicates of each
  // other. emplace keeps the first owner, so a third use of an id names the first record too, not
  // the second.
  void Add(RecordReader& r, std::string_view field, const std::string& id) {
    if (id.empty()) return;
    const auto [it, added] = owners_.emplace(id, r.Record());
    if (!added) r.Problem(field, fmt::format("\"{}\" is already the {} of {}", id, what_, it->second));
  }

 private:
  std::string what_;
  std::map<std::string, std::string, std::less<>> owners_;
};

// Holds the state of a single load. Load moves the lists, the configuration and the visuals out of
// the members, so an instance is good for one call; LoadContent makes a temporary for it.
class ContentLoader {
 public:
  explicit ContentLoader(fs::path folder) : folder_(std::move(folder)) {}

  ContentResult Load() {
    ContentResult result;
    std::error_code ec;
    // The error_code overload keeps a filesystem error from throwing. Returning here leaves the
    // status at its default, Missing.
    if (!fs::is_directory(folder_, ec)) {
      result.problems.push_back({folder_.string(), "", "", "content folder not found"});
      return result;
    }
    {
      JsonFile file(folder_ / kConfigFile, Display(kConfigFile), problems_);
      // Without config.json the status also stays Missing; the JsonFile constructor has already
      // added the "file not found" problem. A file that exists but does not parse goes on and ends
      // as Problems.
      if (!file.Exists()) {
        result.problems = std::move(problems_);
        return result;
      }
      if (file.Parsed()) ReadConfig(file);
      // Must follow ReadConfig, as the reference check compares the templates with the filled
      // configuration and with mapFiles_.
      if (file.Parsed()) ReadVisualTemplates(file);
      if (file.Parsed()) AudioContentLoader(problems_).Load(folder_, file.DisplayName(), *config_);
    }
    // Taken before config_ and visuals_ are moved away, and also when there are problems. Enemies
    // are counted from the lookup map, so two with the same name count once, while two towers with
    // the same id count twice.
    result.counts = {config_->towerTemplates.size(),
                     enemies_.size(),
                     config_->mapTemplates.size(),
                     config_->upgradeTemplates.size(),
                     config_->GeneratedUpgrades.generatedUpgradeList.size(),
                     visuals_ ? visuals_->size() : 0,
                     config_->soundEffects.size(),
                     config_->musicTracks.size()};
    result.problems = std::move(problems_);
    result.warnings = std::move(warnings_);
    // Tests the moved list in the result, since problems_ has been emptied into it. Warnings have
    // no say in the status.
    result.status = result.problems.empty() ? ContentStatus::Loaded : ContentStatus::Problems;
    if (result.status == ContentStatus::Loaded) {
      // From here on the configuration is seen through a pointer to const; with problems it is
      // dropped together with the loader.
      result.config = std::move(config_);
      result.visuals = std::move(visuals_);
    }
    return result;
  }

 private:
  // Names a file in messages with the folder in front, so the user sees the path that was really
  // opened.
  std::string Display(const fs::path& relative) const { return (folder_ / relative).string(); }

  void ReadConfig(const JsonFile& file) {
    RecordReader root(file.Root(), file.DisplayName(), "GameConfigTemplate", problems_);
    if (!root.IsObject()) return;
    // Towers first: upgrades and the upgrade table refer to them.
    ReadTowers(root);
    // Before the introductions, which find their enemy by name in enemies_.
    ReadEnemies(root);
    ReadIntroductions(root);
    ReadMaps(root);
    // Before the upgrade table, whose identifiers are compared with the names of the hand-made
    // upgrades.
    ReadUpgrades(root);
    ReadUpgradeTable(root);
    ReadCurrencyIcons(root);
    ReadTimeWarps(root);
    ReadSettings(root);
    // Last, because it compares the rows with maximumStage, which ReadSettings has only just read.
    CheckIntroductionStages(root);
  }

  // The models and effects of templates/, and every id of them that the configuration names. Content
  // without a templates/ folder has no visuals and is played headless only.
  void ReadVisualTemplates(const JsonFile& file) {
    std::error_code ec;
    if (!fs::exists(folder_ / VisualTemplateLoader::kFolder, ec)) return;
    VisualTemplateLoader loader(problems_, warnings_);
    // Stays null when the folder is absent, which the counts in Load report as 0 templates.
    visuals_ = loader.LoadFolder(folder_ / VisualTemplateLoader::kFolder, Display(VisualTemplateLoader::kFolder));
    VisualReferenceCheck::Check(*config_, *visuals_, file.DisplayName(), mapFiles_, problems_);
    if (!visuals_->contains(BattleViews::kCameraRig)) {
      problems_.push_back(
          {Display(VisualTemplateLoader::kFolder), "", "",
           fmt::format("holds no \"{}\" template; the battlefield would have no camera", BattleViews::kCameraRig)});
    }
  }

  // Fills two views of the same shared objects: the list in file order, and towers_ for lookup by
  // id. With a repeated id the list gets both towers but the lookup keeps the first, so references
  // still resolve while the duplicate is reported.
  void ReadTowers(RecordReader& root) {
    IdRegister ids("UniqueID");
    root.ForEachRecord("towerTemplates", "UniqueID", [&](RecordReader& r, std::size_t) {
      auto tower = std::make_shared<const TowerTemplate>(ReadTowerTemplate(r));
      ids.Add(r, "UniqueID", tower->UniqueID);
      // The position in this list matters: it is the default numbering of towers in the upgrade
      // table.
      config_->towerTemplates.push_back(tower);
      if (!tower->UniqueID.empty()) towers_.emplace(tower->UniqueID, tower);
    });
    if (config_->towerTemplates.empty()) root.Problem("towerTemplates", "needs at least one tower type");
  }

  // Enemies are kept in enemies_ alone and reach the configuration through the rows of
  // "enemyTemplates", which share the same objects.
  void ReadEnemies(RecordReader& root) {
    IdRegister ids("name");
    root.ForEachRecord("enemies", "name", [&](RecordReader& r, std::size_t) {
      auto enemy = std::make_shared<const EnemyTemplate>(ReadEnemyTemplate(r));
      ids.Add(r, "name", enemy->name);
      if (!enemy->name.empty()) enemies_.emplace(enemy->name, enemy);
    });
  }

  void ReadIntroductions(RecordReader& root) {
    root.ForEachRecord("enemyTemplates", "EnemyTemplate", [&](RecordReader& r, std::size_t) {
      EnemyIntroductions row;
      std::string name;
      if (r.ReadRequired("EnemyTemplate", name)) {
        const auto it = enemies_.find(name);
        if (it != enemies_.end()) {
          row.EnemyTemplate = it->second;
        } else {
          // The known names are gathered only on a failed lookup, to offer a suggestion for a
          // misspelt one.
          std::vector<std::string> names;
          for (const auto& [known, enemy] : enemies_) names.push_back(known);
          r.Problem("EnemyTemplate",
                    "no enemy in \"enemies\" has the name \"" + name + "\"" + RecordReader::Suggestion(name, names));
        }
      }
      if (!r.Has("LevelIntroduced")) r.Problem("LevelIntroduced", "missing; the first stage the enemy may appear on");
      r.Read("LevelIntroduced", row.LevelIntroduced, 0);
      // The row is added even when its enemy was not found. It and its record name go in together,
      // so index i means the same row in both lists when CheckIntroductionStages reads them.
      config_->enemyTemplates.push_back(std::move(row));
      introductionRecords_.push_back(r.Record());
    });
  }

  // Every stage needs an eligible enemy type; stage 1 is the hardest case.
  void CheckIntroductionStages(RecordReader& root) {
    const auto& rows = config_->enemyTemplates;
    // Returns early, so an empty list does not also bring the message that no row covers stage 1.
    if (rows.empty()) {
      root.Problem("enemyTemplates", "needs at least one row; stage 1 would have no enemy to draw");
      return;
    }
    bool stageOne = false;
    for (std::size_t i = 0; i < rows.size(); ++i) {
      // A row is eligible from its stage onwards, so one row at 1 or below covers every later
      // stage too. With rows at 3 and 5, stages 1 and 2 would have nobody, and stageOne stays
      // false.
      stageOne = stageOne || rows[i].LevelIntroduced <= 1;
      if (rows[i].LevelIntroduced > config_->maximumStage) {
        // Added directly rather than through a reader: the row's own reader was gone once
        // ReadIntroductions finished, so its saved record name is used.
        problems_.push_back({root.File(), introductionRecords_[i], "LevelIntroduced",
                             fmt::format("is {}, past maximumStage ({}); the enemy could never appear",
                                         rows[i].LevelIntroduced, config_->maximumStage)});
      }
    }
    if (!stageOne) {
      root.Problem("enemyTemplates", "no row has LevelIntroduced of 1 or less, so stage 1 would have no enemy to draw");
    }
  }

  // Content files are named relative to the content folder, stay inside it and must be there.
  bool NamedFileExists(RecordReader& r, std::string_view field, const std::string& relative) {
    const fs::path path(relative);
    bool climbs = false;
    // Compares whole path parts, so "maps/../a.json" is refused while "a..b.json" passes.
    for (const auto& part : path) climbs = climbs || part == "..";
    // Joining an absolute path to folder_ would replace the folder, and joining an empty one would
    // name the folder itself, which exists.
    if (relative.empty() || path.is_absolute() || climbs) {
      r.Problem(field, "\"" + relative + "\" must be a path inside the content folder");
      return false;
    }
    std::error_code ec;
    // Only existence is tested. A directory passes here and is reported by the code that opens it.
    if (!fs::exists(folder_ / path, ec)) {
      r.Problem(field, "\"" + relative + "\" does not exist in the content folder");
      return false;
    }
    return true;
  }

  // Each map is a JSON file of its own. One that is missing, broken or not an object is skipped
  // with its problem, so the remaining maps are still read and checked in the same run.
  void ReadMaps(RecordReader& root) {
    if (!root.Has("mapTemplates")) {
      root.Problem("mapTemplates", "missing; the game needs at least one map file");
      return;
    }
    std::vector<std::string> files;
    if (!root.Read("mapTemplates", files)) return;
    if (files.empty()) root.Problem("mapTemplates", "needs at least one map file");
    for (std::size_t i = 0; i < files.size(); ++i) {
      const std::string field = fmt::format("mapTemplates[{}]", i);
      if (!NamedFileExists(root, field, files[i])) continue;
      JsonFile file(folder_ / files[i], Display(files[i]), problems_);
      if (!file.Parsed()) continue;
      // The file name without folder and extension identifies the map: "maps/valley.json" gives
      // "valley", and its problems are placed at mapTemplates[0] "valley" if it is first in the
      // list.
      const std::string stem = fs::path(files[i]).stem().string();
      RecordReader r(file.Root(), file.DisplayName(), fmt::format("{} \"{}\"", field, stem), problems_);
      if (!r.IsObject()) continue;
      config_->mapTemplates.push_back(std::make_shared<const MapTemplate>(ReadMapTemplate(r, stem)));
      // Added only along with a map, so skipped files do not shift mapFiles_ against
      // config_->mapTemplates.
      mapFiles_.push_back(file.DisplayName());
    }
  }

  void ReadUpgrades(RecordReader& root) {
    IdRegister ids("name");
    root.ForEachRecord("upgradeTemplates", "name", [&](RecordReader& r, std::size_t) {
      auto upgrade = std::make_shared<const UpgradeTemplate>(ReadUpgradeTemplate(r, towers_));
      ids.Add(r, "name", upgrade->name);
      config_->upgradeTemplates.push_back(upgrade);
    });
  }

  // The table's text is kept whole and its rows parsed; they become upgrades when the upgrades start. Without a
  // "GeneratedUpgrades" record, an upgrades.csv beside config.json is taken when there is one, and the
  // rows number the towers in tray order.
  void ReadUpgradeTable(RecordReader& root) {
    auto& table = config_->GeneratedUpgrades;
    // The default numbering, replaced below when the record gives "towersByIndex".
    table.towersByIndex = config_->towerTemplates;
    // Has three states: unset when no file was named, empty when the named one was refused,
    // otherwise the file to read. Only the unset state lets the default table in; a mistyped name
    // must not silently load another table.
    std::optional<std::string> file;
    root.ReadRecord("GeneratedUpgrades", [&](RecordReader& r) {
      std::string named;
      if (r.Read("file", named)) file = NamedFileExists(r, "file", named) ? named : "";
      std::vector<std::string> ids;
      if (r.Read("towersByIndex", ids)) {
        // The given ids replace the default order as a whole. Each id adds one entry, so a tower's
        // index in the data is its index in the table.
        table.towersByIndex.clear();
        for (std::size_t i = 0; i < ids.size(); ++i) {
          table.towersByIndex.push_back(ResolveTower(r, fmt::format("towersByIndex[{}]", i), ids[i], towers_));
        }
      }
    });
    std::error_code ec;
    if (!file && fs::exists(folder_ / kDefaultUpgradeTable, ec)) file = kDefaultUpgradeTable;
    if (!file || file->empty()) return;

    std::ifstream in(folder_ / *file, std::ios::binary);
    // The test for a regular file is needed because opening a directory as a stream can succeed on
    // Linux and fail only on reading.
    if (!fs::is_regular_file(folder_ / *file, ec) || !in) {
      problems_.push_back({Display(*file), "", "", "cannot be read as a text file"});
      return;
    }
    std::ostringstream text;
    text << in.rdbuf();
    // Set before ParseUpgradeTable, which puts this name into each of its findings.
    table.sourceName = Display(*file);
    table.text = std::move(text).str();
    ParseUpgradeTable();
  }

  // The rows are parsed here, once, so that a broken row stops the game before it starts rather than
  // vanishing from the research list. Each finding names the table's file and line.
  void ParseUpgradeTable() {
    auto& table = config_->GeneratedUpgrades;
    for (auto& finding : table.ProcessString()) {
      ContentProblem problem{table.sourceName, fmt::format("line {}", finding.line), "", std::move(finding.message)};
      (finding.error ? problems_ : warnings_).push_back(std::move(problem));
    }
    if (table.generatedUpgradeList.size() > kMostUpgradeRows) {
      problems_.push_back(
          {table.sourceName, "", "",
           fmt::format("has {} rows; at most {}", table.generatedUpgradeList.size(), kMostUpgradeRows)});
    }
    // Saves and analytics know an upgrade by its identifier alone, hand-made or generated.
    std::map<std::string, std::string, std::less<>> owners;
    // Hand-made names go in first, so a clash is reported at the table's row. Duplicates among the
    // hand-made ones are ignored here, since ReadUpgrades has already reported them.
    for (const auto& upgrade : config_->upgradeTemplates) owners.emplace(upgrade->name, "a hand-made upgrade");
    for (const auto& row : table.generatedUpgradeList) {
      // If rows "A" and "B" share an identifier, "A" becomes the owner and the problem is placed
      // at row "B", naming "A".
      const auto [it, added] = owners.emplace(row.identifier, fmt::format("\"{}\"", row.name));
      if (!added) {
        problems_.push_back(
            {table.sourceName, fmt::format("row \"{}\"", row.name), "",
             fmt::format("identifier \"{}\" is already the identifier of {}", row.identifier, it->second)});
      }
    }
  }

  // Asks for exactly one icon per currency: a second one is reported at its record, a missing one
  // after all records are read.
  void ReadCurrencyIcons(RecordReader& root) {
    std::map<CurrencyType, std::string> seen;
    root.ForEachRecord("CurrencyIcons", "currencyType", [&](RecordReader& r, std::size_t) {
      ::bastivor::CurrencyIcons row;
      if (!r.Has("currencyType")) r.Problem("currencyType", "missing; the currency this icon stands for");
      const bool typed = r.Read("currencyType", row.currencyType, kCurrencyTypeNames);
      r.ReadRequired("currencyIcon", row.currencyIcon);
      // Without a readable currency the row still holds its default value, which must not be
      // counted as that currency's icon.
      if (typed) {
        const auto [it, added] = seen.emplace(row.currencyType, r.Record());
        if (!added) r.Problem("currencyType", "this currency already has its icon in " + it->second);
      }
      config_->CurrencyIcons.push_back(std::move(row));
    });
    // Casts the index to the enum, so kCurrencyTypeNames must list the names in value order,
    // starting from 0.
    for (std::size_t i = 0; i < kCurrencyTypeNames.size(); ++i) {
      if (!seen.contains(static_cast<CurrencyType>(i))) {
        root.Problem("CurrencyIcons", fmt::format("has no icon for the currency \"{}\"", kCurrencyTypeNames[i]));
      }
    }
  }

  void ReadTimeWarps(RecordReader& root) {
    std::map<std::string, std::string> names;
    root.ForEachRecord("timeWarps", "name", [&](RecordReader& r, std::size_t) {
      TimeWarpTemplate warp;
      r.ReadRequired("name", warp.name);
      r.Read("timeSpanInSeconds", warp.timeSpanInSeconds, NumberRule::Above(0));
      r.Read("cost", warp.cost, NumberRule::AtLeast(0));
      // Nameless entries stay out of the map, so they are not called duplicates of each other.
      if (!warp.name.empty()) {
        const auto [it, added] = names.emplace(warp.name, r.Record());
        if (!added) r.Problem("name", "is already the name of " + it->second);
      }
      config_->timeWarps.push_back(std::move(warp));
    });
  }

  void ReadSettings(RecordReader& root) {
    GameConfigTemplate& c = *config_;
    root.Read("spawnerDelayBeweenWaves", c.spawnerDelayBeweenWaves, NumberRule::AtLeast(0));
    root.ReadRequired("buildNode", c.buildNode);
    root.Read("deathParticles", c.deathParticles);
    root.Read("maximumStage", c.maximumStage, 1, kMostStages);
    root.Read("startingGold", c.startingGold, NumberRule::AtLeast(0));
    root.Read("startingPremium", c.startingPremium, NumberRule::AtLeast(0));
    root.Read("MaximumCountPerTower", c.MaximumCountPerTower, 1, kMostTowersPerType);
    root.Read("upgradeGoldIcon", c.upgradeGoldIcon);
    root.Read("upgradeDamageIcon", c.upgradeDamageIcon);
    root.Read("goldNumberUI", c.goldNumberUI);
    root.Read("CurrencyBarColourReady", c.CurrencyBarColourReady);
    root.Read("CurrencyBarColourFilling", c.CurrencyBarColourFilling);
    root.Read("CurrencyTextColourReady", c.CurrencyTextColourReady);
    root.Read("CurrencyTextColourFilling", c.CurrencyTextColourFilling);
    root.Read("NotificationIcon", c.NotificationIcon);
    // One phrase is drawn for every gold reminder.
    if (!root.Has("NotificationImpressiveText")) {
      // The cases are kept apart so that one mistake gives one message: an absent field is
      // reported here, an empty list below, and a value that cannot be read is left to Read.
      root.Problem("NotificationImpressiveText", "missing; gold reminders draw a phrase from it");
    } else if (root.Read("NotificationImpressiveText", c.NotificationImpressiveText) &&
               c.NotificationImpressiveText.empty()) {
      root.Problem("NotificationImpressiveText", "needs at least one phrase; gold reminders draw one from it");
    }
    root.Read("PrestigePremiumCost", c.PrestigePremiumCost, 0);
    root.Read("showInGameUI", c.showInGameUI);
    root.Read("showGoldNumbersUI", c.showGoldNumbersUI);
    root.Read("showInGameUpgradeModels", c.showInGameUpgradeModels);
    root.ReadRecord("services", [&](RecordReader& r) {
      r.Read("adGameId", c.services.adGameId);
      r.Read("adVideoSeconds", c.services.adVideoSeconds, NumberRule::Above(0));
      r.Read("websiteUrl", c.services.websiteUrl);
      // An empty address is allowed and skips the check.
      if (!c.services.websiteUrl.empty() && !engine::UrlOpener::IsWebAddress(c.services.websiteUrl)) {
        r.Problem("websiteUrl", "must be an http:// or https:// address, or empty to hide the website button");
      }
    });
  }

  fs::path folder_;
  // Handed by reference to the files, readers and nested loaders, so their findings end up in one
  // list in the order they were met.
  std::vector<ContentProblem> problems_;
  std::vector<ContentProblem> warnings_;  // accepted, but probably not what was meant
  // Writable only while loading; the result exposes it as const.
  std::shared_ptr<GameConfigTemplate> config_ = std::make_shared<GameConfigTemplate>();
  // The first tower of each non-empty id; upgrades and the upgrade table resolve their towers
  // here.
  TowersById towers_;
  std::map<std::string, EnemyTemplatePtr, std::less<>> enemies_;
  // Record names in the order of config_->enemyTemplates, kept for the check that runs after the
  // settings.
  std::vector<std::string> introductionRecords_;
  std::vector<std::string> mapFiles_;  // display names, in the order of config_->mapTemplates
  std::shared_ptr<const VisualTemplateSet> visuals_;
};

// Reads the link through which Linux exposes the running program. Where it cannot be read, the
// result is an empty path and the caller leaves out the candidate beside the executable.
fs::path ExecutableFolder() {
  std::error_code ec;
  const fs::path self = fs::read_symlink("/proc/self/exe", ec);
  return ec ? fs::path() : self.parent_path();
}

}  // namespace

ContentResult LoadContent(const fs::path& folder) { return ContentLoader(folder).Load(); }

std::vector<fs::path> ContentFolderCandidates() {
  std::vector<fs::path> candidates;
#ifdef BASTIVOR_SOURCE_DATA_DIR
  candidates.emplace_back(BASTIVOR_SOURCE_DATA_DIR);
#endif
  const fs::path exe = ExecutableFolder();
  if (!exe.empty()) candidates.push_back(exe / "data");
  // Falls back to a data/ in the working directory. This keeps the list from being empty, which
  // DefaultContentFolder relies on when it calls front().
  if (candidates.empty()) candidates.emplace_back("data");
  return candidates;
}

fs::path DefaultContentFolder() {
  const auto candidates = ContentFolderCandidates();
  for (const auto& folder : candidates) {
    std::error_code ec;
    // Looks for config.json rather than the folder alone, so an empty or unrelated data/ does not
    // hide a later candidate.
    if (fs::is_regular_file(folder / kConfigFile, ec)) return folder;
  }
  return candidates.front();
}

// A given folder is passed on unchecked and with no fallback; LoadContent reports it if it does
// not exist.
fs::path ChooseContentFolder(const std::string& explicitFolder) {
  return explicitFolder.empty() ? DefaultContentFolder() : fs::path(explicitFolder);
}

}  // namespace bastivor::app
