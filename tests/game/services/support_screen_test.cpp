// The support screen against a real mail server on 127.0.0.1: what the server receives, what the
// store keeps, what the chat shows, and that every failure leaves all three untouched.
#include <gtest/gtest.h>

#include <optional>

#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/input_field.h"
#include "engine/ui/recycling_list.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "game/scenes/scenes.h"
#include "game/services/email_manager.h"
#include "game/state/pref_keys.h"
#include "game/state/stored_preferences.h"
#include "tests/harness/harness.h"
#include "tests/harness/smtp_server.h"

namespace {

using engine::LogLevel;
using game::EmailManager;
using testing_harness::Harness;
using testing_harness::HarnessOptions;
using testing_harness::SmtpTestServer;
using testing_harness::TempDir;
namespace keys = game::keys;

constexpr const char* kSend = "Canvas/Form/SendButton";
constexpr const char* kAddress = "player.one-7@my-mail.co.uk";

// Runs the support scene in a harness whose data directory belongs to the fixture. Calling
// startGame again within a test therefore acts as a restart that finds the same stored chat and
// address, while each test begins with new directories.
class SupportScreen : public ::testing::Test {
 protected:
  void startGame(int port, const std::string& extra = "", HarnessOptions options = {}) {
    // The old game is destroyed before the new one is built, so two harnesses never have the same
    // data directory open together.
    game.reset();
    options.dataDir = data.path();
    options.settingsFiles.push_back(testing_harness::writeMailSettings(settings.path(), port, extra));
    game = std::make_unique<Harness>(options);
    ASSERT_TRUE(game->start(game::kSupportSceneName));
    game->step(2);
  }
  // Looked up afresh on each call, because a restart or scene change replaces the object. It is
  // dereferenced unchecked, so call it only while the support scene is loaded.
  EmailManager& em() { return *game->find("EmailManager")->get<EmailManager>(); }
  engine::InputField& addressField() { return *em().email_input; }
  engine::InputField& messageField() { return *em().message_input; }
  engine::Dropdown& subjects() { return *em().subject_drop_down; }

  // The stored chat as the screen holds it: (player side, text) per bubble after support's
  // greeting, in order. Every bubble that has a view shows what the chat holds for it.
  std::vector<std::pair<bool, std::string>> bubbles() {
    using Kind = game::ChatBubble::Kind;
    std::vector<std::pair<bool, std::string>> out;
    // A missing greeting is recorded as a failure before the empty list is returned, so a test
    // that expects no bubbles cannot pass by this route.
    if (em().bubbleCount() == 0 || em().bubble(0).text != em().greeting || em().bubble(0).kind != Kind::Support) {
      ADD_FAILURE() << "support's greeting is not the first bubble";
      return out;
    }
    // Starts at 1 to leave the greeting out, so out[0] is bubble 1. Tests that use item numbers
    // from chat_list count the greeting as 0.
    for (std::size_t i = 1; i < em().bubbleCount(); ++i)
      out.emplace_back(em().bubble(i).kind == Kind::Player, std::string(em().bubble(i).text));
    // Only items near the viewport have a view, so the drawn text and side are compared for those,
    // while the list returned covers the whole chat.
    for (std::size_t item : em().chat_list->itemsInView()) {
      engine::SceneObject* view = em().chat_list->viewOf(item);
      EXPECT_EQ(view->findChild("Text")->get<engine::Text>()->text, em().bubble(item).text) << item;
      EXPECT_EQ(view->findChild("UserLogo")->activeSelf(), em().bubble(item).kind == Kind::Player) << item;
    }
    return out;
  }

