#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <fstream>
#include <future>
#include <iterator>
#include <thread>
#include <vector>

#include "engine/platform/sdl/fade_in.h"
#include "engine/platform/sdl/sdl_audio.h"
#include "engine/platform/sdl/sdl_platform.h"
#include "tests/engine/platform/platform_test_support.h"

namespace {

// 16-bit PCM, `channels` interleaved samples to a frame.
void writeWav(const std::filesystem::path& file, int rate, int channels, const std::vector<std::int16_t>& samples) {
  std::ofstream out(file, std::ios::binary);
  auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  const auto bytes = static_cast<std::uint32_t>(samples.size() * 2);
  out.write("RIFF", 4);
  u32(36 + bytes);
  out.write("WAVEfmt ", 8);
  u32(16);
  u16(1);
  u16(static_cast<std::uint16_t>(channels));
  u32(static_cast<std::uint32_t>(rate));
  u32(static_cast<std::uint32_t>(rate * channels * 2));
  u16(static_cast<std::uint16_t>(channels * 2));
  u16(16);
  out.write("data", 4);
  u32(bytes);
  out.write(reinterpret_cast<const char*>(samples.data()), static_cast<std::streamsize>(bytes));
}

// A short mono tone.
void writeTone(const std::filesystem::path& file) {
  std::vector<std::int16_t> samples(22050 / 20);
  for (std::size_t i = 0; i < samples.size(); ++i)
    samples[i] = static_cast<std::int16_t>(8000 * std::sin(static_cast<double>(i) * 0.1));
  writeWav(file, 22050, 1, samples);
}

// Sets an environment variable for the life of the object.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const std::string& value) : name_(name) {
    const char* old = std::getenv(name);
    had_ = old != nullptr;
    if (had_) old_ = old;
    setenv(name, value.c_str(), 1);
  }
  ~ScopedEnv() {
    if (had_) setenv(name_, old_.c_str(), 1);
    else unsetenv(name_);
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  const char* name_;
  bool had_ = false;
  std::string old_;
};

class SdlAudioTest : public ::testing::Test {
 protected:
  SdlAudioTest() : assets({dir.path()}) {
    std::filesystem::create_directories(dir.path() / "audio");
    writeTone(dir.path() / "audio" / "tone.wav");
    std::ofstream(dir.path() / "audio" / "noise.wav") << "not a sound";
  }
  platform_test::TempDir dir;
  platform_test::LogCapture log;
  engine::Assets assets;
};

TEST_F(SdlAudioTest, PlaysClipsAndReportsEachUnplayableClipOnce) {
  auto audio = std::make_unique<engine::sdl::SdlAudio>(assets);
  if (!audio->available()) GTEST_SKIP() << "no audio device, not even SDL's dummy one";
  const engine::AudioClip tone{"tone", "audio/tone.wav"};
  const engine::AudioClip missing{"gone", "audio/gone.wav"};
  const engine::AudioClip broken{"noise", "audio/noise.wav"};

  for (int i = 0; i < 20; ++i) audio->playOneShot(tone, 0.5f);  // more than there are channels
  audio->playMusic(tone, 2.0f, true);
  audio->playMusic(tone, -1.0f, false);
  audio->stopMusic();
  for (int i = 0; i < 3; ++i) {
    audio->playOneShot(missing, 1);
    audio->playOneShot(broken, 1);
    audio->playMusic(missing, 1, true);
  }
  audio->waitUntilDone();
  EXPECT_EQ(log.count(engine::LogLevel::Error, "tone"), 0);
  EXPECT_EQ(log.count(engine::LogLevel::Error, "audio/gone.wav"), 2) << "once as a sound, once as music";
  EXPECT_EQ(log.count(engine::LogLevel::Error, "audio/noise.wav"), 1);
}

