// The entry functions of the fuzz targets, one per reader of outside input. Each takes one input as
// libFuzzer hands it over; fuzz_main.cpp wraps one of them per fuzz program, and the test suite feeds
// each one every input that once broke it (fuzz/regressions/<target>/), built without libFuzzer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace bastivor::fuzz {

using Entry = void (*)(const std::uint8_t* data, std::size_t size);

struct Target {
  const char* name;  // also the folder of its corpus and of its regressions
  Entry entry;
};

const std::vector<Target>& Targets();
// Nothing when no target has that name.
Entry FindEntry(const std::string& name);

// A save file's text: read, and when it reads, written and read back unchanged.
void SaveReader(const std::uint8_t* data, std::size_t size);
// A save code as the import reads it: refused with a reason or whole; and the input as a save's text,
// which its code must give back unchanged.
void SaveCodeReader(const std::uint8_t* data, std::size_t size);
// One file of the game's own content replaced by the input, the rest as shipped; loaded as the game does.
void ContentConfig(const std::uint8_t* data, std::size_t size);
void ContentMap(const std::uint8_t* data, std::size_t size);
void UpgradeTable(const std::uint8_t* data, std::size_t size);
// JSON Lines for `bastivor-cli calc`: every line gets exactly one answer line of JSON.
void CalcLine(const std::uint8_t* data, std::size_t size);
// settings.json and notifications.json as the game reads them at start-up.
void SettingsReader(const std::uint8_t* data, std::size_t size);
void NotificationSchedule(const std::uint8_t* data, std::size_t size);
// The input steers changes to the values of a real save and of the shipped content (numbers, texts,
// list lengths, types), and the game plays 30 s with them headless.
void PlayMutated(const std::uint8_t* data, std::size_t size);

// Thrown when an entry finds a broken promise (a save that does not read back, an answer that is not
// JSON). Under libFuzzer it escapes and counts as a crash; the test suite reports it.
struct Broken : std::runtime_error {
  using std::runtime_error::runtime_error;
};

}  // namespace bastivor::fuzz
