/*
 * Drives the save-code buttons of the options panel and checks what reaches the clipboard, which
 * dialog opens and which game is in play afterwards. An export writes the code through the
 * clipboard service that is set, and an import reads it back through the same service. Two
 * services cover the two ways text can arrive: a memory clipboard that has it ready, and a page
 * box that hands it over when the test calls the stored callback. The tests use currentWorld as a
 * mark, so the exported game can be told from the one in play.
 */
#include "game/ui/options/save_code_ui.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/services/clipboard.h"
#include "engine/ui/text.h"
#include "game/persistence/save_code.h"
#include "game/ui/options/options_panel_builder.h"
#include "game/ui/screens_fixture.h"

namespace bastivor {
namespace {

class SaveCodeUITest : public testing_screens::ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    engine::Clipboard::SetService(clipboard);
  }
  void TearDown() override {
    // The service is static state that outlives the test, so it is taken out here instead of being
    // left for the next one.
    engine::Clipboard::SetService(nullptr);
    ScreensTest::TearDown();
  }
  // Has to run before Press or TextOf, which look widgets up in the interface built here.
  void OpenOptions() {
    BootInterface();
    BuildOptionsPanel(*Node(*content, "OptionsPanel"));
    Step();
  }
  // Calls the button directly instead of tapping the screen, so the checks for a missing or hidden
  // button are made by hand. A failed ASSERT leaves this helper but not the test that called it.
  void Press(const std::string& button) {
    engine::Button* b = Widget<engine::Button>(button);
    ASSERT_NE(b, nullptr) << button;
    ASSERT_TRUE(b->sceneObject().activeInHierarchy()) << button << " is hidden";
    b->Press();
    Step();
  }
  std::string TextOf(const std::string& name) { return Widget<engine::Text>(name)->text(); }

  // Shared with the clipboard service, so a test can read what an export wrote or plant the text
  // an import will find.
  std::shared_ptr<engine::MemoryClipboard> clipboard = std::make_shared<engine::MemoryClipboard>();
};

TEST_F(SaveCodeUITest, ExportPutsTheCodeOnTheClipboardAndSaysWhere) {
  OpenOptions();
  // Fatal, because the next line dereferences what Find returns.
  ASSERT_TRUE(Find("SaveCodeMessage")) << "the dialogs are on the dialog layer";
  EXPECT_EQ(Find("SaveCodeMessage")->parent(), dialogLayer);
  Press("ExportSaveButton");
  ASSERT_TRUE(clipboard->text.has_value());
  EXPECT_TRUE(clipboard->text->starts_with("BSTV1."));
  EXPECT_TRUE(Shown("SaveCodeDialog"));
  EXPECT_EQ(TextOf("SaveCodeDialog/Window/Title"), "Save code copied");
  EXPECT_EQ(TextOf("SaveCodeDialog/Window/Message"),
            "Your save code is on the clipboard and in save-code.txt in the game's data folder. Import it on the "
            "other device to play on there.");
  EXPECT_TRUE(PopupDialogUI::dialogShown);
}

TEST_F(SaveCodeUITest, ImportAsksFirstAndCancelChangesNothing) {
  OpenOptions();
  Profile().currentWorld = 6;
  Press("ExportSaveButton");
  // The export's dialog must be closed first, or the check below that SaveCodeDialog is hidden
  // would fail on the old one.
  Press("CloseButton");
  Profile().currentWorld = 2;
  Press("ImportSaveButton");
  EXPECT_FALSE(Shown("SaveCodeDialog"));
  ASSERT_TRUE(Shown("SaveCodeConfirm"));
  // World 6 proves that the summary describes the code: the game in play is at world 2 by now.
  EXPECT_NE(TextOf("SummaryText").find("World 6, stage 1"), std::string::npos) << TextOf("SummaryText");
  Press("SaveCodeConfirm/ConfirmWindow/CancelButton");
  EXPECT_FALSE(Shown("SaveCodeConfirm"));
  EXPECT_EQ(Profile().currentWorld, 2);

  // The clipboard still holds the code after a cancel, so the second import needs no new export.
  Press("ImportSaveButton");
  Press("ReplaceButton");
  EXPECT_FALSE(Shown("SaveCodeConfirm"));
  EXPECT_EQ(Profile().currentWorld, 6) << "the code's game";
  EXPECT_EQ(TextOf("SaveCodeDialog/Window/Title"), "Save imported");
  EXPECT_EQ(TextOf("SaveCodeDialog/Window/Message"),
            "The code's game is now yours. The one it replaced is kept as a backup in the game's data folder.");
}