TEST_F(SdlAudioTest, WithoutADeviceTheGamePlaysSilentlyAndSaysSoOnce) {
  std::unique_ptr<engine::AudioDevice> audio;
  {
    // The driver is looked for when the device opens, on its own thread: held until it has.
    ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
    audio = engine::createSdlAudio(assets);
    EXPECT_FALSE(audio->available());
  }
  audio->playOneShot({"tone", "audio/tone.wav"}, 1);
  audio->playMusic({"gone", "audio/gone.wav"}, 1, true);
  audio->stopMusic();
  EXPECT_EQ(log.count(engine::LogLevel::Warning, "plays silently"), 1);
  EXPECT_EQ(log.count(engine::LogLevel::Error, ""), 0);
}

// Stereo, loud from its very first sample, and no stretch of it repeats within the loop.
std::vector<std::int16_t> loudLoop(int frames) {
  std::vector<std::int16_t> loop(static_cast<std::size_t>(frames) * 2);
  for (int i = 0; i < frames; ++i) {
    loop[2 * i] = static_cast<std::int16_t>(12000 + (i * 37) % 8000);
    loop[2 * i + 1] = static_cast<std::int16_t>(-12000 - (i * 53) % 8000);
  }
  return loop;
}

std::vector<std::int16_t> readSamples(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<std::int16_t> samples(bytes.size() / 2);
  std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
  return samples;
}

// Whether everything mixed into the disk driver's file from byte `from` on is silence.
bool silentSince(const std::filesystem::path& file, std::uintmax_t from) {
  const auto mixed = readSamples(file);
  return std::all_of(mixed.begin() + static_cast<std::ptrdiff_t>(std::min<std::uintmax_t>(from / 2, mixed.size())),
                     mixed.end(), [](std::int16_t v) { return v == 0; });
}

// Waits (20 s at most) for `file` to hold `bytes`; its size then.
std::uintmax_t waitForBytes(const std::filesystem::path& file, std::uintmax_t bytes) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  std::error_code ec;
  while (std::filesystem::file_size(file, ec) < bytes && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  return std::filesystem::file_size(file, ec);
}

// The device opens on a thread of its own while the game starts: what is asked before it is open
// is neither lost nor reordered (the menu's music is asked for in the first frame).
TEST_F(SdlAudioTest, WhatIsAskedBeforeTheDeviceOpensIsPlayedInOrderOnceItIs) {
  constexpr int kRate = 44100, kLoopFrames = 2205, kRiseFrames = kRate * 8 / 1000;
  const auto loop = loudLoop(kLoopFrames);
  writeWav(dir.path() / "audio" / "loop.wav", kRate, 2, loop);
  const engine::AudioClip music{"loop", "audio/loop.wav"}, tone{"tone", "audio/tone.wav"};
  enum class Heard { Music, Silence, Sound };
  struct Case {
    const char* name;
    std::vector<const char*> asked;
    Heard heard;
  };
  const Case cases[] = {
      {"music", {"music"}, Heard::Music},
      {"music then its stop", {"music", "stop"}, Heard::Silence},
      {"a sound", {"sound"}, Heard::Sound},
      {"a stop, then the music", {"stop", "music"}, Heard::Music},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto output = dir.path() / ("before-open-" + std::to_string(n++) + ".raw");
    {
      ScopedEnv driver("SDL_AUDIODRIVER", "disk"), file("SDL_DISKAUDIOFILE", output.string()),
          pace("SDL_DISKAUDIODELAY", "1");
      std::promise<void> gate;
      std::shared_future<void> letOpen = gate.get_future().share();
      engine::sdl::SdlAudio audio(assets, [letOpen] { letOpen.wait(); });
      for (std::string_view what : c.asked) {
        if (what == "music") audio.playMusic(music, 1, true);
        else if (what == "stop") audio.stopMusic();
        else audio.playOneShot(tone, 1);
      }
      EXPECT_FALSE(std::filesystem::exists(output)) << "the device opened before it was let";
      gate.set_value();
      if (!audio.available()) GTEST_SKIP() << "SDL has no disk audio driver here";
      audio.waitUntilDone();
      const auto started = waitForBytes(output, 1);
      ASSERT_GE(waitForBytes(output, started + kRate), started + kRate) << "the disk driver wrote too little";
    }
    const auto mixed = readSamples(output);
    const auto loud = std::find_if(mixed.begin(), mixed.end(), [](std::int16_t v) { return v != 0; });
    if (c.heard == Heard::Silence) {
      EXPECT_EQ(loud, mixed.end()) << "the music played although its stop came after it";
      continue;
    }
    ASSERT_NE(loud, mixed.end()) << "nothing was heard";
    if (c.heard != Heard::Music) continue;
    // After its rise the music is the clip itself, sample for sample, for a whole loop.
    const std::size_t first = static_cast<std::size_t>(loud - mixed.begin()) / 2 - 1;
    ASSERT_LT(first + kRiseFrames + kLoopFrames, mixed.size() / 2);
    for (int k = kRiseFrames; k < kRiseFrames + kLoopFrames; ++k) {
      const int i = k % kLoopFrames;
      ASSERT_EQ(mixed[2 * (first + static_cast<std::size_t>(k))], loop[2 * i]) << "frame " << k;
      ASSERT_EQ(mixed[2 * (first + static_cast<std::size_t>(k)) + 1], loop[2 * i + 1]) << "frame " << k;
    }
  }
}

