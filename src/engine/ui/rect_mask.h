// Clips the elements below it to its own rectangle, for drawing and for the pointer alike: a list item
// scrolled out of view can neither be seen nor pressed.
#pragma once

#include "engine/scene/behaviour.h"

namespace engine {

class RectMask : public Behaviour {};

}  // namespace engine
