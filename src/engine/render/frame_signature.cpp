/*
 * Feeds a draw list and its camera into one HashStream, field by field in a fixed order, and
 * returns the resulting value. Of walks the whole list and leaves the shared pieces to the Add
 * helpers, which append to the caller's stream, while OfMesh hashes an instance in a stream of its
 * own so that its key can be kept. A new field that affects the pixels must be added here too, or
 * a change in it alone goes unnoticed.
 */
#include "engine/render/frame_signature.h"

namespace engine {

void FrameSignature::AddColor(HashStream& hash, Color color) {
  hash.Add(color.r).Add(color.g).Add(color.b).Add(color.a);
}

void FrameSignature::AddCamera(HashStream& hash, const Camera& camera) {
  const glm::vec3 p = camera.position();
  const glm::quat q = camera.rotation();
  hash.Add(p.x).Add(p.y).Add(p.z).Add(q.w).Add(q.x).Add(q.y).Add(q.z);
  hash.Add(camera.verticalFov()).Add(camera.nearPlane()).Add(camera.farPlane());
  hash.Add(camera.viewportSize().x).Add(camera.viewportSize().y);
}

// The address alone would miss pixels changed in place, which the version is there to tell. A null
// image adds only its null pointer.
void FrameSignature::AddImage(HashStream& hash, const ImageRef& image) {
  hash.Add(static_cast<const void*>(image.get()));
  if (image)
    hash.Add(image->version)
        .Add(static_cast<std::uint64_t>(image->width))
        .Add(static_cast<std::uint64_t>(image->height));
}

void FrameSignature::AddStyle(HashStream& hash, const TextStyle& style) {
  // The size is shifted clear of the two flag bits: 24, bold and rich, gives 96 + 2 + 1 = 99.
  hash.Add(static_cast<std::uint64_t>(style.fontSize) << 2 | (style.bold ? 2u : 0u) | (style.richText ? 1u : 0u));
  AddColor(hash, style.color);
  hash.Add(style.pivot.x).Add(style.pivot.y);
}

std::uint64_t FrameSignature::OfMesh(const MeshInstance& instance) {
  // The matrix and the colour by their bytes (plain floats, packed): half the words of one at a time.
  static_assert(sizeof(glm::mat4) == 16 * sizeof(float) && sizeof(Color) == 4 * sizeof(float));
  HashStream hash;
  // Serials are never 0, so 0 can stand for an instance without a mesh.
  hash.Add(instance.mesh ? instance.mesh->serial() : 0u).Add(static_cast<std::uint64_t>(instance.layer));
  // Hashing raw bytes relies on the size check above: padding would bring in bytes that differ
  // between equal values.
  hash.AddBytes<sizeof(glm::mat4)>(&instance.world);
  hash.AddBytes<sizeof(Color)>(&instance.color);
  return hash.value();
}

void FrameSignature::AddScreenItem(HashStream& hash, const ScreenItem& item) {
  // Rectangles, colours and vertices by their bytes (plain floats, packed): half the words.
  static_assert(sizeof(ScreenRect) == 4 * sizeof(float) && sizeof(ScreenVertex) == 8 * sizeof(float));
  hash.Add(static_cast<std::uint64_t>(item.kind) << 1 | (item.greyscale ? 1u : 0u));
  hash.AddBytes<sizeof(ScreenRect)>(&item.rect);
  hash.AddBytes<sizeof(Color)>(&item.color);
  AddImage(hash, item.image);
  // Text and style are hashed for text items alone; a leftover string in another kind does not
  // alter the signature.
  if (item.kind == ScreenItemKind::Text) {
    hash.Add(item.text);
    AddStyle(hash, item.style);
  }
  // The count goes first, so that vertices cannot be taken for the clip or the next item's fields.
  hash.Add(static_cast<std::uint64_t>(item.vertices.size()));
  for (const ScreenVertex& v : item.vertices) hash.AddBytes<sizeof(ScreenVertex)>(&v);
  if (item.clip) {
    hash.AddBytes<sizeof(ScreenRect)>(&*item.clip);
  } else {
    // A fixed word marks the lack of a clip, so that this case feeds the hash as well.
    hash.Add(std::uint64_t{0xc11f});
  }
}

std::uint64_t FrameSignature::Of(const DrawList& list, const Camera& camera) {
  HashStream hash;
  AddCamera(hash, camera);
  AddColor(hash, list.clearColor());
  const DirectionalLight& light = list.light();
  hash.Add(light.direction.x).Add(light.direction.y).Add(light.direction.z).Add(light.ambient);
  hash.Add(static_cast<std::uint64_t>(list.meshes().size()));
  // The keys are cached in the list, so asking again does not hash unchanged matrices twice.
  for (std::uint64_t key : list.meshKeys()) hash.Add(key);
  hash.Add(static_cast<std::uint64_t>(list.billboards().size()));
  for (const Billboard& b : list.billboards()) {
    hash.Add(b.position.x).Add(b.position.y).Add(b.position.z).Add(b.size.x).Add(b.size.y);
    AddColor(hash, b.color);
    AddImage(hash, b.image);
  }
  hash.Add(static_cast<std::uint64_t>(list.particles().size()));
  for (const Particle& p : list.particles()) {
    hash.Add(p.position.x).Add(p.position.y).Add(p.position.z).Add(p.size);
    AddColor(hash, p.color);
  }
  hash.Add(static_cast<std::uint64_t>(list.worldTexts().size()));
  for (const WorldText& t : list.worldTexts()) {
    hash.Add(t.position.x).Add(t.position.y).Add(t.position.z).Add(t.height).Add(t.text);
    AddStyle(hash, t.style);
  }
  hash.Add(static_cast<std::uint64_t>(list.screenItems().size()));
  for (const ScreenItem& item : list.screenItems()) AddScreenItem(hash, item);
  return hash.value();
}

}  // namespace engine
