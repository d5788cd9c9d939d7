/*
 * Simulates rewarded ads with a small state machine driven by real time. Initialize sets a
 * deadline, Show starts a video, and Update compares the clock with both, changes the state and
 * posts the notices. Callbacks run only from the DeliverPosted call at the end of Update, so
 * Update has to be called regularly for anything to be reported.
 */
#include "engine/services/desktop_ad_service.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/time.h"

namespace engine {
namespace {

bool IsSevenDigits(const std::string& id) {
  return id.size() == 7 && std::all_of(id.begin(), id.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
}

double Now() { return Time::realtimeSinceStartup(); }

}  // namespace

DesktopAdService::DesktopAdService(Settings settings) : settings_(std::move(settings)) {
  // The isfinite test is needed for NaN, which would pass the `< 0` comparison.
  if (!std::isfinite(settings_.videoSeconds) || settings_.videoSeconds < 0) {
    Log::Warning("DesktopAds: video length must be 0 seconds or more, got {0}; videos end at once",
                 settings_.videoSeconds);
    settings_.videoSeconds = 0;
  }
  if (!std::isfinite(settings_.initializeSeconds) || settings_.initializeSeconds < 0) settings_.initializeSeconds = 0;
}

void DesktopAdService::Initialize(const std::string& gameId, bool testMode) {
  // A call during or after initialising does nothing. A rejected id leaves the state at
  // NotInitialized, so a later call with a good one still works.
  if (state_ != State::NotInitialized) return;
  if (!IsSevenDigits(gameId)) {
    PostError("game id \"" + gameId + "\" is not a 7-digit number; not initialised");
    return;
  }
  testMode_ = testMode;
  state_ = State::Initializing;
  initializedAt_ = Now() + settings_.initializeSeconds;
}

bool DesktopAdService::Knows(const std::string& placementId) const {
  return std::find(settings_.placements.begin(), settings_.placements.end(), placementId) != settings_.placements.end();
}

void DesktopAdService::Show(const std::string& placementId) {
  if (!IsReady(placementId)) {
    // Finds the reason in order: unknown name, then a playing video, then the initialisation
    // state. A refused show posts an error and a Failed finish, with no start.
    if (!Knows(placementId)) {
      PostError("no placement named \"" + placementId + "\"");
    } else if (playing_) {
      PostError("an ad is already playing");
    } else {
      PostError(state_ == State::Initializing ? "still initialising" : "not initialised");
    }
    PostFinish(placementId, AdResult::Failed);
    return;
  }
  playing_ = true;
  placement_ = placementId;
  startedAt_ = Now();
  PostStart(placementId);
}

double DesktopAdService::SecondsLeft() const {
  if (!playing_) return 0;
  // A 5-second video started at 20 has 2 seconds left at 23. Past the end the clamp gives 0 until
  // Update clears playing_.
  return std::max(0.0, settings_.videoSeconds - (Now() - startedAt_));
}

void DesktopAdService::Close() {
  if (!playing_) return;
  playing_ = false;
  PostFinish(placement_, AdResult::Skipped);
  PostReadyForAll();
}

void DesktopAdService::PostReadyForAll() {
  for (const std::string& placement : settings_.placements) PostReady(placement);
}

void DesktopAdService::Update() {
  if (state_ == State::Initializing && Now() >= initializedAt_) {
    state_ = State::Initialized;
    PostReadyForAll();
  }
  if (playing_ && Now() - startedAt_ >= settings_.videoSeconds) {
    // Cleared before the notices go out, so a listener that calls Show from its finish callback
    // finds the service ready.
    playing_ = false;
    PostFinish(placement_, AdResult::Finished);
    PostReadyForAll();
  }
  DeliverPosted();
}

}  // namespace engine
