// Settings of this device rather than of the player: kept in their own small file in the data folder,
// not in the save file, so a save moved to another device does not carry them. For now the frame-rate
// cap: 60 frames a second by default, 30 to spare a phone's battery.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace bastivor {

class DeviceSettings {
 public:
  static constexpr const char* FILE_NAME = "settings.json";
  static constexpr int kHighFrameRate = 60;
  static constexpr int kLowFrameRate = 30;

  bool sixtyFramesPerSecond = true;

  int FrameRateCap() const { return sixtyFramesPerSecond ? kHighFrameRate : kLowFrameRate; }

  // The file in the data folder, or the defaults when there is none. A file that cannot be read is
  // moved aside (never overwritten) and the defaults are used, with a warning naming what was wrong.
  static DeviceSettings Load();
  // The settings a file's text holds; nothing when it cannot be read (`problem` says why). A field of
  // the wrong type keeps its default, with a warning.
  static std::optional<DeviceSettings> Parse(std::string_view text, std::string& problem);
  // Atomic replace of the file; false, with a log line, when it could not be written.
  bool Save() const;

  // The settings in use, loaded on first use from the current data folder.
  static DeviceSettings& Current();
  // Changes the frame-rate option in use and writes the file.
  static bool SetSixtyFramesPerSecond(bool on);
  // Forgets the settings in use, so the next Current() reads the data folder again.
  static void Forget();
};

}  // namespace bastivor
