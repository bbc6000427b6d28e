/*
 * Finds the main camera and casts screen positions onto collider quads by walking the scene tree
 * recursively. Both walks skip an inactive or dying object with its whole subtree, but the camera
 * search stops at its first match, while the hit test runs on and lets later hits overwrite
 * earlier ones.
 */
#include "engine/render/camera.h"

#include "engine/scene/runtime.h"
#include "engine/scene/scene_object.h"

namespace engine {

namespace {

Camera* findCamera(SceneObject& o) {
  if (!o.activeSelf() || o.isMarkedForDestroy()) return nullptr;
  for (auto& c : o.components())
    if (auto* cam = dynamic_cast<Camera*>(c.get()); cam && cam->isEnabled() && cam->mainCamera) return cam;
  for (std::size_t i = 0; i < o.childCount(); ++i)
    if (Camera* cam = findCamera(*o.child(i))) return cam;
  return nullptr;
}

// Depth first in draw order, so the last hit is the topmost.
void hitTest(SceneObject& o, Vec2 at, LayerMask mask, SceneObject*& hit) {
  if (!o.activeSelf() || o.isMarkedForDestroy()) return;
  for (auto& c : o.components()) {
    auto* collider = dynamic_cast<const QuadCollider*>(c.get());
    if (!collider || !collider->isEnabled() || !(mask & layerBit(collider->layer))) continue;
    const Rect r = o.worldRect();
    if (r.w > 0 && r.h > 0 && r.contains(at)) hit = &o;
    // The first enabled collider on a wanted layer settles this object, hit or miss; those passed
    // over above do not.
    break;
  }
  for (std::size_t i = 0; i < o.childCount(); ++i) hitTest(*o.child(i), at, mask, hit);
}

}  // namespace

Camera* Camera::main(Runtime& runtime) {
  if (Scene* s = runtime.currentScene())
    if (Camera* c = findCamera(s->root())) return c;
  return findCamera(runtime.persistentScene().root());
}

Vec2 Camera::screenToWorld(Vec2 screen) const { return runtime().platform().screenToDesign(screen); }

Vec2 Camera::worldToScreen(Vec3 world) const { return runtime().platform().designToScreen(world.xy()); }

std::optional<RayHit> raycast(const Camera& camera, Vec2 screenPosition, LayerMask mask) {
  if (mask == 0) return std::nullopt;
  Runtime& runtime = camera.runtime();
  const Vec2 at = camera.screenToWorld(screenPosition);
  SceneObject* hit = nullptr;
  if (Scene* s = runtime.currentScene()) hitTest(s->root(), at, mask, hit);
  // Walked second, so a survivor under the point replaces a hit from the current scene.
  hitTest(runtime.persistentScene().root(), at, mask, hit);
  if (!hit) return std::nullopt;
  const Rect r = hit->worldRect();
  RayHit out;
  out.object = hit->handle();
  out.point = {at.x, at.y, hit->worldPosition().z};
  // hitTest accepts only positive sizes, so neither division is by zero; with r.x = 100 and r.w =
  // 200, at.x = 150 gives u = 0.25.
  out.textureCoord = {(at.x - r.x) / r.w, (at.y - r.y) / r.h};
  return out;
}

}  // namespace engine
