// The save document's "LifetimeStats" object: the statistics written as one object at the end of the
// document and read back key by key with the ranges the game keeps them in. A save from before they
// were kept has no such object and loads with every statistic at 0.
#pragma once

#include "engine/core/json_writer.h"
#include "game/persistence/lifetime_stats.h"
#include "game/persistence/save_field_reader.h"

namespace bastivor {

class LifetimeStatsSave {
 public:
  static constexpr const char* kKey = "LifetimeStats";

  // Writes the object as the value of the key just written.
  static void Write(const LifetimeStats& stats, engine::JsonWriter& out);
  // `goldCap` bounds the gold amounts and the rate; a best stage is at most `maximumLevel` and its world
  // at most `currentWorld` (both already read).
  static void Read(SaveFieldReader& document, LifetimeStats& stats, double goldCap, std::int64_t currentWorld,
                   std::int64_t maximumLevel);
};

}  // namespace bastivor
