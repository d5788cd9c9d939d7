/*
 * Declares the subcommands of the tool, parses the command line once and hands control to the Run
 * function of the subcommand given, whose return value becomes the exit code. Parsing fills local
 * strings, which are passed on empty when an option is left out. The calc and simulate commands
 * get their words unparsed instead.
 */
#include "app/cli/cli_main.h"

#include <CLI/CLI.hpp>

#include "app/cli/commands.h"

namespace bastivor::app {

int RunCli(int argc, char** argv) {
  CLI::App app{
      "bastivor-cli: the Bastivor game code headless - formula calculator, content and save checks, save codes"};
  // A command line without a subcommand fails in parse, so the dispatch at the end has one to act
  // on.
  app.require_subcommand(1);

  auto* calc = app.add_subcommand("calc", "Evaluate an economy formula: calc FN ARG... or JSON Lines on stdin");
  // Everything after "calc" is passed on verbatim: negative numbers are values, not flags, and a list
  // such as [150,300] is JSON for the calculator, not CLI11's vector syntax.
  calc->prefix_command(true);

  // CLI11 keeps references to these strings and writes to them during parse, so they must outlive
  // it and stay in scope for the dispatch.
  std::string configDir;
  auto* checkConfig = app.add_subcommand("check-config", "Load the content as the game does and list every problem");
  checkConfig->add_option("dir", configDir, "content folder (default: the game's data folder)");

  std::string savePath;
  auto* checkSave = app.add_subcommand("check-save", "Validate a save file and list its backups");
  checkSave->add_option("path", savePath, "gamesave.json or the data folder holding it")->required();
  std::string saveContentDir;
  checkSave->add_option("--content", saveContentDir,
                        "content folder the save is checked against (default: the game's)");

  std::string exportDir;
  auto* exportSave = app.add_subcommand("export-save", "Print the save code of a data folder's save");
  exportSave->add_option("dir", exportDir, "the data folder (default: the game's per-user folder)");

  std::string importCode;
  std::string importDataDir;
  std::string importContentDir;
  auto* importSave =
      app.add_subcommand("import-save", "Make a save code the save of a data folder, keeping the old one as a backup");
  importSave->add_option("code", importCode, "the code, or a file holding it (save-code.txt)")->required();
  importSave->add_option("--data-dir", importDataDir, "the data folder (default: the game's per-user folder)");
  importSave->add_option("--content", importContentDir,
                         "content folder the save is checked against (default: the game's)");

  auto* simulate =
      app.add_subcommand("simulate", "Play the game headless with the auto-player: simulate --seconds S ...");
  // Its own options are parsed by the command, which prints its own usage.
  simulate->prefix_command(true);

  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // Prints the help or the error message and gives the matching code: 0 for --help, non-zero for
    // a real mistake.
    return app.exit(e);
  }
  if (*calc) return RunCalc(calc->remaining());
  if (*checkConfig) return RunCheckConfig(configDir);
  if (*checkSave) return RunCheckSave(savePath, saveContentDir);
  if (*exportSave) return RunExportSave(exportDir);
  if (*importSave) return RunImportSave(importCode, importDataDir, importContentDir);
  if (*simulate) return RunSimulate(simulate->remaining());
  // Not reached while a subcommand is required; one added above without its own dispatch line
  // would end here.
  return 2;
}

}  // namespace bastivor::app
