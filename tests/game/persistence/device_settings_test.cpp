#include "game/persistence/device_settings.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/storage.h"
#include "support/temp_folder.h"

namespace bastivor {
namespace {

class DeviceSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(engine::Storage::SetDataFolder(folder.path()));
    DeviceSettings::Forget();
  }
  void TearDown() override { DeviceSettings::Forget(); }
  std::filesystem::path File() const { return folder.path() / DeviceSettings::FILE_NAME; }
  void Write(const std::string& text) { ASSERT_TRUE(engine::Storage::WriteAllTextAtomic(File(), text)); }

  testing_support::TempFolder folder;
  engine::LogCapture log;
};

TEST_F(DeviceSettingsTest, WithoutAFileTheGameRunsAtSixtyFramesAndWritesNothing) {
  EXPECT_TRUE(DeviceSettings::Load().sixtyFramesPerSecond);
  EXPECT_EQ(DeviceSettings::Current().FrameRateCap(), 60);
  EXPECT_FALSE(std::filesystem::exists(File()));
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(DeviceSettingsTest, TheOptionRoundTripsThroughItsFile) {
  ASSERT_TRUE(DeviceSettings::SetSixtyFramesPerSecond(false));
  EXPECT_EQ(DeviceSettings::Current().FrameRateCap(), 30);
  DeviceSettings::Forget();
  EXPECT_FALSE(DeviceSettings::Current().sixtyFramesPerSecond);
  EXPECT_EQ(DeviceSettings::Current().FrameRateCap(), 30);
  ASSERT_TRUE(DeviceSettings::SetSixtyFramesPerSecond(true));
  EXPECT_TRUE(DeviceSettings::Load().sixtyFramesPerSecond);
  // Nothing left over from the atomic write.
  std::size_t files = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder.path())) ++files;
  EXPECT_EQ(files, 1u);
}

TEST_F(DeviceSettingsTest, AnUnreadableFileIsMovedAsideAndTheDefaultsUsed) {
  Write("{ not json");
  EXPECT_TRUE(DeviceSettings::Load().sixtyFramesPerSecond);
  EXPECT_TRUE(log.ContainsWarning("settings.json: not a JSON object"));
  EXPECT_FALSE(std::filesystem::exists(File()));
  const auto aside = folder.path() / "settings.json.unreadable";
  ASSERT_TRUE(std::filesystem::exists(aside));
  EXPECT_EQ(*engine::Storage::ReadAllText(aside), "{ not json");
}

TEST_F(DeviceSettingsTest, AFieldOfTheWrongKindKeepsTheDefaultWithAWarning) {
  Write(R"({"sixtyFramesPerSecond": "no"})");
  EXPECT_TRUE(DeviceSettings::Load().sixtyFramesPerSecond);
  EXPECT_TRUE(log.ContainsWarning("field \"sixtyFramesPerSecond\" is \"no\", not true or false"));
  Write(R"({"sixtyFramesPerSecond": false, "later": 1})");
  EXPECT_FALSE(DeviceSettings::Load().sixtyFramesPerSecond) << "fields of later versions are ignored";
}

TEST_F(DeviceSettingsTest, AFileNestedTooDeeplyIsMovedAsideLikeAnyUnreadableOne) {
  const std::string deep =
      R"({"sixtyFramesPerSecond": false, "x": )" + std::string(90000, '[') + std::string(90000, ']') + "}";
  Write(deep);
  EXPECT_TRUE(DeviceSettings::Load().sixtyFramesPerSecond);
  EXPECT_TRUE(log.ContainsWarning("settings.json: arrays and objects nest more than 64 deep"));
  EXPECT_EQ(*engine::Storage::ReadAllText(folder.path() / "settings.json.unreadable"), deep);
}

}  // namespace
}  // namespace bastivor
