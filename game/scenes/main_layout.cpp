// The main menu: backdrop, title, gem counter, level badges, start, settings panel, and the
// objects that live on from here (sound manager, advertising).
#include "engine/audio/audio_source.h"
#include "engine/motion/body2d.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/panel.h"
#include "engine/ui/picture_preparer.h"
#include "engine/ui/text.h"
#include "game/scenes/authoring.h"
#include "game/scenes/builders.h"
#include "game/scenes/character_art.h"
#include "game/scenes/new_match_layout.h"
#include "game/screens/bubble_effect.h"
#include "game/screens/effects.h"
#include "game/screens/idle_life.h"
#include "game/screens/main_scene.h"
#include "game/screens/menu_hero.h"
#include "game/screens/screen_life.h"
#include "game/screens/sound_manager.h"
#include "game/services/ads_manager.h"

namespace game {

using engine::Color;
using engine::SceneObject;
using engine::Vec2;
namespace a = authoring;

namespace {

// The grid in buildLevels has room for exactly this many: two rows of five. An eleventh ring (i =
// 10) would get x = -330 and y = -110, right on top of the sixth.
constexpr int kLevelCount = 10;
const Color kLevelNotReached = Color::rgb(0xd9c8ff);

// Effects and music get a source each on the same object, so looping and the lower volume touch
// the music alone. The SoundManager is added after them because it is handed their handles.
void buildSoundManager(engine::Scene& scene) {
  auto& o = scene.create("SoundManager");
  auto& effects = o.add<engine::AudioSource>();
  auto& music = o.add<engine::AudioSource>();
  music.loop = true;
  music.volume = 0.8f;
  auto& sm = o.add<SoundManager>();
  sm.soundAudioSource = effects.handleAs<engine::AudioSource>();
  sm.musicAudioSource = music.handleAs<engine::AudioSource>();
  assignDefaultClips(sm);
}

// Turns a menu action into a button callback. The handle is tested at each press, so a press after
// the menu is gone does nothing. The action is copied into the callback and runs long after the
// builder returns, so it should capture handles, not references to locals.
template <typename F>
std::function<void()> call(engine::Handle<MainScene> h, F f) {
  return [h, f] {
    if (h) f(*h);
  };
}

// `ms` and `menu` are the same component: the handle goes into callbacks that run later, the
// reference is for wiring done now. The panel is returned so the caller can connect the button
// that opens it and set its place in the drawing order.
SceneObject& buildSettingsPanel(SceneObject& canvas, engine::Handle<MainScene> ms, MainScene& menu) {
  auto& panel = a::place(canvas, "Panel_Setting", {0, 0}, canvas.size());
  // Hidden from the start, or the full-screen dimmer would cover the menu as soon as it appears.
  panel.setActive(false);
  auto& dimmer = a::backdrop(panel, "Dimmer", Color::rgb(a::palette::kDeepPlum, 0.65f));
  auto& card = a::image(panel, "Card", "ui/panel.svg", {0, 20}, {900, 1100}).object();
  auto& p = a::panel(panel, card, dimmer);
  p.inSeconds = 0.35;
  a::title(card, "Title", "Settings", {0, 455}, {700, 120}, 84);
  auto& sound = a::button(card, "Sound", "ui/sound_playing.svg", {-170, 170}, {190, 190},
                          call(ms, [](MainScene& m) { m.SoundOnOff(); }));
  a::label(card, "SoundCaption", "Sound", {-170, 30}, {300, 70}, 52, Color::rgb(a::palette::kPlum));
  auto& music = a::button(card, "Music", "ui/music_playing.svg", {170, 170}, {190, 190},
                          call(ms, [](MainScene& m) { m.MusicOnOff(); }));
  a::label(card, "MusicCaption", "Music", {170, 30}, {300, 70}, 52, Color::rgb(a::palette::kPlum));
  a::button(card, "PrivacyPolicy", "ui/button_purple.svg", {0, -200}, {560, 170},
            call(ms, [](MainScene& m) { m.PrivacyPolicy(); }), "Privacy Policy", 56);
  a::button(card, "Support", "ui/button_pink.svg", {0, -390}, {560, 170},
            call(ms, [](MainScene& m) { m.Click_Support(); }), "Support", 56);
  // Closing goes straight to the Panel component, without MainScene, so this button captures its
  // own handle and tests it itself.
  engine::Handle<engine::Panel> panelHandle = p.handleAs<engine::Panel>();
  a::button(card, "Close", "ui/close_button.svg", {385, 490}, {110, 110}, [panelHandle] {
    if (panelHandle) panelHandle->close();
  });
  menu.Sound = sound.handleAs<engine::Button>();
  menu.Music = music.handleAs<engine::Button>();
  return panel;
}

// Soap bubbles floating over the stage; each bobs up now and then and drifts back down.
void buildBubbles(SceneObject& canvas) {
  struct Spot {
    Vec2 at;
    float size;
    float force;
  };
  // Place, size and force. The bigger the bubble, the stronger its push: size 60 has 200, size 110
  // has 320.
  static constexpr Spot kSpots[] = {{{-400, -150}, 90, 260}, {{-300, -620}, 60, 200}, {{360, -260}, 110, 320},
                                    {{420, 260}, 70, 220},   {{-420, 420}, 80, 240},  {{250, -760}, 95, 300}};
  auto& layer = a::place(canvas, "Bubbles", {0, 0}, canvas.size());
  int n = 0;
  for (const Spot& s : kSpots) {
    auto& img = a::image(layer, "Bubble" + std::to_string(++n), "ui/bubble.svg", s.at, {s.size, s.size});
    // A bubble drifts away from its place, so it must not take presses meant for something under
    // it.
    img.raycastTarget = false;
    auto& body = img.object().add<engine::Body2D>();
    // Quarter gravity with strong damping gives the slow drift down; the push upward is the force
    // set on BubbleEffect below.
    body.gravityScale = 0.25f;
    body.linearDamping = 3;
    body.floorAtStart = true;
    img.object().add<BubbleEffect>().force = s.force;
  }
}

// Ten markers of wins on two tracks: the ring and its gem take the level's colour, the face
// stays light so the number reads. Pictures only: nothing here is pressed.
void buildLevels(SceneObject& canvas, MainScene& menu) {
  auto& levels = a::place(canvas, "Levels", {0, 250}, {1000, 360});
  a::title(levels, "Heading", "Your Wins", {0, 140}, {800, 84}, 58, Color::rgb(a::palette::kPlum));
  // The tracks are added before the rings, so they lie behind them. Each sits 6 units below its
  // row's ring centres: 34 against 40, and -116 against -110. Move both together.
  for (int row = 0; row < 2; ++row)
    a::image(levels, "Track" + std::to_string(row + 1), "ui/level_track.svg", {0, row == 0 ? 34.0f : -116.0f},
             {860, 40})
        .raycastTarget = false;
  for (int i = 0; i < kLevelCount; ++i) {
    // Column from the remainder, row from the half: i = 7 gives column 2, so x = -330 + 330 = 0,
    // and y = -110 in the lower row.
    const float x = -330.0f + 165.0f * static_cast<float>(i % 5);
    const float y = i < 5 ? 40.0f : -110.0f;
    auto& ring = a::image(levels, "Level" + std::to_string(i + 1), "ui/level_ring.svg", {x, y}, {140, 140});
    ring.color = kLevelNotReached;
    a::image(ring.object(), "Face", "ui/level_face.svg", {0, -6}, {86, 86}).raycastTarget = false;
    a::title(ring.object(), "Number", "", {0, -4}, {74, 64}, 50, Color::rgb(a::palette::kPlum));
    // Pushed in building order, so AllLevels[0] is "Level1". The handle is the ring's; its face
    // and number are children and follow it.
    menu.AllLevels.push_back(ring.object().handle());
  }
}

// The player's character full length in a spotlight on the stage, breathing gently. She stands
// on the stage above the start button, so her feet show; the spa button waits at her side.
void buildHero(SceneObject& canvas) {
  // Light, stage and hero are added in this order so that each is drawn over the one before.
  a::image(canvas, "HeroLight", "menu/hero_spotlight.svg", {0, -370}, {600, 975}).raycastTarget = false;
  a::image(canvas, "HeroStage", "dressup/stage.svg", {0, -728}, {400, 120}).raycastTarget = false;
  // At 825 high and centred on -330, the figure ends at -742.5. That is inside the stage (-668 to
  // -788) and above the start button's top edge at -767. Changing the height or the centre means
  // checking both.
  const Vec2 size{330, 825};
  auto& hero = a::image(canvas, "Hero", "", {0, -330}, size);
  hero.raycastTarget = false;
  // Hair and lids share the body's size and centre, so the separate pictures line up without
  // offsets of their own.
  a::image(hero.object(), "Hair", "", {0, 0}, size).raycastTarget = false;
  auto& lids = a::image(hero.object(), "Blink", "", {0, 0}, size);
  lids.raycastTarget = false;
  hero.object().add<Blink>().lids = lids.object().handle();
  auto& looks = hero.object().add<MenuHero>();
  // The three lists are filled in one pass, so the same index gives the body, hair and lids of one
  // character. Keep them equally long and in the same order.
  for (int i = 0; i < kCharacterCount; ++i) {
    looks.looks.push_back(a::sprite("dressup/body_" + std::to_string(i) + ".svg", size));
    looks.hairs.push_back(a::sprite("dressup/hair_" + std::to_string(i) + ".svg", size));
    looks.lids.push_back(a::sprite("dressup/blink_" + std::to_string(i) + ".svg", size));
  }
  // The pulse is on the hero object itself, so the hair and lids, as its children, move with the
  // body.
  auto& breath = hero.object().add<IdlePulse>();
  breath.amount = 0.01f;
  breath.period = 3.2;
  breath.stretchOnly = true;
}

void buildSparkles(SceneObject& canvas) {
  struct Spot {
    Vec2 at;
    float size;
    double delay, rest;
  };
  // No two sparkles share a delay or a rest, which keeps them from twinkling in step.
  static constexpr Spot kSpots[] = {{{-360, 780}, 70, 0.2, 1.6},  {{380, 500}, 56, 0.9, 1.3},
                                    {{-410, 330}, 60, 1.5, 1.9},  {{300, -40}, 64, 0.5, 2.1},
                                    {{-300, -140}, 50, 1.2, 1.5}, {{420, -330}, 58, 2.0, 1.7}};
  auto& layer = a::place(canvas, "Sparkles", {0, 0}, canvas.size());
  int n = 0;
  for (const Spot& s : kSpots) {
    auto& img = a::image(layer, "Sparkle" + std::to_string(++n), "ui/sparkle.svg", s.at, {s.size, s.size});
    img.raycastTarget = false;
    auto& t = img.object().add<Twinkle>();
    t.delay = s.delay;
    t.rest = s.rest;
  }
}

}  // namespace

// Sound, ads and the controller come first because the canvas builders need the menu and its
// handle. The canvas is then filled from back to front, as later siblings are drawn over earlier
// ones.
void buildMainMenu(engine::Scene& scene, const GameServices& services) {
  buildSoundManager(scene);

  auto& ads = scene.create("Ads");
  // Left inactive here; the menu receives its handle below and can reach it through that.
  ads.setActive(false);
  ads.add<AdsManager>().networks = services.ads;

  auto& controller = scene.create("MainScene");
  auto& menu = controller.add<MainScene>();
  auto ms = menu.handleAs<MainScene>();
  menu.track = menuMusicClip();
  menu.Ads = ads.handle();
  // The On sprites hold the muted pictures and the Off sprites the playing ones, which are also
  // what the settings buttons are built with.
  menu.SoundOnSprite = a::sprite("ui/sound_muted.svg", {150, 150});
  menu.SoundOffSprite = a::sprite("ui/sound_playing.svg", {150, 150});
  menu.MusicOnSprite = a::sprite("ui/music_muted.svg", {150, 150});
  menu.MusicOffSprite = a::sprite("ui/music_playing.svg", {150, 150});

  auto& canvas = a::place(scene.root(), "Canvas", {0, 0}, {1080, 1920});
  canvas.add<engine::Canvas>();
  a::image(canvas, "Background", "menu/background.svg", {0, 0}, {1080, 1920});
  buildBubbles(canvas);
  a::image(canvas, "Logo", "menu/logo.svg", {0, 630}, {800, 373}).object().add<Effects>().time = 0.6f;

  auto& gems = a::image(canvas, "Gems", "ui/gem_counter.svg", {300, 860}, {380, 120}).object();
  a::image(gems, "GemIcon", "ui/gem.svg", {-140, 4}, {110, 110});
  // Clear of the icon: a long count shrinks inside this box.
  auto& gemText = a::title(gems, "txt_Gems", "0", {50, 2}, {220, 90}, 60);
  menu.txt_Gems = gemText.handleAs<engine::Text>();

  buildLevels(canvas, menu);
  buildHero(canvas);
  buildSparkles(canvas);

  auto& window = a::place(canvas, "NewMatch", {0, 0}, {1080, 1920});
  window.setActive(false);
  buildMatchWindow(window);
  // The window's own pictures are made while the menu plays, so the frame that opens it (its
  // portraits, card and buttons over the whole screen) finds them made.
  auto& prepareWindow = a::place(canvas, "PrepareMatchWindow", {0, 0}, {10, 10}).add<engine::PicturePreparer>();
  // Taken after buildMatchWindow, since before it the window has nothing to list. This assigns the
  // whole list, so the portraits must be appended afterwards.
  prepareWindow.pictures = engine::picturesOfAll(window);
  // Then every portrait, as the player's frame holds it: the window shows the player's own and
  // its draw passes through them all.
  if (SceneObject* player = window.findPath("Window/Matchup/PlayerFrame/Player"))
    if (auto* portrait = player->get<engine::Image>()) {
      // Kept because the loop borrows this image for measuring. The block depends on the object
      // names in the path above: if one is renamed, the portraits are skipped without any error.
      const engine::SpriteRef authored = portrait->sprite;
      for (const auto& picture : characterPortraits()) {
        portrait->sprite = picture;
        // The drawn rectangle depends on the sprite in place, so each portrait is set before it is
        // measured and is stored with its own drawn size.
        const engine::Rect r = portrait->drawnRect();
        prepareWindow.pictures.push_back({picture, {r.w, r.h}});
      }
      // Without this the frame would be left holding the last portrait of the list.
      portrait->sprite = authored;
    }
  prepareWindow.delay = 0.2;
  // Spreads the work over frames: twenty pictures would take ten.
  prepareWindow.perFrame = 2;
  engine::Handle<SceneObject> windowHandle = window.handle();
  auto& start = a::button(canvas, "StartButton", "ui/button_pink.svg", {0, -852}, {600, 170},
                          call(ms,
                               [windowHandle](MainScene& m) {
                                 // Two checks guard this press: `call` tests the menu, this one
                                 // the window.
                                 if (windowHandle) m.Click_StartGame(*windowHandle);
                               }),
                          "START", 80);
  start.object().add<IdlePulse>();
  engine::Handle<SceneObject> canvasHandle = canvas.handle();
  a::button(
      canvas, "SpaButton", "ui/button_purple.svg", {370, -600}, {260, 120},
      [canvasHandle] {
        // This button does not go through MainScene, so it tests the canvas, plays its own click
        // and changes the scene itself. With no sound manager it still goes to the spa, silently.
        if (!canvasHandle) return;
        if (auto* sound = SoundManager::instance()) sound->Play_ButtonClick(1.0f);
        canvasHandle->runtime().loadScene(kSpaSceneName);
      },
      "SPA", 54);

  auto& panel = buildSettingsPanel(canvas, ms, menu);
  engine::Handle<SceneObject> panelHandle = panel.handle();
  a::button(canvas, "SettingsButton", "ui/settings_button.svg", {-430, 860}, {150, 150},
            call(ms, [panelHandle](MainScene& m) {
              if (panelHandle) m.Click_Setting(*panelHandle);
            }));
  // The windows come last: drawn over, and so covering, every control of the stage.
  window.setAsLastSibling();
  // Raised second, so the settings panel ends up in front of the match window too. The start, spa
  // and settings buttons were added after the window, so without these calls they would be drawn
  // over it.
  panel.setAsLastSibling();
}

}  // namespace game
