// One time warp of the shop: a span of future gold, paid at once, for a price in premium currency.
#pragma once

#include <string>

namespace bastivor {

struct TimeWarpTemplate {
  std::string name;                 // shown on the row, as in "1 hour"
  double timeSpanInSeconds = 3600;  // the absence whose gold is granted
  double cost = 10;                 // premium price
};

}  // namespace bastivor
