/*
 * Plays the way into a match with a stepped clock and checks when each thing happens, not just
 * that it does. The match window draws a rival, slides the portraits and draws a theme, then
 * offers its start button; the versus screen shows both sides and moves on; the loading screen
 * fills a bar and loads a named scene. The tests follow progress through sound counts, active
 * flags and sprites. The screens pass choices on through statics such as MainScene::levelInfo and
 * LoadingScene::SceneName, so a test that depends on their values sets them before the scene
 * starts.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/screens/loading_scene.h"
#include "game/screens/main_scene.h"
#include "game/screens/match_dressing.h"
#include "game/screens/new_match.h"
#include "game/screens/vs_scene.h"
#include "tests/game/services/fake_networks.h"
#include "tests/harness/harness.h"

using game::MainScene;
using game::NewMatch;
using testing_harness::Harness;
using testing_harness::kFrame;

namespace {

constexpr const char* kWindow = "Canvas/NewMatch";
constexpr const char* kStart = "Canvas/NewMatch/Window/Start_Button";

// The end of the first whole pass that finishes once the 3-second flag is up.
double drawEnd(double begin, std::size_t pictures) {
  // Each picture stays up for 0.15 s, so 8 pictures make a pass of 1.2 s. The count must not be
  // zero: a pass of no length would keep the loop below from ever ending.
  const double pass = 0.15 * static_cast<double>(pictures);
  // With 8 pictures the passes end at 1.2, 2.4 and 3.6 s after begin, and 3.6 is the answer, since
  // a pass under way at 3 s is played out. The 1e-9 absorbs rounding: twenty passes of 0.15 s may
  // add up to a hair under 3.0 and would otherwise earn a twenty-first.
  double t = begin;
  while (t < begin + 3.0 - 1e-9) t += pass;
  return t;
}

// Brings up the menu and runs one frame before each test. The helpers look their objects up by
// path on each call, and the window can be found that way while it is inactive, which the closing
// tests rely on.
class MatchSetupTest : public ::testing::Test {
 protected:
  Harness h;
  void SetUp() override {
    ASSERT_TRUE(h.start("MainScene"));
    h.step();
  }
  NewMatch& nm() { return *h.find(kWindow)->get<NewMatch>(); }
  // Looks at the parents as well as the button's own flag, so the button counts as visible only
  // while the window around it is open too.
  bool startVisible() { return h.find(kStart)->activeInHierarchy(); }
  void open() { ASSERT_TRUE(h.click("Canvas/StartButton")); }
};

// Follows one opening from the click to the versus screen. Each expected time is worked out from
// the end of the stage before, so a stage that starts late or skips a pass fails at its own check.
TEST_F(MatchSetupTest, DrawsRunInWholePassesThenTheStartButtonAppears) {
  // Read before open(), because the click itself moves the clock on.
  const double opened = h.runtime().time() + 2 * kFrame;  // press, then the release frame opens the window
  open();
  EXPECT_FALSE(startVisible());
  EXPECT_EQ(h.find("Canvas/NewMatch/Window/Matchup/PlayerFrame/Player")->get<engine::Image>()->sprite,
            nm().AllPlayerSprite[static_cast<std::size_t>(MainScene::levelInfo.SelectedPlayer)]);
  EXPECT_EQ(nm().Opponent_Player->sprite, nm().AllPlayerSprite[0]) << "the first picture shows at once";

  const double opponentEnd = drawEnd(opened, nm().AllPlayerSprite.size());
  // The cue sounds once at the end of each draw, so its first count marks the moment the rival is
  // settled.
  ASSERT_TRUE(h.runUntil([&] { return h.sounds().count("vs_competition") == 1; }));
  EXPECT_NEAR(h.runtime().time(), opponentEnd, 1e-6);
  // Rounded rather than cut off, because the division may give 2.9999 for three passes. With 8
  // pictures, 3.6 s over 1.2 s is 3 passes and so 24 ticks, one for each picture shown.
  const std::size_t passes =
      static_cast<std::size_t>(std::lround((opponentEnd - opened) / (0.15 * nm().AllPlayerSprite.size())));
  EXPECT_EQ(h.sounds().count("coins_collect"), passes * nm().AllPlayerSprite.size());
  EXPECT_EQ(nm().Opponent_Player->sprite,
            nm().AllPlayerSprite[static_cast<std::size_t>(MainScene::levelInfo.SelectedOpponent)]);
  const auto names = NewMatch::defaultNames();
  EXPECT_NE(std::find(names.begin(), names.end(), MainScene::levelInfo.OpponentName), names.end());

  // Noted before the slide has run, so that the portrait is later held against the mark it was
  // sent to.
  const engine::Vec3 target = nm().PlayerMovePos->worldPosition();
  ASSERT_TRUE(h.runUntil([&] { return h.find("Canvas/NewMatch/Window/Event_")->activeSelf(); }));
  // The half second between the rival's cue and the theme card is the slide, so the portrait must
  // stand exactly on its mark by now.
  EXPECT_NEAR(h.runtime().time(), opponentEnd + 0.5, 1e-6);
  EXPECT_EQ(nm().PlayerObject->worldPosition(), target);
  EXPECT_FALSE(startVisible());

  // The wait above stops in the frame the card turns on, which is also when the theme draw begins.
  // That lets the present time serve as its start; the length of its pass comes from the theme
  // list, not the portrait list.
  const double eventEnd = drawEnd(h.runtime().time(), nm().AllEventSprite.size());
  ASSERT_TRUE(h.runUntil([&] { return startVisible(); }));
  EXPECT_NEAR(h.runtime().time(), eventEnd, 1e-6);
  EXPECT_EQ(h.sounds().count("vs_competition"), 2u);

  ASSERT_TRUE(h.click(kStart));
  ASSERT_TRUE(h.runUntil([&] { return h.runtime().currentScene()->name() == "VSScene"; }, 5));
}

// Guards against anything left running from an opening that was closed early: ticks, the timed end
// of the draw, or a shortened second draw.
TEST_F(MatchSetupTest, ClosingMidDrawAndReopeningRunsBothDrawsFromTheStart) {
  open();
  // A draw lasts at least three seconds, so two seconds in it is sure to be still running.
  h.advance(2.0);
  ASSERT_TRUE(h.click("Canvas/NewMatch/Window/Close"));
  // Counted right after the click, so any tick during the shrinking shows up as a difference
  // below.
  const std::size_t ticks = h.sounds().count("coins_collect");
  EXPECT_TRUE(h.find(kWindow)->activeSelf()) << "the window shrinks away before it goes";
  h.advance(0.3);
  EXPECT_FALSE(h.find(kWindow)->activeSelf());
  EXPECT_EQ(h.sounds().count("coins_collect"), ticks) << "the draw stops the moment the window is closed";
  EXPECT_FALSE(nm().randomDone);
  // By the end of this wait more than 4.3 s have passed since the first opening, well beyond its
  // three-second mark.
  h.advance(2.0);  // the first opening's stop call would have fired in here
  EXPECT_FALSE(nm().randomDone);
  EXPECT_EQ(h.sounds().count("vs_competition"), 0u);

  // Timed from this second click by the same two-frame rule as a first opening.
  const double reopened = h.runtime().time() + 2 * kFrame;
  open();
  EXPECT_FALSE(startVisible());
  EXPECT_EQ(nm().Opponent_Player->sprite, nm().AllPlayerSprite[0]);
  // Waiting for a count of 1 works here only because the closed opening never sounded the cue, as
  // checked above.
  ASSERT_TRUE(h.runUntil([&] { return h.sounds().count("vs_competition") == 1; }));
  EXPECT_NEAR(h.runtime().time(), drawEnd(reopened, nm().AllPlayerSprite.size()), 1e-6)
      << "a full three seconds, not cut short by the first opening";
  ASSERT_TRUE(h.runUntil([&] { return startVisible(); }));
}

// The slide is the gap between the two draws, so closing there must cancel the step that would
// turn the theme card on.
TEST_F(MatchSetupTest, ClosingDuringTheSlideStopsItAndTheEventNeverStarts) {
  open();
  ASSERT_TRUE(h.runUntil([&] { return h.sounds().count("vs_competition") == 1; }));
  h.step(5);
  // Called directly instead of clicking the close button, since a click would use up frames of its
  // own and the slide lasts only half a second.
  nm().Close_Window();
  // Long enough to expose a theme draw that carried on: the card would show after the rest of the
  // slide, and a second cue could follow from about 3.5 s after the first.
  h.advance(5);
  EXPECT_FALSE(h.find("Canvas/NewMatch/Window/Event_")->activeSelf());
  EXPECT_EQ(h.sounds().count("vs_competition"), 1u);
}

// A finished match leaves the portraits slid aside, the theme shown and the rival named. The
// second opening has to undo all of that before its own draw is seen.
TEST_F(MatchSetupTest, EscapeShrinksTheWindowAwayAndAReopeningStartsFromAFreshWindow) {
  // The resting place, read before any opening has moved the portraits.
  const engine::Vec3 blockAt = nm().PlayerObject->anchoredPosition();
  open();
  ASSERT_TRUE(h.runUntil([&] { return startVisible(); }));
  auto* card = h.find("Canvas/NewMatch/Window");
  engine::InputEvent escape;
  escape.type = engine::InputEvent::Type::KeyDown;
  escape.key = engine::Key::Escape;
  // Sent in through the platform, so the key takes the same road as a real key press rather than
  // calling the window's close method.
  h.platform().inject(escape);
  // Nine frames is partway through the shrinking, so the window must still be active but already
  // smaller than full size.
  h.step(9);
  EXPECT_TRUE(h.find(kWindow)->activeSelf());
  EXPECT_LT(card->localScale().x, 1.0f) << "shrinking, not gone at once";
  h.advance(0.3);
  EXPECT_FALSE(h.find(kWindow)->activeSelf());

  open();
  h.step(2);
  EXPECT_EQ(nm().PlayerObject->anchoredPosition(), blockAt) << "the portraits back in the middle";
  EXPECT_FALSE(h.find("Canvas/NewMatch/Window/Event_")->activeSelf()) << "no theme before the rival is drawn";
  EXPECT_EQ(h.find("Canvas/NewMatch/Window/Matchup/Opponent_PlayerFrame/Tag/Caption")->get<engine::Text>()->text,
            game::MatchDressing::kRivalCaption)
      << "the last match's rival is not named over the new draw";
  ASSERT_TRUE(h.runUntil([&] { return startVisible(); }));
}

// The shortest list a draw can run on. A pass is then a single 0.15 s picture, so the three-second
// mark falls exactly on the end of the twentieth pass, where rounding could add one tick too many.
TEST_F(MatchSetupTest, OnePictureListShowsThatPictureEveryPassAndPicksIt) {
  // Cut down before the window opens, so the whole draw runs on the one picture.
  nm().AllPlayerSprite.resize(1);
  open();
  ASSERT_TRUE(h.runUntil([&] { return h.sounds().count("vs_competition") == 1; }));
  EXPECT_EQ(MainScene::levelInfo.SelectedOpponent, 0);
  EXPECT_EQ(h.sounds().count("coins_collect"), 20u) << "one tick every 0.15 s for three seconds";
}

// The waits add up: 0.5 s of stillness, 1.0 s for the slides, then 2.5 s less one frame, which
// leaves the clock one frame short of four seconds. The single step after that must be the one
// that starts the load.
TEST(VersusScreen, ShowsBothSidesSlidesThemInAndHandsOverAfterFourSeconds) {
  Harness h;
  MainScene::levelInfo = game::LevelInfo{};  // creation values: pictures 1 and 2, "Name" on both sides
  ASSERT_TRUE(h.start("VSScene"));
  h.step();
  auto* vs = h.find("Canvas")->get<game::VSScene>();
  EXPECT_EQ(vs->Player->sprite, vs->AllCharacter[1]);
  EXPECT_EQ(vs->Opponent->sprite, vs->AllCharacter[2]);
  EXPECT_EQ(vs->PlayerName->text, "Name");
  EXPECT_EQ(vs->OpponentName->text, "Name");
  const engine::Vec3 from = vs->Player->object().worldPosition();
  h.advance(0.5);
  EXPECT_EQ(vs->Player->object().worldPosition(), from) << "the slides wait half a second";
  h.advance(1.0);
  EXPECT_EQ(vs->Player->object().worldPosition(), vs->Player_POS->worldPosition());
  // Compared exactly, so the slides have to finish on their marks and not merely close to them.
  EXPECT_EQ(vs->Opponent->object().worldPosition(), vs->Opponent_POS->worldPosition());
  h.advance(2.5 - kFrame);
  EXPECT_FALSE(h.runtime().loadPending());
  EXPECT_EQ(h.runtime().currentScene()->name(), "VSScene");
  h.step();
  // Either state passes, since one step may leave the load pending or already have switched
  // scenes.
  EXPECT_TRUE(h.runtime().loadPending() || h.runtime().currentScene()->name() == "MakeupScene")
      << "the dress-up screen loads 4 s after the start";
  ASSERT_TRUE(h.runUntil([&] { return h.runtime().currentScene()->name() == "MakeupScene"; }, 5));
}

// The picked numbers index one list of portraits, so equal numbers must give both sides the very
// same sprite; the screen is not to swap one for variety.
TEST(VersusScreen, SamePictureTwiceWhenTheRivalDrewThePlayersOwn) {
  Harness h;
  MainScene::levelInfo.SelectedPlayer = 3;
  MainScene::levelInfo.SelectedOpponent = 3;
  ASSERT_TRUE(h.start("VSScene"));
  h.step();
  auto* vs = h.find("Canvas")->get<game::VSScene>();
  EXPECT_EQ(vs->Player->sprite, vs->Opponent->sprite);
}

TEST(LoadingScreen, FillsTheBarOverFourSecondsAndLoadsTheNamedScene) {
  Harness h;
  // The loading screen reads its destination from this static, so it has to be set before the
  // scene starts.
  game::LoadingScene::SceneName = "MainScene";
  ASSERT_TRUE(h.start("LoadingScene"));
  h.step();
  // The pointer is good only while this scene is loaded, so the checks on it come before the wait
  // for the next scene.
  auto* bar = h.find("Canvas/BarFrame/loadingBar")->get<engine::Image>();
  EXPECT_NEAR(bar->fillAmount, 0, 1e-6);
  h.advance(2.0);
  EXPECT_NEAR(bar->fillAmount, 0.5, 1e-4) << "linear over four seconds";
  h.advance(2.0);
  EXPECT_NEAR(bar->fillAmount, 1.0, 1e-6) << "full at the moment the load begins";
  EXPECT_TRUE(h.log().contains("progress: 0"));
  ASSERT_TRUE(h.runUntil([&] { return h.runtime().currentScene()->name() == "MainScene"; }, 5));
  EXPECT_EQ(game::LoadingScene::SceneName, "MainScene") << "the name stays after the load";
}

// Stops one frame short of four seconds and then takes that frame, to tie the first progress line
// to the frame in which the load begins.
TEST(LoadingScreen, FirstProgressLineIsWrittenInTheFrameTheLoadBegins) {
  Harness h;
  game::LoadingScene::SceneName = "MainScene";
  ASSERT_TRUE(h.start("LoadingScene"));
  h.step();
  h.advance(4.0 - kFrame);
  // Searched without a number, so a progress line of any value would be caught.
  EXPECT_FALSE(h.log().contains("progress: "));
  h.step();
  EXPECT_TRUE(h.runtime().loadPending());
  EXPECT_TRUE(h.log().contains("progress: 0"));
}

// The advertisement comes 2.5 s in, from the second network when its video is ready, else from
// the first network's interstitial; the bar and the load go on regardless.
TEST(LoadingScreen, AdvertisementAtTwoAndAHalfSecondsFromTheReadyNetwork) {
  for (const bool netBReady : {true, false}) {
    SCOPED_TRACE(netBReady ? "second network ready" : "second network not ready");
    // Held outside the factory below, which fills them in by reference, so the test can still
    // reach both fakes once the harness has built the game. FakeNetA needs the runtime's main
    // thread and so can't be made any earlier.
    std::shared_ptr<fakes::FakeNetA> netA;
    std::shared_ptr<fakes::FakeNetB> netB;
    testing_harness::HarnessOptions options;
    options.adNetworks = [&](engine::Runtime& runtime) {
      netA = std::make_shared<fakes::FakeNetA>(runtime.mainThread());
      netB = std::make_shared<fakes::FakeNetB>();
      return game::AdNetworks{netA, netB};
    };
    Harness h(options);
    ASSERT_TRUE(h.start("MainScene"));
    h.advance(0.3);  // the menu's first start brings the advertising manager up
    // Initialisation is completed by hand. The manager requests its interstitial in a follow-up on
    // a later frame, hence the two steps before asking for it.
    netA->onInit(game::neta::InitStatus{});
    h.step(2);
    ASSERT_NE(netA->interstitial(), nullptr);
    // Only the second network's readiness changes between the two runs, so it alone decides which
    // network is asked.
    if (netBReady) netB->ready.insert("video");

    game::goHomeThroughLoading(h.runtime());
    ASSERT_TRUE(h.runUntil([&] { return h.runtime().currentScene()->name() == "LoadingScene"; }, 5));
    h.step();  // the screen starts in its first frame
    h.advance(2.5 - kFrame);
    // One frame before the mark neither network may have been asked. The sum checks both at once,
    // and the cast matches the int counter to the unsigned one.
    EXPECT_EQ(netB->calls.count("show()") + static_cast<std::size_t>(netA->interstitial()->showCalls), 0u);
    h.step();
    EXPECT_EQ(netB->calls.count("show()"), netBReady ? 1u : 0u);
    // Counts the requests to show, not displays: the interstitial was never reported as loaded
    // here, yet the call must still arrive.
    EXPECT_EQ(netA->interstitial()->showCalls, netBReady ? 0 : 1);
    // Neither advertisement is closed by the test, so reaching the menu shows that the load
    // doesn't wait for it.
    ASSERT_TRUE(h.runUntil([&] { return h.runtime().currentScene()->name() == "MainScene"; }, 120));
  }
}

TEST(LoadingScreen, WithNoSceneNameWarnsAndGoesHome) {
  Harness h;
  ASSERT_TRUE(h.start("LoadingScene"));
  // Just past the four-second mark at which the screen turns to its destination.
  h.advance(4.2);
  EXPECT_TRUE(h.log().contains(engine::LogLevel::Warning, "no scene name"));
  EXPECT_TRUE(h.runUntil([&] { return h.runtime().currentScene()->name() == "MainScene"; }, 5));
}

}  // namespace
