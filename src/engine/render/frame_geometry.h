// What a DrawList becomes after the CPU pass: screen-space triangles and rectangles in painter's order,
// ready for SDL_RenderGeometry, interleaved with the text a backend draws from its own cache, plus the
// counts, pixels filled among them.
#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/draw_list.h"

namespace engine {

// Laid out like SDL_Vertex (two floats, four bytes, two floats), so a backend can hand it over as is.
struct GeometryVertex {
  float x = 0.f;
  float y = 0.f;
  std::uint8_t r = 0, g = 0, b = 0, a = 255;
  float u = 0.f;
  float v = 0.f;
};

// Rect: an untextured axis-aligned rectangle of one colour. Its two triangles are in the vertex range
// too, but a software backend fills it as a rectangle, several times cheaper than rasterising them.
// ImageRect: a whole image stretched over an axis-aligned rectangle and tinted by its vertices' one
// colour; likewise its triangles are there, and a software backend copies it as a rectangle.
enum class DrawCommandKind : std::uint8_t { Triangles, Rect, Text, ImageRect };

struct DrawCommand {
  DrawCommandKind kind = DrawCommandKind::Triangles;
  // Triangles, Rect and ImageRect: a range of FrameGeometry::vertices, three per triangle, textured
  // when `image` is set; `rect` is the Rect's or the ImageRect's rectangle in logical pixels.
  std::uint32_t firstVertex = 0;
  std::uint32_t vertexCount = 0;
  ImageRef image;
  bool greyscale = false;
  bool opaque = true;  // every vertex fully opaque: drawn without blending
  ScreenRect rect;
  // Text: the label, its style, where its pivot goes, and for world text the line height in pixels
  // it is scaled to (0: its natural size).
  const std::string* text = nullptr;
  const TextStyle* style = nullptr;
  float x = 0.f;
  float y = 0.f;
  float lineHeight = 0.f;
  float shade = 1.f;  // text: its colour's red, green and blue times this (a dimmer over it)
  std::optional<ScreenRect> clip;
};

struct FrameStats {
  std::uint64_t meshInstances = 0;
  std::uint64_t trianglesSubmitted = 0;
  std::uint64_t trianglesDrawn = 0;       // after culling, near-plane splits included
  std::uint64_t trianglesBackFacing = 0;  // culled as facing away
  std::uint64_t trianglesOutside = 0;     // culled behind the camera or off the screen
  std::uint64_t instancesOutside = 0;     // whole meshes outside the view
  std::uint64_t billboards = 0;
  std::uint64_t particles = 0;
  std::uint64_t worldTexts = 0;
  std::uint64_t screenItems = 0;
  std::uint64_t commands = 0;
  std::uint64_t vertices = 0;
  std::uint64_t trianglesHidden = 0;  // dropped under a later opaque rectangle
  std::uint64_t commandsHidden = 0;   // whole commands dropped so, or dimmers folded into the colours
  // Over the static layer: the triangles it holds (copied, not drawn), those of them drawn again over
  // something moving, and whether it was made anew this frame.
  std::uint64_t trianglesInLayer = 0;
  std::uint64_t trianglesFromLayerAgain = 0;
  std::uint64_t layerRebuilt = 0;
  // Screen pixels covered by the triangles and rectangles drawn (clipped, overlaps counted each time),
  // and those of them blended or textured: what a software rasteriser pays for.
  std::uint64_t pixelsFilled = 0;
  std::uint64_t pixelsBlended = 0;
  // Filled by a backend that draws text and images.
  std::uint64_t textDraws = 0;
  std::uint64_t textUploads = 0;
  std::uint64_t imageUploads = 0;
  std::uint64_t imageCopies = 0;  // whole images copied as rectangles instead of their triangles
  // Filled by a backend that draws only what changed: the rectangles drawn again and their pixels
  // (one rectangle of the whole target for a frame drawn whole).
  std::uint64_t redrawRects = 0;
  std::uint64_t redrawPixels = 0;
};

struct FrameGeometry {
  Color clearColor;
  bool screenCovered = false;  // an opaque rectangle fills the whole screen, so clearing it is wasted
  // When set, the frame goes over this layer (a copy of it in place of the clear): what does not move,
  // cleared in its own clear colour and drawn once; `staticRevision` changes whenever its content does.
  const FrameGeometry* staticLayer = nullptr;
  std::uint64_t staticRevision = 0;
  std::vector<GeometryVertex> vertices;
  std::vector<DrawCommand> commands;
  std::size_t worldCommands = 0;  // the first commands are the world's, the rest the interface's
  FrameStats stats;

  void Clear();
  // Fills stats.pixelsFilled and stats.pixelsBlended for a screen of this size.
  void CountPixels(glm::vec2 viewport);
  // Sets screenCovered for a screen of this size.
  void FindCover(glm::vec2 viewport);
};

}  // namespace engine
