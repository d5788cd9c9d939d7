/*
 * Exercises the process-wide log: how lines reach the registered sinks, how arguments are
 * formatted, and what happens when a sink changes the sink list or logs from inside Write. With no
 * sink registered, lines go to stderr. The last group drives the spdlog file sink through a real
 * file in a temporary folder. Since the sink list is shared, a test must take out what it adds, or
 * later counts and the no-sink test go wrong.
 */
#include "engine/core/log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/storage.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using engine::Log;
using engine::LogCapture;
using engine::LogLevel;

TEST(Log, CaptureSeesEveryLevel) {
  LogCapture log;
  Log::Info("Loaded profile");
  Log::Warning("Save is old");
  Log::Error("Cannot write save");
  ASSERT_EQ(log.Lines().size(), 3u);
  EXPECT_EQ(log.Lines()[0].level, LogLevel::Info);
  EXPECT_EQ(log.Lines()[1].level, LogLevel::Warning);
  EXPECT_EQ(log.Lines()[2].level, LogLevel::Error);
  EXPECT_EQ(log.Lines()[2].text, "Cannot write save");
  EXPECT_TRUE(log.Contains("profile"));
  EXPECT_FALSE(log.ContainsWarning("profile"));  // an info line is not a warning
  EXPECT_TRUE(log.ContainsWarning("old"));
  EXPECT_TRUE(log.ContainsWarning("Cannot write"));  // errors count as warnings or worse
  // The search minds case: "Save is old" does not match, which leaves the error line.
  EXPECT_EQ(log.Count("save"), 1u);
}

TEST(Log, CaptureStopsListeningWhenDestroyed) {
  // Counts are compared with this starting value, so the test does not depend on the list being
  // empty.
  const std::size_t before = Log::SinkCount();
  LogCapture outer;
  {
    LogCapture inner;
    EXPECT_EQ(Log::SinkCount(), before + 2);
    Log::Info("both");
  }
  Log::Info("outer only");
  EXPECT_EQ(Log::SinkCount(), before + 1);
  EXPECT_EQ(outer.Lines().size(), 2u);
}

TEST(Log, FormatsPositionalArgumentsAndPassesPlainTextThrough) {
  LogCapture log;
  Log::Info("Tower {0} placed on node {1}", "Archer", 3);
  Log::Warning("{1} before {0}, {0} again", "a", "b");
  // The nearest double to 1.005 lies slightly below it, so two decimals give 1.00 and not 1.01.
  Log::Error("{0:.2f}", 1.005);
  const std::string braces = "gold {0} and {}";  // a message that happens to hold braces
  // With no arguments the text must not be treated as a format string; mixing {0} and {} in one
  // would be an error.
  Log::Info(std::string_view(braces));
  ASSERT_EQ(log.Lines().size(), 4u);
  EXPECT_EQ(log.Lines()[0].text, "Tower Archer placed on node 3");
  EXPECT_EQ(log.Lines()[1].text, "b before a, a again");
  EXPECT_EQ(log.Lines()[2].text, "1.00");
  EXPECT_EQ(log.Lines()[3].text, braces);
}

// Keeps a copy of each message, since the string_view need not outlive the call.
class CollectSink : public engine::LogSink {
 public:
  void Write(LogLevel, std::string_view message) override { lines.emplace_back(message); }
  std::vector<std::string> lines;
};

// The first time it is written to, it installs a newcomer and removes itself.
class ReshufflingSink : public CollectSink {
 public:
  // The newcomer doubles as the "already done" flag, so the reshuffle happens once. The line is
  // recorded before the sink removes itself, which is why "first" is still found in it afterwards.
  void Write(LogLevel level, std::string_view message) override {
    CollectSink::Write(level, message);
    if (!newcomer) {
      newcomer = std::make_shared<CollectSink>();
      Log::AddSink(newcomer);
      Log::RemoveSink(self);
      self.reset();
    }
  }
  // A sink that owns itself is a cycle, which the reset in Write breaks. The test holds its own
  // pointer, so the object outlives that reset.
  std::shared_ptr<engine::LogSink> self;
  std::shared_ptr<CollectSink> newcomer;
};

TEST(Log, SinksMayBeAddedAndRemovedWhileWriting) {
  const std::size_t before = Log::SinkCount();
  auto reshuffler = std::make_shared<ReshufflingSink>();
  reshuffler->self = reshuffler;
  Log::AddSink(reshuffler);
  LogCapture watcher;  // after the reshuffler: still written to in the line that changes the list
  Log::Info("first");
  Log::Info("second");
  EXPECT_EQ(reshuffler->lines, (std::vector<std::string>{"first"}));
  EXPECT_EQ(watcher.Count("first"), 1u);
  EXPECT_EQ(watcher.Count("second"), 1u);
  ASSERT_TRUE(reshuffler->newcomer);
  // The newcomer missed "first" although it was added during that line: a line goes to the sinks
  // present when it began.
  EXPECT_EQ(reshuffler->newcomer->lines, (std::vector<std::string>{"second"}));
  Log::RemoveSink(reshuffler->newcomer);
  EXPECT_EQ(Log::SinkCount(), before + 1);  // the watcher only
}

