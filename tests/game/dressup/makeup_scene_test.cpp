// The dress-up screen: choosing and clearing items, the locked press and the buy window, the
// side grids and strips, zoom and preview.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/log.h"
#include "engine/storage/preferences.h"
#include "game/dressup/wardrobe_layers.h"
#include "game/screens/main_scene.h"
#include "game/state/pref_keys.h"
#include "tests/game/dressup/dressup_test_support.h"

namespace {

using dressup_test::DressUp;
using dressup_test::kFrame;
using engine::LogLevel;

// Each test starts on the freshly entered screen, with the Dress strip showing and nothing worn.
class MakeupSceneTest : public ::testing::Test, public DressUp {
 protected:
  void SetUp() override { enter(); }
};

// Every category: an item goes on alone, a second press keeps it, another item replaces it, the
// clear button takes the category off; no other category is touched.
TEST_F(MakeupSceneTest, EachCategoryWearsOneItemAtATimeAndClears) {
  for (const auto& c : game::kCatalogueCategories) {
    SCOPED_TRACE(std::string(c.id));
    // Counted before this category is touched. Each round leaves its item 3 on, so the third
    // category finds 2 here and has to find 2 again at the end.
    const std::size_t wornElsewhere = [&] {
      std::size_t n = 0;
      // The whole && expression is added as 0 or 1. wornIndex() gives -1 for a category with two
      // items on, which is then not counted, so a doubled item shows up as a change too.
      for (const auto& other : game::kCatalogueCategories) n += other.id != c.id && wornIndex(other.id) > 0;
      return n;
    }();
    ASSERT_EQ(wornIndex(c.id), 0) << "nothing is worn before the first choice";
    // Items 1 to 3 have to be unlocked in every category for this test; a locked one would open
    // the buy window and stay off.
    ASSERT_TRUE(press(c.id, 2));
    EXPECT_EQ(wornIndex(c.id), 2);
    ASSERT_TRUE(press(c.id, 2));
    EXPECT_EQ(wornIndex(c.id), 2) << "a second press keeps the item on";
    ASSERT_TRUE(press(c.id, 1));
    EXPECT_EQ(wornIndex(c.id), 1);
    ASSERT_TRUE(pressClear(c.id));
    EXPECT_EQ(wornIndex(c.id), 0);
    ASSERT_TRUE(press(c.id, 3));
    EXPECT_EQ(wornIndex(c.id), 3) << "left on for the next category's check";
    std::size_t n = 0;
    for (const auto& other : game::kCatalogueCategories) n += other.id != c.id && wornIndex(other.id) > 0;
    EXPECT_EQ(n, wornElsewhere) << "no other category changed";
  }
  EXPECT_FALSE(h->log().contains(LogLevel::Error, "item"));
}

// Twelve items a category: scrolled to its end, every strip shows its last item whole, and taps
// there work as at the start (the last unlocked item goes on, the last item opens the buy window);
// scrolled back, the clear button takes the item off.
TEST_F(MakeupSceneTest, EveryStripScrollsToItsLastItemAndItsButtonsWorkThere) {
  for (const auto& c : game::kCatalogueCategories) {
    SCOPED_TRACE(std::string(c.id));
    const int count = static_cast<int>(c.items.size());
    ASSERT_EQ(count, 12);
    engine::ScrollView& view = strip(c.id);
    ms().ShowScrollView(view);
    // An x of 1 is the far end of the strip and 0 its start. The step that follows lets the new
    // position reach the buttons before their rectangles are read.
    view.setNormalizedPosition({1, 0});
    h->step();
    const engine::Rect port = view.object().worldRect();
    // Only the horizontal extent is compared, with half a unit of slack for rounding at either
    // edge.
    auto inView = [&](int index) {
      const engine::Rect r = itemButton(c.id, index).object().worldRect();
      return r.x >= port.x - 0.5f && r.x + r.w <= port.x + port.w + 0.5f;
    };
    EXPECT_TRUE(inView(count)) << "the last item shows whole at the strip's end";
    EXPECT_FALSE(inView(1)) << "the strip is longer than the screen";

    // Walks back from the end over locked items: with 11 and 12 locked it stops at 10. A category
    // that is locked throughout would end at 0 and fail the next check.
    int lastOpen = count;
    while (lastOpen > 0 && info(c.id, lastOpen).isLock) --lastOpen;
    // For twelve items this asks for 9 or higher, so an item that can be worn lies near the end of
    // the strip.
    ASSERT_GT(lastOpen, count - 4) << "the last page has something to wear";
    ASSERT_TRUE(inView(lastOpen));
    // A click by path, unlike press(), does not bring the strip into place first, so it tests the
    // button where the scrolling has left it.
    ASSERT_TRUE(h->click(dressup_test::itemButtonPath(c.id, c.items[static_cast<std::size_t>(lastOpen - 1)])));
    EXPECT_EQ(wornIndex(c.id), lastOpen);
    // Where the last item is free there is no buy window to check.
    if (info(c.id, count).isLock) {
      ASSERT_TRUE(h->click(dressup_test::itemButtonPath(c.id, c.items.back())));
      EXPECT_EQ(ms().selectedButton.get(), &itemButton(c.id, count));
      EXPECT_EQ(wornIndex(c.id), lastOpen) << "a locked press changes nothing worn";
      h->advance(0.5);
      EXPECT_TRUE(buyWindowShown());
      // The open window covers the screen, so it has to be gone before the clear button can take a
      // click.
      ms().HideBuyWindow();
      h->advance(0.5);
      ASSERT_TRUE(buyWindowHidden());
    }

    view.setNormalizedPosition({0, 0});
    h->step();
    ASSERT_TRUE(h->click(dressup_test::stripPath(c.id) + "/Content/Clear"));
    EXPECT_EQ(wornIndex(c.id), 0);
  }
}

TEST_F(MakeupSceneTest, AChoiceReplacesWhateverWasAuthoredActive) {
  // Two items are switched on behind the game's back. Putting one on must hide the whole list, not
  // merely the item chosen before.
  find(dressup_test::wornPath("Shoes", "Ballet Flats"))->setActive(true);
  find(dressup_test::wornPath("Shoes", "Red Pumps"))->setActive(true);
  ASSERT_TRUE(press("Shoes", 1));
  EXPECT_EQ(wornIndex("Shoes"), 1);
}

TEST_F(MakeupSceneTest, ClearWorksOnLockedItemsAndLeavesTheSelectionAlone) {
  // Sets the layer directly, so the gown is worn while its item is still locked.
  find(dressup_test::wornPath("Dress", "Starlight Ball Gown"))->setActive(true);
  ASSERT_TRUE(press("Dress", 1));
  engine::Button* chosen = ms().selectedButton.get();
  // Item 1 was just put on, so now two dresses are worn and the clear has to take off both.
  find(dressup_test::wornPath("Dress", "Starlight Ball Gown"))->setActive(true);
  ASSERT_TRUE(pressClear("Dress"));
  EXPECT_EQ(wornIndex("Dress"), 0);
  // Clearing is not a choice: the button chosen last stays selected.
  EXPECT_EQ(ms().selectedButton.get(), chosen);
}

TEST_F(MakeupSceneTest, ALockedPressOpensTheBuyWindowAndChangesNothingWorn) {
  ASSERT_TRUE(press("Dress", 1));
  ASSERT_TRUE(info("Dress", 6).isLock);
  ASSERT_TRUE(press("Dress", 6));
  EXPECT_EQ(wornIndex("Dress"), 1);
  // The locked button does become the selection, because that is how a later payment or reward
  // knows which item it is for.
  EXPECT_EQ(ms().selectedButton.get(), &itemButton("Dress", 6));
  EXPECT_FALSE(previewInteractable());
  EXPECT_EQ(find("Canvas/BuyWindow/GemsButton/requiredGems")->get<engine::Text>()->text, "300");
  // One frame short of the slide's 0.3 s. The two steps after it leave a frame of slack for
  // rounding in the summed frame times.
  h->advance(0.3 - kFrame);
  EXPECT_FALSE(buyWindowShown());
  h->step(2);
  EXPECT_TRUE(buyWindowShown()) << "slides in over 0.3 s";

  // While the window is up the preview button takes no press; sliding it away gives it back.
  ASSERT_FALSE(events().selectAndClick(*find("Canvas/BtnPreview")->get<engine::Button>()));
  // The preview button comes back at the click itself, before the window has finished sliding out.
  ASSERT_TRUE(h->click("Canvas/BuyWindow/Close"));
  EXPECT_TRUE(previewInteractable());
  h->advance(0.35);
  EXPECT_TRUE(buyWindowHidden());
}

TEST_F(MakeupSceneTest, OnlyAGlassesChoiceGivesThePreviewButtonBack) {
  ASSERT_TRUE(press("Shoes", 6));  // locked: the window takes the preview button
  ASSERT_FALSE(previewInteractable());
  ASSERT_TRUE(press("Shoes", 1));
  EXPECT_FALSE(previewInteractable()) << "other categories leave it as it is";
  ASSERT_TRUE(press("Glasses", 1));
  EXPECT_TRUE(previewInteractable());
}

// Item numbers start at 1, so 0 is already outside the list, as is the size plus one.
TEST_F(MakeupSceneTest, AnIndexOutsideTheListIsAnErrorThatChangesNothing) {
  ASSERT_TRUE(press("Lipstick", 2));
  engine::Button* chosen = ms().selectedButton.get();
  const int past = static_cast<int>(ms().AllLipstick.size()) + 1;
  for (int index : {0, past, -2}) {
    SCOPED_TRACE(index);
    ms().ShowLipstick(index);
    EXPECT_EQ(wornIndex("Lipstick"), 2);
    // The selection is compared too: a bad number has to be refused before any state changes, not
    // halfway through.
    EXPECT_EQ(ms().selectedButton.get(), chosen);
    EXPECT_TRUE(h->log().contains(LogLevel::Error, "Lipstick item " + std::to_string(index)));
  }
}

TEST_F(MakeupSceneTest, TheGemLabelAndTheBackgroundAreSetOnStart) {
  EXPECT_EQ(gemLabel(), "0") << "no gems ever stored";
  const auto* bg = find("Canvas/BG")->get<engine::Image>();
  bool known = false;
  // Any picture from the list will do, since the choice is random; the test only rules out one
  // from elsewhere.
  for (const auto& s : ms().AllBGSprite) known = known || s == bg->sprite;
  EXPECT_TRUE(known);
}

TEST(MakeupSceneStart, ShowsTheStoredGems) {
  DressUp d;
  d.enter([&] { d.h->prefs().setInt(game::keys::TOTAL_GEMS, 75); });
  EXPECT_EQ(d.gemLabel(), "75");
}

// A controller started on its own object over the screen's background image.
TEST(MakeupSceneStart, OneBackgroundIsAlwaysChosenAndNoneKeepsTheAuthoredOne) {
  DressUp d;
  d.enter();
  auto& bg = *d.find("Canvas/BG")->get<engine::Image>();
  const auto authored = engine::makeSprite("art/dressup/bg_1.svg", {1080, 1920});
  // Repeated with the picture put back each time. With a single entry each draw has to land on it,
  // so a choice that leaves out the last entry, as the opponent's outfit does, would fail here.
  for (int visit = 0; visit < 5; ++visit) {
    bg.sprite = authored;
    // The controller is added to the running scene, and its fields are filled in before the next
    // step, by which time it has to have chosen.
    auto& one = d.h->runtime().currentScene()->create("One").add<game::MakeupScene>();
    one.BG = bg.handleAs<engine::Image>();
    const auto only = engine::makeSprite("art/dressup/bg_2.svg", {1080, 1920});
    one.AllBGSprite = {only};
    d.h->step();
    EXPECT_EQ(bg.sprite, only);
  }
  bg.sprite = authored;
  // Has no pictures at all, so there is nothing to draw from; the image must keep its sprite and
  // the error must be logged.
  auto& bare = d.h->runtime().currentScene()->create("Bare").add<game::MakeupScene>();
  bare.BG = bg.handleAs<engine::Image>();
  d.h->step();
  EXPECT_EQ(bg.sprite, authored);
  EXPECT_TRUE(d.h->log().contains(LogLevel::Error, "no background pictures"));
}

// ---- navigation

TEST_F(MakeupSceneTest, PagingStopsAtTheEndsAndDoesNothingWithNoPageActive) {
  auto page = [&](const char* name) {
    return find(std::string("Canvas/GridContainer/AccessoriesGrid/") + name)->activeSelf();
  };
  // Up on the first page has to stay there, without wrapping to the last.
  ms().SideGridUp_Accessories();
  EXPECT_TRUE(page("Buttons_1_3_Accessories"));
  ms().SideGridDown_Accessories();
  ms().SideGridDown_Accessories();
  EXPECT_TRUE(page("Buttons_7_8_Accessories"));
  EXPECT_FALSE(page("Buttons_4_6_Accessories"));
  ms().SideGridDown_Accessories();
  EXPECT_TRUE(page("Buttons_7_8_Accessories")) << "no wrap at the end";
  ms().SideGridUp_Accessories();
  EXPECT_TRUE(page("Buttons_4_6_Accessories"));
  ms().SideGridUp_Accessories();
  EXPECT_TRUE(page("Buttons_1_3_Accessories"));

  // With no page active there is no current page to move from, so neither direction may switch one
  // on.
  for (const char* p : {"Buttons_1_3_Makeup", "Buttons_4_6_Makeup", "Buttons_7_8_Makeup"})
    find(std::string("Canvas/GridContainer/MakeupGrid/") + p)->setActive(false);
  ms().SideGridDown_Makeup();
  ms().SideGridUp_Makeup();
  for (const char* p : {"Buttons_1_3_Makeup", "Buttons_4_6_Makeup", "Buttons_7_8_Makeup"})
    EXPECT_FALSE(find(std::string("Canvas/GridContainer/MakeupGrid/") + p)->activeSelf());
}

TEST_F(MakeupSceneTest, PageArrowsAreWiredToTheirGrid) {
  // Clicks the real arrow buttons, where the test above calls the methods, so this one covers the
  // wiring in the scene.
  ASSERT_TRUE(h->click("Canvas/GridContainer/AccessoriesGrid/PageDown"));
  EXPECT_TRUE(find("Canvas/GridContainer/AccessoriesGrid/Buttons_4_6_Accessories")->activeSelf());
  ASSERT_TRUE(h->click("Canvas/GridContainer/AccessoriesGrid/PageUp"));
  EXPECT_TRUE(find("Canvas/GridContainer/AccessoriesGrid/Buttons_1_3_Accessories")->activeSelf());
}

TEST_F(MakeupSceneTest, SwitchingToTheShownGridStillSlidesOutAndInAndResetsTheWardrobePages) {
  // Both grids are moved off their first page, so the checks below can tell which of them is
  // reset.
  ms().SideGridDown_Accessories();
  ms().SideGridDown_Makeup();
  // The accessories grid is the one already showing. The switch has to run in full all the same,
  // because it also resets the pages.
  ms().SwitchSideGrid(*find("Canvas/GridContainer/AccessoriesGrid"));
  h->advance(0.5 - kFrame);
  EXPECT_FALSE(atX("Canvas/GridContainer", "Canvas/GridOutPos"));
  // The old page is still there one frame before the end; resetting it earlier would be visible
  // while the grid slides out.
  EXPECT_TRUE(find("Canvas/GridContainer/AccessoriesGrid/Buttons_4_6_Accessories")->activeSelf());
  h->step(2);  // the swap runs when the outward slide completes
  EXPECT_TRUE(atX("Canvas/GridContainer", "Canvas/GridOutPos"));
  EXPECT_TRUE(find("Canvas/GridContainer/AccessoriesGrid/Buttons_1_3_Accessories")->activeSelf());
  EXPECT_FALSE(find("Canvas/GridContainer/AccessoriesGrid/Buttons_4_6_Accessories")->activeSelf());
  EXPECT_TRUE(find("Canvas/GridContainer/MakeupGrid/Buttons_4_6_Makeup")->activeSelf()) << "makeup pages kept";
  // The frames add up to one less than a full second: 0.5 s out and 0.5 s in, less one frame. The
  // two steps below carry it past the end.
  h->advance(0.5 - 2 * kFrame);
  EXPECT_FALSE(atX("Canvas/GridContainer", "Canvas/GridInPos"));
  h->step(2);
  EXPECT_TRUE(atX("Canvas/GridContainer", "Canvas/GridInPos")) << "back after one second in all";
  EXPECT_TRUE(find("Canvas/GridContainer/AccessoriesGrid")->activeSelf());
  EXPECT_FALSE(find("Canvas/GridContainer/MakeupGrid")->activeSelf());
}

TEST_F(MakeupSceneTest, SwitchScrollSwapsOnlyAtTheEndOfTheOutwardSlide) {
  ms().SideGridDown_Makeup();
  ms().SideGridDown_Accessories();
  ms().SwitchScroll(strip("Lipstick"));
  h->advance(0.5 - kFrame);
  // Until the container is out of sight the old strip stays, so the player does not see the strips
  // change.
  EXPECT_TRUE(strip("Dress").object().activeSelf());
  EXPECT_FALSE(strip("Lipstick").object().activeSelf());
  h->step(2);
  EXPECT_TRUE(atY("Canvas/ScrollContainer", "Canvas/ScrollOutPos"));
  EXPECT_FALSE(strip("Dress").object().activeSelf());
  EXPECT_TRUE(strip("Lipstick").object().activeSelf());
  EXPECT_EQ(ms().ActiveScrollview.get(), &strip("Lipstick"));
  // The counterpart of switching the grid: changing the strip resets the makeup pages and keeps
  // the accessories pages.
  EXPECT_TRUE(find("Canvas/GridContainer/MakeupGrid/Buttons_1_3_Makeup")->activeSelf());
  EXPECT_TRUE(find("Canvas/GridContainer/AccessoriesGrid/Buttons_4_6_Accessories")->activeSelf());
  h->advance(0.5);
  EXPECT_TRUE(atY("Canvas/ScrollContainer", "Canvas/ScrollInPos"));
}

TEST_F(MakeupSceneTest, ShowScrollViewWithTheActiveOneKeepsItShown) {
  // Old and new strip are the same object here. Hiding the old one after showing the new one would
  // leave the screen with no strip.
  ms().ShowScrollView(strip("Dress"));
  EXPECT_TRUE(strip("Dress").object().activeSelf());
  ms().ShowScrollView(strip("Hair"));
  EXPECT_FALSE(strip("Dress").object().activeSelf());
  EXPECT_TRUE(strip("Hair").object().activeSelf());
}

TEST_F(MakeupSceneTest, MakeupCategoriesZoomToTheFaceAndWardrobeOnesBackToTheBody) {
  auto& character = *find("Canvas/Stage/Character");
  auto& face = *find("Canvas/FaceZoomPos");
  auto& body = *find("Canvas/BodyZoomPos");
  ms().SwitchSideGrid(*find("Canvas/GridContainer/MakeupGrid"));
  // Half a second and one more step reach the swap, so the makeup grid is active and its category
  // button can be clicked.
  h->advance(0.5);
  h->step();
  ASSERT_TRUE(h->click("Canvas/GridContainer/MakeupGrid/Buttons_1_3_Makeup/Category_Lipstick"));
  // The zoom takes 0.8 s: one frame before that the scale still differs from the face marker, and
  // on the next it has arrived.
  h->advance(0.8 - kFrame);
  EXPECT_NE(character.localScale().x, face.localScale().x);
  h->step();
  EXPECT_FLOAT_EQ(character.localScale().x, face.localScale().x);
  EXPECT_FLOAT_EQ(character.worldPosition().y, face.worldPosition().y);
  // By now the strips have had 1.3 s, enough for the full slide out and in.
  h->advance(0.5);
  EXPECT_TRUE(strip("Lipstick").object().activeSelf());

  ASSERT_TRUE(h->click("Canvas/GridContainer/MakeupGrid/SwitchGrid"));
  // Long enough for both the one second of grid slides and the 0.8 s zoom back to the body.
  h->advance(1.2);
  EXPECT_TRUE(find("Canvas/GridContainer/AccessoriesGrid")->activeSelf());
  EXPECT_FLOAT_EQ(character.localScale().x, body.localScale().x);
  EXPECT_FLOAT_EQ(character.worldPosition().y, body.worldPosition().y);
  EXPECT_TRUE(strip("Dress").object().activeSelf());
}

TEST_F(MakeupSceneTest, PreviewShowsSubmitWhenTheBackButtonHasArrivedAndBackRestoresTheScreen) {
  auto& submit = *find("Canvas/BtnSubmit");
  auto x = [&](const char* path) { return find(path)->worldPosition().x; };
  ASSERT_TRUE(h->click("Canvas/BtnPreview"));
  EXPECT_EQ(h->sounds().count("button_click"), 1u);
  h->advance(0.5 - kFrame);
  // Submit waits for the back button's 0.5 s slide to complete, so one frame earlier it must still
  // be off.
  EXPECT_FALSE(submit.activeSelf());
  h->step();
  EXPECT_TRUE(submit.activeSelf());
  EXPECT_FLOAT_EQ(x("Canvas/BtnPreviewBack"), x("Canvas/PreviewInPos"));
  EXPECT_FLOAT_EQ(x("Canvas/BtnPreview"), x("Canvas/PreviewOutPos"));
  EXPECT_FLOAT_EQ(x("Canvas/HomeBack"), x("Canvas/PreviewOutPos"));
  EXPECT_FLOAT_EQ(x("Canvas/Gems"), x("Canvas/GemsOutPos"));
  EXPECT_FLOAT_EQ(x("Canvas/GridContainer"), x("Canvas/GridOutPos"));
  // Brings the total to 0.8 s, the length of the zoom, which outlasts the slides.
  h->advance(0.3);
  EXPECT_FLOAT_EQ(find("Canvas/Stage/Character")->localScale().x, find("Canvas/PreviewZoomPos")->localScale().x);

  ASSERT_TRUE(h->click("Canvas/BtnPreviewBack"));
  // Checked with no frame in between. Submit goes off in the click itself, so it can't be pressed
  // while the screen returns.
  EXPECT_FALSE(submit.activeSelf()) << "hidden at once";
  h->advance(1.2);
  EXPECT_FLOAT_EQ(x("Canvas/BtnPreview"), x("Canvas/PreviewInPos"));
  EXPECT_FLOAT_EQ(x("Canvas/HomeBack"), x("Canvas/PreviewInPos"));
  EXPECT_FLOAT_EQ(x("Canvas/Gems"), x("Canvas/GemsInPos"));
  EXPECT_FLOAT_EQ(x("Canvas/BtnPreviewBack"), x("Canvas/PreviewOutPos"));
  EXPECT_FLOAT_EQ(x("Canvas/GridContainer"), x("Canvas/GridInPos"));
  EXPECT_FLOAT_EQ(find("Canvas/ScrollContainer")->worldPosition().y, find("Canvas/ScrollInPos")->worldPosition().y);
  EXPECT_FLOAT_EQ(find("Canvas/Stage/Character")->localScale().x, find("Canvas/BodyZoomPos")->localScale().x);
}

TEST_F(MakeupSceneTest, LeavingThePreviewBeforeTheBackButtonArrivesNeverShowsSubmit) {
  ASSERT_TRUE(h->click("Canvas/BtnPreview"));
  // Well inside the 0.5 s slide, so its completion, which would switch submit on, is still to
  // come.
  h->advance(0.2);
  ASSERT_TRUE(h->click("Canvas/BtnPreviewBack"));
  // Much longer than the cancelled slide had left. If its completion still ran, submit would be on
  // by now.
  h->advance(1.5);
  EXPECT_FALSE(find("Canvas/BtnSubmit")->activeSelf());
}

// Two presses of the preview before leaving it: neither press's arrival may bring submit back.
TEST_F(MakeupSceneTest, LeavingAfterTwoPreviewPressesCancelsEveryArrival) {
  ASSERT_TRUE(h->click("Canvas/BtnPreview"));
  h->advance(0.1);
  ASSERT_TRUE(h->click("Canvas/BtnPreview"));
  // The first press would complete 0.5 s after it was made and the second at 0.6 s. Leaving comes
  // at 0.35 s, so both are still pending and both have to be cancelled.
  h->advance(0.25);
  ASSERT_TRUE(h->click("Canvas/BtnPreviewBack"));
  // 90 frames are 1.5 s, past both arrival times. Each frame is checked, so a button that shows
  // briefly and goes again is caught too.
  for (int frame = 0; frame < 90; ++frame) {
    h->step();
    ASSERT_FALSE(find("Canvas/BtnSubmit")->activeSelf()) << "frame " << frame << " after leaving";
  }
}

// A sparkle comes where an item goes on, and only then: not for a clear or a locked press.
TEST_F(MakeupSceneTest, PuttingAnItemOnSparklesOnTheCharacter) {
  auto& character = *find("Canvas/Stage/Character");
  auto sparkles = [&] {
    int n = 0;
    // Sparkles are recognised by name among the character's direct children, so renaming or moving
    // the object would make the count 0.
    for (std::size_t i = 0; i < character.childCount(); ++i) n += character.child(i)->name() == "PutOnSparkle";
    return n;
  };
  EXPECT_EQ(sparkles(), 0);
  ASSERT_TRUE(pressClear("Dress"));
  // Neither a clear nor a locked press puts anything on, so both run before the count that has to
  // stay 0.
  ASSERT_TRUE(press("Dress", 6));  // locked
  h->step();
  EXPECT_EQ(sparkles(), 0);
  ASSERT_TRUE(press("Shoes", 1));
  h->step();
  EXPECT_EQ(sparkles(), 1);
  const auto* sparkle = [&]() -> engine::SceneObject* {
    for (std::size_t i = 0; i < character.childCount(); ++i)
      if (character.child(i)->name() == "PutOnSparkle") return character.child(i);
    return nullptr;
  }();
  ASSERT_NE(sparkle, nullptr);
  // Shoes are used because they sit far below the centre of the figure; a sparkle placed at the
  // centre for each category would fail here.
  EXPECT_LT(sparkle->anchoredPosition().y, -500) << "at the feet, where shoes go";
  h->advance(game::MakeupScene::kFlourishSeconds + 0.1);
  EXPECT_EQ(sparkles(), 0) << "gone once it has faded";
}

// The dress-up screen and the judging each play a loop of their own; home brings the menu's back.
TEST_F(MakeupSceneTest, DressUpAndJudgingHaveTracksOfTheirOwn) {
  EXPECT_TRUE(h->sounds().musicPlaying());
  EXPECT_EQ(h->sounds().musicClip(), "music_dressup");
  ASSERT_TRUE(h->click("Canvas/BtnPreview"));
  // At most 60 frames, one second, while submit appears after about half of that.
  ASSERT_TRUE(h->runUntil([&] { return find("Canvas/BtnSubmit")->activeSelf(); }, 60));
  EXPECT_EQ(h->sounds().musicClip(), "music_dressup") << "the preview keeps the screen's loop";
  ASSERT_TRUE(h->click("Canvas/BtnSubmit"));
  EXPECT_EQ(h->sounds().musicClip(), "music_judging");
  EXPECT_TRUE(h->sounds().musicPlaying());
  // Called directly, so the test does not depend on where the home button stands during the
  // judging.
  ms().Click_Home();
  // The way home passes through the loading screen, so this allows 360 frames, or six seconds.
  ASSERT_TRUE(h->runUntil([&] { return h->runtime().currentScene()->name() == "MainScene"; }, 60 * 6));
  h->step();
  EXPECT_EQ(h->sounds().musicClip(), "music_menu");
}

TEST(MakeupSceneMusic, MusicSwitchedOffStaysSilentOnTheNewTracks) {
  DressUp d;
  // Runs in the menu, before the dress-up screen starts its own loop, so the setting has to carry
  // over from one scene to the next.
  d.enter([&] { d.h->find("MainScene")->get<game::MainScene>()->MusicOnOff(); });  // the menu's switch
  EXPECT_FALSE(d.h->sounds().musicPlaying());
  // Counts the plays started, so a track that was started and then stopped at once would fail as
  // well.
  EXPECT_EQ(d.h->sounds().count("music_dressup", engine::PlayedSound::Kind::Music), 0u);
}

// The character breathes from her soles up, every layer alike, and blinks now and then; zoomed
// to the face the breath moves the face no more on the screen than it does at full length.
TEST_F(MakeupSceneTest, TheCharacterBreathesFromHerSolesAndBlinks) {
  auto& character = *find("Canvas/Stage/Character");
  auto& body = *find("Canvas/Stage/Character/Body");
  auto& lids = *find("Canvas/Stage/Character/Blink");
  // Turns a distance from the top of the figure's canvas into a world y. A fromTop of 0 gives the
  // upper edge and the full canvas height the lower one, taking the body's position as its centre.
  // Breathing changes the scale, so this is worked out anew for each frame.
  auto worldY = [&](float fromTop) {
    const float h = body.size().y * body.worldScale().y;
    return body.worldPosition().y + h / 2 - h * fromTop / game::kFigureCanvasHeight;
  };
  // Steps four seconds and returns how far the face centre travelled. On each frame it also checks
  // that the layers share the body's scale, since clothes that breathe differently would drift off
  // her.
  auto faceTravel = [&] {
    float low = 1e9f, high = -1e9f, solesLow = 1e9f, solesHigh = -1e9f;
    for (int frame = 0; frame < 60 * 4; ++frame) {
      h->step();
      for (std::size_t i = 0; i < character.childCount(); ++i) {
        const engine::SceneObject& layer = *character.child(i);
        // These two are skipped because they need not share the body's scale.
        if (layer.name() == "Stage" || layer.name() == "PutOnSparkle") continue;
        EXPECT_FLOAT_EQ(layer.localScale().y, body.localScale().y) << layer.name() << " out of step";
      }
      low = std::min(low, worldY(game::kFaceCentreY));
      high = std::max(high, worldY(game::kFaceCentreY));
      solesLow = std::min(solesLow, worldY(game::kFeetBottomY));
      solesHigh = std::max(solesHigh, worldY(game::kFeetBottomY));
    }
    EXPECT_LT(solesHigh - solesLow, 0.01f) << "the soles stay on the stage";
    return high - low;
  };
  const float fullLength = faceTravel();
  EXPECT_GT(fullLength, 2.0f) << "she breathes";
  ms().Character_ZoomInOut(*find("Canvas/FaceZoomPos"));
  // Waits out the 0.8 s zoom, whose own movement would otherwise be counted as breath.
  h->advance(1.0);
  const float zoomed = faceTravel();
  EXPECT_GT(zoomed, 1.0f);
  // The zoom enlarges the figure, so the breath has to be made smaller in proportion. The limit
  // allows a fifth more travel than at full length.
  EXPECT_LT(zoomed, fullLength * 1.2f) << "the zoom does not magnify the breath";

  int closedFrames = 0, blinks = 0;
  bool wasClosed = false;
  for (int frame = 0; frame < 60 * 12; ++frame) {
    h->step();
    closedFrames += lids.activeSelf();
    // Counts the frames on which the lids go from open to closed, so a blink lasting several
    // frames counts once.
    blinks += lids.activeSelf() && !wasClosed;
    wasClosed = lids.activeSelf();
  }
  EXPECT_GE(blinks, 2);
  // Twelve seconds are 720 frames, so the lids may be down for fewer than 72 of them.
  EXPECT_LT(closedFrames, 60 * 12 / 10) << "the eyes are open nearly all the time";
}

TEST_F(MakeupSceneTest, HomeGoesToTheMenuThroughTheLoadingScreen) {
  ASSERT_TRUE(h->click("Canvas/HomeBack"));
  EXPECT_EQ(h->sounds().count("button_click"), 1u);
  // The loading screen has to be up within ten frames; the menu then gets up to six seconds.
  ASSERT_TRUE(h->runUntil([&] { return h->runtime().currentScene()->name() == "LoadingScene"; }, 10));
  ASSERT_TRUE(h->runUntil([&] { return h->runtime().currentScene()->name() == "MainScene"; }, 60 * 6));
}

TEST_F(MakeupSceneTest, AHairItemReplacesTheOwnHair) {
  auto& own = *find("Canvas/Stage/Character/Hair/OwnHair");
  EXPECT_TRUE(own.activeSelf());
  ASSERT_TRUE(press("Hair", 2));
  // The step comes before the check, so the own hair may follow the choice one frame later.
  h->step();
  EXPECT_FALSE(own.activeSelf());
  ASSERT_TRUE(pressClear("Hair"));
  h->step();
  EXPECT_TRUE(own.activeSelf());
}

// The layers stand in the agreed back-to-front order on both characters.
TEST_F(MakeupSceneTest, LayersFollowTheWardrobeOrder) {
  for (const char* root : {"Canvas/Stage/Character", "Canvas/Stage/Opponent_Character"}) {
    SCOPED_TRACE(root);
    auto& figure = *find(root);
    std::vector<std::string> names;
    for (std::size_t i = 0; i < figure.childCount(); ++i) names.push_back(figure.child(i)->name());
    // The place where the next search starts. Each layer has to be found after the one before it,
    // and other children may stand in between, so an extra object does not fail the test but a
    // swapped pair does.
    std::size_t at = 0;
    for (std::string_view layer : game::kWardrobeLayers) {
      // The body and hair layers have object names of their own; the others are named after the
      // layer.
      const std::string want = layer == game::kBodyLayer   ? "Body"
                               : layer == game::kHairLayer ? "Hair"
                                                           : std::string(layer);
      auto it = std::find(names.begin() + static_cast<std::ptrdiff_t>(at), names.end(), want);
      ASSERT_NE(it, names.end()) << want << " missing or out of order";
      at = static_cast<std::size_t>(it - names.begin()) + 1;
    }
  }
  // Siblings are drawn in order, so the lower index puts the opponent behind the player's
  // character.
  EXPECT_LT(find("Canvas/Stage/Opponent_Character")->siblingIndex(), find("Canvas/Stage/Character")->siblingIndex());
}

}  // namespace

