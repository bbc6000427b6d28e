/*
 * Drives the main menu through a test harness and checks what a player would see, hear and have
 * saved. A test starts the scene, steps or advances the harness's clock, then clicks objects by
 * their path and reads back sprites, text, sounds, preferences or the log. Most tests share a
 * fixture that holds one harness; those needing a chosen seed, a prepared store or several
 * launches build their own. The hero and player name drawn at start are read from static members
 * of the scene class, so they describe the latest menu started. Time must be advanced after
 * opening or closing a window, because panels animate.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <set>

#include <sqlite3.h>

#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/dressup/wardrobe_layers.h"
#include "game/screens/main_scene.h"
#include "game/screens/sound_manager.h"
#include "game/state/pref_keys.h"
#include "tests/harness/harness.h"
#include "tests/harness/test_support.h"

using engine::PlayedSound;
using game::MainScene;
using testing_harness::Harness;

namespace {

// Completed with a level number from 1 to 10, so level 3 is found at "Canvas/Levels/Level3".
constexpr const char* kLevels = "Canvas/Levels/Level";

// GoogleTest builds a new fixture for each test, so every test here gets its own harness and must
// call startMenu before looking anything up.
class MainMenuTest : public ::testing::Test {
 protected:
  Harness h;
  // Preferences have to be set before this runs if the menu's first frame is to reflect them. It
  // returns void because ASSERT_TRUE can only be used in a void function.
  void startMenu() {
    ASSERT_TRUE(h.start("MainScene"));
    h.step();
  }
  // The lookup is not checked for null, so n must name a level that exists in the layout.
  engine::Image* level(int n) { return h.find(std::string(kLevels) + std::to_string(n))->get<engine::Image>(); }
  std::string levelText(int n) {
    return h.find(std::string(kLevels) + std::to_string(n))->getInChildren<engine::Text>()->text;
  }
  engine::SpriteRef switchSprite(const char* name) {
    return h.find(std::string("Canvas/Panel_Setting/Card/") + name)->get<engine::Image>()->sprite;
  }
  // Looked up on every call rather than kept, since loading the scene again replaces the object.
  MainScene& menu() { return *h.find("MainScene")->get<MainScene>(); }
  // Opens the settings panel and lets its pop-in finish, so its buttons are full size.
  static void openSettings(Harness& at) {
    ASSERT_TRUE(at.click("Canvas/SettingsButton"));
    at.advance(0.5);
  }
};

TEST_F(MainMenuTest, FreshStoreShowsZeroGemsPlainLevelsAndPlaysMusic) {
  startMenu();
  EXPECT_EQ(h.find("Canvas/Gems/txt_Gems")->get<engine::Text>()->text, "0");
  // Level 1 supplies the reference colour, so the loop shows that all ten levels look alike, with
  // none singled out as passed or current.
  const engine::Color authored = level(1)->color;
  for (int n = 1; n <= 10; ++n) {
    EXPECT_EQ(level(n)->color, authored) << n;
    EXPECT_EQ(levelText(n), std::to_string(n));
  }
  EXPECT_TRUE(h.sounds().musicPlaying());
  EXPECT_EQ(h.sounds().musicClip(), "music_menu");
  EXPECT_EQ(switchSprite("Sound"), menu().SoundOffSprite) << "on shows the sprite named for off";
  EXPECT_EQ(switchSprite("Music"), menu().MusicOffSprite);
  EXPECT_FALSE(MainScene::GameData.empty()) << "the catalogue was loaded";
  EXPECT_GE(MainScene::levelInfo.SelectedPlayer, 0);
  EXPECT_LT(MainScene::levelInfo.SelectedPlayer, 5);
  const auto names = MainScene::defaultNames();
  EXPECT_NE(std::find(names.begin(), names.end(), MainScene::levelInfo.PlayerName), names.end());
}

// The build rasterises the menu's first frame with each of the seeds the prerendering names
// (tools/prerender/seeds.txt), so a player's first launch decodes its pictures: among them they
// must draw every hero the menu can show, or some first launches rasterise her in that frame.
TEST(MainMenuHero, ThePrerenderingSeedsDrawEveryHero) {
  std::ifstream list(GLAM_PRERENDER_SEEDS);
  ASSERT_TRUE(list) << "cannot read " << GLAM_PRERENDER_SEEDS;
  // Reading stops at the first token that is not a number, so any seeds after it would be ignored.
  // The default-constructed iterator marks the end of the input.
  const std::vector<std::uint64_t> seeds{std::istream_iterator<std::uint64_t>(list),
                                         std::istream_iterator<std::uint64_t>()};
  ASSERT_FALSE(seeds.empty());
  std::set<int> heroes;
  for (const std::uint64_t seed : seeds) {
    testing_harness::HarnessOptions options;
    options.seed = seed;
    // A new harness for each seed makes every pass a separate launch, whose draw depends on that
    // seed and not on the draws before it.
    Harness h(options);
    ASSERT_TRUE(h.start("MainScene"));
    h.step();
    heroes.insert(MainScene::levelInfo.SelectedPlayer);
  }
  for (int hero = 0; hero < 5; ++hero) EXPECT_TRUE(heroes.count(hero)) << "no seed draws hero " << hero;
}

TEST(MainMenuLevels, LevelColoursFollowWonMatches) {
  struct Case {
    int unlocked;
    int green;  // levels 1..green are green
    int amber;  // 0: none
  };
  // With 3 unlocked, levels 1 and 2 are green, 3 is amber and 4 to 10 keep their own colour. With
  // 1 unlocked nothing is green yet. With 25, past the last level, all ten are green and none is
  // amber. An amber of 0 matches no level, as n starts at 1.
  for (const Case c : {Case{0, 0, 0}, Case{3, 2, 3}, Case{1, 0, 1}, Case{25, 10, 0}}) {
    Harness run;
    run.prefs().setInt(game::keys::UNLOCK_LEVELS, c.unlocked);
    ASSERT_TRUE(run.start("MainScene"));
    run.step();
    for (int n = 1; n <= 10; ++n) {
      const auto* img = run.find(std::string(kLevels) + std::to_string(n))->get<engine::Image>();
      // A level that is neither passed nor current is compared with its own colour, which always
      // holds; the two EXPECT_NE checks below are what test it.
      const engine::Color want = n <= c.green   ? MainScene::kLevelPassed
                                 : n == c.amber ? MainScene::kLevelCurrent
                                                : img->color;
      EXPECT_EQ(img->color, want) << "unlocked " << c.unlocked << " level " << n;
      if (n > c.green && n != c.amber) {
        EXPECT_NE(img->color, MainScene::kLevelPassed);
        EXPECT_NE(img->color, MainScene::kLevelCurrent);
      }
    }
  }
}

TEST_F(MainMenuTest, AdvertisingStartsOnceAfterATenthOfASecond) {
  startMenu();
  EXPECT_FALSE(h.find("Ads")->activeSelf());
  h.advance(0.1);
  EXPECT_TRUE(MainScene::isAdsInit);
  EXPECT_TRUE(h.runUntil([&] { return h.find("Ads") && h.find("Ads")->activeSelf(); }, 3));
}

TEST_F(MainMenuTest, SecondMenuStartDrawsAnewRestartsMusicAndLeavesAdvertisingAlone) {
  startMenu();
  // Takes the first visit past the tenth of a second after which advertising starts, so the
  // reloads below happen with it already started.
  h.advance(0.5);
  const auto musicStarts = h.sounds().count("music_menu", PlayedSound::Kind::Music);
  std::vector<std::pair<int, std::string>> draws;
  for (int i = 0; i < 6; ++i) {
    h.runtime().loadScene("MainScene");
    h.step(3);
    draws.emplace_back(MainScene::levelInfo.SelectedPlayer, MainScene::levelInfo.PlayerName);
  }
  EXPECT_EQ(h.sounds().count("music_menu", PlayedSound::Kind::Music), musicStarts + 6);
  std::sort(draws.begin(), draws.end());
  // Sorting first puts equal pairs side by side, as std::unique needs. The distance is then the
  // number of different hero and name pairs among the six draws, and two are enough to pass.
  EXPECT_GT(std::unique(draws.begin(), draws.end()) - draws.begin(), 1) << "each start draws anew";
  // The new menu's Ads object stays as authored: advertising was started by the first visit.
  h.advance(0.5);
  EXPECT_FALSE(h.runtime().currentScene()->find("Ads") && h.runtime().currentScene()->find("Ads")->activeSelf());
}

TEST_F(MainMenuTest, SoundSwitchSilencesEffectsAndShowsTheOnSprite) {
  startMenu();
  openSettings(h);
  EXPECT_TRUE(h.find("Canvas/Panel_Setting")->activeSelf());
  EXPECT_EQ(h.sounds().count("pop_up"), 1u);
  EXPECT_EQ(h.sounds().count("button_click"), 1u);
  ASSERT_TRUE(h.click("Canvas/Panel_Setting/Card/Sound"));
  // The fallback of 1 means a missing key would read as on, so a 0 proves the switch was saved.
  EXPECT_EQ(h.prefs().getInt(game::keys::soundStatus, 1), 0);
  EXPECT_EQ(switchSprite("Sound"), menu().SoundOnSprite);
  // Forgets the click that opened the panel, so the count of 0 below covers only presses made with
  // effects off.
  h.sounds().clear();
  ASSERT_TRUE(h.click("Canvas/StartButton")) << "the panel covers it, but the press lands on the panel";
  ASSERT_TRUE(h.click("Canvas/Panel_Setting/Card/Close"));
  h.advance(0.3);  // it shrinks away
  EXPECT_FALSE(h.find("Canvas/Panel_Setting")->activeSelf());
  EXPECT_EQ(h.sounds().count("button_click"), 0u);
  EXPECT_TRUE(h.sounds().musicPlaying()) << "music is not an effect";
}

TEST_F(MainMenuTest, AnOpenWindowCoversTheStageControlsAndEscapeClosesTheTopOne) {
  startMenu();
  ASSERT_TRUE(h.click("Canvas/StartButton"));
  h.advance(0.5);
  ASSERT_TRUE(h.find("Canvas/NewMatch")->activeSelf());
  // The ray is cast at a point on the stage while the window is open; the dimmer must be what it
  // meets first.
  EXPECT_EQ(h.context().events().raycast({110, 1820}), h.find("Canvas/NewMatch/Dimmer"));
  ASSERT_TRUE(h.click("Canvas/SettingsButton"));
  h.advance(0.5);
  EXPECT_FALSE(h.find("Canvas/Panel_Setting")->activeSelf()) << "the gear is under the match window";
  EXPECT_FALSE(h.find("Canvas/NewMatch")->activeSelf()) << "the tap landed on its dimmer, which closes it";

  openSettings(h);
  engine::InputEvent escape;
  escape.type = engine::InputEvent::Type::KeyDown;
  escape.key = engine::Key::Escape;
  h.platform().inject(escape);
  h.advance(0.3);
  EXPECT_FALSE(h.find("Canvas/Panel_Setting")->activeSelf()) << "Escape, as a phone's Back key, closes it";
}

TEST_F(MainMenuTest, MusicSwitchOffThenOnRestartsTheTrack) {
  startMenu();
  openSettings(h);
  ASSERT_TRUE(h.click("Canvas/Panel_Setting/Card/Music"));
  EXPECT_EQ(h.prefs().getInt(game::keys::musicStatus, 1), 0);
  EXPECT_FALSE(h.sounds().musicPlaying());
  EXPECT_EQ(switchSprite("Music"), menu().MusicOnSprite);
  // Counted while the music is off, so the extra start below can only come from switching it back
  // on.
  const auto starts = h.sounds().count("music_menu", PlayedSound::Kind::Music);
  ASSERT_TRUE(h.click("Canvas/Panel_Setting/Card/Music"));
  EXPECT_EQ(h.prefs().getInt(game::keys::musicStatus, 1), 1);
  EXPECT_TRUE(h.sounds().musicPlaying());
  EXPECT_EQ(h.sounds().count("music_menu", PlayedSound::Kind::Music), starts + 1);
  EXPECT_EQ(switchSprite("Music"), menu().MusicOffSprite);
}

TEST_F(MainMenuTest, StartButtonOpensTheMatchWindow) {
  startMenu();
  ASSERT_TRUE(h.click("Canvas/StartButton"));
  EXPECT_TRUE(h.find("Canvas/NewMatch")->activeSelf());
  EXPECT_EQ(h.sounds().count("button_click"), 1u);
}

// The hero's feet stand clear of the buttons at the foot of the stage, whatever their pulses and
// her breath are doing.
TEST_F(MainMenuTest, TheHerosFeetAreNotHiddenByTheButtonsBelowHer) {
  startMenu();
  for (int frame = 0; frame < 60 * 4; ++frame) {
    h.step();
    const engine::SceneObject& hero = *h.find("Canvas/Hero");
    const engine::Vec3 at = hero.worldPosition(), scale = hero.worldScale();
    const float height = hero.size().y * scale.y;
    // World y grows upwards, while kFeetBottomY is measured down from the top of the figure's
    // canvas. If the feet were at 0.9 of the canvas height, this would give at.y + 0.5h - 0.9h, or
    // 0.4h below the centre.
    const float feetY = at.y + height / 2 - height * game::kFeetBottomY / game::kFigureCanvasHeight;
    const float halfFeet = 70 * scale.x;
    for (const char* path : {"Canvas/StartButton", "Canvas/SpaButton"}) {
      const engine::SceneObject& b = *h.find(path);
      const engine::Vec3 c = b.worldPosition(), s = b.worldScale();
      const float halfW = b.size().x * s.x / 2, halfH = b.size().y * s.y / 2;
      // A button passes if it lies wholly to the left or right of the feet, or else if its top
      // edge is below them. Scales are read anew each frame because the pulses change them.
      const bool besideFeet = c.x + halfW < at.x - halfFeet || c.x - halfW > at.x + halfFeet;
      ASSERT_TRUE(besideFeet || c.y + halfH < feetY) << path << " covers the feet at frame " << frame;
    }
  }
}

TEST_F(MainMenuTest, TheHeroBlinksWithHerOwnEyes) {
  startMenu();
  auto& lids = *h.find("Canvas/Hero/Blink");
  const auto* closed = lids.get<engine::Image>();
  ASSERT_NE(closed->sprite, nullptr);
  EXPECT_EQ(closed->sprite->path, "art/dressup/blink_" + std::to_string(MainScene::levelInfo.SelectedPlayer) + ".svg");
  EXPECT_FALSE(lids.activeSelf());
  ASSERT_TRUE(h.runUntil([&] { return lids.activeSelf(); }, 60 * 6));
  // The much smaller limit, 30 against 360 for the wait before it, is what makes this a check that
  // the blink is short.
  ASSERT_TRUE(h.runUntil([&] { return !lids.activeSelf(); }, 30)) << "a blink is brief";
}

TEST_F(MainMenuTest, PrivacyOpensTheSettingsAddress) {
  startMenu();
  openSettings(h);
  ASSERT_TRUE(h.click("Canvas/Panel_Setting/Card/PrivacyPolicy"));
  ASSERT_EQ(h.platform().openedUrls().size(), 1u);
  // Searching backwards from position 0 can match only at the very start, so this is a prefix
  // test.
  EXPECT_EQ(h.platform().openedUrls()[0].rfind("https://", 0), 0u);
}

// A saved game SQLite can read but not write (marked for a newer writer) is a player's gems, not an
// empty store: the menu shows them, and the file keeps every byte.
TEST(MainMenuStore, ASaveThatCanBeReadButNotWrittenShowsItsGems) {
  testing_harness::TempDir data;
  const auto file = data.path() / "preferences.sqlite";
  {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "CREATE TABLE preferences (key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID;"
                           "INSERT INTO preferences VALUES ('TOTAL_GEMS', 340), ('UNLOCK_LEVELS', 3);",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
  }
  const auto read = [&] {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  };
  std::string bytes = read();
  // Byte 18 of an SQLite header is the write version. A value above 2 makes the library open the
  // file read-only, while the read version beside it is left alone so the rows can still be read.
  bytes[18] = 3;
  // The temporary stream closes at the end of this statement, so the altered bytes are on disk
  // before the harness opens the file.
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;

  testing_harness::HarnessOptions options;
  options.dataDir = data.path();
  {
    // The harness is destroyed at the end of this block, so the comparison below also catches
    // anything written on shutdown.
    Harness h(options);
    ASSERT_TRUE(h.start("MainScene"));
    h.step();
    EXPECT_EQ(h.find("Canvas/Gems/txt_Gems")->get<engine::Text>()->text, "340");
    EXPECT_TRUE(h.log().contains(engine::LogLevel::Error, "can be read but not written"));
  }
  EXPECT_TRUE(read() == bytes);
}

}  // namespace
