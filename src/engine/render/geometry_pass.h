// The CPU side of drawing a frame: transforms every mesh through the camera, drops what faces away or
// lies outside the view, splits triangles at the near plane, flat-shades by the one light, sorts the
// world back to front (painter's algorithm), appends the screen part in order and leaves out what the
// interface's opaque panels hide. Scratch buffers are kept between frames, so a steady frame allocates
// nothing.
#pragma once

#include <array>
#include <cstdint>
#include <glm/vec4.hpp>
#include <vector>

#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/frame_geometry.h"
#include "engine/render/occlusion_pass.h"

namespace engine {

// ByTriangle sorts every triangle by its centre's depth: right for large meshes that reach past each
// other, wrong for parts stacked on each other (a thin disc on a pad), whose triangles interleave.
// ByInstance sorts whole meshes by their centre, then each mesh's triangles by theirs: right for models
// built of small convex parts, which is what this game draws; the ground and the path go by layer.
enum class DepthSort : std::uint8_t { ByTriangle, ByInstance };

class GeometryPass {
 public:
  void SetDepthSort(DepthSort sort) { sort_ = sort; }
  DepthSort depthSort() const { return sort_; }
  void SetBackFaceCulling(bool cull) { cullBackFaces_ = cull; }
  // Opaque world triangles grow by this many pixels, against cracks between neighbours (0: off).
  void SetSeamPadding(float pixels) { seamPadding_ = pixels; }
  // Drop what later opaque rectangles hide and fold full-screen dimmers into the colours (on by default).
  void SetHideOccluded(bool hide) { hideOccluded_ = hide; }

  // The result stays valid until the next Build and refers into the DrawList, which must outlive it.
  const FrameGeometry& Build(const DrawList& list, const Camera& camera);

 private:
  struct WorldTriangle {
    glm::vec2 screen[3];
    std::uint8_t rgba[4];
  };
  // Side planes through the eye as (cos, sin) of the half angles, plus the clip depths.
  struct Frustum {
    float nearZ, farZ;
    float cosX, sinX, cosY, sinY;
  };
  enum class ItemKind : std::uint8_t { Triangle, Billboard, Particle, Text };
  struct SortItem {
    int layer;
    float depth;
    float subDepth;  // a triangle's own depth within its mesh when sorting by instance
    std::uint32_t sequence;
    ItemKind kind;
    std::uint32_t index;
  };

  void CollectMesh(const MeshInstance& instance, const DirectionalLight& light, const Camera& camera,
                   const Frustum& frustum);
  void CollectSprites(const DrawList& list, const Camera& camera);
  void EmitWorld(const DrawList& list, const Camera& camera);
  void EmitScreen(const DrawList& list);
  // Appends one triangle, joining the previous command when it is untextured under the same clip.
  void AppendTriangle(const glm::vec2 (&p)[3], const std::uint8_t (&rgba)[4], const std::optional<ScreenRect>& clip);
  void AppendRect(const ScreenRect& rect, Color color, const std::optional<ScreenRect>& clip);
  void AppendQuad(glm::vec2 topLeft, glm::vec2 bottomRight, Color color, const ImageRef& image, bool greyscale,
                  const std::optional<ScreenRect>& clip);
  DrawCommand& TrianglesCommand(const ImageRef& image, bool greyscale, const std::optional<ScreenRect>& clip,
                                bool opaque);

  // Triangles are cut this far outside the screen's edges, as a factor of the half-angles' tangents.
  static constexpr float kGuardBand = 1.25f;

  DepthSort sort_ = DepthSort::ByInstance;
  bool cullBackFaces_ = true;
  float seamPadding_ = 0.5f;
  bool hideOccluded_ = true;
  OcclusionPass occlusion_;
  std::array<glm::vec4, 5> clipPlanes_{};
  FrameGeometry out_;
  std::vector<WorldTriangle> triangles_;
  std::vector<SortItem> items_;
  std::uint32_t sequence_ = 0;
  glm::vec2 viewport_{0.f};
};

}  // namespace engine
