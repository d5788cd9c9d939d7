// The sound effects and music of a content folder: read into the configuration with their defaults,
// and every broken field refused with a message naming file, record and field.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/content/content_loader.h"
#include "support/cli_run.h"
#include "support/temp_folder.h"

namespace bastivor::app {
namespace {
namespace fs = std::filesystem;

// Only ever a source to copy from; edits go to the copy in AudioContent.
const fs::path kMinimal = fs::path(BASTIVOR_TEST_FIXTURES) / "content" / "minimal";

// The three interface sounds, as briefly as the loader accepts them.
constexpr const char* kSounds = R"({"soundEffects": [
  {"id": "sfx_click", "layers": [{"waveform": "Square", "length": 0.03}]},
  {"id": "sfx_purchase", "layers": [{"waveform": "Sine"}]},
  {"id": "sfx_tower_down", "seed": 4, "layers": [{"waveform": "Noise", "gain": 0.4}]}
]})";
// The instruments may be empty but have to be present: the MissingInstrument case takes "arp" out
// and is refused. The cases below replace pieces of this text and of kSounds, so a change in
// spelling or spacing here has to be made there too.
constexpr const char* kMusic = R"({"tracks": [
  {"name": "Tune", "bars": 8, "lead": {"waveform": "Square", "pan": 0.5}, "bass": {}, "pad": {}, "arp": {}}
]})";

// Puts all problems into a failure message, one to a line, so a test that fails shows what the
// loader really said.
std::string Listed(const ContentResult& result) {
  std::string text;
  for (const auto& p : result.problems) text += "\n  " + p.ToString();
  return text.empty() ? " (no problem)" : text;
}

// The minimal fixture with sounds.json and music.json beside its config, each edited by `edit`.
class AudioContent {
 public:
  // Each object gets its own copy of the fixture, so the tests cannot affect one another. The copy
  // has no audio files until a test writes them.
  AudioContent() { fs::copy(kMinimal, folder_.path(), fs::copy_options::recursive); }
  // Replaces the whole file, and closes it at the end of the statement, so a Load that follows
  // sees the full text.
  void Write(const std::string& file, const std::string& text) { std::ofstream(folder_.path() / file) << text; }
  // Replaces the first `from` in `file` by `to`; fails the test when `from` is not there.
  void Edit(const std::string& file, const std::string& from, const std::string& to) {
    std::string text = testing_support::ReadFile(folder_.path() / file);
    const auto at = text.find(from);
    // Returns from Edit only: the calling test is marked failed but runs on with the file
    // unedited. ASSERT_NE also needs a function that returns void, so Edit cannot hand back a
    // result.
    ASSERT_NE(at, std::string::npos) << from;
    Write(file, text.replace(at, from.size(), to));
  }
  ContentResult Load() const { return LoadContent(folder_.path()); }

 private:
  testing_support::TempFolder folder_;
};

TEST(AudioContentLoadingTest, FieldsTheDataLeavesOutKeepTheirDefaults) {
  AudioContent content;
  content.Write("sounds.json", kSounds);
  content.Write("music.json", kMusic);
  const ContentResult result = content.Load();
  // The config is dereferenced below, so the test must stop here when the loader refused the
  // content.
  ASSERT_TRUE(result.config) << Listed(result);
  EXPECT_EQ(result.counts.soundEffects, 3u);
  EXPECT_EQ(result.counts.musicTracks, 1u);

  const auto& effects = result.config->soundEffects;
  ASSERT_EQ(effects.size(), 3u);
  EXPECT_EQ(effects[0].id, "sfx_click");
  // sfx_click names no seed and gets 1, while sfx_tower_down below keeps the 4 it was given.
  EXPECT_EQ(effects[0].seed, 1u);
  EXPECT_EQ(effects[2].seed, 4u);
  ASSERT_EQ(effects[2].layers.size(), 1u);
  // This layer sets only waveform and gain, so every other value checked here is a default. Values
  // a float holds exactly, such as 440, are compared with EXPECT_EQ, and fractions such as 0.1
  // with a small tolerance.
  const SoundLayer& noise = effects[2].layers[0];
  EXPECT_EQ(noise.waveform, Waveform::Noise);
  EXPECT_FLOAT_EQ(noise.gain, 0.4f);
  EXPECT_EQ(noise.startHz, 440.f);
  // The same as startHz, so a layer that names neither frequency starts and ends on one pitch.
  EXPECT_EQ(noise.endHz, 440.f);
  EXPECT_EQ(noise.delay, 0.f);
  EXPECT_FLOAT_EQ(noise.length, 0.2f);
  EXPECT_FLOAT_EQ(noise.attack, 0.002f);
  EXPECT_FLOAT_EQ(noise.decay, 0.1f);
  EXPECT_EQ(noise.filterStartHz, 16000.f);
  EXPECT_FLOAT_EQ(noise.resonance, 0.7071f);
  EXPECT_EQ(noise.vibratoHz, 0.f);

  ASSERT_EQ(result.config->musicTracks.size(), 1u);
  // The track gives its name, its bars and two fields of the lead; the rest has to come from
  // defaults.
  const MusicTrack& t = result.config->musicTracks[0];
  EXPECT_EQ(t.name, "Tune");
  EXPECT_EQ(t.bars, 8);
  EXPECT_EQ(t.bpm, 100.f);
  EXPECT_EQ(t.rootNote, 57);
  // Steps in semitones above the root, here the major scale.
  EXPECT_EQ(t.scale, (std::vector<int>{0, 2, 4, 5, 7, 9, 11}));
  // Sixteen steps with the root on the first and the ninth, so two evenly spaced notes.
  EXPECT_EQ(t.bassPattern, "x.......x.......");
  EXPECT_EQ(t.lead.waveform, Waveform::Square);
  EXPECT_EQ(t.lead.pan, 0.5f);
  // The bass was given as {}, so an empty instrument is filled in field by field. The lead above
  // shows that fields which are given win over the defaults.
  EXPECT_EQ(t.bass.waveform, Waveform::Saw);
  EXPECT_FLOAT_EQ(t.bass.envelope.sustain, 0.7f);
  EXPECT_FLOAT_EQ(t.echoFeedback, 0.3f);
  EXPECT_EQ(t.seed, 1u);
}

