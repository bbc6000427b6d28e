#include "engine/ui/event_system.h"

namespace engine {

EventSystem::EventSystem(Runtime& runtime) : runtime_(runtime) {}
EventSystem::~EventSystem() = default;
void EventSystem::handleInput(const InputEvent&) {}
SceneObject* EventSystem::selected() const { return selected_.get(); }
void EventSystem::setSelected(SceneObject* object) { selected_ = object ? object->handle() : Handle<SceneObject>{}; }
void EventSystem::selectAndClick(Button&) {}
bool EventSystem::isPointerOverUI(int) const { return false; }

}  // namespace engine
