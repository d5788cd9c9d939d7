// The CPU side of drawing a frame: transforms every mesh through the camera, drops what faces away or
// lies outside the view, splits triangles at the near plane, flat-shades by the one light, sorts the
// world back to front (painter's algorithm), appends the screen part in order and leaves out what the
// interface's opaque panels hide. Scratch buffers are kept between frames, so a steady frame allocates
// nothing.
#pragma once

#include <array>
#include <cstdint>
#include <glm/vec4.hpp>
#include <optional>
#include <utility>
#include <vector>

#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/frame_geometry.h"
#include "engine/render/occlusion_pass.h"
#include "engine/render/static_layer.h"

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
  // Fill stats.pixelsFilled and stats.pixelsBlended (off by default: only benchmarks and tests read them).
  void SetCountPixels(bool count) { countPixels_ = count; }
  // Keep what does not move in a layer drawn once (FrameGeometry::staticLayer; off by default): for a
  // backend that can copy a layer of its own in place of drawing it.
  void SetStaticLayer(bool keep) { staticLayerOn_ = keep; }

  // The result stays valid until the next Build and refers into the DrawList, which must outlive it.
  const FrameGeometry& Build(const DrawList& list, const Camera& camera);

 private:
  // A triangle as it is drawn: its three vertices in screen space, with its one colour.
  struct WorldTriangle {
    GeometryVertex corner[3];
    OcclusionPass::Bounds bounds;  // of the corners, as StaticLayer::Box::Grow finds it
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
    // The order the items were collected in, which breaks ties: the instance's index in the list (or
    // the sprite's after them) in the high bits, the triangle's within it in the low ones.
    std::uint64_t sequence;
    ItemKind kind;
    std::uint32_t index;
  };

  // A mesh's distinct corners, and per triangle the three it is made of.
  struct MeshCorners {
    std::vector<glm::vec3> positions;
    std::vector<std::uint32_t> ofTriangle;
  };
  // Meshes indexed at most; past it the index starts afresh.
  static constexpr std::size_t kMaxIndexedMeshes = 1024;

  struct KeptTriangle {
    WorldTriangle triangle;
    int layer;
    float depth, subDepth;
    std::uint32_t slot;
  };
  static constexpr int kSlotBits = 24;
  static constexpr int kIndexBits = 56;  // an item's index in a packed sort key

  void CollectMesh(const MeshInstance& instance, std::uint32_t index, const Camera& camera, const Frustum& frustum);
  // The mesh's corners once it has been drawn before (indexed by its serial), else none.
  const MeshCorners* CornersOf(const Mesh& mesh);
  // Whether this frame is drawn over the static layer; makes the layer again when it is due.
  bool PrepareStaticLayer(const DrawList& list, const Camera& camera, const Frustum& frustum);
  void BuildStaticLayer(const DrawList& list, const Camera& camera, const Frustum& frustum);
  // The kept instances that what moves reaches beneath them, back among the frame's items.
  void AddKeptAgain(const DrawList& list, const Camera& camera);
  static bool HasFullScreenDimmer(const DrawList& list, glm::vec2 viewport);
  void CollectSprites(const DrawList& list, const Camera& camera);
  static bool Before(const SortItem& l, const SortItem& r);
  // Puts items_ in painter's order (Before) in order_, comparing one packed integer per item.
  void SortItems();
  // The same by runs of one instance's items, which share a layer and a depth; false when they do not.
  bool SortByInstance();
  void EmitWorld(const DrawList& list, const Camera& camera);
  void EmitScreen(const DrawList& list);
  // Appends one untextured, unclipped triangle, joining the previous command when it is one alike.
  void AppendTriangle(FrameGeometry& to, const WorldTriangle& t);
  // Grows a world command's box by the quad AppendQuad has just added to it.
  void ReachQuad(OcclusionPass::Bounds& reach) const;
  void AppendRect(const ScreenRect& rect, Color color, const std::optional<ScreenRect>& clip);
  void AppendQuad(glm::vec2 topLeft, glm::vec2 bottomRight, Color color, const ImageRef& image, bool greyscale,
                  const std::optional<ScreenRect>& clip);
  DrawCommand& TrianglesCommand(FrameGeometry& to, const ImageRef& image, bool greyscale,
                                const std::optional<ScreenRect>& clip, bool opaque);

  // Triangles are cut this far outside the screen's edges, as a factor of the half-angles' tangents.
  static constexpr float kGuardBand = 1.25f;

  DepthSort sort_ = DepthSort::ByInstance;
  bool cullBackFaces_ = true;
  float seamPadding_ = 0.5f;
  bool hideOccluded_ = true;
  bool countPixels_ = false;
  OcclusionPass occlusion_;
  std::array<glm::vec4, 5> clipPlanes_{};
  std::array<float, 5> clipPlaneScales_{};  // the length of each plane's normal
  glm::mat4 viewFromWorld_{1.f};
  glm::vec3 toLight_{0.f};
  float ambient_ = 0.f;
  FrameGeometry out_;
  std::vector<WorldTriangle> triangles_;
  std::vector<GeometryVertex> pending_;  // EmitWorld's run of triangles not yet appended
  std::vector<SortItem> items_;
  std::vector<MeshCorners> cornerSets_;
  std::vector<std::pair<std::uint64_t, std::uint32_t>> cornerSlots_;  // serial, index into cornerSets_
  std::vector<glm::vec3> viewCorners_;
  std::vector<glm::vec2> screenCorners_;
  std::vector<std::uint8_t> projected_;
  __extension__ typedef unsigned __int128 PackedKey;
  std::vector<PackedKey> sortKeys_;
  std::vector<std::uint32_t> order_;  // painter's order as indices into items_
  struct Run {
    std::uint32_t begin, end;
  };
  static constexpr int kRunBits = 24;  // a run's index in its packed key
  std::vector<Run> runs_;
  std::vector<std::uint64_t> runKeys_;
  std::vector<std::uint64_t> itemKeys_;
  struct Tie {
    std::uint64_t subDepth, sequence;
    std::uint32_t index;
  };
  std::vector<Tie> ties_;
  glm::vec2 viewport_{0.f};
  bool staticLayerOn_ = false;
  StaticLayer layer_;
  FrameGeometry layerOut_;
  std::vector<KeptTriangle> kept_;
  std::vector<bool> keepable_;
  // Per instance collected this frame that has a triangle: the box of its corners and its first order.
  using Reach = StaticLayer::Drawn;
  std::vector<Reach> reached_;
  // Every triangle's bounds (and so every box in reached_) hold all its corners: none is not a number.
  bool reachedExact_ = true;
  bool keptExact_ = true;                          // the same of the static layer's triangles
  std::size_t spritesFrom_ = 0;                    // the first sprite's index in items_
  std::vector<OcclusionPass::Bounds> worldReach_;  // per world command, for the occlusion pass
  std::vector<StaticLayer::Drawn> drawn_;
  std::vector<StaticLayer::Drawn> byLayer_;
  std::vector<std::uint8_t> again_;
};

}  // namespace engine
