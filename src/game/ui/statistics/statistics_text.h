// The statistics page's words and figures: each line's caption and value from a profile, amounts in
// the game's number format, time played as its two largest units ("3 d 4 h", "12 min") and the first
// play as its UTC date.
#pragma once

#include <string>
#include <vector>

namespace bastivor {

class PlayerProfile;

class StatisticsText {
 public:
  struct Line {
    std::string name;  // the row's object name
    std::string caption;
    std::string value;
    const char* heading = nullptr;  // the section this line opens, if any
  };

  // "less than a minute", "12 min", "5 h 3 min", "3 d 4 h"; whole units, rounded down.
  static std::string Duration(double seconds);
  // "2026-12-26" (UTC); "unknown" for a stamp the game does not read.
  static std::string Date(const std::string& stamp);
  // The fixed lines, in the page's order, each heading's lines after it.
  static std::vector<Line> Lines(const PlayerProfile& profile);
  // The same lines with the figures of a fresh profile, for building the page.
  static std::vector<Line> Captions();
  // One line per world kept, oldest first: "World 3" and its best stage.
  static std::vector<Line> WorldLines(const PlayerProfile& profile);
};

}  // namespace bastivor
