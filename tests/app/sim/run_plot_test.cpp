// The run's picture: an SVG document with both panels' axes labelled in their units, the legend, one
// mark per prestige, and the time axis in hours or days as the run's length asks.
#include "app/sim/run_plot.h"

#include <gtest/gtest.h>

#include <regex>

namespace bastivor::app {
namespace {

int Count(const std::string& text, const std::string& what) {
  int n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

std::vector<StageRow> Climb(double seconds) {
  std::vector<StageRow> rows;
  for (int i = 1; i <= 40; ++i) {
    const bool secondWorld = i > 20;
    rows.push_back({seconds * i / 41.0, secondWorld ? i - 20 : i, i % 7 != 0, 10.0 * i * i, 0, secondWorld ? 2 : 1,
                    secondWorld ? 1.0 : 0.0});
  }
  return rows;
}

TEST(RunPlotTest, AnSvgWithLabelledAxesALegendAndEveryPrestigeMarked) {
  const std::string svg = RunPlot::ToSvg(Climb(7200), {3500}, 7200);
  EXPECT_EQ(svg.rfind("<svg xmlns=\"http://www.w3.org/2000/svg\"", 0), 0u);
  EXPECT_EQ(svg.substr(svg.size() - 7), "</svg>\n");
  for (const char* label : {"Game time (hours)", "Highest stage (of the world)", "Gold per second (log)",
                            "highest stage", "gold per second", "prestige (1)", "longest stall ("}) {
    EXPECT_NE(svg.find(label), std::string::npos) << label;
  }
  // The rate axis counts in powers of ten: 10 a second up to 16,000.
  for (const char* tick : {">10<", ">100<", ">1K<", ">10K<", ">100K<"}) {
    EXPECT_NE(svg.find(tick), std::string::npos) << tick;
  }
  // One dashed line across the panels per prestige while they are few.
  EXPECT_EQ(Count(svg, "stroke-dasharray"), 1);
  EXPECT_EQ(Count(svg, "<polyline"), 2);
  // Every element that opens is closed or closes itself.
  EXPECT_EQ(Count(svg, "<text"), Count(svg, "</text>"));
  EXPECT_FALSE(std::regex_search(svg, std::regex("nan|inf")));
}

TEST(RunPlotTest, ALongRunCountsInDaysAndAnEmptyOneStillDraws) {
  // Hundreds of prestiges keep their ticks but not their lines, which would hide the curves.
  const std::vector<double> many(500, 86400.0);
  const std::string month = RunPlot::ToSvg(Climb(30 * 86400.0), many, 30 * 86400.0);
  EXPECT_NE(month.find("Game time (days)"), std::string::npos);
  EXPECT_NE(month.find("prestige (500)"), std::string::npos);
  EXPECT_EQ(Count(month, "stroke-dasharray"), 0);
  const std::string empty = RunPlot::ToSvg({}, {}, 60);
  EXPECT_NE(empty.find("Game time (hours)"), std::string::npos);
  EXPECT_NE(empty.find("prestige (0)"), std::string::npos);
  EXPECT_FALSE(std::regex_search(empty, std::regex("nan|inf")));
}

}  // namespace
}  // namespace bastivor::app
