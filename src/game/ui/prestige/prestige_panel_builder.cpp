/*
 * Builds the prestige tab's widgets in code and wires them to one PrestigePanelUI, which supplies
 * the live values and reacts to the presses. BuildPrestigePanel lays the panel out from top to
 * bottom at fixed positions, then has BuildConfirmation add the dialog on a separate layer and
 * fill in its share of the handles. The component's holder stays inactive until that wiring is
 * done, since PrestigePanelUI binds its buttons once, when first enabled. The badge comes last and
 * shares no handle with the panel; the two meet through PrestigePanelUI's static dismissedRooster
 * flag.
 */
#include "game/ui/prestige/prestige_panel_builder.h"

#include "game/ui/prestige/prestige_panel_ui.h"
#include "game/ui/prestige/prestige_rooster_ui.h"
#include "game/ui/widgets/close_on_escape_ui.h"
#include "game/ui/widgets/currency_sensitive_button_ui.h"
#include "game/ui/widgets/panel_widgets.h"
#include "game/ui/widgets/ui_factory.h"

namespace bastivor {
namespace {

using F = UiFactory;

engine::Text* Caption(engine::SceneObject& parent, const char* name, const char* text, float x, float y, float w) {
  engine::Text* label = F::Label(parent, name, text, UiStyle::fontSmall, UiStyle::textMuted);
  F::Box(label->sceneObject(), x, y, w, 26.f);
  return label;
}

// The "0" stands only until PrestigePanelUI::Refresh writes the real number. Pass a height for two
// lines where Refresh may add a gain line below, as with the 76 for points and bonus; the gold
// total has one line and gets 40.
engine::Text* Figure(engine::SceneObject& parent, const char* name, engine::Color colour, float x, float y, float w,
                     float h) {
  // Two lines, the wider drawn smaller when it must ("+(999.99e132%)"): a shrunk label keeps its tags.
  engine::Text* label = F::Shrinking(F::Label(parent, name, "0", UiStyle::fontLarge, colour));
  label->SetBold(true);
  F::Box(label->sceneObject(), x, y, w, h);
  return label;
}

void BuildConfirmation(engine::SceneObject& dialogLayer, PrestigePanelUI& ui) {
  // On the dialog layer, so its dimmer covers the tab row and its badges too.
  engine::SceneObject* root = F::Node(dialogLayer, "Confirmation");
  // The dimmer takes the presses around the window, so nothing behind it is pressed.
  F::Panel(*root, "Dimmer", UiStyle::dimmer);
  engine::SceneObject& window = F::Panel(*root, "ConfirmWindow", UiStyle::panelSolid)->sceneObject();
  // Rows are stacked by hand in the 400-high window: the free button covers 120 to 180, the paid
  // one 228 to 298, and the cancel button, 56 high and 18 above the bottom edge, 326 to 382. A
  // taller row needs the ones below it moved.
  F::RectOf(window).Place({0.5f, 0.5f}, {0.f, 0.f}, {460.f, 400.f});
  engine::UiImage* edge = F::Panel(window, "Edge", UiStyle::prestige);
  F::TopStrip(edge->sceneObject(), 0.f, 4.f);
  engine::Text* title = F::Label(window, "ConfirmTitle", "Prestige now?", UiStyle::fontLarge, UiStyle::prestige);
  title->SetBold(true);
  F::TopStrip(title->sceneObject(), 20.f, 36.f);

  engine::Text* freeText =
      F::Label(window, "FreeText", "Start a new world on the next map:\nstages, towers, gold and research reset",
               UiStyle::fontSmall, UiStyle::textMuted);
  F::TopStrip(freeText->sceneObject(), 66.f, 48.f);
  engine::Button* free = F::MakeButton(window, "FreeButton", "Prestige, new world", UiStyle::dangerFace);
  F::RectOf(free->sceneObject()).Place({0.5f, 0.f}, {0.f, 120.f}, {380.f, 60.f});

  engine::Text* paidText =
      F::Label(window, "PaidText", "Or keep stages, towers and research:", UiStyle::fontSmall, UiStyle::textMuted);
  F::TopStrip(paidText->sceneObject(), 196.f, 28.f);
  engine::SceneObject* paid = F::Node(window, "PaidButton");
  F::RectOf(*paid).Place({0.5f, 0.f}, {0.f, 228.f}, {380.f, 70.f});
  PanelWidgets::PriceButton price = PanelWidgets::MakePriceButton(*paid, UiStyle::buttonFace);
  // The price on the left half, what it buys on the right.
  F::RectOf(price.cost->currencyText.Get()->sceneObject())
      .Stretch({0.f, 0.f}, {0.5f, 1.f}, {36.f, 0.f}, {0.f, UiStyle::lip + 12.f});
  engine::Text* paidCaption =
      F::Label(*paid, "Caption", "Keep world", UiStyle::fontBody, UiStyle::text, engine::TextAnchor::MiddleRight);
  paidCaption->SetBold(true);
  F::RectOf(paidCaption->sceneObject()).Stretch({0.5f, 0.f}, {1.f, 1.f}, {4.f, 0.f}, {14.f, UiStyle::lip + 12.f});

  engine::Button* cancel = F::MakeButton(window, "CancelButton", "Not yet", UiStyle::tabFace);
  F::RectOf(cancel->sceneObject()).Place({0.5f, 1.f}, {0.f, -18.f}, {200.f, 56.f});

  // PrestigePanelUI::Setup skips handles that resolve to nothing, so a button left out here would
  // be drawn but do nothing when pressed.
  ui.confirmationGO = root->Handle();
  ui.cancelButton = engine::BehaviourHandle<engine::Button>(cancel);
  ui.freeButton = engine::BehaviourHandle<engine::Button>(free);
  ui.paidButton = engine::BehaviourHandle<engine::Button>(price.button);
  ui.premiumCost = engine::BehaviourHandle<CurrencySensitiveButtonUI>(price.cost);
  // Cancel is the button to pass: its handler only plays a click and hides the dialog, while the
  // other two can prestige.
  CloseOnEscapeUI::Mark(*root, cancel);
  root->SetActive(false);
}

}  // namespace

// Call it once per panel: it adds nodes without looking for earlier ones, so a second call would
// double everything. The returned component sits on the holder node made here.
PrestigePanelUI* BuildPrestigePanel(engine::SceneObject& panel, engine::SceneObject& dialogLayer,
                                    engine::SceneObject* prestigeTab) {
  const float width = 516.f;
  Caption(panel, "GoldEarnedCaption", "Gold earned in this world", 0.f, 84.f, width);
  engine::Text* goldEarned = Figure(panel, "TotalGoldEarnedText", UiStyle::gold, 0.f, 110.f, width, 40.f);

  engine::SceneObject& values = F::Panel(panel, "PrestigeValues", UiStyle::panel)->sceneObject();
  F::Box(values, 16.f, 164.f, width - 32.f, 120.f);
  // Two equal columns: (516 - 32) / 2 gives 242 each, points from 0 and bonus from 242.
  const float half = (width - 32.f) / 2.f;
  Caption(values, "PointsCaption", "Prestige points", 0.f, 8.f, half);
  engine::Text* reward = Figure(values, "PrestigeRewardText", UiStyle::prestige, 0.f, 36.f, half, 76.f);
  Caption(values, "BonusCaption", "Damage bonus", half, 8.f, half);
  engine::Text* multiplier = Figure(values, "MultiplierText", UiStyle::text, half, 36.f, half, 76.f);

  // Setup swaps [increase] for the damage per point, so the token must be spelled as it is there.
  engine::Text* description = F::Label(panel, "Description",
                                       "Prestige ends this world for prestige points.\n"
                                       "Each point adds [increase] to all tower damage.\n"
                                       "The more gold you earn first, the more points.",
                                       UiStyle::fontSmall, UiStyle::text);
  description->SetOverflow(engine::TextOverflow::Overflow);
  F::Box(description->sceneObject(), 0.f, 298.f, width, 84.f);

  engine::Text* warning = F::Label(panel, "EarlyWarning", "A prestige now would not double your points",
                                   UiStyle::fontSmall, UiStyle::priceFilling);
  F::Box(warning->sceneObject(), 0.f, 388.f, width, 28.f);

  // This block and PurchaseAvailable fill the same box, 424 to 530, so just one may be active;
  // Refresh and OnPrestige switch them as a pair.
  engine::SceneObject* unavailable = F::Node(panel, "PurchaseUnavailable");
  // Ends by 540: a 3:4 screen leaves the panel 550 high.
  F::Box(*unavailable, 16.f, 424.f, width - 32.f, 106.f);
  // The amount is plain text here, so a change to CalcUtils::MinimumPrestigeCurrency has to be
  // repeated in it.
  Caption(*unavailable, "MinimumCaption", "Earn 100.00M gold in this world to prestige", 0.f, 0.f, width - 32.f);
  engine::SceneObject* progress = F::Node(*unavailable, "UnavailableProgressBar");
  F::Box(*progress, 0.f, 32.f, width - 32.f, 70.f);
  PanelWidgets::PriceButton bar = PanelWidgets::MakePriceButton(*progress, UiStyle::tabFace);
  bar.button->SetInteractable(false);  // a bar, not a purchase
  // Refresh writes "earned / minimum" into this button's cost text, which the bar would otherwise
  // fill with the bare cost.
  bar.cost->populateCostText = false;
  bar.cost->punchScaleTransform = {};
  bar.cost->greyscaleImages.clear();  // it is only shown while short of the minimum: it keeps its colour
  engine::Text* barLabel = bar.cost->currencyText.Get();

  engine::SceneObject* available = F::Node(panel, "PurchaseAvailable");
  F::Box(*available, 16.f, 424.f, width - 32.f, 106.f);
  engine::Button* prestigeButton = F::MakeButton(*available, "PrestigeButton", "Prestige", UiStyle::confirmFace);
  F::RectOf(prestigeButton->sceneObject()).Place({0.5f, 0.f}, {0.f, 14.f}, {320.f, 80.f});

  engine::SceneObject* holder = F::Node(panel, "PrestigePanelHolder");
  holder->SetActive(false);
  auto* ui = holder->AddComponent<PrestigePanelUI>();
  ui->totalGoldEarnedText = engine::BehaviourHandle<engine::Text>(goldEarned);
  ui->prestigeRewardText = engine::BehaviourHandle<engine::Text>(reward);
  ui->multiplierText = engine::BehaviourHandle<engine::Text>(multiplier);
  ui->prestigeValues = values.Handle();
  ui->currencyButtonLabel = engine::BehaviourHandle<engine::Text>(barLabel);
  ui->purchaseUnavailableGO = unavailable->Handle();
  ui->unavailableProgressBar = engine::BehaviourHandle<CurrencySensitiveButtonUI>(bar.cost);
  ui->purchaseAvailableGO = available->Handle();
  ui->prestigeButton = engine::BehaviourHandle<engine::Button>(prestigeButton);
  ui->earlyWarningGO = warning->sceneObject().Handle();
  ui->description = engine::BehaviourHandle<engine::Text>(description);
  BuildConfirmation(dialogLayer, *ui);
  // Not before BuildConfirmation: Setup runs once, and a dialog button assigned after it would
  // never be subscribed.
  holder->SetActive(true);

  if (prestigeTab) {
    engine::SceneObject* badge = F::Node(*prestigeTab, "PrestigeRooster");
    auto* rooster = badge->AddComponent<PrestigeRoosterUI>();
    rooster->alertImage = PanelWidgets::MakeAlertImage(*badge, "PrestigeAlert")->sceneObject().Handle();
  }
  return ui;
}

}  // namespace bastivor
