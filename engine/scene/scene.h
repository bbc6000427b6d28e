#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "engine/scene/scene_object.h"

namespace engine {

class Runtime;

// A scene: a named tree under one root object that covers the design space.
class Scene {
 public:
  Scene(Runtime& runtime, std::string name);
  ~Scene();
  const std::string& name() const { return name_; }
  SceneObject& root() { return *root_; }
  const SceneObject& root() const { return *root_; }
  // A new object at the top level of the scene.
  SceneObject& create(std::string name) { return root_->addChild(std::move(name)); }
  SceneObject* find(std::string_view path) const { return root_->findPath(path); }
  bool isLive() const { return live_; }

 private:
  friend class Runtime;
  std::string name_;
  std::unique_ptr<SceneObject> root_;
  bool live_ = false;
};

}  // namespace engine
