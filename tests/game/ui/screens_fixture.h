// The shop, options, tutorial and stage reward built on the panels' small interface over a headless
// game, with the shop's time warps and premium to buy them, and the device settings forgotten
// between tests.
#pragma once

#include "game/persistence/device_settings.h"
#include "game/progression/upgrade_controller.h"
#include "game/ui/panels_fixture.h"
#include "game/ui/shop/shop_ui.h"

namespace bastivor::testing_screens {

class ScreensTest : public testing_panels::PanelsTest {
 protected:
  ScreensTest() {
    config->timeWarps = {{"1 hour", 3600, 20}, {"8 hours", 28800, 120}, {"24 hours", 86400, 300}};
    config->startingPremium = 500;
  }
  void SetUp() override {
    PanelsTest::SetUp();
    DeviceSettings::Forget();
  }
  void TearDown() override {
    DeviceSettings::Forget();
    UpgradeController::GoldMultiplier = 1;
    PanelsTest::TearDown();
  }
};

}  // namespace bastivor::testing_screens