  // Types as a player does: a press focuses the field, then the platform's text input arrives.
  void type(engine::InputField& field, const std::string& text) {
    // A failed ASSERT here returns from this helper alone; the calling test carries on with the
    // text not typed.
    ASSERT_TRUE(game->click(field.object().path()));
    engine::InputEvent e;
    e.type = engine::InputEvent::Type::TextInput;
    e.text = text;
    game->platform().inject(e);
    game->step();
  }
  void fill(int subject, const std::string& address, const std::string& message) {
    subjects().setValue(subject);
    // After a send the field still holds the address, so it is typed only when it differs, and the
    // field is emptied first. The message is typed without clearing, so its field must be empty
    // when fill is called.
    if (addressField().text() != address) {
      addressField().setText("");
      type(addressField(), address);
    }
    type(messageField(), message);
  }
  // Waits for the mail on its worker, then lets its result arrive through the main-thread queue.
  void finishSending() {
    // Waiting alone is not enough: the worker's result is handled on the main thread, so frames
    // must run before the store, the chat or the form show it.
    game->runtime().background().waitAll();
    game->step(2);
  }
  // Nothing stored, the form as she left it, and the chat showing only `shown`.
  void expectUntouched(const std::string& address, const std::string& message, int subject,
                       const std::vector<std::pair<bool, std::string>>& shown = {}) {
    // Compares with 0 and with the first message key, so this helper fits only tests that have
    // stored no exchange before.
    EXPECT_EQ(game->prefs().getInt(keys::chat_number), 0);
    EXPECT_FALSE(game->prefs().hasKey(keys::userMessageKey(1)));
    EXPECT_EQ(bubbles(), shown);
    EXPECT_EQ(addressField().text(), address);
    EXPECT_EQ(messageField().text(), message);
    EXPECT_EQ(subjects().value(), subject);
    EXPECT_FALSE(game->log().contains(std::string(game::kMailSentLog)));
    // The button must be usable again, or the player could not retry with the form that was kept.
    EXPECT_TRUE(em().send_button->isInteractable());
  }
  int errorLines() {
    int n = 0;
    for (const auto& l : game->log().lines()) n += l.level == LogLevel::Error;
    return n;
  }

  // Declared before game, so they are destroyed after it: the harness shuts down while its
  // directories still exist.
  TempDir data, settings;
  std::unique_ptr<Harness> game;
};

TEST_F(SupportScreen, FirstVisitShowsOnlyTheGreetingAndAnEmptyAddress) {
  SmtpTestServer server;
  startGame(server.port());
  EXPECT_TRUE(bubbles().empty());
  EXPECT_EQ(em().chat_list->itemsInView(), std::vector<std::size_t>{0}) << "support's greeting is shown";
  EXPECT_EQ(addressField().text(), "");
  EXPECT_EQ(subjects().selectedText(), game::kSubjectPlaceholder);
  EXPECT_EQ(em().char_limit_txt->text, "0/250");
  EXPECT_TRUE(em().send_button->object().activeInHierarchy());
  EXPECT_GE(em().auto_answer_statements.size(), 6u);
}

TEST_F(SupportScreen, ASendReachesTheServerAndTheChat) {
  SmtpTestServer server;
  startGame(server.port());
  fill(2, kAddress, "My gems vanished \xe2\x9c\xa8");
  // The sparkle is three bytes in UTF-8 but one character: 17 characters before it and the sparkle
  // make 18, where a byte count would give 20.
  EXPECT_EQ(em().char_limit_txt->text, "18/250");
  ASSERT_TRUE(game->click(kSend));
  // While the server works the game goes on, and the button says it is sending.
  EXPECT_TRUE(em().isSending());
  // Checked before finishSending, while the result has not yet been handled; a disabled button
  // keeps a second click from sending the same message twice.
  EXPECT_FALSE(em().send_button->isInteractable());
  EXPECT_EQ(em().send_caption->text, em().sendingText);
  finishSending();

  const auto mails = server.mails();
  ASSERT_EQ(mails.size(), 1u);
  EXPECT_EQ(mails[0]["mail_from"], SmtpTestServer::kUser);
  EXPECT_EQ(mails[0]["rcpt_tos"], nlohmann::json::array({"help@support.test"}));
  EXPECT_EQ(mails[0]["subject"], subjects().options[2]);
  std::string body = mails[0]["body"];
  // The body is one line joining the game's name, the player's address and the message. The final
  // line break is part of what the server receives.
  EXPECT_EQ(body, std::string("Glam Duel  ---   ") + kAddress + " --- My gems vanished \xe2\x9c\xa8\r\n");
  std::string replyTo;
  // Each header is a name and value pair. Reply-To has to carry the player's address because the
  // envelope sender is the mail account, as checked above.
  for (const auto& h : mails[0]["headers"])
    if (h[0] == "Reply-To") replyTo = h[1];
  EXPECT_EQ(replyTo, kAddress);

  EXPECT_EQ(errorLines(), 0);
  EXPECT_TRUE(game->log().contains(LogLevel::Info, "Mail Sent"));
  EXPECT_EQ(game->prefs().getInt(keys::chat_number), 1);
  EXPECT_EQ(game->prefs().getString(keys::userMessageKey(1)), "My gems vanished \xe2\x9c\xa8");
  const std::string answer = game->prefs().getString(keys::companyMessageKey(1));
  const auto& answers = em().auto_answer_statements;
  // Any of the prepared answers will do, so the test checks membership and then uses the stored
  // answer to check the bubble.
  EXPECT_NE(std::find(answers.begin(), answers.end(), answer), answers.end());
  EXPECT_EQ(game->prefs().getString(keys::user_email_id), kAddress);

  const auto shown = bubbles();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0], std::make_pair(true, std::string("My gems vanished \xe2\x9c\xa8")));
  EXPECT_EQ(shown[1], std::make_pair(false, answer));
  // The fields after a send: the address just used, an empty message, the placeholder subject.
  EXPECT_EQ(addressField().text(), kAddress);
  EXPECT_EQ(messageField().text(), "");
  EXPECT_EQ(subjects().value(), 0);
  EXPECT_EQ(em().char_limit_txt->text, "0/250");
  EXPECT_FALSE(em().isSending());
  EXPECT_EQ(em().send_caption->text, em().sendText);
  EXPECT_TRUE(em().send_button->isInteractable());
}

