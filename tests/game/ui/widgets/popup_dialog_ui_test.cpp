/*
 * Drives two message dialogs in the assembled interface through opening and closing, by button, by
 * the dimmed area around the window and by direct call. Besides each dialog's own visibility the
 * tests follow dialogShown, the one static flag that all dialogs share.
 */
#include "game/ui/widgets/popup_dialog_ui.h"

#include "engine/tween/tweens.h"
#include "game/ui/hud_fixture.h"
#include "game/ui/widgets/ui_factory.h"

namespace bastivor {
namespace {

class PopupDialogUITest : public testing_hud::HudTest {
 protected:
  void SetUp() override {
    HudTest::SetUp();
    BootWithInterface();
    engine::SceneObject* layer = Find(InterfaceScene::kDialogLayer);
    // A fatal failure in SetUp keeps the test body from running, so no test goes on with null
    // dialogs.
    ASSERT_NE(layer, nullptr);
    first = UiFactory::MakeMessageDialog(*layer, "FirstDialog", "First", "The first message");
    second = UiFactory::MakeMessageDialog(*layer, "SecondDialog", "Second", "The second message");
  }
  static void Open(PopupDialogUI* dialog) {
    // The object is activated first and populated second, the order in which a dialog is brought
    // up.
    dialog->sceneObject().SetActive(true);
    dialog->Populate();
  }
  static bool Shown(PopupDialogUI* dialog) { return dialog->sceneObject().activeInHierarchy(); }

  PopupDialogUI* first = nullptr;
  PopupDialogUI* second = nullptr;
};

TEST_F(PopupDialogUITest, StartsHiddenAndOpensWithThePunchOfItsIcon) {
  EXPECT_FALSE(Shown(first));
  EXPECT_FALSE(PopupDialogUI::dialogShown);
  Open(first);
  EXPECT_TRUE(Shown(first));
  EXPECT_TRUE(PopupDialogUI::dialogShown);
  engine::Transform& icon = first->icon.Get()->transform();
  Step();
  EXPECT_TRUE(engine::Tweens::IsTweening(&icon));
  // One frame in, the punch has moved the scale away from 1; after it ends the scale must be back
  // at 1, or repeated openings would leave the icon distorted.
  EXPECT_NE(icon.localScale().x, 1.f);
  StepFor(0.3);
  EXPECT_FALSE(engine::Tweens::IsTweening(&icon));
  EXPECT_FLOAT_EQ(icon.localScale().x, 1.f);
}

TEST_F(PopupDialogUITest, TheCloseButtonAndTheDimmedFallbackBothClose) {
  for (const char* closer : {"CloseButton", "Fallback"}) {
    SCOPED_TRACE(closer);
    // The second pass reopens the dialog the first one closed, so reopening is covered too.
    Open(first);
    Step();  // its buttons are wired when it first runs
    engine::SceneObject* target = first->sceneObject().FindDescendant(closer);
    ASSERT_NE(target, nullptr);
    // The fallback is tapped in a corner, away from the window over it.
    const glm::vec2 at = std::string(closer) == "Fallback" ? glm::vec2(20.f, 20.f) : CentreOf(closer);
    Send(engine::PointerPhase::Down, at);
    Send(engine::PointerPhase::Up, at);
    EXPECT_FALSE(Shown(first));
    EXPECT_FALSE(PopupDialogUI::dialogShown);
  }
}

TEST_F(PopupDialogUITest, ATapOnTheWindowItselfDoesNotClose) {
  Open(first);
  Step();
  TapOn("Message");
  EXPECT_TRUE(Shown(first));
  EXPECT_TRUE(PopupDialogUI::dialogShown);
}

TEST_F(PopupDialogUITest, TheFlagFollowsTheLastOpeningOrClosingOfAnyDialog) {
  Open(first);
  Open(second);
  Step();
  // The flag is not a count of open dialogs: two openings followed by one closing leave it false.
  second->ClickClose();
  EXPECT_TRUE(Shown(first));
  EXPECT_FALSE(Shown(second));
  EXPECT_FALSE(PopupDialogUI::dialogShown);  // although the first is still open
  Open(second);
  EXPECT_TRUE(PopupDialogUI::dialogShown);
}

}  // namespace
}  // namespace bastivor
