/*
 * Draws a finished run as a standalone SVG string and writes it to a file. The stage rows are
 * first reduced to one record and one rate per pixel column, which also settles the ranges of the
 * two vertical scales; every later element is placed through the same time, stage and rate
 * mappings. SVG paints in document order, so the sequence of appends is the layering: stall band,
 * grid, frames, prestige marks, curves, legend. Writing builds the whole text through the drawing
 * function and reports failure by a message and a false result.
 */
#include "app/sim/run_plot.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>

#include "app/sim/progress_stretch.h"

namespace bastivor::app {

namespace {

// The drawing area of both panels, which share the time axis.
constexpr double kLeft = 90;
constexpr double kRight = RunPlot::kWidth - 70;
constexpr double kStageTop = 84;
constexpr double kStageBottom = 300;
constexpr double kRateTop = 340;
constexpr double kRateBottom = 540;

constexpr const char* kStageColour = "#1f5fbf";
constexpr const char* kRateColour = "#d9730d";
constexpr const char* kPrestigeColour = "#7b3fa8";
constexpr const char* kStallColour = "#f3c5c5";
// More prestiges than this are marked by their ticks only: their lines would hide the curves.
constexpr std::size_t kMostPrestigeLines = 60;

// A step of 1, 2 or 5 times a power of ten that gives at most `most` ticks over `span`.
double NiceStep(double span, int most) {
  const double raw = span / std::max(most, 1);
  const double power = std::pow(10.0, std::floor(std::log10(raw)));
  for (double m : {1.0, 2.0, 5.0, 10.0}) {
    if (m * power >= raw) return m * power;
  }
  return 10 * power;
}

std::string PowerOfTen(int exponent) {
  static const char* const kNames[] = {"1",    "10", "100", "1K",   "10K", "100K", "1M",  "10M",
                                       "100M", "1B", "10B", "100B", "1T",  "10T",  "100T"};
  // The bound matches the 15 names; from exponent 15 on the label reads 1e15 and so forth.
  if (exponent >= 0 && exponent < 15) return kNames[exponent];
  return fmt::format("1e{}", exponent);
}

// Extra attributes land straight after a closing quote, so a non-empty `extra` has to begin with a
// space. The same holds for Line.
std::string Text(double x, double y, const std::string& text, const char* anchor = "middle", int size = 13,
                 const char* extra = "") {
  return fmt::format("<text x=\"{:.1f}\" y=\"{:.1f}\" font-size=\"{}\" text-anchor=\"{}\"{}>{}</text>\n", x, y, size,
                     anchor, extra, text);
}

std::string Line(double x1, double y1, double x2, double y2, const char* colour, const char* extra = "") {
  return fmt::format("<line x1=\"{:.1f}\" y1=\"{:.1f}\" x2=\"{:.1f}\" y2=\"{:.1f}\" stroke=\"{}\"{}/>\n", x1, y1, x2,
                     y2, colour, extra);
}

}  // namespace

std::string RunPlot::ToSvg(const std::vector<StageRow>& rows, const std::vector<double>& prestiges, double endSeconds) {
  // A run of no length would make X divide by zero, so it is drawn as one second long.
  const double end = endSeconds > 0 ? endSeconds : 1;
  const bool inDays = end > 72 * 3600.0;
  const double unit = inDays ? 86400.0 : 3600.0;
  const auto X = [end](double seconds) { return kLeft + (kRight - kLeft) * std::clamp(seconds / end, 0.0, 1.0); };

  // One value per pixel column: the highest of the world's record stage in it, and of the rate.
  const int columns = static_cast<int>(kRight - kLeft);
  // -1 marks a column in which no stage was played; 0 is a real value, a world that has won
  // nothing yet.
  std::vector<double> record(static_cast<std::size_t>(columns), -1);
  std::vector<double> rate(static_cast<std::size_t>(columns), 0);
  std::int64_t world = rows.empty() ? 1 : rows.front().world;
  double best = 0;
  double topStage = 1;
  double lowRate = std::numeric_limits<double>::infinity();
  double highRate = 0;
  for (const StageRow& row : rows) {
    if (row.world != world) {
      world = row.world;
      best = 0;
    }
    if (row.success) best = std::max(best, static_cast<double>(row.stage));
    // A row at the very end of the run maps to kRight, one past the last column, hence the clamp
    // to columns - 1.
    const auto c = static_cast<std::size_t>(std::clamp(static_cast<int>(X(row.gameSeconds) - kLeft), 0, columns - 1));
    // Lost stages also store the standing record. A column shared by two worlds keeps the higher
    // one.
    record[c] = std::max(record[c], best);
    topStage = std::max(topStage, best);
    if (row.goldPerSecond > 0 && std::isfinite(row.goldPerSecond)) {
      rate[c] = std::max(rate[c], row.goldPerSecond);
      lowRate = std::min(lowRate, row.goldPerSecond);
      highRate = std::max(highRate, row.goldPerSecond);
    }
  }
  // Rounds up to a whole number of steps so the top grid line meets the frame: a top stage of 37
  // has step 10 and gives 40.
  const double stageTop = std::ceil(topStage / NiceStep(topStage, 5)) * NiceStep(topStage, 5);
  const auto YStage = [stageTop](double stage) {
    return kStageBottom - (kStageBottom - kStageTop) * std::clamp(stage / stageTop, 0.0, 1.0);
  };
  // A rate below one gold a second is the odd lost stage of the first minute, not worth a decade.
  const int lowDecade = highRate > 0 ? std::max(0, static_cast<int>(std::floor(std::log10(lowRate)))) : 0;
  // At least one decade above the lowest, or YRate would divide by zero. Rates from 3 to 2500 give
  // decades 0 to 4, where a rate of 100 sits halfway up.
  const int highDecade = highRate > 0 ? std::max(lowDecade + 1, static_cast<int>(std::ceil(std::log10(highRate)))) : 1;
  const auto YRate = [lowDecade, highDecade](double gps) {
    const double at = (std::log10(gps) - lowDecade) / (highDecade - lowDecade);
    return kRateBottom - (kRateBottom - kRateTop) * std::clamp(at, 0.0, 1.0);
  };

  std::string svg = fmt::format(
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"{0}\" height=\"{1}\" viewBox=\"0 0 {0} {1}\" "
      "font-family=\"sans-serif\">\n<rect width=\"{0}\" height=\"{1}\" fill=\"white\"/>\n",
      kWidth, kHeight);
  svg += Text(kWidth / 2.0, 26, "Simulated run: highest stage and gold rate over game time", "middle", 17,
              " font-weight=\"bold\"");

  // The longest stall under everything, so the eye goes to it first.
  const ProgressStretch::Stretch stall = ProgressStretch::Longest(rows, prestiges, endSeconds);
  // The band is at least one pixel wide, so it still shows when the stretch is tiny against the
  // run.
  for (const auto& [top, bottom] : {std::pair{kStageTop, kStageBottom}, std::pair{kRateTop, kRateBottom}}) {
    svg += fmt::format("<rect x=\"{:.1f}\" y=\"{:.1f}\" width=\"{:.1f}\" height=\"{:.1f}\" fill=\"{}\"/>\n",
                       X(stall.from), top, std::max(1.0, X(stall.to) - X(stall.from)), bottom - top, kStallColour);
  }

  // Grid, ticks and axis labels.
  const double timeStep = NiceStep(end / unit, 10);
  // The small slack keeps the last tick when the repeated additions round to just above the end.
  for (double t = 0; t <= end / unit + 1e-9; t += timeStep) {
    const double x = X(t * unit);
    svg += Line(x, kStageTop, x, kStageBottom, "#e4e4e4");
    svg += Line(x, kRateTop, x, kRateBottom, "#e4e4e4");
    svg += Text(x, kRateBottom + 18, fmt::format("{:g}", t));
  }
  svg += Text((kLeft + kRight) / 2, kRateBottom + 40, inDays ? "Game time (days)" : "Game time (hours)", "middle", 14);
  const double stageStep = NiceStep(stageTop, 5);
  for (double s = 0; s <= stageTop + 1e-9; s += stageStep) {
    svg += Line(kLeft, YStage(s), kRight, YStage(s), "#e4e4e4");
    svg += Text(kLeft - 8, YStage(s) + 4, fmt::format("{:g}", s), "end");
  }
  // Division by 6 rounded up, which keeps the labels to seven at most: 14 decades give a step of 3
  // and labels at 0, 3, 6, 9 and 12.
  const int decadeStep = std::max(1, (highDecade - lowDecade + 5) / 6);
  for (int d = lowDecade; d <= highDecade; d += decadeStep) {
    const double y = YRate(std::pow(10.0, d));
    svg += Line(kLeft, y, kRight, y, "#e4e4e4");
    svg += Text(kLeft - 8, y + 4, PowerOfTen(d), "end");
  }
  // Turning the text about its own anchor point keeps it centred on `y` while it reads upwards.
  const auto YLabel = [](double y, const char* text, const char* colour) {
    return Text(24, y, text, "middle", 14,
                fmt::format(" fill=\"{}\" transform=\"rotate(-90 24 {:.1f})\"", colour, y).c_str());
  };
  svg += YLabel((kStageTop + kStageBottom) / 2, "Highest stage (of the world)", kStageColour);
  svg += YLabel((kRateTop + kRateBottom) / 2, "Gold per second (log)", kRateColour);
  for (double top : {kStageTop, kRateTop}) {
    // Comparing doubles for equality is sound here because `top` is a copy of one of the two
    // constants.
    const double bottom = top == kStageTop ? kStageBottom : kRateBottom;
    svg += fmt::format(
        "<rect x=\"{:.1f}\" y=\"{:.1f}\" width=\"{:.1f}\" height=\"{:.1f}\" fill=\"none\" "
        "stroke=\"#888\"/>\n",
        kLeft, top, kRight - kLeft, bottom - top);
  }

  // The prestiges: a tick over the stage panel each, and while they are few enough to tell apart a
  // dashed line across both panels too.
  const bool lines = prestiges.size() <= kMostPrestigeLines;
  for (double at : prestiges) {
    const double x = X(at);
    svg += Line(x, kStageTop - 8, x, kStageTop, kPrestigeColour, " stroke-width=\"1\"");
    if (lines) {
      svg += Line(x, kStageTop, x, kRateBottom, kPrestigeColour, " stroke-dasharray=\"4 3\" stroke-width=\"1\"");
    }
  }

  // The two curves.
  std::string stagePoints;
  std::string ratePoints;
  // Negative until the first point is out, so the curve does not start with a jump from nowhere.
  double last = -1;
  for (int c = 0; c < columns; ++c) {
    const auto i = static_cast<std::size_t>(c);
    const double x = kLeft + c + 0.5;
    if (record[i] >= 0) {
      // Repeating the old height at the new column makes the record a staircase: going from 4 to 6
      // draws a flat run and then a vertical rise, not a slope. A new world drops the same way.
      if (last >= 0) stagePoints += fmt::format("{:.1f},{:.1f} ", x, YStage(last));
      stagePoints += fmt::format("{:.1f},{:.1f} ", x, YStage(record[i]));
      last = record[i];
    }
    // Columns without a rate are skipped, which keeps zero out of the logarithm in YRate; the
    // polyline joins the neighbours straight across.
    if (rate[i] > 0) ratePoints += fmt::format("{:.1f},{:.1f} ", x, YRate(rate[i]));
  }
  svg += fmt::format("<polyline fill=\"none\" stroke=\"{}\" stroke-width=\"2\" points=\"{}\"/>\n", kStageColour,
                     stagePoints);
  svg += fmt::format("<polyline fill=\"none\" stroke=\"{}\" stroke-width=\"1.5\" points=\"{}\"/>\n", kRateColour,
                     ratePoints);

  // The legend, in one row under the title.
  double x = kLeft;
  const double y = 52;
  // Moves `x` on after each entry, so a swatch has to be built from the current `x` before the
  // call. Label width is estimated at 7.2 per character: "highest stage" has 13, so the next entry
  // starts 133.6 further right.
  const auto Entry = [&svg, &x, y](const std::string& swatch, const std::string& label) {
    svg += swatch;
    svg += Text(x + 30, y + 4, label, "start");
    x += 40 + 7.2 * static_cast<double>(label.size());
  };
  Entry(Line(x, y, x + 24, y, kStageColour, " stroke-width=\"3\""), "highest stage");
  Entry(Line(x, y, x + 24, y, kRateColour, " stroke-width=\"3\""), "gold per second");
  Entry(Line(x + 12, y - 7, x + 12, y + 7, kPrestigeColour, " stroke-width=\"2\""),
        fmt::format("prestige ({})", prestiges.size()));
  Entry(
      fmt::format("<rect x=\"{:.1f}\" y=\"{:.1f}\" width=\"24\" height=\"12\" fill=\"{}\"/>\n", x, y - 6, kStallColour),
      fmt::format("longest stall ({:.1f} h)", stall.seconds / 3600));
  svg += "</svg>\n";
  return svg;
}

bool RunPlot::WriteSvg(const std::filesystem::path& file, const std::vector<StageRow>& rows,
                       const std::vector<double>& prestiges, double endSeconds, std::string& error) {
  // Binary mode keeps the line ends as written on every platform; an existing file is replaced.
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  if (!out) {
    error = fmt::format("cannot write the plot file {}", file.string());
    return false;
  }
  out << ToSvg(rows, prestiges, endSeconds);
  // Pushes the buffered text out before the check, since a write error that first arose in the
  // destructor would go unnoticed.
  out.flush();
  if (!out) {
    error = fmt::format("writing the plot file {} failed", file.string());
    return false;
  }
  return true;
}

}  // namespace bastivor::app
