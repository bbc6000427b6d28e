// The game's sound clips, each rendered from code. Effects come back raw (finishing,
// level and fades are applied by the caller); the music comes back finished, because
// its loop needs its own circular treatment.
#pragma once

#include <cstddef>

#include "dsp.h"

namespace sfxgen {

Buffer renderButtonClick();
Buffer renderVsCompetition();
Buffer renderPopUp();
Buffer renderCoinsCollect();
Buffer renderDustFury();
Buffer renderGetReward();
Buffer renderLose();
Buffer renderPlayerMove();
Buffer renderSearchDone();
Buffer renderCameraShutter();

struct MusicLoop {
  Buffer audio;
  std::size_t framesPerBar = 0;
};

// Seamless loops: each one's last frame runs straight on into its first.
MusicLoop renderMenuMusic(double targetPeak);
MusicLoop renderDressUpMusic(double targetPeak);
MusicLoop renderJudgingMusic(double targetPeak);

}  // namespace sfxgen
