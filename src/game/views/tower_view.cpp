/*
 * Runs the visible side of a tower: turning towards its target, the range circle, the selection
 * disc, the upgrade marker and the pops and particles. Awake looks up the named child objects, and
 * later methods check for those that were not found. The first enable subscribes to the panel
 * events, through which each view decides to show or hide its circle. Update turns the holder and
 * refreshes the marker. The owner is a plain pointer that may be null, as for a drag preview, so
 * Detach must clear it before the tower goes away.
 */
#include "game/views/tower_view.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "engine/core/time.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tweens.h"
#include "game/battle/tower.h"
#include "game/battle/waypoints.h"
#include "game/core/game_main.h"
#include "game/economy/calc_utils.h"
#include "game/economy/currency_profile.h"
#include "game/economy/multi_buy_controller.h"
#include "game/services/audio_controller.h"
#include "game/ui/tower_details/game_panel_ui.h"
#include "game/ui/widgets/mobile_utils.h"
#include "game/views/camera_shake.h"
#include "game/views/mesh_part.h"
#include "game/views/particle_burst.h"
#include "game/views/view_math.h"

namespace bastivor {
namespace {

constexpr engine::Color kSelected{0.f, 1.f, 0.f, 1.f};
// With alpha 0 MeshPart::Emit skips the disc, so this tint hides it.
constexpr engine::Color kUnselected{1.f, 1.f, 1.f, 0.f};

}  // namespace

std::unique_ptr<TowerView> TowerView::FromParams(const engine::BehaviourParams& params) {
  auto view = std::make_unique<TowerView>();
  view->doesRotate = params.GetBool("doesRotate", true);
  view->upgradeSizes = params.GetFloats("upgradeSizes");
  return view;
}

void TowerView::Awake() { FindMarkers(); }

void TowerView::FindMarkers() {
  auto find = [this](const char* name) -> engine::SceneObject* { return sceneObject().FindDescendant(name); };
  if (auto* o = find(kHolder)) towerHolder = &o->transform();
  if (auto* o = find(kMuzzle)) muzzlePosition = &o->transform();
  if (auto* o = find(kRange)) rangeIndicator = o->GetComponent<MeshPart>();
  if (auto* o = find(kSelection)) selectionIndicator = o->GetComponent<MeshPart>();
  if (auto* o = find(kUpgradeMarker)) upgradeIndicator = &o->transform();
  if (auto* o = find(kLevelUpParticles)) levelUpParticles = o->GetComponent<ParticleBurst>();
  if (auto* o = find(kPlaceParticles)) placeParticles = o->GetComponent<ParticleBurst>();
  // Without a holder the whole model turns and pops.
  if (!towerHolder) towerHolder = &transform();
  // The resting place that a snap drop ends at and Pop returns to, so it has to be read before
  // anything moves the holder.
  holderRest_ = towerHolder->localPosition();
  // Must follow the lookups above, because the range circle and selection disc are told apart from
  // the model by their pointers.
  CollectModelParts(sceneObject());
}

// Gathers the parts of this object and everything below it. The list is filled once, so a part
// added later would not be tinted.
void TowerView::CollectModelParts(const engine::SceneObject& object) {
  std::vector<MeshPart*> parts;
  object.GetComponents(parts);
  for (MeshPart* part : parts) {
    if (part != rangeIndicator && part != selectionIndicator) modelParts_.push_back(part);
  }
  for (std::size_t i = 0; i < object.childCount(); ++i) CollectModelParts(*object.GetChild(i));
}

void TowerView::TintModel(engine::Color tint) {
  for (MeshPart* part : modelParts_) part->tint = tint;
}

void TowerView::ShowPlacement(bool overFreeNode) {
  // Only a change does anything, so repeating the same state while dragging does not restart the
  // pop or the drop.
  if (placement_ == overFreeNode) return;
  placement_ = overFreeNode;
  if (!overFreeNode) {
    TintModel(kCannotPlaceTint);
    return;
  }
  TintModel({1.f, 1.f, 1.f, 1.f});
  Pop();
  // Without a holder of its own the model's transform is its place on the ground; only a holder drops.
  if (towerHolder == &transform()) return;
  // Pop has to come first: it kills the holder's tweens and puts it back at rest, which would
  // cancel this drop if it ran afterwards.
  towerHolder->SetLocalPosition(holderRest_ + glm::vec3(0.f, kSnapDrop, 0.f));
  engine::Tweens::LocalMove(*towerHolder, holderRest_, kSnapSeconds).SetEase(engine::Ease::InQuad);
}

void TowerView::OnEnable() {
  if (enabledOnce_) return;
  enabledOnce_ = true;
  // Both subscriptions capture `this` and last until OnDestroy, so a view that is merely disabled
  // keeps hearing the events.
  closePanel_ = GamePanelUI::OnCloseUpgradePanel.Subscribe([this](Tower* tower) { CloseUpgradePanel(tower); });
  openDetails_ = OnOpenTowerDetails.Subscribe([this](Tower* tower, TowerView* view) { OpenTowerDetails(tower, view); });
  gold = CurrencyProfile::GetCurrencyProfile(CurrencyType::Gold);
  if (selectionIndicator) selectionIndicator->tint = kUnselected;
}

void TowerView::OnDestroy() {
  closePanel_.Reset();
  openDetails_.Reset();
}

// Without an owner the view ignores taps and leaves the upgrade marker alone, and without a target
// it stops turning.
void TowerView::Detach() {
  owner = nullptr;
  currentTarget.Reset();
}

void TowerView::Populate(float radius, bool isDraggedOut) {
  if (!isDraggedOut) {
    SetRangeAlpha(0.f);
    return;
  }
  if (rangeIndicator) {
    rangeIndicator->transform().SetLocalScale(0.f);
    // The circle's scale is a diameter: a radius of 3 grows it to 6.
    TweenRangeScale(2.f * radius);
    SetRangeAlpha(0.f);
    TweenRangeAlpha(1.f);
  }
  if (selectionIndicator) selectionIndicator->tint = kUnselected;
  if (upgradeIndicator) upgradeIndicator->sceneObject().SetActive(false);
}

void TowerView::SetOwner(Tower* tower) {
  owner = tower;
  if (!doesRotate || !towerHolder || Waypoints::AllPoints.empty()) return;
  // A new tower starts out facing the first waypoint of the path.
  towerHolder->SetRotation(ViewMath::LookRotation(Waypoints::AllPoints.front() - transform().position()));
}

void TowerView::TrackTarget(const Enemy* target) {
  // The handle only reads the enemy; it needs the pointer to check the generation.
  currentTarget = EnemyHandle(const_cast<Enemy*>(target));
}

void TowerView::Update() {
  if (const Enemy* enemy = currentTarget.Get()) {
    const glm::vec3 to = enemy->position() - transform().position();
    if (glm::length(to) > 1e-6f) RotateSlerp(glm::normalize(to), kTurnSpeed);
  }
  UpgradeIndicator();
}

void TowerView::RotateSlerp(glm::vec3 direction, float turnSpeed) {
  if (!doesRotate || !towerHolder) return;
  const glm::quat goal = ViewMath::LookRotation(direction);
  // The share of the remaining turn made this frame: a turn speed of 10 over 0.02 seconds gives
  // 0.2. Capped at 1, a long frame ends at the goal instead of overshooting.
  const float fraction = std::clamp(engine::Time::deltaTime() * turnSpeed, 0.f, 1.f);
  const glm::quat r = glm::slerp(towerHolder->rotation(), goal, fraction);
  towerHolder->SetRotation(ViewMath::Heading(r));
}

// Counts how many multi-buy amounts, taken in order, the gold covers, stopping at the first that
// is too dear. Costs are worked out again only when the balance or level has changed since the
// last call. The caller must have checked that there is an owner.
int TowerView::AffordableSteps() {
  const double balance = gold ? gold->Amount() : 0.0;
  const std::int32_t level = owner->Level();
  if (balance == lastGold_ && level == lastLevel_) return lastSteps_;
  lastGold_ = balance;
  lastLevel_ = level;
  int n = 0;
  for (std::int32_t count : MultiBuyController::multipliers) {
    const double cost = CalcUtils::GetTowerUpgradeCost(*owner->towerTemplate(), level, count);
    if (!gold || !gold->CanAfford(cost)) break;
    ++n;
  }
  lastSteps_ = n;
  return n;
}

// Shows the marker while the tower can still level up, the setting allows it and at least one
// purchase is affordable, with a size that follows the number of affordable steps.
void TowerView::UpgradeIndicator() {
  if (!upgradeIndicator || upgradeSizes.empty() || !owner) return;
  engine::SceneObject& marker = upgradeIndicator->sceneObject();
  const GameConfigTemplate* config = GameMain::GameConfig();
  const bool shown = owner->Level() < owner->towerTemplate()->maximumLevel && config && config->showInGameUpgradeModels;
  const int n = shown ? AffordableSteps() : 0;
  if (n == 0) {
    if (marker.activeSelf()) marker.SetActive(false);
    return;
  }
  // One step picks the first size, and counts beyond the list keep the last: with three sizes,
  // five steps give index 2.
  const std::size_t k = std::min<std::size_t>(static_cast<std::size_t>(n - 1), upgradeSizes.size() - 1);
  const float goal = upgradeSizes[k];
  if (!marker.activeSelf()) {
    // Set to zero before activation, so the marker grows from nothing instead of appearing at its
    // former size.
    upgradeIndicator->SetLocalScale(0.f);
    marker.SetActive(true);
  }
  // Restarted every frame, so the marker eases towards its size and follows the balance; once there it
  // is simply left, which looks the same and costs nothing.
  const glm::vec3 scale = upgradeIndicator->localScale();
  if (std::abs(scale.x - goal) < 1e-3f && std::abs(scale.y - goal) < 1e-3f && std::abs(scale.z - goal) < 1e-3f) {
    if (scale != glm::vec3(goal)) {
      // The tween is stopped before the exact size is set, or its next step could overwrite it.
      engine::Tweens::Kill(upgradeIndicator);
      upgradeIndicator->SetLocalScale(goal);
    }
    return;
  }
  engine::Tweens::Kill(upgradeIndicator);
  engine::Tweens::Scale(*upgradeIndicator, goal, kTweenSeconds);
}

void TowerView::SetRangeAlpha(float alpha) {
  if (rangeIndicator) rangeIndicator->tint = {1.f, 1.f, 1.f, alpha};
}

void TowerView::TweenRangeScale(float to) {
  if (rangeIndicator) engine::Tweens::Scale(rangeIndicator->transform(), to, kTweenSeconds);
}

void TowerView::TweenRangeAlpha(float to) {
  if (!rangeIndicator) return;
  MeshPart* part = rangeIndicator;
  engine::Tweens::To([part] { return part->tint; }, [part](engine::Color c) { part->tint = c; },
                     engine::Color{1.f, 1.f, 1.f, to}, kTweenSeconds)
      .SetTarget(&part->tint)
      .SetLink(part->sceneObject());
}

void TowerView::SetSelectionTint(bool selected) {
  if (selectionIndicator) selectionIndicator->tint = selected ? kSelected : kUnselected;
}

void TowerView::ShowRadius() {
  if (rangeIndicator) {
    // Fades and growth still running from an earlier call are stopped first, so the circle opens
    // cleanly from zero.
    engine::Tweens::Kill(&rangeIndicator->tint);
    engine::Tweens::Kill(&rangeIndicator->transform());
    rangeIndicator->transform().SetLocalScale(0.f);
    TweenRangeScale(owner ? 2.f * owner->towerTemplate()->Range : 0.f);
    SetRangeAlpha(0.f);
    TweenRangeAlpha(1.f);
  }
  SetSelectionTint(true);
}

void TowerView::HideRadius() {
  // A later tween of the circle overrides an earlier one frame by frame; stopping the earlier ones
  // gives the same picture, and does not depend on the order the tween pool steps them in (a tower
  // dropped within a quarter second of being dragged out would otherwise keep its circle).
  if (rangeIndicator) {
    engine::Tweens::Kill(&rangeIndicator->tint);
    engine::Tweens::Kill(&rangeIndicator->transform());
  }
  // Both helpers check for the circle themselves, so a model without one gets here unharmed.
  TweenRangeScale(0.f);
  TweenRangeAlpha(0.f);
  SetSelectionTint(false);
}

void TowerView::Pop() {
  if (!towerHolder) return;
  engine::Tweens::Kill(towerHolder);
  // Back to full size before the punch; otherwise quick repeated pops would start from a
  // half-punched scale and the model could end up the wrong size.
  towerHolder->SetLocalScale(1.f);
  // A snap's drop still under way lands at once.
  if (towerHolder != &transform()) towerHolder->SetLocalPosition(holderRest_);
  engine::Tweens::PunchScale(*towerHolder, 0.25f, 0.25f);
}

void TowerView::OnLevelUp() {
  Pop();
  if (levelUpParticles) levelUpParticles->Play();
}

void TowerView::OnDrop() {
  if (placeParticles) placeParticles->Play();
  Pop();
  if (CameraShake::Instance) CameraShake::Instance->InduceStress(0.1f);
}

void TowerView::OnTapped(const engine::TapEventData&) {
  if (MobileUtils::IsPointerOverInterface()) return;
  // A drag preview has no tower to show details of.
  if (!owner) return;
  if (AudioController::Instance) AudioController::PlayAudio(AudioController::Instance->clickSFX);
  // Raised for every subscribed view and not handled here directly, so the tapped one opens its
  // circle and the others close theirs in OpenTowerDetails.
  OnOpenTowerDetails.Raise(owner, this);
}

void TowerView::OpenTowerDetails(Tower*, TowerView* view) {
  if (view == this) {
    Pop();
    ShowRadius();
  } else {
    HideRadius();
  }
}

void TowerView::CloseUpgradePanel(Tower* tower) {
  // The null check matters because a preview's owner is null too, and a null tower would otherwise
  // match it.
  if (tower && tower == owner) HideRadius();
}

}  // namespace bastivor
