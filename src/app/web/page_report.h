// What the browser page may read of the running game, as JSON text: a small read-only status (gold,
// towers, stage, whether the last save reached the lasting store) and where the controls a player
// would touch first sit in the page (tray cards, build nodes, an open dialog's close button), so that
// the browser test presses what a player would. Page coordinates are the window's (CSS) pixels.
#pragma once

#include <string>

#include "engine/render/letterbox.h"

namespace bastivor::app {

class InterfaceHost;

class PageReport {
 public:
  static std::string Status();
  // `toPage` maps the page's pixels to the logical screen (the window's input letterbox).
  static std::string Layout(InterfaceHost& interface, const engine::Letterbox& toPage);
  // The page rectangle of the interface object of that name, "null" when none is shown.
  static std::string RectOf(InterfaceHost& interface, const engine::Letterbox& toPage, const std::string& name);
  // The text of the label of that name (or under it, such as "SaveCodeDialog/Window/Title"), as a JSON
  // string; "null" when none is shown.
  static std::string TextOf(InterfaceHost& interface, const std::string& name);
};

}  // namespace bastivor::app