namespace {

// The buy window is a panel: the screen behind takes no press, and a tap beside the window or
// Escape slides it away.
TEST_F(MakeupSceneTest, TheBuyWindowCoversTheScreenAndATapBesideItOrEscapeClosesIt) {
  ASSERT_TRUE(press("Dress", 6));
  h->advance(0.35);
  ASSERT_TRUE(buyWindowShown());
  // The click itself succeeds, yet it lands on what covers the category button and so counts as a
  // tap beside the window.
  ASSERT_TRUE(h->click("Canvas/GridContainer/AccessoriesGrid/Buttons_1_3_Accessories/Category_Shoes"));
  // Longer than a full strip change, so if the category button had taken the tap, the Dress strip
  // would be gone by now.
  h->advance(1.2);
  EXPECT_TRUE(strip("Dress").object().activeSelf()) << "the category button behind took nothing";
  EXPECT_TRUE(buyWindowHidden());
  // After sliding out the window is also switched off, which goes beyond its position and keeps it
  // from covering the screen.
  EXPECT_FALSE(buyWindow().activeSelf());
  EXPECT_TRUE(previewInteractable());

  ASSERT_TRUE(press("Dress", 6));
  h->advance(0.35);
  engine::InputEvent escape;
  escape.type = engine::InputEvent::Type::KeyDown;
  escape.key = engine::Key::Escape;
  // Sent in as a platform key event, so it takes the same way through the input handling as a real
  // key.
  h->platform().inject(escape);
  h->advance(0.4);
  EXPECT_TRUE(buyWindowHidden());
  EXPECT_FALSE(buyWindow().activeSelf());

  // Opened again while it slides away: it comes back and stays.
  ASSERT_TRUE(press("Dress", 6));
  h->advance(0.35);
  ms().HideBuyWindow();
  // A third of the way through the 0.3 s slide out, when switching the window off at the end is
  // still pending.
  h->advance(0.1);
  ASSERT_TRUE(press("Dress", 5));
  // Runs past the moment at which the interrupted slide would have ended. If reopening did not
  // cancel it, the window would be switched off by now.
  h->advance(0.5);
  EXPECT_TRUE(buyWindowShown());
  EXPECT_TRUE(buyWindow().activeSelf());
}

}  // namespace
