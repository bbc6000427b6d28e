#pragma once
// The view of the design space the player sees through the letterbox, and rays cast from it
// through a screen position onto textured quads that carry a collider.
#include <cstdint>
#include <optional>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace engine {

class SceneObject;
class Runtime;

// A set of the 32 layers, one bit each (layer n is bit n).
using LayerMask = std::uint32_t;
inline constexpr LayerMask layerBit(int layer) { return layer >= 0 && layer < 32 ? LayerMask{1} << layer : 0; }

class Camera : public ComponentOf<Camera> {
 public:
  ENGINE_COMPONENT(Camera)
  bool mainCamera = true;  // the camera rays and follow positions are taken from

  // The first enabled main camera of the current scene, else of the survivors; null when none.
  static Camera* main(Runtime& runtime);
  Vec2 screenToWorld(Vec2 screen) const;
  Vec2 worldToScreen(Vec3 world) const;
};

// Makes its object's quad (its world rectangle) something a ray can hit, on one layer.
class QuadCollider : public ComponentOf<QuadCollider> {
 public:
  ENGINE_COMPONENT(QuadCollider)
  int layer = 0;
};

struct RayHit {
  Handle<SceneObject> object;
  Vec3 point;         // world position of the hit
  Vec2 textureCoord;  // u, v in 0..1; v = 0 along the quad's bottom edge
};

// The topmost (last drawn) enabled collider on a layer of `mask` under the screen position.
std::optional<RayHit> raycast(const Camera& camera, Vec2 screenPosition, LayerMask mask);

}  // namespace engine