TEST_F(SupportScreen, ThreeSendsComeBackInOrderAfterARestart) {
  SmtpTestServer server;
  startGame(server.port());
  for (const char* m : {"first", "second", "third"}) {
    fill(1, kAddress, m);
    ASSERT_TRUE(game->click(kSend));
    finishSending();
  }
  EXPECT_EQ(server.mails().size(), 3u);
  EXPECT_EQ(game->prefs().getInt(keys::chat_number), 3);
  // Starts a new game on the same data directory, so the bubbles that follow can only come from
  // the store.
  startGame(server.port());
  const auto shown = bubbles();
  ASSERT_EQ(shown.size(), 6u);
  const char* expected[] = {"first", "second", "third"};
  for (int n = 0; n < 3; ++n) {
    // Exchange n fills places 2n and 2n + 1, while the stored keys count from 1. For n = 1,
    // shown[2] is "second" and shown[3] is the answer stored under key 2.
    EXPECT_EQ(shown[2 * n], std::make_pair(true, std::string(expected[n])));
    EXPECT_EQ(shown[2 * n + 1], std::make_pair(false, game->prefs().getString(keys::companyMessageKey(n + 1))));
  }
  EXPECT_EQ(addressField().text(), kAddress);
}

TEST_F(SupportScreen, IncompleteFormsSendNothing) {
  SmtpTestServer server;
  startGame(server.port());
  // Stored after the screen has opened, so it is not in the field yet. It turns up only where the
  // screen falls back to the last stored address.
  game->prefs().setString(keys::user_email_id, "earlier@mail.test");
  // One form and the address expected afterwards. A malformed address is replaced by the stored
  // one, but an empty one stays empty, and in every case the message is kept.
  struct Case {
    int subject;
    std::string address, message;
    std::string addressAfter;
  };
  // The long address is 10 + 1 + 1197 + 4 = 1212 characters. The last case has 65 characters
  // before the @, one more than the mail standard allows.
  const Case cases[] = {
      {0, kAddress, "valid address and message, placeholder subject", kAddress},
      {1, kAddress, "", kAddress},
      {1, "", "no address", ""},
      {1, "not-an-address", "bad address", "earlier@mail.test"},
      {1, "a@b.c", "one-letter label", "earlier@mail.test"},
      {1, std::string(10, 'a') + "@" + std::string(1197, 'b') + ".com", "a 1,212-character address",
       "earlier@mail.test"},
      {1, std::string(65, 'a') + "@b.com", "a local part of 65 characters", "earlier@mail.test"},
  };
  // The cases share one running game, so each sets all three fields itself instead of relying on
  // what the case before left behind.
  for (const Case& c : cases) {
    subjects().setValue(c.subject);
    addressField().setText(c.address);
    messageField().setText(c.message);
    ASSERT_TRUE(game->click(kSend));
    finishSending();
    EXPECT_FALSE(em().isSending()) << c.message;
    EXPECT_EQ(addressField().text(), c.addressAfter) << c.message;
    EXPECT_EQ(messageField().text(), c.message);
  }
  EXPECT_TRUE(server.mails().empty());
  EXPECT_EQ(game->prefs().getInt(keys::chat_number), 0);
  EXPECT_TRUE(bubbles().empty());
  // A form that is turned down is the player's slip, not a fault of the game, so it must not write
  // an error line.
  EXPECT_EQ(errorLines(), 0);
}

