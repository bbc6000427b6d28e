#pragma once
// A dropdown: its caption shows the chosen option; a press opens the list of options over the
// whole interface (under the dropdown, or over it when there is no room below); picking one sets
// the value and closes the list, a press anywhere else just closes it.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"
#include "engine/scene/component.h"
#include "engine/ui/pointer_handler.h"

namespace engine {

class Text;

class Dropdown : public ComponentOf<Dropdown>, public PointerHandler {
 public:
  ENGINE_COMPONENT(Dropdown)
  std::vector<std::string> options;
  bool interactable = true;
  Handle<Text> caption;  // when unset: the first Text on or below the dropdown
  TextStyle itemStyle{36, Color{0.15f, 0.12f, 0.18f, 1}, TextAlign::Left, TextVAlign::Middle, false, false};
  Color listColor{1, 1, 1, 1};
  Color itemColor{1, 1, 1, 1};
  Color chosenItemColor{0.86f, 0.8f, 0.95f, 1};
  // The open list's look: a picture behind its rows (none: a rectangle of listColor) with
  // `listPadding` of it around them, a picture behind the chosen row (none: a rectangle of
  // chosenItemColor), the chosen row's letters, and a line between rows where its alpha is above 0.
  SpriteRef listSprite;
  SpriteRef chosenItemSprite;
  float listPadding = 0;
  Color chosenTextColor{0.15f, 0.12f, 0.18f, 1};
  Color separatorColor{0, 0, 0, 0};
  float itemHeight = 0;     // 0: the dropdown's own height
  int maxVisibleItems = 6;  // more than this scroll
  std::vector<std::function<void(int)>> onValueChanged;

  int value() const { return value_; }
  // Clamped to the options; notifies when the value changes.
  void setValue(int index);
  void setValueWithoutNotify(int index);
  // The chosen option's text, empty when there are no options.
  std::string selectedText() const;

  bool isOpen() const { return list_.alive(); }
  void open();
  void close();
  SceneObject* list() const { return list_.get(); }
  bool isInteractable() const;

  bool takesPress() const override { return true; }
  bool isSelectable() const override { return isInteractable(); }
  void onPointerClick(const PointerEventData&) override;

  // Picks an option as the list's rows do.
  void pick(int index);

 protected:
  void onEnable() override;
  void onTick() override { refreshCaption(); }
  void onDisable() override { close(); }
  void onDestroy() override { close(); }

 private:
  void refreshCaption();
  Text* captionText() const;

  int value_ = 0;
  NotCloned<Handle<SceneObject>> list_;
  NotCloned<Handle<SceneObject>> blocker_;
};

}  // namespace engine
