/*
 * Runs the prestige screen: each frame it redraws the figures from the currency totals, and it
 * turns a confirmed press into a prestige. Setup runs on the first enable, binding the buttons and
 * looking up the profiles Refresh reads. A press on the prestige button opens the dialog, whose
 * free and paid buttons both lead to ActuallyDoPrestige; that calls GameMain, and OnPrestige puts
 * the widgets back when OnSoftPrestige is raised. The static dismissedRooster flag is shared with
 * the tab's badge, which stays hidden while it is set.
 */
#include "game/ui/prestige/prestige_panel_ui.h"

#include "engine/scene/scene_object.h"
#include "engine/services/analytics.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/core/game_main.h"
#include "game/economy/calc_utils.h"
#include "game/economy/currency_profile.h"
#include "game/services/audio_controller.h"
#include "game/ui/widgets/currency_sensitive_button_ui.h"
#include "game/ui/widgets/ui_sounds.h"

namespace bastivor {
namespace {

// A handle that resolves to nothing is skipped, so callers need no check of their own.
void Show(const engine::SceneHandle& handle, bool shown) {
  if (engine::SceneObject* o = handle.Get()) o->SetActive(shown);
}

bool Showing(const engine::SceneHandle& handle) {
  const engine::SceneObject* o = handle.Get();
  return o && o->activeSelf();
}

// Setup displays this price and ActuallyDoPrestige charges it; with no config loaded both use the
// template's default.
double PremiumPrice() {
  const GameConfigTemplate* config = GameMain::GameConfig();
  return config ? config->PrestigePremiumCost : GameConfigTemplate{}.PrestigePremiumCost;
}

}  // namespace

void PrestigePanelUI::Awake() {
  // An alert that already holds when the panel first exists is not news.
  dismissedRooster = CalcUtils::ShouldRoosterPrestige();
}

void PrestigePanelUI::OnEnable() {
  if (!setup) Setup();
  // Opening the panel while the alert holds counts as having seen it.
  if (CalcUtils::ShouldRoosterPrestige()) dismissedRooster = true;
  Refresh();
  Show(confirmationGO, false);
}

void PrestigePanelUI::Setup() {
  gold = CurrencyProfile::GetCurrencyProfile(CurrencyType::Gold);
  prestige = CurrencyProfile::GetCurrencyProfile(CurrencyType::Prestige);
  premium = CurrencyProfile::GetCurrencyProfile(CurrencyType::Premium);
  minimumPrestigeGold = CalcUtils::MinimumPrestigeCurrency;
  Show(purchaseUnavailableGO, true);
  Show(purchaseAvailableGO, false);
  if (CurrencySensitiveButtonUI* c = premiumCost.Get()) c->Populate(PremiumPrice(), CurrencyType::Premium, false);
  if (engine::Button* b = freeButton.Get()) freeClick_ = b->onClick.Subscribe([this] { ActuallyDoPrestige(false); });
  if (engine::Button* b = paidButton.Get()) paidClick_ = b->onClick.Subscribe([this] { ActuallyDoPrestige(true); });
  if (engine::Button* b = cancelButton.Get()) {
    cancelClick_ = b->onClick.Subscribe([this] {
      UiSounds::PlayClick();
      Show(confirmationGO, false);
    });
  }
  if (engine::Button* b = prestigeButton.Get()) prestigeClick_ = b->onClick.Subscribe([this] { PrestigeDialog(); });
  if (engine::Text* t = description.Get()) {
    std::string text = t->text();
    const std::string placeholder = "[increase]";
    for (std::size_t at = text.find(placeholder); at != std::string::npos; at = text.find(placeholder, at)) {
      text.replace(at, placeholder.size(), CalcUtils::DamagePerPrestigeString);
      // Moves past the inserted text, so the search cannot find a token inside it and loop
      // forever.
      at += CalcUtils::DamagePerPrestigeString.size();
    }
    t->SetText(text);
  }
  softPrestige_ = GameMain::OnSoftPrestige.Subscribe([this] { OnPrestige(); });
  // Set before the call below, since Refresh returns at once while it is false.
  setup = true;
  Refresh();
}

void PrestigePanelUI::Refresh() {
  if (!setup || !gold || !prestige) return;
  const double G = gold->TotalGained();
  const double M = minimumPrestigeGold;
  const double P = prestige->TotalGained();
  const double n = CalcUtils::GetPrestigeGain(P, G);
  const bool reached = G >= M;

  if (CurrencySensitiveButtonUI* bar = unavailableProgressBar.Get()) bar->Populate(M, CurrencyType::Gold, true);
  if (engine::Text* t = totalGoldEarnedText.Get()) t->SetText(CalcUtils::FormatNumber(G, true));
  // Shown when points are held or could be gained. This tests Amount, while the figures below use
  // TotalGained.
  Show(prestigeValues, prestige->Amount() > 0 || n > 0);
  if (engine::Text* t = prestigeRewardText.Get()) {
    std::string text = CalcUtils::FormatNumber(P, true);
    if (reached) text += "\n<color=#11ff11>+(" + CalcUtils::FormatNumber(n, true) + ")</color>";
    t->SetText(text);
  }
  // A multiplier of 1.5 is shown as (1.5 - 1) * 100, a bonus of 50 percent. The second line puts
  // the gain n alone through the same function.
  if (engine::Text* t = multiplierText.Get()) {
    // '+' as a char: g++ 12 warns falsely (-Wrestrict) on "+" + a temporary string.
    std::string text = '+' + CalcUtils::FormatNumber((CalcUtils::GetPrestigeMultiplier(P) - 1) * 100, true) + "%";
    if (reached) {
      // The tag stays open: it colours the rest of the label.
      text +=
          "\n<color=#11ff11>+(" + CalcUtils::FormatNumber((CalcUtils::GetPrestigeMultiplier(n) - 1) * 100, true) + "%)";
    }
    t->SetText(text);
  }
  // Only switches forward; OnPrestige is what brings the progress bar back.
  if (reached && !Showing(purchaseAvailableGO)) {
    Show(purchaseAvailableGO, true);
    Show(purchaseUnavailableGO, false);
  }
  if (engine::Text* t = currencyButtonLabel.Get()) {
    t->SetText(CalcUtils::FormatNumber(G, false) + " / " + CalcUtils::FormatNumber(M, false));
  }
  if (earlyWarningGO.Get()) Show(earlyWarningGO, P < kWarningPoints && !CalcUtils::ShouldRoosterPrestige());
}

void PrestigePanelUI::PrestigeDialog() {
  UiSounds::PlayClick();
  engine::SceneObject* confirmation = confirmationGO.Get();
  if (!confirmation) return;
  confirmation->SetActive(true);
  engine::Transform& t = confirmation->transform();
  // A second press can come while the punch still runs: kill it and restore scale 1, or the new
  // punch would start from a stretched size.
  engine::Tweens::Kill(&t);
  t.SetLocalScale(1.f);
  engine::Tweens::PunchScale(t, kConfirmPunch, kConfirmSeconds);
}

void PrestigePanelUI::ActuallyDoPrestige(bool keepWorld) {
  GameMain* main = GameMain::Instance;
  if (!main || !gold) return;
  // Below the minimum no prestige happens, so nothing may be charged for one.
  if (gold->TotalGained() < minimumPrestigeGold) return;
  if (keepWorld) {
    // A failed payment returns with the dialog still open. Once it succeeds no path returns before
    // DoPrestige, so the charge is followed by the prestige.
    if (!premium || !premium->TryToSpendCurrency(PremiumPrice())) return;
    engine::Analytics::CustomEvent("Keep World Prestige");
  }
  if (AudioController::Instance) AudioController::PlayAudio(AudioController::Instance->purchaseSFX);
  main->DoPrestige(keepWorld);
}

void PrestigePanelUI::OnPrestige() {
  Show(purchaseAvailableGO, false);
  Show(purchaseUnavailableGO, true);
  Show(confirmationGO, false);
  // Lets the badge show again when the next alert comes up.
  dismissedRooster = false;
}

}  // namespace bastivor