// One way for a send to fail. The name also becomes the test's name, so it must be unique and made
// of letters and digits, and "NothingListening" is compared in the test body to choose a port
// without a server.
struct Failure {
  const char* name;
  SmtpTestServer::Options server;
  std::string settings;         // extra settings lines
  // Matched as a substring of the log, so it can be as short as a reply code such as "550", or
  // leave off a first letter whose case may vary, as "onnect" does.
  const char* inLog;            // a fragment of the error line
  bool otherAuthority = false;  // the game trusts an authority that did not sign the server's certificate
};

// GoogleTest finds this by argument lookup, so it must stay in the namespace of Failure; without
// it a failing case would be printed as raw bytes.
void PrintTo(const Failure& f, std::ostream* os) { *os << f.name; }

class SupportScreenFailure : public SupportScreen, public ::testing::WithParamInterface<Failure> {};

TEST_P(SupportScreenFailure, StoresNothingAndKeepsTheForm) {
  const Failure& f = GetParam();
  // Optional because the NothingListening case must run with no server at all; the other cases
  // build theirs in place from the options in the parameter.
  std::optional<SmtpTestServer> server;
  int port = 0;
  if (std::string(f.name) == "NothingListening") {
    port = testing_harness::unusedPort();
  } else {
    server.emplace(f.server);
    port = server->port();
  }
  std::string extra = f.settings;
  if (f.otherAuthority)
    extra += "smtp.ca_file = " + testing_harness::TestCertificates::get().otherCaFile.string() + "\n";
  startGame(port, extra);
  fill(3, kAddress, "Please help");
  ASSERT_TRUE(game->click(kSend));
  // The game keeps running its frames while the server dawdles or refuses.
  const auto before = game->runtime().frameCount();
  // If the send blocked the main thread, the click or these frames would wait for the server. The
  // result may arrive during them or in finishSending; the checks below hold either way.
  game->step(30);
  EXPECT_EQ(game->runtime().frameCount(), before + 30);
  finishSending();

  // One line in the chat says the message was not sent and is still in the form.
  expectUntouched(kAddress, "Please help", 3, {{false, em().notSentText}});
  // Exactly one, so a failure is neither silent nor reported again by a second layer.
  EXPECT_EQ(errorLines(), 1);
  EXPECT_TRUE(game->log().contains(LogLevel::Error, "Mail not sent")) << f.name;
  EXPECT_TRUE(game->log().contains(LogLevel::Error, f.inLog)) << f.name;
  // Mail errors are logged with detail from the exchange with the server, and the password must
  // not be part of it.
  EXPECT_FALSE(game->log().contains(SmtpTestServer::kPassword));
  if (server) {
    EXPECT_TRUE(server->mails().empty());
  }
  // The line was for that moment only: the chat rebuilt from the store does not have it.
  startGame(port, extra);
  // bubbles also checks that the greeting is there, so this means a chat holding the greeting
  // alone, not a screen that failed to build.
  EXPECT_TRUE(bubbles().empty());
}

INSTANTIATE_TEST_SUITE_P(
    EveryCause, SupportScreenFailure,
    ::testing::Values(
        Failure{"WrongPassword", {}, "smtp.password = not-the-password\n", "Login denied"},
        Failure{"RecipientRefused", {"rcpt550"}, "", "550"}, Failure{"TemporaryRefusal", {"rcpt451"}, "", "451"},
        Failure{"RefusedAfterData", {"data554"}, "", "554"},
        Failure{"ServerStalls", {"stall"}, "smtp.timeout_seconds = 1.5\n", "timed out"},
        Failure{"ServerQuietAfterTheFinalDot", {"silent-dot"}, "smtp.timeout_seconds = 1.5\n", "timed out"},
        Failure{"UnknownAuthority", {}, "", "certificate", true},
        Failure{"CertificateForAnotherHost", {"ok", 1.0, true}, "", "certificate"},
        Failure{"NoStartTls", {"nostarttls"}, "", "STARTTLS"}, Failure{"NothingListening", {}, "", "onnect"}),
    [](const ::testing::TestParamInfo<Failure>& i) { return std::string(i.param.name); });

