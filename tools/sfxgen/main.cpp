// sfxgen: renders the game's sound clips from code and writes them as WAV files.
//
//   sfxgen <output-folder> [expected-file-name ...]
//
// Every clip is checked before anything is written (length, level, clipping, silence,
// DC, clean start and end, and for the music a seamless loop); on any problem nothing is
// written, earlier copies are removed so the build retries, and the exit status is 1.
// Given the file names the build expects, it also fails when they and the clips differ.
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <system_error>
#include <vector>

#include "check.h"
#include "clips.h"
#include "dsp.h"
#include "wav.h"

namespace {

using namespace sfxgen;

struct Effect {
  const char* fileName;
  Buffer (*render)();
  double minSeconds;
  double maxSeconds;
  double fadeOutSeconds;
};

const Effect kEffects[] = {
    {"button_click.wav", renderButtonClick, 0.06, 0.09, 0.015},
    {"vs_competition.wav", renderVsCompetition, 0.8, 1.2, 0.1},
    {"pop_up.wav", renderPopUp, 0.18, 0.24, 0.03},
    {"coins_collect.wav", renderCoinsCollect, 0.1, 0.14, 0.03},
    {"dust_fury.wav", renderDustFury, 1.1, 1.3, 0.15},
    {"get_reward.wav", renderGetReward, 1.1, 1.3, 0.15},
    {"lose.wav", renderLose, 0.9, 1.1, 0.12},
    {"player_move.wav", renderPlayerMove, 0.35, 0.45, 0.06},
    {"search_done.wav", renderSearchDone, 0.45, 0.55, 0.08},
    {"camera_shutter.wav", renderCameraShutter, 0.22, 0.28, 0.04},
};
struct Music {
  const char* fileName;
  MusicLoop (*render)(double targetPeak);
  double minSeconds;
};

const Music kMusic[] = {
    {"music_menu.wav", renderMenuMusic, 16.0},
    {"music_dressup.wav", renderDressUpMusic, 12.0},
    {"music_judging.wav", renderJudgingMusic, 12.0},
};

// Effects peak at -3 dBFS; the music sits lower so effects play over it.
const double kEffectPeak = dbToGain(-3.0);
const double kMusicPeak = dbToGain(-6.0);

struct Rendered {
  std::string fileName;
  Buffer audio;
  ClipRules rules;
  std::vector<std::int16_t> pcm;
};

std::vector<Rendered> renderAll() {
  std::vector<Rendered> clips;
  for (const Effect& e : kEffects) {
    Buffer audio = e.render();
    removeDc(audio);
    fadeIn(audio, 0.002);
    fadeOut(audio, e.fadeOutSeconds);
    normalise(audio, kEffectPeak);
    clips.push_back({e.fileName, std::move(audio), {e.minSeconds, e.maxSeconds, kEffectPeak, 0}, {}});
  }
  for (const Music& m : kMusic) {
    MusicLoop music = m.render(kMusicPeak);
    clips.push_back({m.fileName, std::move(music.audio), {m.minSeconds, 32.0, kMusicPeak, music.framesPerBar}, {}});
  }
  for (Rendered& clip : clips) clip.pcm = toPcm16(clip.audio);
  return clips;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: sfxgen <output-folder> [expected-file-name ...]\n");
    return 2;
  }
  const std::filesystem::path outDir = argv[1];

  const std::vector<Rendered> clips = renderAll();

  bool ok = true;
  if (argc > 2) {
    std::set<std::string> expected(argv + 2, argv + argc);
    std::set<std::string> made;
    for (const Rendered& clip : clips) made.insert(clip.fileName);
    for (const std::string& name : expected)
      if (made.count(name) == 0)
        ok = (std::fprintf(stderr, "sfxgen: the build expects %s, which no clip makes\n", name.c_str()), false);
    for (const std::string& name : made)
      if (expected.count(name) == 0)
        ok = (std::fprintf(stderr, "sfxgen: %s is made but the build does not list it\n", name.c_str()), false);
  }
  for (const Rendered& clip : clips) {
    for (const std::string& problem : findProblems(clip.audio, clip.pcm, clip.rules)) {
      std::fprintf(stderr, "sfxgen: %s: %s\n", clip.fileName.c_str(), problem.c_str());
      ok = false;
    }
  }

  std::error_code ec;
  if (!ok) {
    for (const Rendered& clip : clips) std::filesystem::remove(outDir / clip.fileName, ec);
    return 1;
  }

  std::filesystem::create_directories(outDir, ec);
  if (ec) {
    std::fprintf(stderr, "sfxgen: cannot create %s: %s\n", outDir.string().c_str(), ec.message().c_str());
    return 1;
  }
  for (const Rendered& clip : clips) {
    if (!writeWav(outDir / clip.fileName, clip.pcm)) {
      std::fprintf(stderr, "sfxgen: cannot write %s\n", (outDir / clip.fileName).string().c_str());
      return 1;
    }
    std::printf("sfxgen: %-20s %7.3f s  peak %6.2f dBFS\n", clip.fileName.c_str(), clip.audio.seconds(),
                gainToDb(clip.audio.peak()));
  }
  return 0;
}
