/*
 * Tests the sound manager's effects, its sound and music switches, and its survival across scene
 * loads. The tests act on the instance from SoundManager::instance(), then read the harness's
 * record of played sounds and the stored preferences. Switches are flipped by raising the
 * manager's own events, so the listener, the stored value and the next sound are checked together.
 * The fixture has to load a scene holding a manager first, because sm() dereferences the instance
 * directly.
 */
#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "game/screens/sound_manager.h"
#include "game/state/pref_keys.h"
#include "tests/harness/harness.h"

using engine::PlayedSound;
using game::SoundManager;
using testing_harness::Harness;

namespace {

// A menu-like scene holding a sound manager, as every load of the menu brings one along.
void buildSoundScene(engine::Scene& s) {
  auto& o = s.create("SoundManager");
  // Two sources of the same type sit on one object, so each field is given its handle explicitly;
  // a lookup by type could not tell effects from music.
  auto& effects = o.add<engine::AudioSource>();
  auto& music = o.add<engine::AudioSource>();
  music.loop = true;
  auto& m = o.add<SoundManager>();
  m.soundAudioSource = effects.handleAs<engine::AudioSource>();
  m.musicAudioSource = music.handleAs<engine::AudioSource>();
  game::assignDefaultClips(m);
}

class SoundManagerTest : public ::testing::Test {
 protected:
  Harness h;
  void SetUp() override {
    h.runtime().registerScene("Sound", buildSoundScene);
    h.runtime().registerScene("Other", [](engine::Scene& s) { s.create("Nothing"); });
    ASSERT_TRUE(h.start("Sound"));
    h.step();
  }
  SoundManager& sm() { return *SoundManager::instance(); }
  // The call order must match the expected list in the first test, which compares clips by
  // position.
  void playEveryEffect() {
    auto& m = sm();
    m.Play_ButtonClick(1.0f);
    m.Play_VSCompetition(1.0f);
    m.Play_PopUp(1.0f);
    m.Play_CoinsCollect(1.0f);
    m.Play_DustFury(1.0f);
    m.Play_GetReward(1.0f);
    m.Play_Lose(1.0f);
    m.Play_PlayerMove(1.0f);
    m.Play_SearchDone(1.0f);
    m.Play_CameraShutter(1.0f);
  }
  std::size_t oneShots() {
    std::size_t n = 0;
    // The comparison adds 1 or 0, so music starts and stops in the same record are left out.
    for (auto& p : h.sounds().played()) n += p.kind == PlayedSound::Kind::OneShot;
    return n;
  }
};

TEST_F(SoundManagerTest, EveryEffectPlaysItsOwnClipOnceAtTheGivenVolume) {
  playEveryEffect();
  const auto& played = h.sounds().played();
  ASSERT_EQ(played.size(), 10u);
  const char* expected[] = {"button_click", "vs_competition", "pop_up",      "coins_collect", "dust_fury",
                            "get_reward",   "lose",           "player_move", "search_done",   "camera_shutter"};
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(played[i].clip, expected[i]);
    EXPECT_FLOAT_EQ(played[i].volume, 1.0f);
  }
  sm().Play_CoinsCollect(0.25f);
  EXPECT_FLOAT_EQ(h.sounds().played().back().volume, 0.25f);
}

TEST_F(SoundManagerTest, SoundOffSilencesEffectsButNotMusic) {
  sm().changeTrack(game::menuMusicClip());
  sm().OnSoundOnOff.raise();
  // The default of 1 means a missing entry would read as on, so a 0 here proves that the value was
  // stored.
  EXPECT_EQ(h.prefs().getInt(game::keys::soundStatus, 1), 0);
  h.sounds().clear();
  playEveryEffect();
  EXPECT_EQ(oneShots(), 0u);
  EXPECT_TRUE(h.sounds().musicPlaying());
  sm().OnSoundOnOff.raise();
  sm().Play_PopUp(1.0f);
  EXPECT_EQ(oneShots(), 1u) << "a toggle takes effect for the next effect";
}

TEST_F(SoundManagerTest, StoredTwoCountsAsOffAndTogglesToOn) {
  // A 2 is neither of the values a toggle stores. It must flip to 1, which plain arithmetic such
  // as 1 - 2 would not give.
  h.prefs().setInt(game::keys::soundStatus, 2);
  sm().Play_ButtonClick(1.0f);
  EXPECT_EQ(oneShots(), 0u);
  sm().OnSoundOnOff.raise();
  EXPECT_EQ(h.prefs().getInt(game::keys::soundStatus, 1), 1);
}

TEST_F(SoundManagerTest, MusicSwitchedOffChangeTrackAssignsButPlaysNothing) {
  sm().OnMusicOnOff.raise();
  // Silences the source and empties the record, so what follows shows the effect of changeTrack
  // alone.
  sm().stopMusic();
  h.sounds().clear();
  sm().changeTrack(game::menuMusicClip());
  EXPECT_FALSE(h.sounds().musicPlaying());
  EXPECT_EQ(h.sounds().count("music_menu", PlayedSound::Kind::Music), 0u);
  EXPECT_FALSE(sm().musicAudioSource->sourceEnabled());
  ASSERT_TRUE(sm().musicAudioSource->clip);
  EXPECT_EQ(sm().musicAudioSource->clip->name, "music_menu");
}

TEST_F(SoundManagerTest, MusicOnChangeTrackRestartsFromTheBeginning) {
  sm().changeTrack(game::menuMusicClip());
  h.advance(2);
  sm().changeTrack(game::menuMusicClip());
  // Asking for the clip that is already playing must start it again, hence two starts rather than
  // one.
  EXPECT_EQ(h.sounds().count("music_menu", PlayedSound::Kind::Music), 2u);
  EXPECT_TRUE(h.sounds().musicPlaying());
}

TEST_F(SoundManagerTest, SecondLoadsDuplicateDestroysItselfAndTheFirstKeepsEverything) {
  SoundManager* first = SoundManager::instance();
  first->changeTrack(game::menuMusicClip());
  // This scene has no manager, so music still playing later comes from the first one having
  // outlived its scene.
  h.runtime().loadScene("Other");
  h.step(3);
  h.runtime().loadScene("Sound");
  h.step(3);
  EXPECT_EQ(SoundManager::instance(), first);
  EXPECT_EQ(h.runtime().persistentScene().root().childCount(), 1u) << "the duplicate destroyed its own object";
  EXPECT_TRUE(h.sounds().musicPlaying());
  EXPECT_EQ(h.sounds().count("music_menu", PlayedSound::Kind::MusicStop), 0u);
  // One raise must flip the setting once. A second listener left by the duplicate would take it
  // from 1 to 0 and back to 1.
  first->OnSoundOnOff.raise();
  EXPECT_EQ(h.prefs().getInt(game::keys::soundStatus, 1), 0) << "the first keeps its listeners";
  EXPECT_EQ(first->OnSoundOnOff.listenerCount(), 1u);
}

}  // namespace
