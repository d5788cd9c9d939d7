// A frame's fingerprint: a hash of everything in a draw list and its camera that decides its pixels
// (meshes by their serial, images by their version, every colour, position, text and clip). Two frames
// with the same signature look the same, so a window need not draw the second one.
#pragma once

#include <cstdint>

#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/hash_stream.h"

namespace engine {

class FrameSignature {
 public:
  static std::uint64_t Of(const DrawList& list, const Camera& camera);

  // The parts, which the static layer keys its own records by.
  static void AddCamera(HashStream& hash, const Camera& camera);
  static void AddColor(HashStream& hash, Color color);
  static std::uint64_t OfMesh(const MeshInstance& instance);
  static void AddScreenItem(HashStream& hash, const ScreenItem& item);
  static void AddImage(HashStream& hash, const ImageRef& image);
  static void AddStyle(HashStream& hash, const TextStyle& style);
};

}  // namespace engine
