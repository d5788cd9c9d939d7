/*
 * Feeds hand-written JSON to NotificationScheduleFile::Read and pins down its two levels of
 * failure. A document that is broken as a whole gives a false result and one sentence in problem.
 * A broken entry inside a good document is left out, and a line naming it goes into skipped while
 * the rest is kept. Both outputs are passed in by the caller, so each call here starts with an
 * empty string and an empty list.
 */
#include "engine/services/notification_schedule_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::NotificationScheduleFile;

TEST(NotificationScheduleFileTest, DocumentsThatAreNotSchedulesAreRefusedWithTheReason) {
  // Balanced and otherwise well formed, so nothing but the nesting depth can refuse it. A reader
  // that recursed once per bracket would need 90000 levels of stack here.
  const std::string deep = R"({"version": 1, "pending": )" + std::string(90000, '[') + std::string(90000, ']') + "}";
  // An empty text is an error, not an empty schedule. "{}" lacks both fields, and the version is
  // the one reported.
  const std::vector<std::pair<std::string, const char*>> cases = {
      {"", "not valid JSON"},
      {deep, "arrays and objects nest more than 64 deep"},
      {"[1, 2]", "expected a JSON object"},
      {"{}", "version: expected 1"},
      {R"({"version": 2, "pending": []})", "version: expected 1"},
      {R"({"version": 1, "pending": {}})", "pending: expected a list"},
  };
  for (const auto& [text, reason] : cases) {
    // Cut to 40 characters because the deep case is about 180000 long and would flood a failure
    // report.
    SCOPED_TRACE(text.substr(0, 40));
    std::string problem;
    std::vector<std::string> skipped;
    EXPECT_FALSE(NotificationScheduleFile::Read(text, problem, skipped));
    EXPECT_EQ(problem, reason);
  }
}

TEST(NotificationScheduleFileTest, BadEntriesAreSkippedByNameAndTheRestKept) {
  // Five pending entries, of which positions 0 and 3 are good. The channel has an id but no name.
  const char* text = R"({"version": 1, "lastId": 2, "channels": [{"id": "defaultChannel"}], "pending": [
    {"id": 1, "channel": "c", "title": "kept", "text": "t", "smallIcon": "i",
     "fireTime": "2026-12-22T22:00:00Z", "color": [0, 1, 0, 1]},
    {"id": 2, "channel": "c", "title": "t", "text": "t", "smallIcon": "i",
     "fireTime": "tomorrow", "color": [0, 1, 0, 1]},
    {"id": 7, "channel": "c", "title": "t", "text": "t", "smallIcon": "i",
     "fireTime": "2026-12-22T22:00:00Z", "color": [0, 1]},
    {"id": 9, "channel": "c", "title": "also kept", "text": "t", "smallIcon": "i",
     "fireTime": "2026-12-23T22:00:00Z", "color": [0, 1, 0, 1]},
    "a note"]})";
  std::string problem;
  std::vector<std::string> skipped;
  const auto contents = NotificationScheduleFile::Read(text, problem, skipped);
  ASSERT_TRUE(contents) << problem;
  // The nameless channel is dropped without costing the document its pending entries.
  EXPECT_TRUE(contents->channels.empty());
  ASSERT_EQ(contents->pending.size(), 2u);
  EXPECT_EQ(contents->pending[0].notification.title, "kept");
  EXPECT_EQ(contents->pending[1].notification.title, "also kept");
  // The stored lastId is 2 but entry 9 is kept, so the larger number wins.
  EXPECT_EQ(contents->lastId, 9) << "later ids must not repeat a pending one";
  // The numbers are positions in the text, not in the kept list: the last line says pending[4]
  // although two entries survive. The comparison is exact, so the order matters too, channels
  // before pending.
  EXPECT_EQ(skipped, (std::vector<std::string>{
                         "channels[0].name: expected a string",
                         "pending[1].fireTime: \"tomorrow\" is not a UTC time stamp",
                         "pending[2].color: expected four numbers",
                         "pending[4]: expected an object",
                     }));
}

}  // namespace
