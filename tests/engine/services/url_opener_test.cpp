/*
 * Checks which addresses may leave the game for a browser, and what the caller and the log learn
 * when one does not. IsWebAddress is tested alone as a plain yes-or-no rule. Open is then tested
 * against a recording backend, which the fixture installs before each test and removes after it
 * because the service is shared static state.
 */
#include "engine/services/url_opener.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"

namespace engine {
namespace {

TEST(UrlOpener, OnlyHttpAndHttpsAddressesWithAHostCount) {
  struct Case {
    const char* url;
    bool web;
  };
  // The scheme is matched without regard to case. An address with nothing between the slashes and
  // the path has no host and fails, as does one with a space or line break anywhere in it.
  for (const Case& c : {Case{"https://example.org", true}, Case{"http://example.org/page?x=1#top", true},
                        Case{"HTTPS://Example.org", true}, Case{"", false}, Case{"example.org", false},
                        Case{"https://", false}, Case{"http:///etc/passwd", false}, Case{"file:///home/someone", false},
                        Case{"javascript:alert(1)", false}, Case{"ftp://example.org", false},
                        Case{"mailto:someone@example.org", false}, Case{" https://example.org", false},
                        Case{"https://example.org/a b", false}, Case{"https://example.org/\n--flag", false}}) {
    EXPECT_EQ(UrlOpener::IsWebAddress(c.url), c.web) << c.url;
  }
}

class UrlOpenerTest : public ::testing::Test {
 protected:
  void SetUp() override { UrlOpener::SetService(recorder); }
  // Without this the next test would find this test's recorder still installed.
  void TearDown() override { UrlOpener::SetService(nullptr); }
  std::shared_ptr<RecordingUrlOpener> recorder = std::make_shared<RecordingUrlOpener>();
  LogCapture log;
};

TEST_F(UrlOpenerTest, AWebAddressReachesTheBackendAndAnythingElseDoesNot) {
  EXPECT_TRUE(UrlOpener::Open("https://example.org"));
  EXPECT_FALSE(UrlOpener::Open("file:///etc/hosts"));
  // Asserted rather than expected, since the next line reads element 0. One entry after two calls
  // shows that the file address was stopped before the backend.
  ASSERT_EQ(recorder->opened.size(), 1u);
  EXPECT_EQ(recorder->opened[0], "https://example.org");
  EXPECT_TRUE(log.ContainsWarning("only http and https addresses are opened"));
}

TEST_F(UrlOpenerTest, ARefusalOrNoBackendIsReportedNotHidden) {
  // The backend is reached but turns the address down, so Open must pass its false on.
  recorder->accept = false;
  EXPECT_FALSE(UrlOpener::Open("https://example.org"));
  EXPECT_TRUE(log.ContainsWarning("could not open"));
  // The same address again, now with nobody to hand it to: still false, but with a different
  // warning.
  UrlOpener::SetService(nullptr);
  EXPECT_FALSE(UrlOpener::Open("https://example.org"));
  EXPECT_TRUE(log.ContainsWarning("no browser service"));
}

}  // namespace
}  // namespace engine
