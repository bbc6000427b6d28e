/*
 * Runs the support screen: it mails the player's message to the support mailbox and shows the
 * exchange as chat bubbles. onStart restores the stored chat and connects the list, which then
 * asks for bubbles by index. SendEmail checks the form, locks it and hands the mail to a
 * background job; finishSend then unlocks it and either stores the message with an automatic
 * answer or adds an unsaved note about the failure. bubbles_ holds the order and kind of the
 * bubbles, while their text lies in textBlocks_. A bubble's height and its drawing use the same
 * style and width helpers, so they have to change together.
 */
#include "game/services/email_manager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/render/renderer.h"
#include "engine/scene/runtime.h"
#include "engine/storage/preferences.h"
#include "engine/ui/button.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/recycling_list.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "game/screens/sound_manager.h"
#include "game/services/email_address.h"
#include "game/state/pref_keys.h"
#include "game/state/scene_names.h"
#include "game/state/stored_preferences.h"

namespace game {

namespace ms = mail_settings;

engine::MailServer mailServerFromSettings(const engine::Settings& s) {
  engine::MailServer server;
  server.host = s.get(ms::kHost);
  // Without a setting the port is 587, the standard one for mail submission.
  server.port = static_cast<int>(s.getNumber(ms::kPort, 587));
  server.user = s.get(ms::kUser);
  server.password = s.get(ms::kPassword);
  server.caFile = s.get(ms::kCaFile);
  // Keeps both time limits above zero: a setting of 0 or -5 becomes 0.1 seconds.
  server.connectTimeoutSeconds = std::max(0.1, s.getNumber(ms::kConnectTimeout, 10));
  server.timeoutSeconds = std::max(0.1, s.getNumber(ms::kTimeout, 30));
  return server;
}

// The account's user name stands in when no sender is set, so the result is empty only if both
// settings are; canSend then refuses.
std::string senderFromSettings(const engine::Settings& s) {
  std::string from = s.get(ms::kFrom);
  return from.empty() ? s.get(ms::kUser) : from;
}

// What the background job brings back to finishSend. It carries the message and the possible
// answers itself because the screen that held them may be gone.
struct EmailManager::Outcome {
  engine::MailResult result;
  std::string message;
  std::vector<std::string> answers;
};

// Needs a transport, a host, a support mailbox and a sender. The password is not checked, and the
// port and time limits have defaults.
bool EmailManager::canSend() const {
  const engine::Settings& s = runtime().settings();
  return runtime().mailTransport() && !s.get(ms::kHost).empty() && !s.get(ms::kSupportMailbox).empty() &&
         !senderFromSettings(s).empty();
}

void EmailManager::onStart() {
  const bool mailWorks = canSend();
  if (send_button) send_button->object().setActive(mailWorks);
  if (no_mail_notice) {
    no_mail_notice->object().setActive(!mailWorks);
    no_mail_notice->text = "Mail cannot be sent from this version of the game.\nWrite to us at " +
                           runtime().settings().get(ms::kSupportMailbox);
  }
  OnValueChanged();
  // Must come before LoadUserChat, which draws the template with labelStyle_, read in connectList,
  // and then resets the list.
  connectList();
  LoadUserChat();
}

void EmailManager::LoadUserChat() {
  const std::string stored = runtime().prefs().getString(keys::user_email_id);
  if (!stored.empty() && email_input) email_input->setText(stored);
  const ChatSpan span = storedChatSpan(runtime().prefs());
  // Both are cleared together, since the bubbles refer to the text blocks by index and offset.
  bubbles_.clear();
  textBlocks_.clear();
  if (!greeting.empty()) bubbles_.push_back(keepText(greeting, ChatBubble::Kind::Support));
  // Player n, support n, for n from 1: each entry read lands in its place.
  const std::size_t first = bubbles_.size();
  // Room for every pair is made first, so an entry that is not read stays as an empty bubble on
  // its proper side and the later ones do not shift.
  bubbles_.resize(first + 2 * static_cast<std::size_t>(span.length));
  for (std::size_t i = first; i < bubbles_.size(); ++i)
    bubbles_[i].kind = (i - first) % 2 == 0 ? ChatBubble::Kind::Player : ChatBubble::Kind::Support;
  readChat(runtime().prefs(), span, [&](int n, bool player, std::string_view text) {
    // With a greeting, first is 1, so the support entry of n = 2 lands at 1 + 2 * 1 + 1 = 4. n has
    // to stay within 1 to span.length, as the index is not checked.
    Bubble& b = bubbles_[first + 2 * static_cast<std::size_t>(n - 1) + (player ? 0 : 1)];
    b = keepText(text, b.kind);
  });
  if (span.length > 0 && one_chat_sample) showBubble(*one_chat_sample, bubble(bubbles_.size() - 1));
  if (auto* list = chat_list.get()) {
    list->reset(bubbles_.size());
    list->showLast();
  }
}

void EmailManager::addBubble(std::string_view text, ChatBubble::Kind kind) {
  // Stored before the list hears of it, because the list's callbacks look the bubble up by index
  // and skip one past the end.
  bubbles_.push_back(keepText(text, kind));
  // The template keeps the look of the last bubble made.
  if (kind != ChatBubble::Kind::Note && one_chat_sample) showBubble(*one_chat_sample, bubble(bubbles_.size() - 1));
  if (auto* list = chat_list.get()) {
    list->append();
    list->showLast();
  }
}

void EmailManager::OnValueChanged() {
  if (!char_limit_txt || !message_input) return;
  char_limit_txt->text =
      std::to_string(engine::utf8Length(message_input->text())) + "/" + std::to_string(message_input->characterLimit);
}

// More than a check: a valid address is remembered in the preferences, and a refused one is
// replaced in the field by the last remembered address.
bool EmailManager::IsValidEmail(const std::string& email) {
  if (matchesEmailPattern(email)) {
    rememberEmail(runtime().prefs(), email);
    return true;
  }
  if (email_input) email_input->setText(runtime().prefs().getString(keys::user_email_id));
  return false;
}

void EmailManager::SendEmail() {
  // sending_ turns away a second call while a mail is under way.
  if (sending_ || !email_input || !message_input || !subject_drop_down) return;
  if constexpr (!engine::kBuildCanSendMail) {
    engine::logError("Mail not sent: this build cannot send mail");
    return;
  }
  if (auto* sound = SoundManager::instance()) sound->Play_ButtonClick(1.0f);
  user_e_mail = email_input->text();
  Message = message_input->text();
  subject_mail = subject_drop_down->selectedText();
  // An incomplete form is refused silently. This comes before IsValidEmail so that such a form
  // neither stores an address nor changes the field.
  if (Message.empty() || user_e_mail.empty() || subject_mail == kSubjectPlaceholder) return;
  if (!IsValidEmail(user_e_mail)) return;

  const engine::Settings& s = runtime().settings();
  std::shared_ptr<engine::MailTransport> transport = runtime().mailTransport();
  if (!canSend()) {
    engine::logError("Mail not sent: {}", transport ? "no mail server, support mailbox or sending account is set"
                                                    : "this build cannot send mail");
    return;
  }
  engine::MailMessage mail;
  mail.from = senderFromSettings(s);
  mail.to = s.get(ms::kSupportMailbox);
  // The mail leaves from the game's own sender, so the player's address goes here for support to
  // answer to.
  mail.replyTo = user_e_mail;
  mail.subject = subject_mail;
  mail.body = s.get(ms::kGameTitle) + std::string(kBodyTitleSeparator) + user_e_mail +
              std::string(kBodyAddressSeparator) + Message;
  const engine::MailServer server = mailServerFromSettings(s);

  setSending(true);
  engine::Runtime& rt = runtime();
  // The job works on copies and never touches the screen, which may close meanwhile. The
  // completion holds a handle to the screen but a plain reference to the runtime, so the runtime
  // must outlive the job.
  rt.background().run(
      [transport, server, mail, message = Message, answers = auto_answer_statements]() {
        return Outcome{transport->send(server, mail), message, answers};
      },
      [self = handleAs<EmailManager>(), &rt](Outcome outcome) { finishSend(self, rt, outcome); });
}

// On the main thread. The screen may be gone by now: an accepted mail is still stored.
void EmailManager::finishSend(engine::Handle<EmailManager> self, engine::Runtime& runtime, const Outcome& outcome) {
  // Done before the result is looked at, so the form is unlocked after a failure too.
  if (self) self->setSending(false);
  if (!outcome.result.sent) {
    engine::logError("Mail not sent: {}", outcome.result.error);
    // The form still holds what she typed; one line in the chat tells her so. It is not stored.
    if (self) self->addBubble(self->notSentText, ChatBubble::Kind::Note);
    return;
  }
  engine::logInfo("{}", kMailSentLog);
  if (self) {
    // Saving has to come first, since resetAfterSend clears the Message that SaveChat reads.
    self->SaveChat();
    self->resetAfterSend();
    return;
  }
  // With no screen left, the answer is drawn from the copied list; an empty list stores an empty
  // answer. The index is not checked, so range must leave out its upper end: three answers need 0
  // to 2.
  std::string answer;
  if (!outcome.answers.empty())
    answer =
        outcome.answers[static_cast<std::size_t>(runtime.random().range(0, static_cast<int>(outcome.answers.size())))];
  recordChatExchange(runtime.prefs(), outcome.message, answer);
}

void EmailManager::SaveChat() {
  addBubble(Message, ChatBubble::Kind::Player);
  const std::string answer = pickAnswer();
  // The message, the answer and the new count land together or not at all.
  recordChatExchange(runtime().prefs(), Message, answer);
  // Added even when the answer is empty, so the screen keeps the player and support pairs that
  // LoadUserChat will rebuild.
  addBubble(answer, ChatBubble::Kind::Support);
}

void EmailManager::resetAfterSend() {
  if (subject_drop_down) subject_drop_down->setValue(0);
  subject_mail.clear();
  Message.clear();
  user_e_mail.clear();
  // Brings back the address that IsValidEmail stored before sending, so the player need not type
  // it again.
  if (email_input) email_input->setText(runtime().prefs().getString(keys::user_email_id));
  if (message_input) message_input->setText("");
}

std::string EmailManager::pickAnswer() const {
  // Checked first because an empty list has no valid index to draw.
  if (auto_answer_statements.empty()) {
    engine::logWarning("the support screen has no automatic answers");
    return {};
  }
  const int i = runtime().random().range(0, static_cast<int>(auto_answer_statements.size()));
  return auto_answer_statements[static_cast<std::size_t>(i)];
}

// Numbering starts at 1: with a stored count of 4, the message is saved as number 5.
// Save_Company_Messages uses the count as it stands, so it belongs after this call to get the same
// number.
void EmailManager::Save_User_Messages(const std::string& user_msg) {
  auto& prefs = runtime().prefs();
  const int n = prefs.getInt(keys::chat_number, 0) + 1;
  prefs.setInt(keys::chat_number, n);
  prefs.setString(keys::userMessageKey(n), user_msg);
}

void EmailManager::Save_Company_Messages(const std::string&) {
  auto& prefs = runtime().prefs();
  prefs.setString(keys::companyMessageKey(prefs.getInt(keys::chat_number, 0)), text_filed ? text_filed->text : "");
}

std::string EmailManager::Get_User_Message(int n) const { return runtime().prefs().getString(keys::userMessageKey(n)); }

std::string EmailManager::Get_Company_Message(int n) const {
  return runtime().prefs().getString(keys::companyMessageKey(n));
}

void EmailManager::Click_Home() {
  if (auto* sound = SoundManager::instance()) sound->Play_ButtonClick(1.0f);
  // Leaving does not cancel a mail under way; finishSend can store the exchange without the
  // screen.
  runtime().loadScene(kMainSceneName);
}

void EmailManager::setSending(bool on) {
  sending_ = on;
  if (send_button) send_button->interactable = !on;
  if (send_caption) send_caption->text = on ? sendingText : sendText;
  // The form stays as it was sent until the server has answered.
  if (email_input) email_input->interactable = !on;
  if (message_input) message_input->interactable = !on;
  if (subject_drop_down) subject_drop_down->interactable = !on;
}

void EmailManager::connectList() {
  engine::RecyclingList* list = chat_list.get();
  if (!list) return;
  // The label's style is the base that bubbleStyle copies and adjusts for each kind.
  if (text_filed) labelStyle_ = text_filed->style;
  const engine::Handle<EmailManager> self = handleAs<EmailManager>();
  list->itemTemplate = one_chat_sample;
  // The list's callbacks hold a handle, not `this`, so one called after the screen is gone answers
  // 0 or does nothing.
  list->measure = [self](std::size_t i) { return self ? self->measureBubble(i) : 0.0f; };
  list->estimate = [self](std::size_t i) { return self ? self->estimateBubble(i) : 0.0f; };
  list->bind = [self](engine::SceneObject& view, std::size_t i) {
    if (self && i < self->bubbles_.size()) self->showBubble(view, self->bubble(i));
  };
}

ChatBubble EmailManager::bubble(std::size_t i) const {
  const Bubble& b = bubbles_.at(i);
  // An empty bubble was never given a block, and there may be none at all, so it must not reach
  // textBlocks_. For the others the returned view points into a block and ends when LoadUserChat
  // clears them.
  if (b.size == 0) return {{}, b.kind};
  return {std::string_view(textBlocks_[b.block]).substr(b.offset, b.size), b.kind};
}

EmailManager::Bubble EmailManager::keepText(std::string_view text, ChatBubble::Kind kind) {
  constexpr std::size_t kBlock = 64 << 10;
  Bubble b;
  b.kind = kind;
  if (text.empty()) return b;
  // A text is never split or allowed to grow a block, so text already stored does not move. If a
  // block of 65536 bytes has 65000 in use, 536 are free, and a text of 600 opens a new block.
  if (textBlocks_.empty() || textBlocks_.back().capacity() - textBlocks_.back().size() < text.size()) {
    textBlocks_.emplace_back();
    // A text longer than 64 KiB gets a block of its own length.
    textBlocks_.back().reserve(std::max(kBlock, text.size()));
  }
  std::string& block = textBlocks_.back();
  b.block = static_cast<std::uint32_t>(textBlocks_.size() - 1);
  b.offset = static_cast<std::uint32_t>(block.size());
  b.size = static_cast<std::uint32_t>(text.size());
  block.append(text);
  return b;
}

// Used for both measuring and drawing; a difference between the two would break lines elsewhere
// than the measured height allows.
engine::TextStyle EmailManager::bubbleStyle(ChatBubble::Kind kind) const {
  engine::TextStyle style = labelStyle_;
  style.wrap = true;
  style.valign = engine::TextVAlign::Top;
  style.align = kind == ChatBubble::Kind::Player    ? engine::TextAlign::Left
                : kind == ChatBubble::Kind::Support ? engine::TextAlign::Right
                                                    : engine::TextAlign::Center;
  if (kind == ChatBubble::Kind::Note) {
    style.size = noteTextSize;
    style.valign = engine::TextVAlign::Middle;
  }
  return style;
}

float EmailManager::textWidth(ChatBubble::Kind kind) const {
  return kind == ChatBubble::Kind::Note ? noteTextWidth : bubbleTextWidth;
}

// Padding counts above and below: text 50 high with a padding of 10 needs 70, unless the minimum
// is larger. showBubble takes the same padding off again.
float EmailManager::bubbleHeight(ChatBubble::Kind kind, float textHeight) const {
  if (kind == ChatBubble::Kind::Note) return std::max(noteMinHeight, textHeight + 2 * notePadding);
  return std::max(bubbleMinHeight, textHeight + 2 * bubblePadding);
}

// Exact, as the bubble's text breaks its lines: asked only for bubbles about to be seen.
float EmailManager::measureBubble(std::size_t i) {
  engine::Renderer* renderer = runtime().platform().renderer();
  // Without a renderer the text cannot be measured, so the estimate serves; for an index past the
  // end that gives 0.
  if (!renderer || i >= bubbles_.size()) return estimateBubble(i);
  const ChatBubble b = bubble(i);
  return bubbleHeight(b.kind, engine::wrappedTextHeight(*renderer, b.text, bubbleStyle(b.kind), textWidth(b.kind)));
}

// From the length alone: what the scroll range counts on until the bubble comes near.
float EmailManager::estimateBubble(std::size_t i) const {
  if (i >= bubbles_.size()) return 0;
  const ChatBubble b = bubble(i);
  const float size = b.kind == ChatBubble::Kind::Note ? noteTextSize : labelStyle_.size;
  // Takes a letter as 0.52 of the text size wide. At size 20 and width 520 that is 10.4 per letter
  // and 50 letters a line; 120 letters with one line break make 3 + 1 = 4 lines, 93.6 high before
  // padding. The lower bound of 1 keeps a very narrow width from giving less than one letter a
  // line.
  const float perLine = std::max(1.0f, textWidth(b.kind) / (size * 0.52f));
  std::size_t letters = 0, breaks = 0;
  for (const char c : b.text) {
    // Counts characters, not bytes, by leaving out UTF-8 continuation bytes: "é" is C3 A9, and
    // only C3 counts.
    letters += (static_cast<unsigned char>(c) & 0xc0) != 0x80;
    breaks += c == '\n';
  }
  const float lines = std::max(1.0f, std::ceil(static_cast<float>(letters) / perLine)) + static_cast<float>(breaks);
  return bubbleHeight(b.kind, lines * size * 1.17f);
}

// The Part's bubble: the side's logo, the text at its side, the side's colour; laid out for the
// view's height.
void EmailManager::showBubble(engine::SceneObject& view, const ChatBubble& bubble) {
  const bool player = bubble.kind == ChatBubble::Kind::Player;
  const bool note = bubble.kind == ChatBubble::Kind::Note;
  engine::SceneObject* user = view.findChild("UserLogo");
  engine::SceneObject* company = view.findChild("CompanyLogo");
  engine::SceneObject* label = view.findChild("Text");
  // A view is reused for different kinds, so both logos are set each time; a note shows neither.
  if (user) user->setActive(player);
  if (company) company->setActive(bubble.kind == ChatBubble::Kind::Support);
  if (auto* back = view.get<engine::Image>())
    back->color = note ? noteBubbleColor : player ? playerBubbleColor : supportBubbleColor;
  if (!label) return;
  if (auto* text = label->get<engine::Text>()) {
    text->text.assign(bubble.text);
    text->style = bubbleStyle(bubble.kind);
  }
  const float height = view.size().y;
  const float pad = note ? notePadding : bubblePadding;
  // Undoes bubbleHeight: a view 100 high with a padding of 10 leaves 80 for the text, and the
  // position below becomes 50 - 10 - 40 = 0. A view lower than twice the padding gives 0, not a
  // negative height.
  const float textHeight = std::max(0.0f, height - 2 * pad);
  label->setSize({textWidth(bubble.kind), textHeight});
  label->setAnchoredPosition(engine::Vec2{0, height / 2 - pad - textHeight / 2});
  for (engine::SceneObject* logo : {user, company}) {
    if (!logo) continue;
    const engine::Vec3 p = logo->anchoredPosition();
    // Only the height changes and x is kept, so each logo stays on its side. At height 100,
    // padding 10 and a logo 40 high, y is 50 - 10 - 20 + 10 = 30.
    logo->setAnchoredPosition(engine::Vec2{p.x, height / 2 - bubblePadding - logo->size().y / 2 + 10});
  }
}

}  // namespace game
