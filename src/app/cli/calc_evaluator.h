// The formula calculator behind `bastivor-cli calc`: one request (a JSON line, or a function name and its
// arguments as typed) in, one answer out, always computed by the game's own CalcUtils. Bad requests
// get a message naming the argument at fault; nothing throws.
#pragma once

#include <string>
#include <vector>

namespace bastivor::app {

// `{"fn":"FormatNumber","args":[1150,false]}` -> `{"ok":"1.14K"}`, or `{"error":"..."}` for a bad request.
// Non-finite numbers travel as the strings "Infinity", "-Infinity" and "NaN" both ways.
std::string EvaluateCalcLine(const std::string& line);

struct CalcCallResult {
  bool ok = false;
  std::string text;  // the answer as plain text (numbers read back exactly), or the error message
};

// The command-line form: `call[0]` names the function, each further entry is one argument, read as JSON
// (so `[150,300]` is a list) and otherwise taken as a string (so `Infinity` works unquoted).
CalcCallResult EvaluateCalcCall(const std::vector<std::string>& call);

}  // namespace bastivor::app
