// The interface host a headless fixture steps: made fresh, or dropped, in one call, with the scene and
// event system its tests build in and send pointer events to.
#pragma once

#include <memory>

#include "app/session/interface_host.h"
#include "engine/scene/scene.h"
#include "engine/ui/event_system.h"

namespace testing_support {

struct InterfaceHolder {
  std::unique_ptr<bastivor::app::InterfaceHost> host;
  engine::Scene* ui = nullptr;            // the host's
  engine::EventSystem* events = nullptr;  // the host's

  // A fresh interface scene and event system, the ones the frames step and route to.
  void NewInterface() {
    host.reset();
    host = std::make_unique<bastivor::app::InterfaceHost>();
    ui = &host->scene();
    events = &host->events();
  }
  void DropInterface() {
    host.reset();
    ui = nullptr;
    events = nullptr;
  }
};

}  // namespace testing_support
