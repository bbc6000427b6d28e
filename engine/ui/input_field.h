#pragma once
// A text field: a press focuses it (the platform's text input is on while focused), typed text
// is appended up to the character limit, Backspace removes the last character, Enter or a press
// elsewhere ends the edit. It draws its text (or placeholder) and a blinking caret over the
// Image its object usually carries.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/drawable.h"
#include "engine/scene/component.h"
#include "engine/ui/pointer_handler.h"

namespace engine {

// Code points in UTF-8 text.
std::size_t utf8Length(std::string_view s);

class InputField : public ComponentOf<InputField>, public Drawable, public PointerHandler, public KeyHandler {
 public:
  ENGINE_COMPONENT(InputField)
  using TextListener = std::function<void(const std::string&)>;

  std::string placeholder;
  int characterLimit = 0;  // code points; 0 = none
  bool multiline = false;  // Enter starts a new line instead of ending the edit
  bool interactable = true;
  TextStyle style{40, Color{0.15f, 0.12f, 0.18f, 1}, TextAlign::Left, TextVAlign::Middle, false, false};
  Color placeholderColor{0.45f, 0.42f, 0.5f, 0.8f};
  Color caretColor{0.15f, 0.12f, 0.18f, 1};
  float padding = 16;
  std::vector<TextListener> onValueChanged;  // after every change, by typing or setText
  std::vector<TextListener> onEndEdit;       // when a focused edit ends

  const std::string& text() const { return text_; }
  // Cut to the limit; notifies when the text changes.
  void setText(std::string value);
  void setTextWithoutNotify(std::string value);
  bool isFocused() const { return focused_; }
  bool isInteractable() const;
  void focus();
  void endEdit();

  Drawable* asDrawable() override { return this; }
  void draw(DrawContext& ctx) override;

  bool takesPress() const override { return true; }
  bool isSelectable() const override { return isInteractable(); }
  void onPointerDown(const PointerEventData&) override;
  void onSelect() override { focus(); }
  void onDeselect() override { endEdit(); }
  void onTextInput(std::string_view typed) override;
  void onKeyDown(Key key) override;

 protected:
  void onEnable() override { focused_ = false; }
  void onDisable() override { endEdit(); }

 private:
  void notify(const std::vector<TextListener>& listeners);
  bool append(std::string_view typed);  // false when nothing fitted

  std::string text_;
  bool focused_ = false;
  double focusTime_ = 0;
};

}  // namespace engine
