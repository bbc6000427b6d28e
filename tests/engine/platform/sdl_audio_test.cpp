#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "engine/platform/sdl/sdl_platform.h"
#include "tests/engine/platform/platform_test_support.h"

namespace {

// A short 16-bit mono tone.
void writeWav(const std::filesystem::path& file) {
  const int rate = 22050, samples = rate / 20;
  std::ofstream out(file, std::ios::binary);
  auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  out.write("RIFF", 4);
  u32(36 + samples * 2);
  out.write("WAVEfmt ", 8);
  u32(16);
  u16(1);
  u16(1);
  u32(rate);
  u32(rate * 2);
  u16(2);
  u16(16);
  out.write("data", 4);
  u32(samples * 2);
  for (int i = 0; i < samples; ++i) u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(8000 * std::sin(i * 0.1))));
}

class SdlAudioTest : public ::testing::Test {
 protected:
  SdlAudioTest() : assets({dir.path()}) {
    std::filesystem::create_directories(dir.path() / "audio");
    writeWav(dir.path() / "audio" / "tone.wav");
    std::ofstream(dir.path() / "audio" / "noise.wav") << "not a sound";
  }
  platform_test::TempDir dir;
  platform_test::LogCapture log;
  engine::Assets assets;
};

TEST_F(SdlAudioTest, PlaysClipsAndReportsEachUnplayableClipOnce) {
  auto audio = engine::createSdlAudio(assets);
  ASSERT_NE(audio, nullptr);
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
  EXPECT_EQ(log.count(engine::LogLevel::Error, "tone"), 0);
  EXPECT_EQ(log.count(engine::LogLevel::Error, "audio/gone.wav"), 2) << "once as a sound, once as music";
  EXPECT_EQ(log.count(engine::LogLevel::Error, "audio/noise.wav"), 1);
}

TEST_F(SdlAudioTest, WithoutADeviceTheGamePlaysSilentlyAndSaysSoOnce) {
  const char* saved = std::getenv("SDL_AUDIODRIVER");
  const std::string previous = saved ? saved : "";
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  auto audio = engine::createSdlAudio(assets);
  if (saved) setenv("SDL_AUDIODRIVER", previous.c_str(), 1);
  else unsetenv("SDL_AUDIODRIVER");

  EXPECT_FALSE(audio->available());
  audio->playOneShot({"tone", "audio/tone.wav"}, 1);
  audio->playMusic({"gone", "audio/gone.wav"}, 1, true);
  audio->stopMusic();
  EXPECT_EQ(log.count(engine::LogLevel::Warning, "plays silently"), 1);
  EXPECT_EQ(log.count(engine::LogLevel::Error, ""), 0);
}

}  // namespace
