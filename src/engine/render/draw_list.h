// One frame's drawing as plain data, built by the views and the interface and handed to a Renderer.
// The world part (meshes, billboards, particles, world-space text) is depth-sorted through the camera;
// the screen part (quads, images, text, triangles) follows on top in the order it was added, each item
// clipped by the clip rect in force when it was added. Meshes and images must outlive the frame.
#pragma once

#include <cstdint>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/color.h"
#include "engine/render/image.h"
#include "engine/render/mesh.h"

namespace engine {

// Logical screen pixels, y down.
struct ScreenRect {
  float x = 0.f;
  float y = 0.f;
  float width = 0.f;
  float height = 0.f;
  friend bool operator==(const ScreenRect&, const ScreenRect&) = default;
};

// The sun: flat shading is ambient + (1 − ambient) × max(0, n · −direction).
struct DirectionalLight {
  glm::vec3 direction{0.35f, -0.85f, 0.4f};  // the way the light travels
  float ambient = 0.45f;
};

struct MeshInstance {
  const Mesh* mesh = nullptr;
  glm::mat4 world{1.f};
  Color color;
  // Lower layers are drawn first whatever their depth: the ground under the path under everything.
  int layer = 0;
};

// A camera-facing rectangle of `size` world units centred on `position`; untextured without an image.
struct Billboard {
  glm::vec3 position{0.f};
  glm::vec2 size{1.f};
  Color color;
  ImageRef image;
};

// A camera-facing square of `size` world units.
struct Particle {
  glm::vec3 position{0.f};
  float size = 0.1f;
  Color color;
};

struct TextStyle {
  int fontSize = 24;  // pixels the text is rasterised at
  Color color{1.f, 1.f, 1.f, 1.f};
  bool bold = false;
  glm::vec2 pivot{0.f};  // the point of the text box placed at the position: (0, 0) top-left, (0.5, 0.5) centre
  bool richText = true;  // read <color=#rrggbb> tags
};

// Text at a world point, facing the camera; `height` world units per line, so it shrinks with distance.
struct WorldText {
  glm::vec3 position{0.f};
  std::string text;
  float height = 0.3f;
  TextStyle style;
};

// A screen vertex: logical pixels, a colour and, for an image, texture coordinates 0..1.
struct ScreenVertex {
  glm::vec2 position{0.f};
  Color color;
  glm::vec2 uv{0.f};
};

enum class ScreenItemKind : std::uint8_t { Quad, Image, Text, Triangles };

struct ScreenItem {
  ScreenItemKind kind = ScreenItemKind::Quad;
  ScreenRect rect;  // quad and image: the rectangle; text: rect.x, rect.y is the position
  Color color;      // quad colour, image tint, text colour
  ImageRef image;   // image, and optionally triangles
  bool greyscale = false;
  std::string text;
  TextStyle style;
  std::vector<ScreenVertex> vertices;  // triangles: three per triangle
  std::optional<ScreenRect> clip;
};

class DrawList {
 public:
  void Clear();

  Color clearColor() const { return clearColor_; }
  void SetClearColor(Color color) { clearColor_ = color; }
  const DirectionalLight& light() const { return light_; }
  void SetLight(const DirectionalLight& light) { light_ = light; }

  // World part.
  void AddMesh(const Mesh& mesh, const glm::mat4& world, Color color, int layer = 0);
  void AddBillboard(const Billboard& billboard) { billboards_.push_back(billboard); }
  void AddParticle(glm::vec3 position, float size, Color color) { particles_.push_back({position, size, color}); }
  void AddWorldText(glm::vec3 position, std::string_view text, float height, const TextStyle& style);

  // Screen part, in order.
  void PushClipRect(ScreenRect rect);  // intersected with the enclosing one
  void PopClipRect();
  void AddScreenQuad(ScreenRect rect, Color color);
  void AddScreenImage(ScreenRect rect, ImageRef image, Color tint = {1.f, 1.f, 1.f, 1.f}, bool greyscale = false);
  void AddScreenText(glm::vec2 position, std::string_view text, const TextStyle& style);
  // Three vertices per triangle (any winding): rings, fill sectors, arrows.
  void AddScreenTriangles(std::vector<ScreenVertex> vertices, ImageRef image = nullptr);

  const std::vector<MeshInstance>& meshes() const { return meshes_; }
  // FrameSignature::OfMesh of each instance, worked out once however often it is asked for (the
  // still-screen check and the static layer both want them); an instance whose mesh has changed since
  // (its serial) is worked out again.
  const std::vector<std::uint64_t>& meshKeys() const;
  const std::vector<Billboard>& billboards() const { return billboards_; }
  const std::vector<Particle>& particles() const { return particles_; }
  const std::vector<WorldText>& worldTexts() const { return worldTexts_; }
  const std::vector<ScreenItem>& screenItems() const { return screenItems_; }

 private:
  ScreenItem& NewScreenItem(ScreenItemKind kind);

  Color clearColor_{0.f, 0.f, 0.f, 1.f};
  DirectionalLight light_;
  std::vector<MeshInstance> meshes_;
  mutable std::vector<std::uint64_t> meshKeys_;
  mutable std::vector<std::uint64_t> keyedSerials_;  // the serial of each instance's mesh when keyed
  std::vector<Billboard> billboards_;
  std::vector<Particle> particles_;
  std::vector<WorldText> worldTexts_;
  std::vector<ScreenItem> screenItems_;
  std::vector<ScreenRect> clipStack_;
};

}  // namespace engine