// Content may leave sound out, as it may leave out the visuals: the game then plays none.
TEST(AudioContentLoadingTest, WithoutTheAudioFilesThereIsNoSoundAndNoProblem) {
  AudioContent content;
  // The tower names an effect that exists nowhere. Without a sounds.json this is accepted, while
  // the TowerNamesNoEffect case shows that the same kind of mistake is refused once the file is
  // there.
  content.Edit("config.json", "\"AdditionalCosts\": [250]", "\"AdditionalCosts\": [250], \"fireSFX\": \"sfx_zap\"");
  const ContentResult result = content.Load();
  ASSERT_TRUE(result.config) << Listed(result);
  EXPECT_TRUE(result.config->soundEffects.empty());
  EXPECT_TRUE(result.config->musicTracks.empty());
}

// One edit to content that otherwise loads, and the problem it has to cause. The edit replaces the
// first place where `from` occurs, so `from` has to be long enough to hit the intended record.
struct AudioCase {
  const char* name;
  const char* file;  // the file edited
  const char* from;
  const char* to;
  const char* problemFile;
  // The list, the index counted from 0 and the id or name as they stand after the edit, or "top
  // level" for a field outside any record. DuplicateId therefore expects soundEffects[1] with the
  // id "sfx_click".
  const char* record;
  const char* field;
  const char* message;  // part of the message
};

class BrokenAudioTest : public ::testing::TestWithParam<AudioCase> {};

// Starts from the texts that the defaults test loads without a problem, so what the loader reports
// comes from the single edit.
TEST_P(BrokenAudioTest, IsRefusedNamingFileRecordAndField) {
  const AudioCase& c = GetParam();
  AudioContent content;
  content.Write("sounds.json", kSounds);
  content.Write("music.json", kMusic);
  content.Edit(c.file, c.from, c.to);
  const ContentResult result = content.Load();
  EXPECT_EQ(result.status, ContentStatus::Problems);
  // Content with a problem gives no config at all, so a caller cannot go on with a half-read one.
  EXPECT_EQ(result.config, nullptr);
  bool found = false;
  // Asks for one matching problem among those listed, not for a sole one, because an edit can have
  // a second effect: DuplicateId also removes the id sfx_purchase.
  for (const auto& p : result.problems) {
    // The file is matched by its ending, since the path in front of it is a temporary folder that
    // differs from run to run. Record and field must match whole, the message only in part.
    found = found || (p.file.ends_with(c.problemFile) && p.record == c.record && p.field == c.field &&
                      p.message.find(c.message) != std::string::npos);
  }
  EXPECT_TRUE(found) << "wanted " << c.problemFile << ": " << c.record << ": field \"" << c.field << "\": ..."
                     << c.message << "...\ngot:" << Listed(result);
}

constexpr const char* kSoundsFile = "sounds.json";
constexpr const char* kMusicFile = "music.json";
// Has to equal the first layer in kSounds character for character, or Edit does not find it.
constexpr const char* kClick = R"({"waveform": "Square", "length": 0.03})";
constexpr const char* kClickLayer = "soundEffects[0] \"sfx_click\" layers[0]";
constexpr const char* kTune = "tracks[0] \"Tune\"";

