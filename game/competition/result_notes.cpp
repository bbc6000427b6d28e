/*
 * Runs one note at a time, with or without a flash, as a timed sequence. Both public methods stop
 * the sequence in progress and start Show afresh.
 */
#include "game/competition/result_notes.h"

#include "engine/motion/tweens.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace game {

void ResultNotes::photoTaken() {
  // Without the stop, the older run would hide the newer note: after a second press 1.0 s in, it
  // would vanish 0.8 s later.
  running_.stop();
  running_ = startSequence(Show(true, kPhotoSaved));
}

void ResultNotes::cardMade() {
  running_.stop();
  running_ = startSequence(Show(false, kCardMade));
}

engine::Sequence ResultNotes::Show(bool withFlash, std::string text) {
  co_await engine::wait(1.0 / 120);  // past the end of the press's frame, where the picture is taken
  if (withFlash && flash) {
    flash->color.a = 0.85f;
    flash->object().setActive(true);
    // The callbacks hold a checked handle, as the image may be gone before the tween ends.
    engine::Handle<engine::Image> img = flash;
    runtime()
        .tweens()
        .value(
            flash->object(), [img] { return img ? img->color.a : 0.0f; },
            [img](float a) {
              if (img) img->color.a = a;
            },
            0, kFlashSeconds)
        .onComplete([img] {
          if (img) img->object().setActive(false);
        });
  }
  if (note) {
    note->text = std::move(text);
    note->object().setActive(true);
  }
  co_await engine::wait(kNoteSeconds);
  if (note) note->object().setActive(false);
}

}  // namespace game
