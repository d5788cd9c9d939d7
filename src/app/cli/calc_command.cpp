// bastivor-cli calc: one formula from the command line, or a stream of JSON Lines requests on stdin.
// Only answers go to stdout, so the output can be piped straight into a checker.
#include <iostream>
#include <string>
#include <vector>

#include "app/cli/calc_evaluator.h"
#include "app/cli/commands.h"

namespace bastivor::app {

int RunCalc(const std::vector<std::string>& args) {
  // "--" is the habit of marking the end of options; here every argument is already a value.
  std::vector<std::string> call;
  for (const std::string& a : args) {
    if (a != "--") call.push_back(a);
  }
  if (!call.empty()) {
    const CalcCallResult result = EvaluateCalcCall(call);
    if (!result.ok) {
      std::cerr << "calc: " << result.text << '\n';
      return 2;
    }
    std::cout << result.text << '\n';
    return 0;
  }

  std::ios::sync_with_stdio(false);
  // Untied, so reading a request does not flush every answer; the loop flushes when input runs dry.
  std::cin.tie(nullptr);
  std::string line;
  while (std::getline(std::cin, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::cout << EvaluateCalcLine(line) << '\n';
    // A feeding process may wait for each answer; a piped file need not pay for a flush per line.
    if (std::cin.rdbuf()->in_avail() <= 0) std::cout.flush();
  }
  std::cout.flush();
  return 0;
}

}  // namespace bastivor::app
