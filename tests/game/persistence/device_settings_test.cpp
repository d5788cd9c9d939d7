/*
 * Checks the settings kept per device in a small JSON file: frame rate, number notation, volumes,
 * text size and reduced motion. Load reads the file, Current gives the settings in memory and
 * reads the file when there are none, and the setters change them, put them in force and normally
 * write them out. Forget drops what is in memory and restores the defaults without touching the
 * file, which is how the tests imitate a restart. A file that cannot be parsed is moved aside as a
 * whole, while a single bad field only falls back to its own default.
 */
#include "game/persistence/device_settings.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/storage.h"
#include "engine/tween/motion.h"
#include "engine/ui/text.h"
#include "support/temp_folder.h"

namespace bastivor {
namespace {

// Gives each test an empty data folder and a fresh log capture. Settings live in static state, so
// they are forgotten both before and after a test.
class DeviceSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(engine::Storage::SetDataFolder(folder.path()));
    // Comes after the folder is set, so the next read looks in this test's folder and not at
    // values remembered from an earlier one.
    DeviceSettings::Forget();
  }
  void TearDown() override { DeviceSettings::Forget(); }
  std::filesystem::path File() const { return folder.path() / DeviceSettings::FILE_NAME; }
  // A failed assertion here marks the test as failed but returns only from this helper; the test
  // body goes on.
  void Write(const std::string& text) { ASSERT_TRUE(engine::Storage::WriteAllTextAtomic(File(), text)); }

  testing_support::TempFolder folder;
  engine::LogCapture log;
};

TEST_F(DeviceSettingsTest, WithoutAFileTheGameRunsAtSixtyFramesAndWritesNothing) {
  EXPECT_TRUE(DeviceSettings::Load().sixtyFramesPerSecond);
  EXPECT_EQ(DeviceSettings::Current().FrameRateCap(), 60);
  // Loading defaults must not create the file; only a setter writes it.
  EXPECT_FALSE(std::filesystem::exists(File()));
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(DeviceSettingsTest, TheOptionRoundTripsThroughItsFile) {
  ASSERT_TRUE(DeviceSettings::SetSixtyFramesPerSecond(false));
  EXPECT_EQ(DeviceSettings::Current().FrameRateCap(), 30);
  // Without this the next check would only see the value in memory and prove nothing about the
  // file.
  DeviceSettings::Forget();
  EXPECT_FALSE(DeviceSettings::Current().sixtyFramesPerSecond);
  EXPECT_EQ(DeviceSettings::Current().FrameRateCap(), 30);
  ASSERT_TRUE(DeviceSettings::SetSixtyFramesPerSecond(true));
  EXPECT_TRUE(DeviceSettings::Load().sixtyFramesPerSecond);
  // Nothing left over from the atomic write.
  std::size_t files = 0;
  // Counts whatever is in the folder: the settings file alone should remain after two saves.
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder.path())) ++files;
  EXPECT_EQ(files, 1u);
}

TEST_F(DeviceSettingsTest, AnUnreadableFileIsMovedAsideAndTheDefaultsUsed) {
  Write("{ not json");
  EXPECT_TRUE(DeviceSettings::Load().sixtyFramesPerSecond);
  EXPECT_TRUE(log.ContainsWarning("settings.json: not a JSON object"));
  // The bad file leaves its place under a new name with its text intact, so the next start finds
  // no file and takes the defaults without failing on it again.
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
  // Valid JSON, but 90000 arrays deep against a limit of 64. The file asks for false and the test
  // expects true, which shows that nothing is taken from a refused file, not even the field before
  // the nesting.
  const std::string deep =
      R"({"sixtyFramesPerSecond": false, "x": )" + std::string(90000, '[') + std::string(90000, ']') + "}";
  Write(deep);
  EXPECT_TRUE(DeviceSettings::Load().sixtyFramesPerSecond);
  EXPECT_TRUE(log.ContainsWarning("settings.json: arrays and objects nest more than 64 deep"));
  EXPECT_EQ(*engine::Storage::ReadAllText(folder.path() / "settings.json.unreadable"), deep);
}

