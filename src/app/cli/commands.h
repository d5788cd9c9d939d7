// The subcommands of bastivor-cli. Each returns the process exit code.
#pragma once

#include <string>
#include <vector>

namespace bastivor::app {

// calc FN ARGS...  (no FN: JSON Lines on stdin, one answer line per request line)
int RunCalc(const std::vector<std::string>& args);
// check-config [DIR]
int RunCheckConfig(const std::string& dir);
// check-save FILE|DIR [--content DIR]: the content bounds the stages, maps and tower levels kept
int RunCheckSave(const std::string& path, const std::string& contentDir = "");
// export-save [DIR]: prints the save code of DIR's save (default: the per-user folder)
int RunExportSave(const std::string& dir);
// import-save CODE|FILE [--data-dir DIR] [--content DIR]: makes the code's save DIR's, keeping a backup
int RunImportSave(const std::string& codeOrFile, const std::string& dataDir, const std::string& contentDir = "");
// simulate --seconds S [--data-dir DIR] [--content DIR] [--seed N] [--dt STEP] [--timeline FILE.csv] ...
int RunSimulate(const std::vector<std::string>& args);

}  // namespace bastivor::app
