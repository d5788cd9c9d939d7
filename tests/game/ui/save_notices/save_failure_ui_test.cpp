#include "game/ui/save_notices/save_failure_ui.h"

#include <cerrno>
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/store_sync.h"
#include "engine/ui/text.h"
#include "game/core/game_main.h"
#include "game/ui/save_notices/save_failure_builder.h"
#include "game/ui/screens_fixture.h"
#include "support/storage_faults.h"

namespace bastivor {
namespace {

class SaveFailureUITest : public testing_screens::ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    BootInterface();
    BuildSaveFailure(*dialogLayer);
    Step();
  }
  std::string Message() { return Find("SaveFailureDialog/Window/Message")->GetComponent<engine::Text>()->text(); }
};

// A failing save is told once, however many saves fail after it; a save that lands again re-arms it.
TEST_F(SaveFailureUITest, AFailedSaveIsToldOnceUntilASaveSucceedsAgain) {
  EXPECT_FALSE(Shown("SaveFailureDialog"));
  {
    ::testing_support::FailingWrites full("gamesave.json", ENOSPC);
    // Asked for; the write fails on the writer, and the frame after it tells.
    EXPECT_TRUE(game->Save());
    game->WaitForSaves();
    Step();
    ASSERT_TRUE(Shown("SaveFailureDialog"));
    EXPECT_EQ(Message(),
              "Your progress could not be saved:\nNo space left on device.\nThe game tries again every minute.");
    EXPECT_TRUE(PopupDialogUI::dialogShown);
    Step();
    TapOn("SaveFailureDialog/Window/CloseButton");
    Step();
    EXPECT_FALSE(Shown("SaveFailureDialog"));
    // Three autosaves fail in the next three minutes; none opens the message again. Each is waited
    // for, or one could replace the one before it on a busy machine.
    for (double span : {60.5, 60.0, 60.5}) {
      StepFor(span, 0.25);
      game->WaitForSaves();
    }
    EXPECT_GE(log.Count("Game not saved"), 4u);
    EXPECT_FALSE(Shown("SaveFailureDialog"));
  }
  EXPECT_TRUE(game->Save());
  game->WaitForSaves();
  Step();
  EXPECT_FALSE(Shown("SaveFailureDialog"));
  ::testing_support::FailingWrites readOnly("gamesave.json", EROFS);
  EXPECT_TRUE(game->Save());
  game->WaitForSaves();
  Step();
  ASSERT_TRUE(Shown("SaveFailureDialog"));
  EXPECT_NE(Message().find("Read-only file system."), std::string::npos) << Message();
  game->WaitForSaves();
}

// In a browser a written save counts only once its copy reaches IndexedDB: a copy that fails is told
// as a failed save, and the next copy that gets there ends it.
TEST_F(SaveFailureUITest, ASaveWhoseCopyToTheLastingStoreFailsIsToldAsNotSaved) {
  struct Uninstall {
    ~Uninstall() { engine::StoreSync::SetHandler(nullptr); }
  } uninstall;
  std::vector<std::function<void(bool)>> copies;
  engine::StoreSync::SetHandler([&copies](std::function<void(bool)> done) { copies.push_back(std::move(done)); },
                                "the browser's storage did not take it");
  const auto answer = [&copies](bool kept) {
    ASSERT_FALSE(copies.empty());
    std::function<void(bool)> done = std::move(copies.front());
    copies.erase(copies.begin());
    done(kept);
  };
  EXPECT_TRUE(game->Save());
  game->WaitForSaves();
  Step();
  EXPECT_FALSE(Shown("SaveFailureDialog")) << "written, its copy under way";
  answer(false);
  EXPECT_EQ(game->LastSaveFailure(), "the browser's storage did not take it");
  Step();
  ASSERT_TRUE(Shown("SaveFailureDialog"));
  EXPECT_EQ(Message(),
            "Your progress could not be saved:\nthe browser's storage did not take it.\nThe game tries again every "
            "minute.");
  Step();
  TapOn("SaveFailureDialog/Window/CloseButton");
  Step();
  EXPECT_FALSE(Shown("SaveFailureDialog"));
  EXPECT_TRUE(game->Save());
  game->WaitForSaves();
  answer(true);
  EXPECT_FALSE(game->LastSaveFailure());
  Step();
  EXPECT_FALSE(Shown("SaveFailureDialog"));
}

}  // namespace
}  // namespace bastivor
