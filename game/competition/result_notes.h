#pragma once
// The result screen's answers to its photo and share buttons: a camera flash and a "Photo saved"
// note, and a note that the result card was made. Each starts the frame after the press, so the
// picture taken at the end of the press's frame shows the screen, not the flash.
#include <string>

#include "engine/scene/component.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

class ResultNotes : public engine::ComponentOf<ResultNotes> {
 public:
  ENGINE_COMPONENT(ResultNotes)
  engine::Handle<engine::Image> flash;
  engine::Handle<engine::Text> note;

  static constexpr const char* kPhotoSaved = "Photo saved!";
  static constexpr const char* kCardMade = "Result card made!";
  static constexpr double kFlashSeconds = 0.35;
  static constexpr double kNoteSeconds = 1.8;

  void photoTaken();
  void cardMade();

 private:
  engine::Sequence Show(bool withFlash, std::string text);
  engine::SequenceHandle running_;
};

}  // namespace game
