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
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "engine/ui/vertical_layout.h"
#include "game/scenes/scenes.h"
#include "game/screens/sound_manager.h"
#include "game/state/pref_keys.h"
#include "game/state/stored_preferences.h"
#include "game/services/email_address.h"

namespace game {

namespace ms = mail_settings;

engine::MailServer mailServerFromSettings(const engine::Settings& s) {
  engine::MailServer server;
  server.host = s.get(ms::kHost);
  server.port = static_cast<int>(s.getNumber(ms::kPort, 587));
  server.user = s.get(ms::kUser);
  server.password = s.get(ms::kPassword);
  server.caFile = s.get(ms::kCaFile);
  server.connectTimeoutSeconds = std::max(0.1, s.getNumber(ms::kConnectTimeout, 10));
  server.timeoutSeconds = std::max(0.1, s.getNumber(ms::kTimeout, 30));
  return server;
}

std::string senderFromSettings(const engine::Settings& s) {
  std::string from = s.get(ms::kFrom);
  return from.empty() ? s.get(ms::kUser) : from;
}

struct EmailManager::Outcome {
  engine::MailResult result;
  std::string message;
  std::vector<std::string> answers;
};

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
  LoadUserChat();
}

void EmailManager::LoadUserChat() {
  const std::string stored = runtime().prefs().getString(keys::user_email_id);
  if (!stored.empty() && email_input) email_input->setText(stored);
  for (const ChatEntry& e : loadChat(runtime().prefs())) {
    makeBubble(e.user, true);
    makeBubble(e.company, false);
  }
  scrollToEnd();
}

void EmailManager::OnValueChanged() {
  if (!char_limit_txt || !message_input) return;
  char_limit_txt->text = std::to_string(engine::utf8Length(message_input->text())) + "/" +
                         std::to_string(message_input->characterLimit);
}

bool EmailManager::IsValidEmail(const std::string& email) {
  if (matchesEmailPattern(email)) {
    rememberEmail(runtime().prefs(), email);
    return true;
  }
  if (email_input) email_input->setText(runtime().prefs().getString(keys::user_email_id));
  return false;
}

void EmailManager::SendEmail() {
  if (sending_ || !email_input || !message_input || !subject_drop_down) return;
  if (auto* sound = SoundManager::instance()) sound->Play_ButtonClick(1.0f);
  user_e_mail = email_input->text();
  Message = message_input->text();
  subject_mail = subject_drop_down->selectedText();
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
  mail.replyTo = user_e_mail;
  mail.subject = subject_mail;
  mail.body = s.get(ms::kGameTitle) + std::string(kBodyTitleSeparator) + user_e_mail +
              std::string(kBodyAddressSeparator) + Message;
  const engine::MailServer server = mailServerFromSettings(s);

  setSending(true);
  engine::Runtime& rt = runtime();
  rt.background().run(
      [transport, server, mail, message = Message, answers = auto_answer_statements]() {
        return Outcome{transport->send(server, mail), message, answers};
      },
      [self = handleAs<EmailManager>(), &rt](Outcome outcome) { finishSend(self, rt, outcome); });
}

// On the main thread. The screen may be gone by now: an accepted mail is still stored.
void EmailManager::finishSend(engine::Handle<EmailManager> self, engine::Runtime& runtime, const Outcome& outcome) {
  if (self) self->setSending(false);
  if (!outcome.result.sent) {
    engine::logError("Mail not sent: {}", outcome.result.error);
    // The form still holds what she typed; one line in the chat tells her so. It is not stored.
    if (self) {
      self->makeBubble(self->notSentText, false);
      self->scrollToEnd();
    }
    return;
  }
  engine::logInfo("{}", kMailSentLog);
  if (self) {
    self->SaveChat();
    self->resetAfterSend();
    return;
  }
  std::string answer;
  if (!outcome.answers.empty())
    answer = outcome.answers[static_cast<std::size_t>(runtime.random().range(0, static_cast<int>(outcome.answers.size())))];
  recordChatExchange(runtime.prefs(), outcome.message, answer);
}

void EmailManager::SaveChat() {
  makeBubble(Message, true);
  const std::string answer = pickAnswer();
  // The message, the answer and the new count land together or not at all.
  recordChatExchange(runtime().prefs(), Message, answer);
  makeBubble(answer, false);
  scrollToEnd();
}

