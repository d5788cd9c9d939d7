/*
 * Runs the options panel's website button against a recorder standing in for the browser. Each
 * test puts an address in the config before the interface boots, then compares what the button
 * shows with what the recorder was asked to open. The recorder must be installed before the panel
 * is used and removed before the base fixture tears down.
 */
#include "game/ui/options/launch_website_ui.h"

#include "engine/services/url_opener.h"
#include "engine/ui/scroll_rect.h"
#include "game/ui/options/options_panel_builder.h"
#include "game/ui/screens_fixture.h"

namespace bastivor {
namespace {

class LaunchWebsiteUITest : public testing_screens::ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    engine::UrlOpener::SetService(browser);
  }
  void TearDown() override {
    engine::UrlOpener::SetService(nullptr);
    ScreensTest::TearDown();
  }
  void OpenOptionsWith(const std::string& url) {
    config->services.websiteUrl = url;
    BootInterface();
    BuildOptionsPanel(*Node(*content, "OptionsPanel"));
    Step();
  }
  std::shared_ptr<engine::RecordingUrlOpener> browser = std::make_shared<engine::RecordingUrlOpener>();
};

TEST_F(LaunchWebsiteUITest, WithoutAnAddressTheButtonIsHidden) {
  OpenOptionsWith("");
  EXPECT_FALSE(Shown("WebsiteButton"));
  EXPECT_TRUE(browser->opened.empty());
}

TEST_F(LaunchWebsiteUITest, ThePressOpensTheContentsAddressInTheBrowser) {
  OpenOptionsWith("https://bastivor.example/news");
  ASSERT_TRUE(Shown("WebsiteButton"));
  // The button closes the list, below what the panel shows at first.
  Widget<engine::ScrollRect>("OptionsScroll")->SetNormalizedPosition({0.f, 0.f});
  Step();
  TapOn("WebsiteButton");
  ASSERT_EQ(browser->opened.size(), 1u);
  EXPECT_EQ(browser->opened[0], "https://bastivor.example/news");
}

TEST_F(LaunchWebsiteUITest, AnAddressThatIsNotAWebPageIsNeverOpened) {
  for (const char* url : {"file:///etc/passwd", "javascript:alert(1)", "steam://run/1"}) {
    browser->opened.clear();
    OpenOptionsWith(url);
    auto* launch = Widget<LaunchWebsiteUI>("WebsiteButton");
    ASSERT_NE(launch, nullptr);
    EXPECT_FALSE(launch->OpenURL()) << url;
    // The test leaves open whether such an address shows the button. Either way, neither the
    // direct call nor a press may reach the browser.
    if (Shown("WebsiteButton")) TapOn("WebsiteButton");
    EXPECT_TRUE(browser->opened.empty()) << url;
    EXPECT_TRUE(log.ContainsWarning("not an http or https address")) << url;
    // Each pass boots an interface of its own, so the old one, its game and its pending timers go
    // first.
    DropInterface();
    game.reset();
    engine::Timers::CancelAll();
  }
}

}  // namespace
}  // namespace bastivor