TEST_F(SupportScreen, LineBreaksInTheFieldsReachNoHeaderAndNoRecipient) {
  SmtpTestServer server;
  startGame(server.port());
  subjects().options.push_back("Hi\r\nBcc: evil@attacker.test");
  // The option just added is the last one, so its index is the size less one.
  subjects().setValue(static_cast<int>(subjects().options.size()) - 1);
  // Set directly rather than typed, so the line break is handed to the field without passing
  // through text input.
  addressField().setText("me@mail.test\r\nBcc: evil@attacker.test");
  messageField().setText("hello");
  ASSERT_TRUE(game->click(kSend));
  finishSending();
  EXPECT_TRUE(server.mails().empty()) << "an address with a line break never passes";

  addressField().setText(kAddress);
  messageField().setText(std::string("line\r\n.\r\nRCPT TO:<evil@attacker.test>\r\nBcc: x@attacker.test\0end", 58));
  ASSERT_TRUE(game->click(kSend));
  finishSending();
  const auto mails = server.mails();
  // The address is valid this time, so a mail does go out. The recipients are those the server was
  // given for delivery, so one entry means the RCPT line in the message stayed plain text.
  ASSERT_EQ(mails.size(), 1u);
  EXPECT_EQ(mails[0]["rcpt_tos"].size(), 1u);
  // Counts headers by name: a line break surviving in the subject would begin a new header, which
  // would show up here as a Bcc.
  int bcc = 0, subjectsSeen = 0;
  for (const auto& h : mails[0]["headers"]) {
    bcc += h[0] == "Bcc";
    subjectsSeen += h[0] == "Subject";
  }
  EXPECT_EQ(bcc, 0);
  EXPECT_EQ(subjectsSeen, 1);
  // The carriage return and the line feed each arrive as a space, hence the two spaces after "Hi".
  // The rest of the text stays, now harmless within one header line.
  EXPECT_EQ(mails[0]["subject"], "Hi  Bcc: evil@attacker.test");
}

TEST_F(SupportScreen, LeavingWhileSendingStillStoresTheAcceptedMail) {
  SmtpTestServer server({"slow", 0.5});
  startGame(server.port());
  fill(1, kAddress, "sent as I left");
  ASSERT_TRUE(game->click(kSend));
  game->runtime().loadScene(game::kMainSceneName);
  game->step(3);
  // The screen's object is gone while its mail may still be on the way, so handling the result
  // must not need the screen. The checks below read the store and the log, and em() cannot be used
  // from here on.
  ASSERT_EQ(game->find("EmailManager"), nullptr);
  finishSending();
  EXPECT_EQ(server.mails().size(), 1u);
  EXPECT_TRUE(game->log().contains(LogLevel::Info, "Mail Sent"));
  EXPECT_EQ(game->prefs().getInt(keys::chat_number), 1);
  EXPECT_EQ(game->prefs().getString(keys::userMessageKey(1)), "sent as I left");
  EXPECT_FALSE(game->prefs().getString(keys::companyMessageKey(1)).empty());
}

TEST_F(SupportScreen, WithoutThreadsTheSendRunsInlineAndArrivesNextFrame) {
  SmtpTestServer server;
  startGame(server.port());
  // Set after startGame because each restart makes a new runtime with its own background worker.
  game->runtime().background().setThreaded(false);
  fill(1, kAddress, "no threads here");
  ASSERT_TRUE(game->click(kSend));
  // Checked without waiting: the send has already run within the click. Only its result still goes
  // through the main-thread queue, which is why the store is read after the steps.
  EXPECT_EQ(server.mails().size(), 1u);
  game->step(2);
  EXPECT_EQ(game->prefs().getInt(keys::chat_number), 1);
  EXPECT_EQ(bubbles().size(), 2u);
}

TEST_F(SupportScreen, ABuildWithoutMailSaysWhereToWrite) {
  HarnessOptions options;
  // The factory returns a null pointer, which is how the game is told that it has no means of
  // sending mail.
  options.mailTransport = [] { return std::shared_ptr<engine::MailTransport>(); };
  startGame(testing_harness::unusedPort(), "", options);
  EXPECT_FALSE(em().send_button->object().activeInHierarchy());
  ASSERT_TRUE(em().no_mail_notice->object().activeInHierarchy());
  EXPECT_NE(em().no_mail_notice->text.find("help@support.test"), std::string::npos);
  fill(1, kAddress, "hello");
  // Called directly because the hidden button cannot be clicked. The send must do nothing: unlike
  // a failed mail, it does not even add the line saying that the message was not sent.
  em().SendEmail();
  finishSending();
  EXPECT_EQ(game->prefs().getInt(keys::chat_number), 0);
  EXPECT_TRUE(bubbles().empty());
  EXPECT_EQ(messageField().text(), "hello");
}