void EmailManager::resetAfterSend() {
  if (subject_drop_down) subject_drop_down->setValue(0);
  subject_mail.clear();
  Message.clear();
  user_e_mail.clear();
  if (email_input) email_input->setText(runtime().prefs().getString(keys::user_email_id));
  if (message_input) message_input->setText("");
}

std::string EmailManager::pickAnswer() const {
  if (auto_answer_statements.empty()) {
    engine::logWarning("the support screen has no automatic answers");
    return {};
  }
  const int i = runtime().random().range(0, static_cast<int>(auto_answer_statements.size()));
  return auto_answer_statements[static_cast<std::size_t>(i)];
}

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

std::string EmailManager::Get_User_Message(int n) const {
  return runtime().prefs().getString(keys::userMessageKey(n));
}

std::string EmailManager::Get_Company_Message(int n) const {
  return runtime().prefs().getString(keys::companyMessageKey(n));
}

void EmailManager::Click_Home() {
  if (auto* sound = SoundManager::instance()) sound->Play_ButtonClick(1.0f);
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

void EmailManager::makeBubble(const std::string& text, bool player) {
  engine::SceneObject* sample = one_chat_sample.get();
  engine::SceneObject* panel = chat_inner_panel.get();
  if (!sample || !panel || !text_filed) return;
  if (user_logo) user_logo->setActive(player);
  if (company_logo) company_logo->setActive(!player);
  text_filed->text = text;
  text_filed->style.align = player ? engine::TextAlign::Left : engine::TextAlign::Right;
  text_filed->style.valign = engine::TextVAlign::Top;
  if (auto* back = sample->get<engine::Image>()) back->color = player ? playerBubbleColor : supportBubbleColor;
  fitBubble(text);
  engine::SceneObject& copy = sample->clone();
  copy.setWorldPosition(sample->worldPosition());
  copy.setParent(*panel, true);
  copy.setLocalScale({1, 1, 1});
  copy.setActive(true);
}

// The bubble grows with its text: wrapped lines by the renderer's measure where there is one.
void EmailManager::fitBubble(const std::string& text) {
  engine::SceneObject& sample = *one_chat_sample;
  engine::Text& label = *text_filed;
  const float width = label.object().size().x;
  engine::Renderer* renderer = runtime().platform().renderer();
  const engine::TextStyle& style = label.style;
  int lines = 0;
  std::size_t start = 0;
  while (true) {
    const std::size_t nl = text.find('\n', start);
    const std::string_view para = std::string_view(text).substr(start, nl == std::string::npos ? std::string::npos : nl - start);
    const float w = renderer ? renderer->measureText(para, style).x
                             : static_cast<float>(engine::utf8Length(para)) * style.size * 0.55f;
    lines += std::max(1, static_cast<int>(std::ceil(w / std::max(1.0f, width) * 1.04f)));
    if (nl == std::string::npos) break;
    start = nl + 1;
  }
  const float textHeight = static_cast<float>(lines) * style.size * 1.22f;
  const float height = std::max(bubbleMinHeight, textHeight + 2 * bubblePadding);
  sample.setSize({sample.size().x, height});
  label.object().setSize({width, textHeight});
  label.object().setAnchoredPosition(engine::Vec2{label.object().anchoredPosition().x, height / 2 - bubblePadding - textHeight / 2});
  for (engine::SceneObject* logo : {user_logo.get(), company_logo.get()}) {
    if (!logo) continue;
    const engine::Vec3 p = logo->anchoredPosition();
    logo->setAnchoredPosition(engine::Vec2{p.x, height / 2 - bubblePadding - logo->size().y / 2 + 10});
  }
}

// In the view's own units, so a pop-in scale on the card around it makes no difference.
void EmailManager::scrollToEnd() {
  engine::SceneObject* panel = chat_inner_panel.get();
  if (!panel) return;
  if (auto* layout = panel->get<engine::VerticalLayout>()) layout->arrange();
  if (!chat_scroll || panel->parent() != &chat_scroll->object()) return;
  chat_scroll->stopMovement();
  const float view = chat_scroll->object().size().y;
  const float content = panel->size().y;
  const float y = content > view ? content / 2 - view / 2 : view / 2 - content / 2;
  panel->setAnchoredPosition(engine::Vec2{panel->anchoredPosition().x, y});
}

}  // namespace game