TEST_F(SaveCodeUITest, ARefusedCodeSaysWhyAndAsksNothing) {
  OpenOptions();
  // Has the right prefix and three dotted parts, so the refusal is about the checksum.
  clipboard->text = "BSTV1.nonsense.00000000";
  Press("ImportSaveButton");
  EXPECT_FALSE(Shown("SaveCodeConfirm"));
  EXPECT_EQ(TextOf("SaveCodeDialog/Window/Title"), "Code not imported");
  EXPECT_EQ(TextOf("SaveCodeDialog/Window/Message"),
            "The checksum does not match: the code was changed or damaged. Your game is unchanged.");
  // Leaves no value at all, which is a different state from an empty string.
  clipboard->text.reset();
  Press("CloseButton");
  Press("ImportSaveButton");
  EXPECT_EQ(TextOf("SaveCodeDialog/Window/Message"), "The clipboard holds no text. Your game is unchanged.");
}

// A page's box: it shows what it is given, and answers an ask only once the player pastes.
class PageBox : public engine::ClipboardService {
 public:
  bool SetText(std::string_view text) override {
    shown = std::string(text);
    return true;
  }
  std::optional<std::string> GetText() override { return std::nullopt; }
  bool ShowsText() const override { return true; }
  // Keeps the callback for the test to call, which plays the player's paste. A later ask replaces
  // an earlier one.
  void AskForText(std::function<void(std::optional<std::string>)> given) override { asked = std::move(given); }

  std::string shown;
  std::function<void(std::optional<std::string>)> asked;
};

TEST_F(SaveCodeUITest, OnAPageTheCodeIsShownAndTheImportWaitsForThePaste) {
  auto box = std::make_shared<PageBox>();
  engine::Clipboard::SetService(box);
  OpenOptions();
  Profile().currentWorld = 6;
  Press("ExportSaveButton");
  EXPECT_TRUE(box->shown.starts_with("BSTV1."));
  EXPECT_EQ(TextOf("SaveCodeDialog/Window/Title"), "Save code ready");
  EXPECT_EQ(TextOf("SaveCodeDialog/Window/Message"),
            "Your save code is in the box at the top of the page: copy it from there. Import it on the other "
            "device to play on there.");
  Press("CloseButton");
  Profile().currentWorld = 2;

  Press("ImportSaveButton");
  ASSERT_TRUE(box->asked) << "the page is asked for the code";
  EXPECT_FALSE(Shown("SaveCodeConfirm")) << "nothing to confirm before the paste";
  EXPECT_FALSE(Shown("SaveCodeDialog"));
  std::string damaged = box->shown;
  // Swaps the middle character for B if it is A and for A otherwise, so the text is certain to
  // differ from the code.
  damaged[damaged.size() / 2] = damaged[damaged.size() / 2] == 'A' ? 'B' : 'A';
  // Empties asked before the callback runs, so the later check on it proves that the second import
  // asked anew.
  std::exchange(box->asked, nullptr)(damaged);
  Step();
  EXPECT_FALSE(Shown("SaveCodeConfirm"));
  EXPECT_EQ(TextOf("SaveCodeDialog/Window/Title"), "Code not imported");
  EXPECT_EQ(Profile().currentWorld, 2);
  Press("CloseButton");

  Press("ImportSaveButton");
  ASSERT_TRUE(box->asked);
  std::exchange(box->asked, nullptr)(box->shown);
  Step();
  ASSERT_TRUE(Shown("SaveCodeConfirm"));
  Press("ReplaceButton");
  EXPECT_EQ(Profile().currentWorld, 6) << "the code's game";
}

}  // namespace
}  // namespace bastivor