TEST_F(SupportScreen, TheSettingsPanelLeadsHereAndHomeLeadsBack) {
  SmtpTestServer server;
  startGame(server.port());
  ASSERT_TRUE(game->start(game::kMainSceneName));
  game->step(2);
  ASSERT_TRUE(game->click("Canvas/SettingsButton"));
  game->step(30);
  ASSERT_TRUE(game->click("Canvas/Panel_Setting/Card/Support"));
  // A scene change takes some frames, so the test polls for an object of the new scene and gives
  // up after 120 steps.
  ASSERT_TRUE(game->runUntil([&] { return game->find("EmailManager") != nullptr; }, 120));
  game->step(2);
  ASSERT_TRUE(game->click("Canvas/HomeButton"));
  EXPECT_TRUE(game->runUntil([&] { return game->find("MainScene") != nullptr; }, 120));
}

TEST_F(SupportScreen, ALongChatStacksTopDownAndShowsItsLastBubble) {
  SmtpTestServer server;
  startGame(server.port());
  // Written straight to the store, without any mail. The messages grow from 40 to 240 characters,
  // so the bubbles differ in height and a fixed row height would show up as overlaps.
  for (int n = 1; n <= 6; ++n)
    game::recordChatExchange(game->prefs(), std::string(static_cast<std::size_t>(n * 40), 'm'),
                             "answer " + std::to_string(n));
  // The screen already open was built from an empty store, so a restart is needed for the new
  // exchanges to appear.
  startGame(server.port());
  game->advance(1.0);  // the card's pop-in has settled
  ASSERT_EQ(bubbles().size(), 12u);
  const engine::Rect view = em().chat_scroll->object().worldRect();
  const auto items = em().chat_list->itemsInView();
  ASSERT_FALSE(items.empty());
  // Six exchanges make 12 bubbles after the greeting, which is item 0, so the last answer is item
  // 12.
  EXPECT_EQ(items.back(), 12u) << "the last answer has its bubble";
  std::vector<engine::Rect> rects;
  for (std::size_t i : items) rects.push_back(em().chat_list->viewOf(i)->worldRect());
  // With y pointing up, a later bubble lies lower: its top, y + h, may touch the bottom of the one
  // before but not pass it.
  for (std::size_t i = 1; i < rects.size(); ++i) EXPECT_LE(rects[i].y + rects[i].h, rects[i - 1].y) << i;
  EXPECT_GE(rects.back().y, view.y - 0.5f);
  EXPECT_LE(rects.back().y + rects.back().h, view.y + view.h);
  // Null when the greeting has no view at the moment. If it still has one, that view must lie
  // wholly above the viewport.
  const engine::SceneObject* first = em().chat_list->viewOf(0);
  EXPECT_TRUE(!first || first->worldRect().y > view.y + view.h) << "the first bubbles scrolled out at the top";
}

TEST_F(SupportScreen, TheAddressFieldStopsAtTheStandardsLength) {
  SmtpTestServer server;
  startGame(server.port());
  type(addressField(), std::string(300, 'a'));
  // 254 characters is the longest address that mail standards allow. The letters are ASCII, so
  // here the byte size equals the number of characters.
  EXPECT_EQ(addressField().text().size(), 254u);
}

TEST_F(SupportScreen, TheMessageLimitCountsCharactersNotBytes) {
  SmtpTestServer server;
  startGame(server.port());
  std::string hearts;
  // Each heart is three bytes, so 300 of them are 900 bytes. A limit counted in bytes would keep
  // 83 whole hearts instead of 250.
  for (int i = 0; i < 300; ++i) hearts += "\xe2\x99\xa5";
  type(messageField(), hearts);
  EXPECT_EQ(engine::utf8Length(messageField().text()), 250u);
  EXPECT_EQ(em().char_limit_txt->text, "250/250");
  // Reaching the limit drops the extra characters but does not end text input, so the player can
  // go on editing.
  EXPECT_TRUE(game->platform().textInputActive());
}

}  // namespace
