// The support screen: the chat with the support team in a scroll view on a card, and under it the
// form (subject, address, message with its counter) and the send button; home goes back to the menu.
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/recycling_list.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "game/scenes/authoring.h"
#include "game/scenes/builders.h"
#include "game/scenes/character_art.h"
#include "game/screens/effects.h"
#include "game/screens/main_scene.h"
#include "game/services/email_address.h"
#include "game/services/email_manager.h"

namespace game {

using engine::Color;
using engine::SceneObject;
using engine::Vec2;
namespace a = authoring;

namespace {

constexpr int kMessageLimit = 250;
constexpr float kBubbleWidth = 900;
constexpr float kBubbleTextWidth = kBubbleWidth - 320;
constexpr float kChatWidth = 940;
constexpr float kChatHeight = 650;

const std::vector<std::string> kSubjects = {std::string(kSubjectPlaceholder), "A question about the game",
                                            "Something does not work",        "Gems and purchases",
                                            "An idea for the game",           "Something else"};

const std::vector<std::string> kAutoAnswers = {
    "Thank you for writing to us! Our support team will read your message and answer by e-mail soon.",
    "Thanks for your message! We usually reply within two working days.",
    "Got it! Someone from our team will look into this and get back to you.",
    "Thank you for helping us make the game better. Watch your inbox for our reply!",
    "We have received your message and will be in touch by e-mail very soon.",
    "Thanks, darling! Your note is on its way to our style team, and an answer will follow.",
    "Message received! While you wait, why not try a brand-new look in your next duel?",
};

// Support's first bubble, in the voice of its automatic answers.
const std::string kGreeting =
    "Hello, gorgeous! Pick a subject, leave your e-mail and tell us what is on your mind: our style team "
    "answers every message by e-mail.";

engine::InputField& field(SceneObject& parent, std::string name, Vec2 at, Vec2 size, std::string placeholder,
                          const char* art = "ui/text_field.svg") {
  auto& img = a::image(parent, std::move(name), art, at, size);
  auto& f = img.object().add<engine::InputField>();
  f.placeholder = std::move(placeholder);
  f.style.size = 40;
  f.padding = 34;
  return f;
}

// The bubble every chat entry is cloned from: background, the player's portrait at the upper left,
// the support logo at the upper right, and the text between them.
void buildBubbleTemplate(SceneObject& content, EmailManager& em) {
  auto& bubble = a::image(content, "OneChatSample", "", {0, 0}, {kBubbleWidth, 200});
  // One raster for bubbles of every height: the rounded ends drawn as they are, the middle stretched.
  bubble.sprite = engine::makeSprite("art/ui/chat_bubble.svg", {kBubbleWidth, 200}, 1);
  bubble.sliceEnds = 60;
  bubble.raycastTarget = false;
  auto& sample = bubble.object();
  sample.setActive(false);

  auto& user = a::image(sample, "UserLogo", "ui/avatar_ring.svg", {-kBubbleWidth / 2 + 80, 20}, {110, 110});
  user.raycastTarget = false;
  const auto portraits = characterPortraits();
  const int who = MainScene::levelInfo.SelectedPlayer;
  if (who >= 0 && who < static_cast<int>(portraits.size())) {
    auto& face = a::image(user.object(), "Portrait", "", {0, -4}, {92, 110});
    face.sprite = engine::makeSprite("art/characters/portrait_" + std::to_string(who) + ".svg", {92, 110});
    face.preserveAspect = true;
    face.raycastTarget = false;
  }
  auto& company = a::image(sample, "CompanyLogo", "ui/support_logo.svg", {kBubbleWidth / 2 - 80, 20}, {110, 110});
  company.raycastTarget = false;

  auto& text =
      a::label(sample, "Text", "", {0, 0}, {kBubbleTextWidth, 140}, 36, Color::rgb(a::palette::kDeepPlum), false);
  text.style.wrap = true;
  text.style.valign = engine::TextVAlign::Top;
  // Each bubble is made as tall as its text needs.
  text.shrinkToFit = false;

  em.one_chat_sample = sample.handle();
  em.user_logo = user.object().handle();
  em.company_logo = company.object().handle();
  em.text_filed = text.handleAs<engine::Text>();
  em.playerBubbleColor = Color::rgb(0xffe1ef);
  em.supportBubbleColor = Color::rgb(0xf0e6ff);
  em.noteBubbleColor = Color::rgb(0xfff3d9);
  em.bubbleTextWidth = kBubbleTextWidth;
  em.noteTextWidth = kBubbleWidth - 120;
}

void buildChat(SceneObject& canvas, EmailManager& em) {
  auto& card = a::image(canvas, "ChatCard", "ui/panel.svg", {0, 340}, {1000, 920}).object();
  card.add<Effects>().time = 0.35f;
  a::title(card, "Title", "Chat with us", {0, 382}, {760, 110}, 70);

  auto& view = a::place(card, "ChatView", {0, -85}, {kChatWidth, kChatHeight});
  auto& scroll = view.add<engine::ScrollView>();
  scroll.movement = engine::ScrollView::Movement::Clamped;
  auto& content = a::place(view, "Content", {0, 0}, {kChatWidth, kChatHeight});
  // Only the bubbles near the viewport exist, however long the chat.
  auto& list = content.add<engine::RecyclingList>();
  list.minHeight = kChatHeight;
  list.padding = 16;
  list.spacing = 18;
  list.scroll = scroll.handleAs<engine::ScrollView>();
  scroll.content = content.handle();
  em.chat_scroll = scroll.handleAs<engine::ScrollView>();
  em.chat_list = list.handleAs<engine::RecyclingList>();
  em.chat_inner_panel = content.handle();
  buildBubbleTemplate(content, em);
}

void buildForm(SceneObject& canvas, EmailManager& em, engine::Handle<EmailManager> h) {
  auto& form = a::place(canvas, "Form", {0, -560}, {1000, 700});

  auto& drop = a::image(form, "Subject", "ui/dropdown.svg", {0, 360}, {940, 110}).object();
  auto& dropdown = drop.add<engine::Dropdown>();
  dropdown.options = kSubjects;
  dropdown.itemHeight = 96;
  // The open list in the form's look: a rounded card, the chosen subject on a pink pill.
  dropdown.listPadding = 12;
  dropdown.listSprite = a::sprite("ui/dropdown_list.svg", {940, 96 * 6 + 2 * 12});
  dropdown.chosenItemSprite = a::sprite("ui/dropdown_choice.svg", {940 - 2 * 12, 96});
  dropdown.itemStyle = engine::TextStyle{
      38, Color::rgb(a::palette::kDeepPlum), engine::TextAlign::Left, engine::TextVAlign::Middle, false, false};
  dropdown.chosenTextColor = Color::rgb(a::palette::kPlum);
  dropdown.separatorColor = Color::rgb(a::palette::kPlum, 0.15f);
  auto& caption =
      a::label(drop, "Label", kSubjects[0], {-40, 2}, {800, 100}, 40, Color::rgb(a::palette::kDeepPlum), false);
  caption.style.align = engine::TextAlign::Left;
  dropdown.caption = caption.handleAs<engine::Text>();
  em.subject_drop_down = dropdown.handleAs<engine::Dropdown>();

  auto& email = field(form, "EmailInput", {0, 235}, {940, 110}, "Your e-mail address");
  email.characterLimit = static_cast<int>(game::kMaxAddressBytes);
  em.email_input = email.handleAs<engine::InputField>();

  // Tall enough for the whole 250 characters.
  auto& message = field(form, "MessageInput", {0, -5}, {940, 330}, "Write your message here", "ui/text_area.svg");
  message.characterLimit = kMessageLimit;
  message.multiline = true;
  message.style.wrap = true;
  message.style.valign = engine::TextVAlign::Top;
  message.style.size = 32;
  message.onValueChanged.push_back([h](const std::string&) {
    if (h) h->OnValueChanged();
  });
  em.message_input = message.handleAs<engine::InputField>();

  auto& counter = a::label(form, "CharLimit", "0/250", {370, -200}, {200, 50}, 34, Color::rgb(a::palette::kCream));
  counter.style.align = engine::TextAlign::Right;
  counter.outlineColor = Color::rgb(a::palette::kPlum);
  em.char_limit_txt = counter.handleAs<engine::Text>();

  auto& send = a::button(
      form, "SendButton", "ui/button_pink.svg", {0, -310}, {500, 150},
      [h] {
        if (h) h->SendEmail();
      },
      em.sendText, 72);
  em.send_button = send.handleAs<engine::Button>();
  em.send_caption = send.object().findChild("Label")->get<engine::Text>()->handleAs<engine::Text>();

  // On a dark plate of its own, so the stage behind it never competes with the letters.
  auto& plate = a::image(form, "NoMailNotice", "ui/notice_plate.svg", {0, -318}, {1040, 150});
  plate.raycastTarget = false;
  auto& notice = plate.object().add<engine::Text>();
  notice.style.size = 34;
  notice.style.bold = true;
  notice.style.color = Color::rgb(a::palette::kCream);
  notice.style.wrap = true;
  plate.object().setActive(false);
  em.no_mail_notice = notice.handleAs<engine::Text>();
}

}  // namespace

void buildSupportScene(engine::Scene& scene) {
  auto& canvas = a::place(scene.root(), "Canvas", {0, 0}, {1080, 1920});
  canvas.add<engine::Canvas>();
  a::image(canvas, "Background", "menu/background.svg", {0, 0}, {1080, 1920});
  a::backdrop(canvas, "Shade", Color::rgb(a::palette::kDeepPlum, 0.25f)).raycastTarget = false;

  auto& controller = scene.create("EmailManager");
  auto& em = controller.add<EmailManager>();
  em.auto_answer_statements = kAutoAnswers;
  em.greeting = kGreeting;
  auto h = em.handleAs<EmailManager>();

  auto& title = a::title(canvas, "Heading", "Support", {60, 860}, {700, 130}, 96);
  title.outlineColor = Color::rgb(a::palette::kPlum);
  title.outlineWidth = 4;
  a::button(canvas, "HomeButton", "ui/home_button.svg", {-430, 860}, {150, 150}, [h] {
    if (h) h->Click_Home();
  });

  // The form first: it never moves, so a frame that scrolls the chat starts from a kept picture
  // of everything but the chat and draws only the bubbles.
  buildForm(canvas, em, h);
  buildChat(canvas, em);
}

}  // namespace game
