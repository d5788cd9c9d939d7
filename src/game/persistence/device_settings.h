// Settings of this device rather than of the player: kept in their own small file in the data folder,
// not in the save file, so a save moved to another device does not carry them. The frame-rate cap
// (60 frames a second by default, 30 to spare a phone's battery), how numbers are written, the music
// and effects volumes, the text size and reduced motion.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/event.h"
#include "game/economy/number_notation.h"

namespace bastivor {

class DeviceSettings {
 public:
  static constexpr const char* FILE_NAME = "settings.json";
  static constexpr int kHighFrameRate = 60;
  static constexpr int kLowFrameRate = 30;
  static constexpr int kTextSizes[] = {100, 125, 150};  // percent of the designed sizes

  bool sixtyFramesPerSecond = true;
  Notation notation = Notation::Letters;
  int musicVolume = 100;    // percent; the music switch still turns it off
  int effectsVolume = 100;  // percent; the sound switch still turns them off
  int textSize = 100;       // one of kTextSizes
  bool reducedMotion = false;
  // Fields this version does not know (of a later one), written back as they were read.
  std::vector<std::pair<std::string, std::string>> otherFields;

  int FrameRateCap() const { return sixtyFramesPerSecond ? kHighFrameRate : kLowFrameRate; }
  float TextScale() const { return static_cast<float>(textSize) / 100.f; }

  // The file in the data folder, or the defaults when there is none. A file that cannot be read is
  // moved aside (never overwritten) and the defaults are used, with a warning naming what was wrong.
  static DeviceSettings Load();
  // The settings a file's text holds; nothing when it cannot be read (`problem` says why). A field of
  // the wrong type or out of range keeps its default, with a warning.
  static std::optional<DeviceSettings> Parse(std::string_view text, std::string& problem);
  // Atomic replace of the file; false, with a log line, when it could not be written.
  bool Save() const;
  // Makes these the settings the interface follows: the notation numbers are written in, the text
  // scale and the motion preference (the frame rate and the volumes are read where they are used).
  void Apply() const;

  // The settings in use, loaded (and applied) on first use from the current data folder.
  static DeviceSettings& Current();
  // Each changes one option in use, applies it, writes the file and raises OnChanged; false when the
  // file could not be written (the option is in use all the same).
  static bool SetSixtyFramesPerSecond(bool on);
  static bool SetNotation(Notation notation);
  // Clamped to 0..100. A slider being dragged applies without `write`, and writes once it is let go.
  static bool SetMusicVolume(int percent, bool write = true);
  static bool SetEffectsVolume(int percent, bool write = true);
  static bool SetTextSize(int percent);  // the nearest of kTextSizes
  static bool SetReducedMotion(bool on);
  // Forgets the settings in use, so the next Current() reads the data folder again, and puts the
  // defaults back in force until then.
  static void Forget();

  static inline engine::Event<> OnChanged;
};

}  // namespace bastivor
