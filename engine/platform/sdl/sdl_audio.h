#pragma once
// Sound through SDL2_mixer: one-shots decoded whole and played on free channels; the music
// streamed, decoded a block at a time as the mixer needs it (decoding a few minutes of it up
// front costs tens of milliseconds of a core at launch). The mixer loops it sample for sample; it
// rises over its first milliseconds so a loop that does not start at zero starts without a click.
// Without a device the game plays silently. Internal to the SDL platform.
//
// Opening a device can take a tenth of a second (SDL probes its drivers one after another), so
// where there are threads it happens on one of the device's own, off the frame: the device opens
// while the window and the first frame are made, and what the game asks meanwhile is queued and
// played, in order, once it is open.
#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <unordered_map>

#include "engine/platform/platform.h"
#include "engine/platform/sdl/fade_in.h"
#include "engine/platform/sdl/sdl_handles.h"
#include "engine/storage/assets.h"

#if !defined(__EMSCRIPTEN__) || defined(__EMSCRIPTEN_PTHREADS__)
#define GLAM_AUDIO_THREAD 1
#endif

namespace engine::sdl {

class SdlAudio : public AudioDevice {
 public:
  // `beforeOpen` runs on the device's thread just before it opens (tests hold the opening with it).
  explicit SdlAudio(const Assets& assets, std::function<void()> beforeOpen = {});
  ~SdlAudio() override;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  // Waits for the device to have opened or failed: the game itself never needs to ask.
  bool available() const override;
  void playOneShot(const AudioClip& clip, float volume) override;
  void playMusic(const AudioClip& clip, float volume, bool loop) override;
  void stopMusic() override;
  // Pauses the device itself, so the mixer's callback stops running; in order with the requests.
  void setSuspended(bool suspended) override;
  void awaitLaterFiles(bool waiting) override;
  // Whether the open device is paused, once everything asked so far is done; false without one.
  bool deviceSuspended() const;
  // Waits until everything asked so far has been done (or dropped, without a device).
  void waitUntilDone() const;
  // Requests wait, the device opening meanwhile, until `release`: a window holds them until its
  // first frame is shown, so decoding the music does not take a single core from that frame.
  void hold();
  void release();

 private:
  struct Request {
    enum class Kind { OneShot, Music, StopMusic, Suspend, Resume, AwaitFiles, FilesArrived } kind;
    AudioClip clip;
    float volume = 1;
    bool loop = false;
  };
  void open();
  void close();
  void post(Request request);
  void perform(const Request& request);
  static void pauseDevices(bool pause);
  void oneShot(const AudioClip& clip, float volume);
  void music(const AudioClip& clip, float volume, bool loop);
  Mix_Chunk* sound(const AudioClip& clip);
  Mix_Music* track(const AudioClip& clip);
  std::optional<std::string> locate(const AudioClip& clip);
  static void SDLCALL fadeMusicIn(int channel, void* stream, int length, void* self);

  const Assets& assets_;
  // Written by the device's thread before `settled_` is set, read after.
  bool open_ = false;
  int frequency_ = 0, channels_ = 0;
  Uint16 format_ = 0;
  FadeIn musicFade_;                         // the mixer's thread only
  std::atomic<bool> musicStarting_ = false;  // the next block that mixes music is its first
  // A clip that failed keeps a null entry: its error is logged once. Device thread only.
  std::unordered_map<std::string, ChunkPtr> sounds_;
  std::unordered_map<std::string, MusicPtr> music_;
  bool awaitingFiles_ = false;        // device thread only
  std::optional<Request> heldMusic_;  // asked for before its file arrived

  mutable std::mutex mutex_;  // guards the fields below
  mutable std::condition_variable changed_;
  std::deque<Request> requests_;
  bool settled_ = false;  // the device has opened, or will not
  bool busy_ = false;     // a request is being performed
  bool held_ = false;
  bool stopping_ = false;
#ifdef GLAM_AUDIO_THREAD
  std::thread thread_;  // last: it starts once everything above exists
#endif
};

}  // namespace engine::sdl