// Logs from inside its own Write, which must not recurse forever.
class EchoSink : public engine::LogSink {
 public:
  // The nested warning must go to stderr and not back to the sinks. If it came back here, Write
  // would call itself without end.
  void Write(LogLevel, std::string_view message) override {
    ++writes;
    Log::Warning("echo of {0}", message);
  }
  int writes = 0;
};

TEST(Log, SinkThatLogsWhileWritingDoesNotRecurse) {
  LogCapture log;
  auto echo = std::make_shared<EchoSink>();
  Log::AddSink(echo);
  testing::internal::CaptureStderr();
  Log::Info("hello");
  const std::string err = testing::internal::GetCapturedStderr();
  Log::RemoveSink(echo);
  EXPECT_EQ(echo->writes, 1);
  // The capture was registered too, yet it sees "hello" alone: the nested line skips the other
  // sinks as well.
  EXPECT_EQ(log.Lines().size(), 1u);
  EXPECT_NE(err.find("warning: echo of hello"), std::string::npos);
}

TEST(Log, WithoutSinksLinesGoToStderrWithTheirLevel) {
  // Needs a list emptied by the tests before it; a leftover sink would take the lines and stderr
  // would stay blank.
  ASSERT_EQ(Log::SinkCount(), 0u);
  testing::internal::CaptureStderr();
  Log::Info("plain {0}", 1);
  Log::Warning("careful");
  Log::Error("broken");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "plain 1\nwarning: careful\nerror: broken\n");
}

// Builds a file-only sink through Install and unregisters it in TearDown, which also runs after a
// failed assertion. The member order matters: file_ is computed from temp_, so temp_ has to come
// first, and sink_, declared last, is released before temp_ is destroyed.
class SpdlogSinkTest : public ::testing::Test {
 protected:
  std::shared_ptr<engine::LogSink> Install(std::size_t maxBytes, std::size_t maxFiles) {
    engine::LogOutputOptions options;
    options.toStderr = false;
    options.file = file_;
    options.maxFileBytes = maxBytes;
    options.maxFiles = maxFiles;
    sink_ = engine::MakeSpdlogSink(options);
    Log::AddSink(sink_);
    return sink_;
  }
  void TearDown() override {
    // Still null when a test stops at an assertion before calling Install.
    if (sink_) Log::RemoveSink(sink_);
  }
  testing_support::TempFolder temp_;
  fs::path file_ = temp_.path() / "logs" / "bastivor.log";
  std::shared_ptr<engine::LogSink> sink_;
};

TEST_F(SpdlogSinkTest, FileReceivesEachLineAtOnceWithItsLevel) {
  Install(1024 * 1024, 2);
  Log::Info("Stage {0} complete", 12);
  Log::Warning("Save {0} is old", "gamesave.json");
  Log::Info("braces {} stay");
  // Readable without closing the sink: a crash right after must not lose the lines.
  const auto text = engine::Storage::ReadAllText(file_);
  ASSERT_TRUE(text.has_value());
  EXPECT_NE(text->find("[info] Stage 12 complete\n"), std::string::npos);
  EXPECT_NE(text->find("[warning] Save gamesave.json is old\n"), std::string::npos);
  EXPECT_NE(text->find("braces {} stay"), std::string::npos);
}

TEST_F(SpdlogSinkTest, FileRotatesAtItsSizeCap) {
  Install(400, 2);
  // A message has 36 characters, so 60 lines with their line ends take at least 2220 bytes. That
  // is more than three files of 400 can hold, so the oldest text has to be dropped.
  for (int i = 0; i < 60; ++i) Log::Info("line number {0:03} of the rotation test", i);
  const fs::path first = temp_.path() / "logs" / "bastivor.1.log";
  const fs::path second = temp_.path() / "logs" / "bastivor.2.log";
  const fs::path third = temp_.path() / "logs" / "bastivor.3.log";
  ASSERT_TRUE(fs::exists(file_));
  EXPECT_LE(fs::file_size(file_), 400u);
  EXPECT_TRUE(fs::exists(first));
  EXPECT_TRUE(fs::exists(second));
  EXPECT_FALSE(fs::exists(third));  // only maxFiles old files are kept
  EXPECT_NE(engine::Storage::ReadAllText(file_)->find("line number 059"), std::string::npos);
}

TEST_F(SpdlogSinkTest, UnusableFileIsReportedAndTheSinkStillWorks) {
  // A plain file where the "logs" folder belongs makes opening the log impossible, whatever the
  // user's permissions.
  ASSERT_TRUE(engine::Storage::WriteAllTextAtomic(temp_.path() / "logs", "a file, not a folder"));
  testing::internal::CaptureStderr();
  // The capture has to surround Install, because the failure is reported while the sink is being
  // made.
  Install(1024, 2);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("cannot open log file"), std::string::npos);
  Log::Info("goes nowhere, crashes nothing");
  SUCCEED();
}

}  // namespace
