/*
 * Gives a scene its root object, centred at (540, 960) so that its 1080 by 1920 area starts at the
 * origin.
 */
#include "engine/scene/scene.h"

#include "engine/scene/runtime.h"

namespace engine {

Scene::Scene(Runtime& runtime, std::string name) : name_(std::move(name)) {
  root_ = std::make_unique<SceneObject>(runtime, this, name_);
  root_->setOrphanRoot(true);
  root_->setSize({Runtime::kDesignWidth, Runtime::kDesignHeight});
  root_->setAnchoredPosition(Vec3{Runtime::kDesignWidth / 2, Runtime::kDesignHeight / 2, 0});
}

Scene::~Scene() = default;

}  // namespace engine