// A window keeps what its first frame asks until that frame is shown, then plays it.
TEST_F(SdlAudioTest, AWindowPlaysTheMusicItsFirstFrameAskedForOnceTheFrameIsShown) {
  constexpr int kRate = 44100;
  writeWav(dir.path() / "audio" / "loop.wav", kRate, 2, loudLoop(2205));
  const auto output = dir.path() / "window.raw";
  {
    ScopedEnv video("SDL_VIDEODRIVER", "offscreen"), driver("SDL_AUDIODRIVER", "disk"),
        file("SDL_DISKAUDIOFILE", output.string()), pace("SDL_DISKAUDIODELAY", "1");
    engine::WindowOptions options;
    options.width = 54;
    options.height = 96;
    std::string error;
    auto platform = engine::createSdlPlatform(assets, options, error);
    if (!platform) GTEST_SKIP() << "no window here: " << error;
    if (!platform->audio().available()) GTEST_SKIP() << "SDL has no disk audio driver here";
    platform->audio().playMusic({"loop", "audio/loop.wav"}, 1, true);
    platform->present();
    const auto started = waitForBytes(output, 1);
    ASSERT_GE(waitForBytes(output, started + kRate), started + kRate) << "the disk driver wrote too little";
  }
  const auto mixed = readSamples(output);
  EXPECT_NE(std::find_if(mixed.begin(), mixed.end(), [](std::int16_t v) { return v != 0; }), mixed.end())
      << "the music asked for before the first frame was never heard";
}

