// The match setup window of the main menu: both portraits in a block that slides up once the
// rival is drawn, the event card below, and the start button that appears last.
#include "game/scenes/new_match_layout.h"

#include "engine/ui/button.h"
#include "engine/ui/clip_rect.h"
#include "engine/ui/image.h"
#include "engine/ui/panel.h"
#include "engine/ui/picture_preparer.h"
#include "engine/ui/text.h"
#include "game/scenes/authoring.h"
#include "game/scenes/builders.h"
#include "game/scenes/character_art.h"
#include "game/screens/match_dressing.h"
#include "game/screens/new_match.h"

namespace game {

using engine::Color;
using engine::Vec2;
namespace a = authoring;

// Builds the match window under the object it is given and connects the components that run it:
// NewMatch on the window, MatchDressing on the card and a PicturePreparer on an object of its own.
// Visible pieces are created first and then handed to those components as handles or picture
// lists, so a piece must exist before the line that passes it on. Presses come back through
// callbacks that hold only a handle to NewMatch.
void buildMatchWindow(engine::SceneObject& window) {
  auto& nm = window.add<NewMatch>();
  auto h = nm.handleAs<NewMatch>();
  nm.AllPlayerSprite = characterPortraits();
  nm.AllEventSprite = eventPictures();

  auto& dimmer = a::backdrop(window, "Dimmer", Color::rgb(a::palette::kDeepPlum, 0.7f));
  auto& card = a::image(window, "Window", "match/window.svg", {0, -10}, {1000, 1560}).object();
  auto& panel = a::panel(window, card, dimmer);
  panel.inSeconds = 0.4;
  // The window closes at once (its draws stop with it), as its close button does.
  panel.onCloseRequest = [h] {
    if (h) h->Close_Window();
  };
  a::title(card, "Title", "Find Your Rival", {0, 680}, {760, 120}, 76);
  a::button(card, "Close", "ui/close_button.svg", {430, 705}, {110, 110}, [h] {
    if (h) h->Close_Window();
  });

  auto& block = a::place(card, "Matchup", {0, 170}, {960, 560});
  // Returns the inner picture, not its frame. The frame is named from the argument plus "Frame",
  // and the rival's caption is later looked up by the path "Opponent_PlayerFrame/Tag/Caption" and
  // dereferenced at once, so these names must change together.
  auto portrait = [&](const char* name, float x, const char* tagArt, const char* caption) -> engine::Image& {
    auto& frame = a::image(block, std::string(name) + "Frame", "match/portrait_frame.svg", {x, 0}, {400, 476}).object();
    auto& img = a::image(frame, name, "", {0, 18}, {340, 408});
    img.preserveAspect = true;
    auto& tag = a::image(frame, "Tag", tagArt, {0, -250}, {230, 96});
    a::title(tag.object(), "Caption", caption, {0, 4}, {190, 70}, 44);
    return img;
  };
  nm.Player = portrait("Player", -225, "ui/tag_you.svg", "YOU").handleAs<engine::Image>();
  auto& rival = portrait("Opponent_Player", 225, "ui/tag_rival.svg", MatchDressing::kRivalCaption);
  // The rival starts as the mystery portrait, while the player's picture is left without a sprite
  // here.
  rival.sprite = mysteryPortrait();
  nm.Opponent_Player = rival.handleAs<engine::Image>();
  a::image(block, "VS", "match/vs_badge.svg", {0, 10}, {190, 190});
  nm.PlayerObject = block.handle();
  // Placed under the card like the block itself, so the two positions compare directly: from y 170
  // to 330 is 160 units up.
  nm.PlayerMovePos = a::place(card, "PlayerMovePos", {0, 330}, {10, 10}).handle();

  // The theme's picture is held inside its frame, so its punch reads as a zoom.
  const engine::Vec2 eventAt{0, -280}, eventSize{640, 400};
  auto& eventObject = a::place(card, "Event_", eventAt, eventSize);
  eventObject.setActive(false);
  auto& clip = eventObject.add<engine::ClipRect>();
  auto& event = eventObject.add<engine::Image>();
  // A starting picture only; front() needs the list to hold at least one entry.
  event.sprite = eventPictures().front();
  nm.Event_ = event.handleAs<engine::Image>();
  auto& frame = a::image(card, "EventFrame", "match/event_frame.svg", eventAt, eventSize).object();
  clip.area = frame.handle();
  // Offsets count from the picture's centre at y -280. It is 400 high and so spans -480 to -80;
  // the heading, 72 high at -40, ends at -76, just clear of it.
  auto& heading = a::title(card, "EventHeading", "Tonight's Theme", {0, eventAt.y + 240}, {640, 72}, 50,
                           Color::rgb(a::palette::kPlum));
  auto& theme = a::title(card, "ThemeTitle", "", {0, eventAt.y - 236}, {640, 64}, 50, Color::rgb(a::palette::kPlum));

  auto& dressing = card.add<MatchDressing>();
  dressing.rivalName =
      block.findPath("Opponent_PlayerFrame/Tag/Caption")->get<engine::Text>()->handleAs<engine::Text>();
  dressing.matchup = block.handle();
  dressing.event = event.handleAs<engine::Image>();
  dressing.themeTitle = theme.handleAs<engine::Text>();
  dressing.themePictures = nm.AllEventSprite;
  dressing.themeTitles = themeTitles();
  // These three start hidden and travel as one list. The picture's own object is not in it, so it
  // has to be switched on separately.
  for (engine::SceneObject* o : {&frame, &heading.object(), &theme.object()}) {
    o->setActive(false);
    dressing.withEvent.push_back(o->handle());
  }

  auto& start = a::button(
      card, "Start_Button", "ui/button_gold.svg", {0, -640}, {560, 170},
      [h] {
        if (h) h->Start_Window();
      },
      "START", 76);
  if (auto* caption = start.object().findChild("Label"))
    caption->get<engine::Text>()->style.color = Color::rgb(a::palette::kPlum);
  nm.Start_Button = start.handleAs<engine::Button>();

  // After the rival's slide, while the theme is drawn: one picture a frame.
  auto& prepare = a::place(window, "PrepareVersus", {0, 0}, {10, 10}).add<engine::PicturePreparer>();
  prepare.delay = 0.6;
  prepare.perFrame = 1;
  nm.PrepareNext = prepare.handleAs<engine::PicturePreparer>();
  engine::Runtime* runtime = &window.runtime();
  // The list is worked out when this is called, not now. It captures a plain pointer, so the
  // runtime must outlive the callback.
  nm.NextScenePictures = [runtime] { return versusScenePictures(*runtime); };
}

}  // namespace game
