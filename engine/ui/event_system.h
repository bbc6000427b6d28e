#pragma once
// Routes the frame's pointer and text input to interface controls, and keeps the selected control.
#include "engine/scene/runtime.h"

namespace engine {

class Button;

class EventSystem : public InputHandler {
 public:
  explicit EventSystem(Runtime& runtime);
  ~EventSystem() override;
  void handleInput(const InputEvent& event) override;

  SceneObject* selected() const;
  void setSelected(SceneObject* object);
  // Makes the button the selected control and runs its click handlers, as a press would.
  void selectAndClick(Button& button);
  // True while the pointer is over a control that takes pointer input.
  bool isPointerOverUI(int pointerId = 0) const;

 private:
  Runtime& runtime_;
  Handle<SceneObject> selected_;
};

}  // namespace engine