// SDL's disk driver writes what the mixer makes to a file, a buffer every millisecond: the music
// as the player would hear it, sample for sample. It is asked for, asked for again while it plays,
// switched off, and on again.
TEST_F(SdlAudioTest, MusicRisesFromSilenceLoopsSampleForSampleAndRestartsFromItsBeginning) {
  constexpr int kRate = 44100, kLoopFrames = 2205;  // 50 ms, in the device's own format
  constexpr int kRiseFrames = kRate * 8 / 1000;
  const auto loop = loudLoop(kLoopFrames);
  writeWav(dir.path() / "audio" / "loop.wav", kRate, 2, loop);
  const auto output = dir.path() / "mixed.raw";
  const engine::AudioClip music{"loop", "audio/loop.wav"};

  auto waitForBytes = [&](std::uintmax_t bytes) { return ::waitForBytes(output, bytes); };
  constexpr std::uintmax_t kSecondOfAudio = kRate * 4;
  {
    ScopedEnv driver("SDL_AUDIODRIVER", "disk"), file("SDL_DISKAUDIOFILE", output.string()),
        pace("SDL_DISKAUDIODELAY", "1");
    auto audio = std::make_unique<engine::sdl::SdlAudio>(assets);
    if (!audio->available()) GTEST_SKIP() << "SDL has no disk audio driver here";
    for (const char* step : {"play", "play again", "off", "on"}) {
      SCOPED_TRACE(step);
      if (std::string_view(step) == "off") audio->stopMusic();
      else audio->playMusic(music, 1, true);
      audio->waitUntilDone();  // requests are played on the audio thread: count bytes from there
      const auto from = waitForBytes(0);
      ASSERT_GE(waitForBytes(from + kSecondOfAudio / 2), from + kSecondOfAudio / 2)
          << "the disk driver wrote too little";
    }
  }

  const auto mixed = readSamples(output);
  const std::size_t frames = mixed.size() / 2;
  auto expected = [&](int k) {  // frame k of the music after it starts: both channels
    const int i = k % kLoopFrames;
    if (k >= kRiseFrames) return std::pair<int, int>{loop[2 * i], loop[2 * i + 1]};
    return std::pair<int, int>{loop[2 * i] * k / kRiseFrames, loop[2 * i + 1] * k / kRiseFrames};
  };
  // Where the music starts: its first frame is silent, the second already is not.
  auto startAfter = [&](std::size_t from) {
    std::size_t f = from;
    while (f < frames && mixed[2 * f] == 0 && mixed[2 * f + 1] == 0) ++f;
    return f == 0 ? f : f - 1;
  };
  // How long the music follows the clip from `start`, every sample in place.
  auto followed = [&](std::size_t start) {
    std::size_t k = 0;
    for (; start + k < frames; ++k) {
      const auto [l, r] = expected(static_cast<int>(k));
      if (mixed[2 * (start + k)] != l || mixed[2 * (start + k) + 1] != r) break;
    }
    return k;
  };
  const std::size_t first = startAfter(0);
  ASSERT_LT(first + kLoopFrames * 3, frames) << "the music never started";
  // It follows the clip until the restart cuts it: at least three loops.
  const std::size_t k = followed(first);
  ASSERT_GT(k, static_cast<std::size_t>(kLoopFrames * 3)) << "diverged at frame " << k << " of the music";
  const std::size_t second = startAfter(first + k);
  ASSERT_LT(second + kLoopFrames * 3, frames) << "the restarted music never started";
  const std::size_t k2 = followed(second);
  ASSERT_GT(k2, static_cast<std::size_t>(kLoopFrames * 3)) << "restarted, diverged at frame " << k2;
  // Switched off it falls silent until it is switched on, then starts again from its beginning.
  const std::size_t third = startAfter(second + k2);
  EXPECT_GT(third - (second + k2), static_cast<std::size_t>(kLoopFrames))
      << "the music went on after it was switched off";
  ASSERT_LT(third + kLoopFrames * 2, frames) << "the music switched on again never started";
  EXPECT_GT(followed(third), static_cast<std::size_t>(kLoopFrames * 2)) << "switched on again, diverged";
}

TEST(FadeIn, RisesAlongAStraightLineAcrossBlocksAndOnlyOnce) {
  struct Case {
    const char* name;
    std::vector<std::size_t> blocks;  // frames handed over per call
  };
  const Case cases[] = {
      {"one block", {12}}, {"frame by frame", std::vector<std::size_t>(12, 1)}, {"uneven", {3, 1, 5, 3}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::sdl::FadeIn fade;
    fade.start(4);
    std::vector<std::int16_t> samples(24, 1000);
    for (std::size_t i = 0; i < 12; ++i) samples[2 * i + 1] = -1000;
    std::size_t at = 0;
    for (std::size_t n : c.blocks) {
      fade.apply(samples.data() + 2 * at, n, 2);
      at += n;
    }
    const std::int16_t left[] = {0, 250, 500, 750, 1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000};
    for (std::size_t i = 0; i < 12; ++i) {
      EXPECT_EQ(samples[2 * i], left[i]) << "frame " << i;
      EXPECT_EQ(samples[2 * i + 1], -left[i]) << "frame " << i;
    }
    EXPECT_FALSE(fade.rising());
  }
  engine::sdl::FadeIn fade;
  fade.start(2);
  float block[3] = {1, 1, 1};
  fade.apply(block, 3, 1);
  EXPECT_FLOAT_EQ(block[0], 0);
  EXPECT_FLOAT_EQ(block[1], 0.5f);
  EXPECT_FLOAT_EQ(block[2], 1);
  fade.start(2);
  EXPECT_TRUE(fade.rising()) << "starting again rises again";
}

}  // namespace

