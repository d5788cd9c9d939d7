// Pointer helpers for the battlefield's tap handlers, so a tap on a panel over the battlefield does not
// also select the tower or close the details behind it.
#pragma once

namespace bastivor {

class MobileUtils {
 public:
  // True when an interface element is under the pointer; false with no event system or no pointer yet.
  static bool IsPointerOverInterface();
};

}  // namespace bastivor
