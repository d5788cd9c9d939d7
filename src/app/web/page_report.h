// What the browser page may read of the running game, as JSON text: a small read-only status (gold,
// towers, stage, whether the last save reached the lasting store, why the last save failed) and where
// the controls a player would touch first sit in the page (tray cards, build nodes, an open dialog's
// close button), so that the browser test presses what a player would. Page coordinates are the
// page's CSS pixels, which the window has as many device pixels for as the device pixel ratio says.
#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <string>

#include "engine/render/letterbox.h"

namespace bastivor::app {

class InterfaceHost;

// From the logical screen to the page: through the window's input letterbox, then down by the ratio.
struct PageMapping {
  engine::Letterbox toWindow;
  float windowPixelsPerPagePixel = 1.f;
  glm::vec2 ToPage(glm::vec2 logical) const { return toWindow.LogicalToWindow(logical) / windowPixelsPerPagePixel; }
};

class PageReport {
 public:
  // `frames`: the frames the game has run, for the page to count its frame rate by.
  static std::string Status(std::int64_t frames);
  static std::string Layout(InterfaceHost& interface, const PageMapping& toPage);
  // The page rectangle of the interface object of that name, "null" when none is shown.
  static std::string RectOf(InterfaceHost& interface, const PageMapping& toPage, const std::string& name);
  // The text of the label of that name (or under it, such as "SaveCodeDialog/Window/Title"), as a JSON
  // string; "null" when none is shown.
  static std::string TextOf(InterfaceHost& interface, const std::string& name);
};

}  // namespace bastivor::app