// Follows each setting through three places: the setter, the file, and the part of the program
// that uses it. Out-of-range input is adjusted on the way in: a volume of 140 is kept as 100, and
// a text size of 130 as 125.
TEST_F(DeviceSettingsTest, EveryPreferenceRoundTripsThroughTheFileAndIsPutInForce) {
  ASSERT_TRUE(DeviceSettings::SetNotation(Notation::Engineering));
  ASSERT_TRUE(DeviceSettings::SetMusicVolume(35));
  ASSERT_TRUE(DeviceSettings::SetEffectsVolume(140));  // past the end
  ASSERT_TRUE(DeviceSettings::SetTextSize(130));       // between the sizes
  ASSERT_TRUE(DeviceSettings::SetReducedMotion(true));
  EXPECT_EQ(NumberNotation::InUse(), Notation::Engineering);
  // The size is a percentage and the scale a factor, so 125 becomes 1.25, which a float holds
  // exactly.
  EXPECT_EQ(engine::Text::textScale(), 1.25f);
  EXPECT_TRUE(engine::Motion::reduced());

  DeviceSettings::Forget();
  EXPECT_EQ(NumberNotation::InUse(), Notation::Letters) << "forgetting puts the defaults back in force";
  EXPECT_EQ(engine::Text::textScale(), 1.f);
  EXPECT_FALSE(engine::Motion::reduced());
  // Nothing is in memory after Forget, so this call reads the file again and applies what it
  // finds.
  const DeviceSettings& read = DeviceSettings::Current();
  EXPECT_EQ(read.notation, Notation::Engineering);
  EXPECT_EQ(read.musicVolume, 35);
  EXPECT_EQ(read.effectsVolume, 100);
  EXPECT_EQ(read.textSize, 125);
  EXPECT_TRUE(read.reducedMotion);
  EXPECT_TRUE(read.sixtyFramesPerSecond);
  EXPECT_EQ(NumberNotation::InUse(), Notation::Engineering) << "read settings are in force at once";
  EXPECT_EQ(engine::Text::textScale(), 1.25f);
  // Adjusting 140 and 130 in the setters is silent; the warnings are for bad values found in a
  // file.
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(DeviceSettingsTest, AVolumeBeingDraggedIsHeardAtOnceAndWrittenWhenLetGo) {
  int changes = 0;
  auto heard = DeviceSettings::OnChanged.Subscribe([&] { ++changes; });
  // The false argument holds back the write. The setter still succeeds, changes the value in
  // memory and raises the event once.
  ASSERT_TRUE(DeviceSettings::SetMusicVolume(20, false));
  EXPECT_EQ(DeviceSettings::Current().musicVolume, 20);
  EXPECT_EQ(changes, 1);
  EXPECT_FALSE(std::filesystem::exists(File()));
  // Writes by default, as on letting go. Load then reads 25 from the file, not the 20 that was
  // only heard.
  ASSERT_TRUE(DeviceSettings::SetMusicVolume(25));
  EXPECT_EQ(DeviceSettings::Load().musicVolume, 25);
}

// The warning is the part of the log line to look for, so some cases give only its beginning.
struct BadValue {
  std::string file;
  std::string warning;
};

// A text size must be a whole number in the file: 125.0 is refused although 125 is allowed.
// Volumes are looser and accept fractions, as the last check shows.
TEST_F(DeviceSettingsTest, ABadValueKeepsItsDefaultSaysSoAndSparesTheRest) {
  const std::vector<BadValue> cases{
      {R"({"numberNotation": "roman"})",
       R"(field "numberNotation" is "roman", not "letters", "scientific" or "engineering"; keeping letters)"},
      {R"({"numberNotation": 3})", R"(field "numberNotation" is 3, not "letters")"},
      {R"({"musicVolume": 101})", R"(field "musicVolume" is 101, not a percentage from 0 to 100; keeping 100)"},
      {R"({"musicVolume": -1})", R"(field "musicVolume" is -1, not a percentage)"},
      {R"({"effectsVolume": "loud"})", R"(field "effectsVolume" is "loud", not a percentage)"},
      {R"({"textSize": 200})", R"(field "textSize" is 200, not 100, 125 or 150; keeping 100)"},
      {R"({"textSize": 125.0})", R"(field "textSize" is 125.0, not 100, 125 or 150)"},
      {R"({"reducedMotion": "yes"})", R"(field "reducedMotion" is "yes", not true or false; keeping full motion)"},
  };
  for (const BadValue& c : cases) {
    SCOPED_TRACE(c.file);
    log.Clear();
    Write(c.file);
    const DeviceSettings read = DeviceSettings::Load();
    EXPECT_EQ(read.notation, Notation::Letters);
    EXPECT_EQ(read.musicVolume, 100);
    EXPECT_EQ(read.effectsVolume, 100);
    EXPECT_EQ(read.textSize, 100);
    EXPECT_FALSE(read.reducedMotion);
    EXPECT_TRUE(log.ContainsWarning(c.warning));
    // Unlike a file that cannot be parsed, one with a bad field is neither moved nor rewritten by
    // loading.
    EXPECT_EQ(*engine::Storage::ReadAllText(File()), c.file) << "the file stays as it was";
  }
  // One bad field leaves the good ones beside it.
  Write(R"({"musicVolume": 40, "effectsVolume": 1e9, "numberNotation": "scientific"})");
  // 1e9 is a number but no percentage, so the effects volume stays at 100 while 40 and scientific
  // beside it are taken.
  const DeviceSettings read = DeviceSettings::Load();
  EXPECT_EQ(read.musicVolume, 40);
  EXPECT_EQ(read.effectsVolume, 100);
  EXPECT_EQ(read.notation, Notation::Scientific);
  Write(R"({"musicVolume": 40.6})");
  EXPECT_EQ(DeviceSettings::Load().musicVolume, 41) << "a fraction of a percent rounds";
}

// A save must not lose fields this version does not know, so the setter has to carry them from the
// file it read into the one it writes.
TEST_F(DeviceSettingsTest, FieldsOfALaterVersionAreWrittenBackAsTheyWere) {
  Write(R"({"sixtyFramesPerSecond": false, "colourBlindMode": {"kind": "deuteranopia"}, "later": [1, 2]})");
  // Nothing is in memory yet, so the setter first has to read the file; otherwise the stored false
  // for the frame rate would be overwritten with the default.
  ASSERT_TRUE(DeviceSettings::SetTextSize(150));
  const std::string text = *engine::Storage::ReadAllText(File());
  // The text searched for includes the space after the colon, so it relies on the writer's spacing
  // as well as on the value.
  EXPECT_NE(text.find(R"("kind": "deuteranopia")"), std::string::npos) << text;
  EXPECT_NE(text.find(R"("later": [)"), std::string::npos) << text;
  const DeviceSettings read = DeviceSettings::Load();
  EXPECT_FALSE(read.sixtyFramesPerSecond);
  EXPECT_EQ(read.textSize, 150);
}

}  // namespace
}  // namespace bastivor
