#pragma once
// The support screen: a subject, an address and a message go to the support mailbox by e-mail,
// and the screen keeps the conversation as a chat of the player's messages and automatic answers,
// stored in the preferences and rebuilt whenever the screen starts. The mail is sent on a worker;
// the chat, the store and the fields change only once the server has accepted it.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/net/mail.h"
#include "engine/render/renderer.h"
#include "engine/scene/component.h"

namespace engine {
class Button;
class Dropdown;
class Image;
class InputField;
class RecyclingList;
class ScrollView;
class Settings;
class Text;
}  // namespace engine

namespace game {

inline constexpr std::string_view kSubjectPlaceholder = "-- Select Your Subject --";
inline constexpr std::string_view kMailSentLog = "Mail Sent";
inline constexpr std::string_view kBodyTitleSeparator = "  ---   ";
inline constexpr std::string_view kBodyAddressSeparator = " --- ";

// Settings (assets/settings.ini, --settings, or GLAM_* from the environment).
namespace mail_settings {
inline constexpr std::string_view kSupportMailbox = "support.mailbox";
inline constexpr std::string_view kGameTitle = "game_title";
inline constexpr std::string_view kHost = "smtp.host";
inline constexpr std::string_view kPort = "smtp.port";
inline constexpr std::string_view kUser = "smtp.user";
inline constexpr std::string_view kPassword = "smtp.password";
inline constexpr std::string_view kFrom = "smtp.from";  // empty: the account name
inline constexpr std::string_view kCaFile = "smtp.ca_file";
inline constexpr std::string_view kConnectTimeout = "smtp.connect_timeout_seconds";
inline constexpr std::string_view kTimeout = "smtp.timeout_seconds";
}  // namespace mail_settings

engine::MailServer mailServerFromSettings(const engine::Settings& settings);
// The sending account's address: "smtp.from", else "smtp.user".
std::string senderFromSettings(const engine::Settings& settings);

// One bubble of the chat as shown: the player's message, an answer from support, or a short line
// of the screen's own (centred, without a portrait). The text lives as long as the screen.
struct ChatBubble {
  enum class Kind { Player, Support, Note };
  std::string_view text;
  Kind kind = Kind::Support;
};

class EmailManager : public engine::ComponentOf<EmailManager> {
 public:
  ENGINE_COMPONENT(EmailManager)
  engine::Handle<engine::Dropdown> subject_drop_down;
  engine::Handle<engine::InputField> email_input;
  engine::Handle<engine::InputField> message_input;
  std::string user_e_mail;
  std::string subject_mail;
  std::string Message;
  engine::Handle<engine::SceneObject> chat_inner_panel;
  engine::Handle<engine::SceneObject> one_chat_sample;
  engine::Handle<engine::SceneObject> user_logo;
  engine::Handle<engine::SceneObject> company_logo;
  engine::Handle<engine::Text> text_filed;
  engine::Handle<engine::Text> char_limit_txt;
  std::vector<std::string> auto_answer_statements;

  // The screen's own parts beyond the chat: the send button and its caption, the scroll view the
  // chat sits in with the list that shows its bubbles (views of `one_chat_sample` for those near
  // the viewport only), and the note shown instead of the button where mail cannot be sent.
  engine::Handle<engine::Button> send_button;
  engine::Handle<engine::Text> send_caption;
  engine::Handle<engine::ScrollView> chat_scroll;
  engine::Handle<engine::RecyclingList> chat_list;
  engine::Handle<engine::Text> no_mail_notice;
  // Support's first bubble, above the stored chat; not stored.
  std::string greeting;
  engine::Color playerBubbleColor{1, 1, 1, 1};
  engine::Color supportBubbleColor{1, 1, 1, 1};
  engine::Color noteBubbleColor{1, 1, 1, 1};
  float bubbleMinHeight = 170;
  float bubblePadding = 34;
  float bubbleTextWidth = 580;
  float noteTextSize = 30;
  float noteTextWidth = 780;
  float notePadding = 22;
  float noteMinHeight = 130;  // above the bubble picture's two rounded ends
  std::string sendText = "SEND";
  std::string sendingText = "Sending…";
  std::string notSentText = "Your message was not sent. It is still in the form below: press SEND to try again.";

  void LoadUserChat();
  void SendEmail();
  void OnValueChanged();
  void SaveChat();
  bool IsValidEmail(const std::string& email);
  void Save_User_Messages(const std::string& user_msg);
  void Save_Company_Messages(const std::string& company_msg);
  std::string Get_User_Message(int n) const;
  std::string Get_Company_Message(int n) const;
  void Click_Home();

  // One more bubble at the end of the chat, scrolled into view; nothing is stored.
  void addBubble(std::string_view text, ChatBubble::Kind kind);
  // The chat's bubbles, the greeting first.
  std::size_t bubbleCount() const { return bubbles_.size(); }
  ChatBubble bubble(std::size_t i) const;

  bool isSending() const { return sending_; }
  // A transport in this build and a server, a mailbox and an account in the settings.
  bool canSend() const;

 protected:
  void onStart() override;

 private:
  struct Outcome;
  static void finishSend(engine::Handle<EmailManager> self, engine::Runtime& runtime, const Outcome& outcome);
  void setSending(bool on);
  void resetAfterSend();
  void connectList();
  engine::TextStyle bubbleStyle(ChatBubble::Kind kind) const;
  float textWidth(ChatBubble::Kind kind) const;
  float bubbleHeight(ChatBubble::Kind kind, float textHeight) const;
  float measureBubble(std::size_t i);
  float estimateBubble(std::size_t i) const;
  void showBubble(engine::SceneObject& view, const ChatBubble& bubble);
  std::string pickAnswer() const;

  bool sending_ = false;
  // Every text of a long history in a few large blocks rather than an allocation each.
  struct Bubble {
    std::uint32_t block = 0, offset = 0, size = 0;
    ChatBubble::Kind kind = ChatBubble::Kind::Support;
  };
  Bubble keepText(std::string_view text, ChatBubble::Kind kind);
  std::vector<Bubble> bubbles_;
  std::vector<std::string> textBlocks_;  // never grown past their first reserve, so views stay valid
  engine::TextStyle labelStyle_;         // the template's, before any bubble changed it
};

}  // namespace game
