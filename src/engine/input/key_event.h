// A key the game answers, pressed once (a held key's repeats are not presses). The backend maps its
// own key codes to these, so nothing above it knows where the keyboard comes from.
#pragma once

#include <cstdint>

namespace engine {

enum class Key : std::uint8_t { Escape, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9 };

struct KeyEvent {
  Key key = Key::Escape;
  double realTime = 0.0;  // seconds of real time when it happened, as the backend saw it
};

// The digit a number key stands for (1 to 9), or 0 for any other key.
constexpr int DigitOf(Key key) {
  return key >= Key::Digit1 && key <= Key::Digit9 ? static_cast<int>(key) - static_cast<int>(Key::Digit1) + 1 : 0;
}

}  // namespace engine
