// The judging on the dress-up screen, from the countdown to the final button bar: a countdown
// plate and the score window at the top, the winner's banner in their place once judged, the
// result panel at the bottom that turns into the reward and its collect button, the trophy that
// jumps in on the free left side, and the bar with home, camera and share that slides up last.
#include "game/scenes/competition_layout.h"

#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/picture_preparer.h"
#include "engine/ui/text.h"
#include "game/competition/competition.h"
#include "game/competition/result_notes.h"
#include "game/competition/score_feed.h"
#include "game/scenes/authoring.h"
#include "game/screens/main_scene.h"

namespace game {

using engine::Color;
using engine::SceneObject;
using engine::Vec2;
namespace a = authoring;

namespace {

constexpr unsigned kGold = 0xffcb4f;
constexpr unsigned kRivalPurple = 0x7137bf;

// Changes the text in place and returns the same reference, so it can wrap a label call and the
// result can still be turned into a handle.
engine::Text& outlined(engine::Text& t, unsigned outline = a::palette::kPlum, float width = 4) {
  t.outlineColor = Color::rgb(outline);
  t.outlineWidth = width;
  return t;
}

// An object with no component on it: only its transform is of use, as a target position that can
// be moved in the layout without touching the judging.
SceneObject& marker(SceneObject& parent, const char* name, Vec2 at) { return a::place(parent, name, at, {10, 10}); }

// Only the window is handed to the Competition, not the time label inside it, so from there the
// label can be reached just through the window's children.
void buildCountdown(SceneObject& canvas, Competition& c) {
  auto& window = a::image(canvas, "waiting_window", "competition/countdown_window.svg", {0, 760}, {640, 360}).object();
  outlined(a::label(window, "Title", "Judging in", {0, 36}, {560, 60}, 42));
  outlined(a::label(window, "Text_time", "00:03", {0, -62}, {440, 130}, 104, Color::rgb(kGold)), a::palette::kDeepPlum,
           5);
  window.setActive(false);
  c.waiting_window = window.handle();
}

void buildScoreWindow(SceneObject& canvas, Competition& c) {
  auto& window = a::image(canvas, "ScoreWindow", "competition/score_window.svg", {0, 748}, {1000, 300}).object();
  // Makes one column of the window, a name above a score, both centred on x. Only the score is
  // returned, because only the score is stored in the Competition. The name label's object takes
  // the score's name with "Name" added, such as "txtPlayerScoreName".
  auto side = [&](const char* name, float x, const std::string& who) -> engine::Text& {
    outlined(a::label(window, std::string(name) + "Name", who, {x, 78}, {360, 60}, 44));
    return outlined(a::label(window, name, "0", {x, -32}, {290, 120}, 100), a::palette::kDeepPlum, 5);
  };
  // Both names are copied out of levelInfo while the window is built, so levelInfo must be filled
  // in before the stage is; a later change there does not reach these labels.
  c.txtPlayerScore = side("txtPlayerScore", -240, MainScene::levelInfo.PlayerName).handleAs<engine::Text>();
  c.txtOpponentScore = side("txtOpponentScore", 240, MainScene::levelInfo.OpponentName).handleAs<engine::Text>();
  a::label(window, "VS", "VS", {0, 5}, {120, 90}, 60, Color::rgb(a::palette::kPlum));
  window.setActive(false);
  c.ScoreWindow = window.handle();
}

void buildWinnerBanner(SceneObject& canvas, Competition& c) {
  // The ribbon names the winner: "<name> wins!".
  auto& banner = a::image(canvas, "WinnerImage", "competition/winner_banner.svg", {-100, 862}, {640, 185});
  auto& name = outlined(a::label(banner.object(), "Name", "WINNER", {0, -15}, {420, 80}, 64), 0xb56a10, 5);
  c.txt_WinnerName = name.handleAs<engine::Text>();
  banner.object().setActive(false);
  c.WinnerImage = banner.handleAs<engine::Image>();
}

void buildResultPanel(SceneObject& canvas, Competition& c, engine::Handle<Competition> h) {
  auto& panel = a::image(canvas, "Panel_LoseOrWin", "competition/result_panel.svg", {0, -672}, {760, 556}).object();
  // Both verdicts are made at the same spot and start hidden, so only one should be shown at a
  // time. The message is a child of the ribbon and goes away with it; its offset of -300 from a
  // ribbon at 258 puts it at -42 in the panel.
  auto verdict = [&](const char* name, const char* ribbon, const char* title, const char* line, unsigned colour) {
    auto& r = a::image(panel, name, ribbon, {0, 258}, {700, 205}).object();
    outlined(a::label(r, "Title", title, {0, -8}, {520, 100}, 80), a::palette::kPlum, 5);
    a::label(r, "Message", line, {0, -300}, {680, 70}, 46, Color::rgb(colour));
    r.setActive(false);
  };
  verdict("Text_Win", "competition/ribbon_win.svg", "YOU WIN!", "Your look stole the show!", a::palette::kPink);
  verdict("Text_Lose", "competition/ribbon_lose.svg", "YOU LOSE", "So close! Try another look.", kRivalPurple);

  a::label(panel, "YouCaption", "YOU", {-262, 118}, {140, 60}, 44, Color::rgb(a::palette::kPink));
  a::label(panel, "RivalCaption", "RIVAL", {262, 118}, {160, 60}, 44, Color::rgb(kRivalPurple));
  auto& score = a::label(panel, "txt_FinalScore", "0 : 0", {0, 118}, {330, 100}, 80, Color::rgb(a::palette::kPlum));
  c.txt_FinalScore = score.handleAs<engine::Text>();
  // What decided it: on the verdict's ribbon first, then here once the ribbon has gone.
  auto& reason = a::label(panel, "txt_Reason", "", {0, 212}, {680, 56}, 40, Color::rgb(kRivalPurple));
  reason.object().setActive(false);
  c.txt_Reason = reason.handleAs<engine::Text>();

  // The click holds a handle instead of a reference to the Competition, so a press that comes
  // after the component is gone does nothing.
  auto& collect = a::button(
      panel, "GemsCollect", "ui/button_gold.svg", {0, -172}, {440, 134},
      [h] {
        if (h) h->GetGems();
      },
      "COLLECT", 62);
  // The button helper takes no caption colour, so its text is looked up under the name "Label"
  // that the helper gives it. Renaming it there would make this lookup fail quietly and leave the
  // caption cream.
  if (auto* caption = collect.object().findChild("Label"))
    caption->get<engine::Text>()->style.color = Color::rgb(a::palette::kPlum);
  // The reward plate hangs on the collect button, so hiding the button below hides the plate, gem
  // and figure with it.
  auto& reward = a::image(collect.object(), "Reward", "competition/reward_plate.svg", {0, 160}, {430, 124}).object();
  a::image(reward, "Gem", "ui/gem.svg", {-150, 4}, {104, 104});
  outlined(a::label(reward, "Caption", "+", {-62, 2}, {60, 90}, 70, Color::rgb(kGold)), a::palette::kDeepPlum);
  auto& figure = outlined(a::label(reward, "txt_RewardGems", "", {60, 2}, {220, 100}, 84, Color::rgb(kGold)),
                          a::palette::kDeepPlum, 5);
  c.txt_RewardGems = figure.handleAs<engine::Text>();
  collect.object().setActive(false);
  panel.setActive(false);
  c.Panel_LoseOrWin = panel.handle();

  // Copies of the flying gem start on the reward's gem and are made in a layer of their own,
  // which the collect puts just below the gem counter so the landed gems tuck in behind it.
  auto& flight = a::place(canvas, "GemsFlight", {0, 0}, {1080, 1920});
  // The flight layer is centred on the canvas, so this position is in canvas units and does not
  // follow the panel. The reward's gem works out at x -150 and y -672 - 172 + 160 + 4 = -680,
  // close to the start given here; moving the panel, the button or the plate means changing this
  // as well.
  auto& particle = a::image(flight, "GemsParticle", "competition/gem_flying.svg", {-150, -688}, {120, 120});
  particle.raycastTarget = false;
  particle.object().setActive(false);
  c.GemsParticle = particle.object().handle();
}

// The running accounts stand over each character's legs, where the judging keeps them clear of
// the score window above and the result panel below.
void buildScoreFeeds(SceneObject& canvas, Competition& c, const CompetitionStageLinks& links) {
  constexpr float kFeedY = -430;
  auto feed = [&](const char* name, float x) {
    auto& f = a::place(canvas, name, {x, kFeedY}, {440, 58}).add<ScoreFeed>();
    // The feed calls this whenever it needs a line. It captures nothing and reads the size and
    // pitch from the feed it is given, so changes to those fields apply to lines made afterwards.
    // The new line is centred half a pitch below the feed's centre.
    f.makeLine = [](ScoreFeed& feed, std::string lineName, std::string text, bool scored) -> SceneObject& {
      const Vec2 size = feed.lineSize;
      auto& line =
          a::image(feed.object(), std::move(lineName), "competition/score_pill.svg", {0, -feed.pitch / 2}, size);
      line.raycastTarget = false;
      // A line that scored nothing is set apart twice, by a pill at three quarters opacity and by
      // paler ink in place of gold.
      if (!scored) line.color = engine::Color{1, 1, 1, 0.75f};
      const engine::Color ink = scored ? engine::Color::rgb(0xffcb4f) : engine::Color::rgb(0xe9d7f2);
      auto& label = a::label(line.object(), "Text", std::move(text), {0, 2}, {size.x - 40, size.y - 8}, 36, ink);
      label.outlineColor = engine::Color::rgb(a::palette::kDeepPlum);
      label.outlineWidth = 3;
      return line.object();
    };
    return f.handleAs<ScoreFeed>();
  };
  // The x positions come from the links' leftPos and rightPos even when the caller supplies marker
  // objects, so these must be filled in to match the markers.
  c.PlayerFeed = feed("PlayerScoreFeed", links.leftPos.x);
  c.OpponentFeed = feed("OpponentScoreFeed", links.rightPos.x);
}

void buildTrophy(SceneObject& canvas, Competition& c) {
  // The marker carries the full scale of 1 as well as the position, against the 0.2 the trophy
  // starts with.
  auto& end = marker(canvas, "TrophyEndPos", {-330, 170});
  end.setLocalScale({1, 1, 1});
  // The start is above a canvas 1920 units high: at a scale of 0.2 the trophy is about 73 tall, so
  // at y 1180 its lower edge is near 1143, well over the top edge at 960.
  auto& trophy = a::place(canvas, "Trophy", {-330, 1180}, {300, 366});
  trophy.setLocalScale({0.2f, 0.2f, 0.2f});
  auto& rays = a::image(trophy, "rays", "competition/rays.svg", {0, 20}, {640, 640});
  rays.raycastTarget = false;
  rays.object().setActive(false);
  a::image(trophy, "Cup", "competition/trophy.svg", {0, 0}, {300, 366}).raycastTarget = false;
  trophy.setActive(false);
  c.Trophy = trophy.handle();
  c.TrophyEndPos = end.handle();
}

void buildBottomBar(SceneObject& canvas, Competition& c, engine::Handle<Competition> h) {
  // The bar waits just out of view: centred at -1110 and 260 high, its top is at -980, under the
  // canvas edge at -960. The marker at -830 brings it to between -960 and -700, flush with the
  // bottom. A change of height needs both positions worked out again.
  auto& bar = a::image(canvas, "Last_Bottom_Buttons", "competition/bottom_bar.svg", {0, -1110}, {1080, 260}).object();
  c.ScrollInPos = marker(canvas, "Last_Bottom_Buttons_InPos", {0, -830}).handle();
  c.Last_Bottom_Buttons = bar.handle();
  // Each row pairs a button's look with the Competition method it calls, so one loop can build all
  // three.
  struct Entry {
    const char* name;
    const char* art;
    const char* caption;
    float x;
    void (Competition::*click)();
  };
  const Entry entries[] = {{"Home", "competition/button_home.svg", "Home", -300, &Competition::Click_Home},
                           {"Camera", "competition/button_camera.svg", "Photo", 0, &Competition::Click_Camera},
                           {"Share", "competition/button_share.svg", "Share", 300, &Competition::Click_Share}};
  // The answers to the photo and share presses: a flash over the whole screen and a note just
  // above the bar.
  auto& flash = a::image(canvas, "PhotoFlash", "", {0, 0}, {1080, 1920});
  // It covers the whole screen, so it must let touches through or the buttons beneath could not be
  // pressed while it shows.
  flash.raycastTarget = false;
  flash.object().setActive(false);
  auto& note = outlined(a::title(canvas, "ResultNote", "", {0, -560}, {700, 80}, 56), a::palette::kDeepPlum, 5);
  note.object().setActive(false);
  auto& notes = canvas.add<ResultNotes>();
  notes.flash = flash.handleAs<engine::Image>();
  notes.note = note.handleAs<engine::Text>();
  engine::Handle<ResultNotes> nh = notes.handleAs<ResultNotes>();
  for (const auto& e : entries) {
    // Copied out of the table because the click handler outlives this function, while the table
    // does not.
    auto click = e.click;
    auto& b = a::button(bar, e.name, e.art, {e.x, 12}, {170, 170}, [h, click] {
      if (h) ((*h).*click)();
    });
    outlined(a::label(b.object(), "Caption", e.caption, {0, -104}, {220, 50}, 38));
    // Camera and Share get a second listener, registered after the one that calls the Competition,
    // to show the flash or note. Home has no such answer.
    if (click == &Competition::Click_Camera)
      b.addListener([nh] {
        if (nh) nh->photoTaken();
      });
    if (click == &Competition::Click_Share)
      b.addListener([nh] {
        if (nh) nh->cardMade();
      });
  }
}

void buildShareCard(SceneObject& canvas, Competition& c) {
  auto& card = a::place(canvas, "ShareCard", {0, 0}, {1080, 1920});
  // Later children are drawn over earlier ones, so the order matters: the theme picture at the
  // back, the cream veil that softens it, then the frame, the logo and the two looks. The theme
  // has no art yet, as it depends on the match.
  a::image(card, "Theme", "", {0, 0}, {1080, 1920});
  a::backdrop(card, "Veil", Color::rgb(a::palette::kCream, 0.18f));
  a::image(card, "Frame", "competition/share_card_frame.svg", {0, 0}, {1080, 1920});
  a::image(card, "Logo", "menu/logo.svg", {0, 800}, {560, 260});
  // Both slots are built alike, banner included, since the winner is not known at this point.
  // "Look" is an empty holder as large as the slot. The score's offset puts it at -30 - 790 = -820
  // on the card, level with the VS badge between the two.
  auto slot = [&](const char* name, float x) {
    auto& s = a::place(card, name, {x, -30}, {440, 1100});
    a::place(s, "Look", {0, 0}, {440, 1100});
    auto& crown = a::image(s, "Winner", "competition/winner_banner.svg", {0, 610}, {420, 121}).object();
    outlined(a::label(crown, "Title", "WINNER", {0, -10}, {280, 60}, 44), 0xb56a10, 3);
    auto& plate = a::image(s, "Plate", "versus/name_plate.svg", {0, -540}, {420, 110}).object();
    outlined(a::label(plate, "Name", "", {0, 4}, {380, 90}, 54));
    outlined(a::label(s, "Score", "0", {0, -790}, {360, 130}, 120, Color::rgb(kGold)), a::palette::kDeepPlum, 6);
  };
  slot("PlayerSlot", -260);
  slot("OpponentSlot", 260);
  a::image(card, "VS", "match/vs_badge.svg", {0, -820}, {170, 170});
  card.setActive(false);
  c.ShareCard = card.handle();
  // Placed beside the card and not inside it, so that it stays active while the card is hidden.
  // Its list of pictures is left empty here.
  auto& prepare = a::place(canvas, "PrepareShareCard", {0, 0}, {10, 10}).add<engine::PicturePreparer>();
  prepare.perFrame = 1;
  c.ShareCardPictures = prepare.handleAs<engine::PicturePreparer>();
}

}  // namespace

// Adds the Competition first, because each builder below writes handles into its fields. The links
// are optional pointers: one that is null leaves its field unset, except for the position markers,
// which can be made here instead.
Competition& buildCompetitionStage(SceneObject& canvas, const CompetitionStageLinks& links) {
  auto& c = canvas.add<Competition>();
  auto h = c.handleAs<Competition>();
  if (links.player) c.Player_Character = links.player->handle();
  if (links.opponent) {
    c.Opponent_Character = links.opponent->handle();
    // Hidden until the reveal fades it in.
    auto* group = links.opponent->get<engine::CanvasGroup>();
    // A group already on the opponent is reused, so the reveal has a single alpha to fade.
    if (!group) group = &links.opponent->add<engine::CanvasGroup>();
    group->alpha = 0;
  }
  if (links.submit) {
    c.btn_Submit = links.submit->handleAs<engine::Button>();
    // The submit button belongs to the caller's screen and may outlive the Competition, hence the
    // check of the handle before the call.
    links.submit->addListener(c, [h] {
      if (h) h->Click_Submit();
    });
  }
  if (links.previewBack) c.preview_Back = links.previewBack->handleAs<engine::Button>();
  if (links.gems) c.Gems = links.gems->handle();
  if (links.gemsInPos) c.GemsInPos = links.gemsInPos->handle();
  if (links.background) c.ThemePicture = links.background->handleAs<engine::Image>();
  // Missing markers are made next to the player, under the same parent, so that their positions
  // are in the same coordinates as the characters that move to them.
  SceneObject* stage = links.player ? links.player->parent() : nullptr;
  // A marker supplied by the caller wins and the position given with it is ignored. With neither a
  // marker nor a player to find the parent from, the result is an empty reference.
  auto place = [&](SceneObject* given, const char* name, Vec2 at) -> Competition::ObjectRef {
    if (given) return given->handle();
    return stage ? marker(*stage, name, at).handle() : Competition::ObjectRef{};
  };
  c.character_leftPos = place(links.leftMarker, "character_leftPos", links.leftPos);
  c.character_RightPos = place(links.rightMarker, "character_RightPos", links.rightPos);
  c.character_CenterPos = place(links.centerMarker, "character_CenterPos", links.centerPos);

  // Remembers where the new children begin, whatever the canvas held before. With 5 children
  // already there, the six builders below add 9, and the loop after them picks up indices 5 to 13.
  const std::size_t firstWindow = canvas.childCount();
  buildCountdown(canvas, c);
  buildScoreWindow(canvas, c);
  buildWinnerBanner(canvas, c);
  buildScoreFeeds(canvas, c, links);
  buildResultPanel(canvas, c, h);
  buildTrophy(canvas, c);
  std::vector<SceneObject*> windows;
  // Gathered before the trophy is moved behind the characters, since that move would shift the
  // indices and take the trophy out of this range. The stage's index is only meaningful when it is
  // a direct child of the canvas, so the move depends on that.
  for (std::size_t i = firstWindow; i < canvas.childCount(); ++i) windows.push_back(canvas.child(i));
  // The trophy stands on the floor beside the winner: drawn behind the characters, its rays too.
  if (stage && stage->parent() == &canvas) c.Trophy->setSiblingIndex(stage->siblingIndex());
  buildBottomBar(canvas, c, h);
  // The bar is added by itself, after the others because it opens last; its marker, the flash and
  // the note stay out of the list.
  if (c.Last_Bottom_Buttons) windows.push_back(c.Last_Bottom_Buttons.get());
  // The judging's windows open one after another once the look is submitted: from then on their
  // pictures are made, one a frame, in the order they open.
  auto& judging = a::place(canvas, "PrepareJudging", {0, 0}, {10, 10}).add<engine::PicturePreparer>();
  judging.perFrame = 1;
  // Being inactive is what holds the work back until the look is submitted, so the Competition is
  // given the object's handle and not the component's.
  judging.object().setActive(false);
  c.JudgingPictures = judging.object().handle();
  // Pictures are appended window by window, which keeps the queue in the order of the list above.
  for (const SceneObject* w : windows) {
    auto pictures = engine::picturesOfAll(*w);
    judging.pictures.insert(judging.pictures.end(), pictures.begin(), pictures.end());
  }
  // The share card has its own preparer, so its pictures do not join the judging's queue and delay
  // the windows.
  buildShareCard(canvas, c);
  return c;
}

}  // namespace game