// In NegativeFrequency, for example, the sfx_click layer is replaced by one with startHz -50, and
// the problem must name that layer, the field and the range 1 to 22050. Many music cases put the
// broken field in the place of "bars": 8, so the track then has no bars either. The function at
// the end turns each case's name into part of the test's name, so names must be unique and made of
// letters and digits, without spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenAudioTest,
    ::testing::Values(
        AudioCase{"NegativeFrequency", kSoundsFile, kClick, R"({"waveform": "Square", "startHz": -50})", kSoundsFile,
                  kClickLayer, "startHz", "expected a number from 1 to 22050, found -50"},
        AudioCase{"LoudLayer", kSoundsFile, kClick, R"({"waveform": "Square", "gain": 1.5})", kSoundsFile, kClickLayer,
                  "gain", "expected a number from 0 to 1, found 1.5"},
        AudioCase{"UnknownWaveform", kSoundsFile, kClick, R"({"waveform": "Sawtooth"})", kSoundsFile, kClickLayer,
                  "waveform", R"(expected one of "Sine", "Triangle", "Square", "Saw", "Noise", found "Sawtooth")"},
        AudioCase{"MisspeltLayerField", kSoundsFile, kClick, R"({"waveform": "Square", "lenght": 0.03})", kSoundsFile,
                  kClickLayer, "lenght", R"(unknown field (did you mean "length"?))"},
        AudioCase{"ZeroLength", kSoundsFile, kClick, R"({"waveform": "Square", "length": 0})", kSoundsFile, kClickLayer,
                  "length", "expected a number from 0.001 to 10, found 0"},
        AudioCase{"NoLayers", kSoundsFile, R"("layers": [{"waveform": "Sine"}])", R"("layers": [])", kSoundsFile,
                  "soundEffects[1] \"sfx_purchase\"", "layers", "needs at least one layer"},
        AudioCase{"LayersNotAList", kSoundsFile, R"("layers": [{"waveform": "Sine"}])", R"("layers": "Sine")",
                  kSoundsFile, "soundEffects[1] \"sfx_purchase\"", "layers", "expected a list of layer records"},
        AudioCase{"HugeSeed", kSoundsFile, R"("seed": 4)", R"("seed": 5000000000)", kSoundsFile,
                  "soundEffects[2] \"sfx_tower_down\"", "seed", "from 0 to 4294967295, found 5000000000"},
        AudioCase{"DuplicateId", kSoundsFile, "\"sfx_purchase\"", "\"sfx_click\"", kSoundsFile,
                  "soundEffects[1] \"sfx_click\"", "id", "\"sfx_click\" is already the id of soundEffects[0]"},
        AudioCase{"InterfaceSoundMissing", kSoundsFile, "\"sfx_tower_down\"", "\"sfx_tower_thud\"", kSoundsFile,
                  "top level", "soundEffects", "\"sfx_tower_down\", which the interface plays"},
        AudioCase{"TowerNamesNoEffect", "config.json", "\"AdditionalCosts\": [250]",
                  "\"AdditionalCosts\": [250], \"hitSFX\": \"sfx_clik\"", "config.json", "towerTemplates[0] \"bolt\"",
                  "hitSFX", R"(no sound effect in sounds.json has the id "sfx_clik" (did you mean "sfx_click"?))"},
        AudioCase{"NoBars", kMusicFile, R"("bars": 8)", R"("bars": 0)", kMusicFile, kTune, "bars",
                  "expected a whole number ≥ 1, found 0"},
        AudioCase{"EndlessTrack", kMusicFile, R"("bars": 8)", R"("bars": 100000)", kMusicFile, kTune, "bars",
                  "expected a whole number from 1 to 1024, found 100000"},
        AudioCase{"NoTracks", kMusicFile, kMusic, R"({"tracks": []})", kMusicFile, "top level", "tracks",
                  "needs at least one track"},
        AudioCase{"MissingInstrument", kMusicFile, R"(, "arp": {})", "", kMusicFile, kTune, "arp", "missing"},
        AudioCase{"PanOutOfRange", kMusicFile, R"("pan": 0.5)", R"("pan": 2)", kMusicFile, "tracks[0] \"Tune\" lead",
                  "pan", "expected a number from -1 to 1, found 2"},
        AudioCase{"MisspeltPatchField", kMusicFile, R"("pad": {})", R"("pad": {"sustian": 0.5})", kMusicFile,
                  "tracks[0] \"Tune\" pad", "sustian", R"(unknown field (did you mean "sustain"?))"},
        AudioCase{"MisspeltTrackField", kMusicFile, R"("bars": 8)", R"("bmp": 90)", kMusicFile, kTune, "bmp",
                  R"(unknown field (did you mean "bpm"?))"},
        AudioCase{"EmptyScale", kMusicFile, R"("bars": 8)", R"("scale": [])", kMusicFile, kTune, "scale",
                  "needs at least one semitone"},
        AudioCase{"FractionalScaleStep", kMusicFile, R"("bars": 8)", R"("scale": [0, 2.5])", kMusicFile, kTune,
                  "scale[1]", "expected a whole number of semitones, found 2.5"},
        AudioCase{"ShortPattern", kMusicFile, R"("bars": 8)", R"("kickPattern": "x...x...")", kMusicFile, kTune,
                  "kickPattern", "expected sixteen steps"},
        AudioCase{"UnknownPatternStep", kMusicFile, R"("bars": 8)", R"("bassPattern": "x...a...x...x...")", kMusicFile,
                  kTune, "bassPattern", "'x' root, 'o' octave, 'f' fifth or '.' rest"},
        AudioCase{"RingingEcho", kMusicFile, R"("bars": 8)", R"("echoFeedback": 1)", kMusicFile, kTune, "echoFeedback",
                  "expected a number from 0 to 0.9, found 1"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace bastivor::app