namespace {

// Music asked for before its file has arrived (the page's second download) waits quietly and
// starts once the files are said to be there; one stopped meanwhile stays stopped. The disk driver
// shows what was mixed.
TEST_F(SdlAudioTest, MusicAskedForBeforeItsFileArrivesStartsWhenItDoes) {
  constexpr int kRate = 44100;
  const auto output = dir.path() / "later.raw";
  const engine::AudioClip music{"later", "audio/later.wav"};
  ScopedEnv driver("SDL_AUDIODRIVER", "disk"), file("SDL_DISKAUDIOFILE", output.string()),
      pace("SDL_DISKAUDIODELAY", "1");
  auto audio = std::make_unique<engine::sdl::SdlAudio>(assets);
  if (!audio->available()) GTEST_SKIP() << "SDL has no disk audio driver here";

  for (const bool stopped : {true, false}) {
    SCOPED_TRACE(stopped ? "stopped before it arrived" : "waited for");
    std::filesystem::remove(dir.path() / "audio" / "later.wav");
    audio->awaitLaterFiles(true);
    audio->playMusic(music, 1, true);
    audio->waitUntilDone();  // held, not merely queued behind the stop
    if (stopped) audio->stopMusic();
    audio->waitUntilDone();
    const auto from = waitForBytes(output, 0);
    waitForBytes(output, from + kRate);
    EXPECT_TRUE(silentSince(output, from)) << "music played before its file was there";
    writeWav(dir.path() / "audio" / "later.wav", kRate, 2, loudLoop(2205));
    audio->awaitLaterFiles(false);
    audio->waitUntilDone();
    const auto arrived = waitForBytes(output, 0);
    waitForBytes(output, arrived + kRate);
    EXPECT_EQ(silentSince(output, arrived), stopped);
    audio->stopMusic();
    audio->waitUntilDone();
  }
  EXPECT_FALSE(log.hasLevel(engine::LogLevel::Error)) << "a file still on its way is no error";
  EXPECT_EQ(log.count(engine::LogLevel::Info, "music \"later\" waits for its file"), 2);
}

}  // namespace

namespace {

// A sound asked for before its file has arrived is left out without an error and without being
// remembered as missing: asked for again once the files are there, it plays.
TEST_F(SdlAudioTest, SoundAskedForBeforeItsFileArrivesPlaysWhenAskedAgain) {
  constexpr int kRate = 44100;
  const auto output = dir.path() / "later-sound.raw";
  const engine::AudioClip sound{"later_sound", "audio/later_sound.wav"};
  ScopedEnv driver("SDL_AUDIODRIVER", "disk"), file("SDL_DISKAUDIOFILE", output.string()),
      pace("SDL_DISKAUDIODELAY", "1");
  auto audio = std::make_unique<engine::sdl::SdlAudio>(assets);
  if (!audio->available()) GTEST_SKIP() << "SDL has no disk audio driver here";

  audio->awaitLaterFiles(true);
  audio->playOneShot(sound, 1);
  audio->waitUntilDone();
  const auto from = waitForBytes(output, 0);
  waitForBytes(output, from + kRate);
  EXPECT_TRUE(silentSince(output, from)) << "a sound played before its file was there";

  writeWav(dir.path() / "audio" / "later_sound.wav", kRate, 2, loudLoop(kRate));
  audio->awaitLaterFiles(false);
  audio->playOneShot(sound, 1);
  audio->waitUntilDone();
  const auto arrived = waitForBytes(output, 0);
  waitForBytes(output, arrived + kRate / 2);
  EXPECT_FALSE(silentSince(output, arrived)) << "the sound did not play once its file had arrived";
  EXPECT_FALSE(log.hasLevel(engine::LogLevel::Error)) << "a file still on its way is no error";
  EXPECT_EQ(log.count(engine::LogLevel::Info, "sound \"later_sound\" not played: its file has not arrived"), 1);
}

}  // namespace
