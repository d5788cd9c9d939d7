/*
 * Joins a problem's parts into one line, leaving out an empty record or field.
 */
#include "app/content/content_problem.h"

namespace bastivor::app {

std::string ContentProblem::ToString() const {
  std::string text = file;
  if (!record.empty()) text += ": " + record;
  if (!field.empty()) text += ": field \"" + field + "\"";
  text += ": " + message;
  return text;
}

}  // namespace bastivor::app
