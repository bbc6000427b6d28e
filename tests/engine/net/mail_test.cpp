// The mail as built for the server, and the libcurl transport against a real server on 127.0.0.1.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>

#include "engine/net/curl/curl_mail.h"
#include "engine/net/mail.h"
#include "tests/harness/smtp_server.h"

namespace {

using testing_harness::SmtpTestServer;

// Settings that let the transport log in to the local test server. The CA file is the one
// belonging to the test certificates, which no system store would know. Tests about timing shorten
// the total limit of 10 s; the others leave it as it is.
engine::MailServer testServer(int port) {
  engine::MailServer s;
  s.host = "127.0.0.1";
  s.port = port;
  s.user = SmtpTestServer::kUser;
  s.password = SmtpTestServer::kPassword;
  s.caFile = testing_harness::TestCertificates::get().caFile.string();
  s.connectTimeoutSeconds = 5;
  s.timeoutSeconds = 10;
  return s;
}

// A plain ASCII message that can be sent as it is. Each test changes just the fields it is about.
engine::MailMessage sample() {
  engine::MailMessage m;
  m.from = SmtpTestServer::kUser;
  m.to = "help@support.test";
  m.replyTo = "player@example.com";
  m.subject = "Hello";
  m.body = "Hi there";
  return m;
}

// The reader keeps the wire's CR LF line ends; compare with plain line feeds.
std::string body(const nlohmann::json& mail) {
  std::string b = mail["body"].get<std::string>();
  // Erases the CR alone and searches again from the same place, which now holds the LF, so
  // "a\r\nb" becomes "a\nb". A CR without an LF after it is left in place.
  for (auto p = b.find("\r\n"); p != std::string::npos; p = b.find("\r\n", p)) b.erase(p, 1);
  return b;
}

// The name is matched with its exact case. The last match wins and a header that is absent gives
// an empty string, so use headerCount to tell one header from several or none.
std::string header(const nlohmann::json& mail, const std::string& name) {
  std::string found;
  for (const auto& h : mail["headers"])
    if (h[0].get<std::string>() == name) found = h[1].get<std::string>();
  return found;
}

int headerCount(const nlohmann::json& mail, const std::string& name) {
  int n = 0;
  // The comparison adds 1 for a match and 0 otherwise.
  for (const auto& h : mail["headers"]) n += h[0].get<std::string>() == name;
  return n;
}

TEST(MailFormat, LinesEndInCrLfAndStayShort) {
  engine::MailMessage m = sample();
  // The text is split after the escape because the e that follows is a hex digit and would be read
  // as part of it.
  m.subject =
      "Gr\xc3\xbc\xc3\x9f"
      "e aus K\xc3\xb6ln, with a subject long enough to need several encoded words";
  // Mixes the three kinds of line end, LF, CR LF and a lone CR, with a run of 400 characters that
  // must be broken up and a space at the end of a line.
  m.body = "line one\nline two\r\n" + std::string(400, 'x') + "\rtrailing space \n";
  // The time and the message id are passed in, so the Date line can be compared in full.
  const std::string text = engine::formatMail(m, 1798070400, "<id@mail.test>");
  std::size_t start = 0;
  while (start < text.size()) {
    // Cuts the text at each CR LF. Any CR or LF left inside a piece is a stray one. The limit of
    // 78 does not count the line end itself, and the walk finishes only if the text ends exactly
    // on a CR LF.
    const std::size_t crlf = text.find("\r\n", start);
    ASSERT_NE(crlf, std::string::npos) << "unterminated last line";
    const std::string line = text.substr(start, crlf - start);
    EXPECT_EQ(line.find('\n'), std::string::npos);
    EXPECT_EQ(line.find('\r'), std::string::npos);
    EXPECT_LE(line.size(), 78u) << line;
    start = crlf + 2;
  }
  EXPECT_NE(text.find("Date: Thu, 24 Dec 2026 00:00:00 +0000\r\n"), std::string::npos);
  EXPECT_NE(text.find("Subject: =?UTF-8?B?"), std::string::npos);
  EXPECT_NE(text.find("Content-Type: text/plain; charset=UTF-8\r\n"), std::string::npos);
  // Quoted-printable does not allow a bare space at the end of a line, as mail servers may strip
  // it, so it is written as =20.
  EXPECT_NE(text.find("trailing space=20\r\n"), std::string::npos);
}

TEST(MailFormat, UnsafeAddressesAndHostsAreRefused) {
  for (const char* ok : {"a@b.com", "j.doe+tag@x-y.example", "\xc3\xbc@b.de"})
    EXPECT_TRUE(engine::isEnvelopeSafeAddress(ok)) << ok;
  // Each of these either lacks a part of an address or holds a character that could end the
  // address early inside an SMTP command or a header: a space, a comma, a quote, an angle bracket
  // or a line break.
  for (const char* bad : {"", "a", "@b.com", "a@", "a@b@c", "a b@c.com", "a@b.com\r\nRCPT TO:<x@y>", "a@b.com>",
                          "<a@b.com", "a@b.com,c@d.com", "a\"@b.com"})
    EXPECT_FALSE(engine::isEnvelopeSafeAddress(bad)) << bad;
  // The length of 8 is given because a C string would stop at the NUL and leave just "a", which is
  // refused for a different reason.
  EXPECT_FALSE(engine::isEnvelopeSafeAddress(std::string("a\0@b.com", 8)));
  EXPECT_TRUE(engine::isPlainHost("mail.example.org"));
  EXPECT_TRUE(engine::isPlainHost("[::1]"));
  // A host is a bare name or a bracketed IPv6 literal. Paths, user names, ports and a leading dash
  // are refused.
  for (const char* bad : {"", "a/b", "user@host", "host:25", "-x", "a b", "host\r\n"})
    EXPECT_FALSE(engine::isPlainHost(bad)) << bad;
}

TEST(MailTransport, TheServerReadsBackExactlyWhatWasWritten) {
  SmtpTestServer server;
  auto transport = engine::makeCurlMailTransport();
  ASSERT_TRUE(transport);
  engine::MailMessage m = sample();
  m.subject = "Caf\xc3\xa9 \xe2\x9c\xa8 question";
  // SMTP ends a message at a line holding a single dot, so lines that begin with a dot must be
  // escaped on the way out and restored by the server. The long run of y needs soft line breaks,
  // and the = before "end" must not be taken for an escape.
  m.body = "Glam Duel  ---   player@example.com --- first line\n.starts with a dot\n.\n..two dots\n\xf0\x9f\x92\x84 " +
           std::string(120, 'y') + " =end";
  const engine::MailResult r = transport->send(testServer(server.port()), m);
  ASSERT_TRUE(r.sent) << r.error;
  const auto mails = server.mails();
  ASSERT_EQ(mails.size(), 1u);
  const auto& mail = mails[0];
  EXPECT_EQ(mail["mail_from"], SmtpTestServer::kUser);
  EXPECT_EQ(mail["rcpt_tos"], nlohmann::json::array({"help@support.test"}));
  EXPECT_EQ(mail["subject"], m.subject);
  EXPECT_EQ(mail["charset"], "utf-8");
  EXPECT_EQ(mail["content_type"], "text/plain");
  // The body had no line end of its own, and the mail format closes the last line, so exactly one
  // line feed is added.
  EXPECT_EQ(body(mail), m.body + "\n");
  EXPECT_EQ(header(mail, "From"), SmtpTestServer::kUser);
  EXPECT_EQ(header(mail, "To"), "help@support.test");
  EXPECT_EQ(header(mail, "Reply-To"), "player@example.com");
  EXPECT_FALSE(header(mail, "Date").empty());
  EXPECT_EQ(header(mail, "Message-ID").find('<'), 0u);
  EXPECT_TRUE(mail["defects"].empty()) << mail["defects"];
}

TEST(MailTransport, LineBreaksAndNulInAnyFieldAddNoHeaderAndNoRecipient) {
  SmtpTestServer server;
  auto transport = engine::makeCurlMailTransport();
  engine::MailMessage m = sample();
  // Taking sizeof less 1 drops the terminator and keeps the NUL in the middle, which a plain C
  // string conversion would cut at.
  static constexpr char kSubject[] = "Hi\r\nBcc: evil@attacker.test\r\n\r\nfake body\0more";
  m.subject = std::string(kSubject, sizeof kSubject - 1);  // the NUL inside included
  m.body =
      "text\r\n.\r\nMAIL FROM:<evil@attacker.test>\r\nRCPT TO:<evil@attacker.test>\r\nDATA\r\nBcc: x@attacker.test\n";
  ASSERT_TRUE(transport->send(testServer(server.port()), m).sent);
  auto mails = server.mails();
  ASSERT_EQ(mails.size(), 1u);
  EXPECT_EQ(mails[0]["rcpt_tos"].size(), 1u);
  EXPECT_EQ(headerCount(mails[0], "Bcc"), 0);
  EXPECT_EQ(headerCount(mails[0], "Subject"), 1);
  // The commands arrive as body text. Had the line with the single dot ended the message, the
  // server would have acted on what follows it.
  EXPECT_NE(body(mails[0]).find("\n.\nMAIL FROM:<evil@attacker.test>\nRCPT TO:<evil@attacker.test>\n"),
            std::string::npos);

  // Addresses with a line break are refused before anything is sent.
  for (auto field : {&engine::MailMessage::replyTo, &engine::MailMessage::to, &engine::MailMessage::from}) {
    engine::MailMessage bad = sample();
    // The pointer to member puts the bad value in one field per round, so each field's check is
    // tested with the other fields in order.
    bad.*field = "a@b.com\r\nRCPT TO:<evil@attacker.test>";
    const auto r = transport->send(testServer(server.port()), bad);
    EXPECT_FALSE(r.sent);
    EXPECT_FALSE(r.error.empty());
  }
  // Still the one mail from the first half: none of the three refused messages reached the server.
  EXPECT_EQ(server.mails().size(), 1u);
}

// A player's address with UTF-8 in it: the headers stay ASCII (no SMTPUTF8 is asked for), so a
// server with SMTPUTF8 and one without both take the mail, and a reader still sees the address.
TEST(MailTransport, ANonAsciiReplyAddressKeepsEveryHeaderAscii) {
  auto transport = engine::makeCurlMailTransport();
  const std::string address =
      "\xc3\xbc"
      "ber@stra\xc3\x9f"
      "e.de";
  for (const char* mode : {"ok", "noutf8"}) {
    SCOPED_TRACE(mode);
    SmtpTestServer server({mode});
    engine::MailMessage m = sample();
    m.replyTo = address;
    m.body = "Glam Duel  ---   " + address + " --- hello";
    const engine::MailResult r = transport->send(testServer(server.port()), m);
    ASSERT_TRUE(r.sent) << r.error;
    const auto mails = server.mails();
    ASSERT_EQ(mails.size(), 1u);
    const auto& mail = mails[0];
    std::string raw;
    {
      // The test server keeps the raw message in base64.
      static const std::string kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
      unsigned bits = 0;
      int count = 0;
      for (char c : mail["raw"].get<std::string>()) {
        const auto v = kAlphabet.find(c);
        if (v == std::string::npos) continue;
        // Base64 decoding: each character brings 6 bits, and the top 8 of those held are written
        // out once there are enough. The count goes 6, 12 (write, 4 left), 10 (write, 2 left), 8
        // (write, 0 left), so four characters give three bytes. Older bits that shift out of the
        // top have been written already. Padding and line breaks are skipped above.
        bits = (bits << 6) | static_cast<unsigned>(v);
        if ((count += 6) >= 8) raw += static_cast<char>((bits >> (count -= 8)) & 0xff);
      }
    }
    const std::string headers = raw.substr(0, raw.find("\r\n\r\n"));
    // The cast matters where char is signed: a byte of 0x80 or more would be negative there and
    // would pass the comparison.
    EXPECT_TRUE(std::all_of(headers.begin(), headers.end(), [](char c) {
      return static_cast<unsigned char>(c) < 0x80;
    })) << headers;
    // An address with such characters before the @ cannot stand in an address header without
    // SMTPUTF8. It goes into Comments instead, which is free text and can carry it as encoded
    // words.
    EXPECT_EQ(headerCount(mail, "Reply-To"), 0);
    EXPECT_EQ(header(mail, "Comments"), "Reply to " + address);
    EXPECT_EQ(body(mail), m.body + "\n");
    EXPECT_TRUE(mail["mail_options"].empty()) << mail["mail_options"];
    EXPECT_TRUE(mail["defects"].empty()) << mail["defects"];
  }
}

// Whichever step the server goes quiet at, the send ends within its time limit and a second: a
// bound the transport promises on the wall clock.
TEST(MailTransport, AServerThatGoesQuietAtAnyStepIsGivenUpOnInTime) {
  auto transport = engine::makeCurlMailTransport();
  for (const char* mode :
       {"stall", "silent-starttls", "silent-auth", "silent-mail", "silent-rcpt", "silent-data", "silent-dot"}) {
    SCOPED_TRACE(mode);
    SmtpTestServer server({mode});
    engine::MailServer settings = testServer(server.port());
    // Shorter than the 5 s connect limit in the shared settings, so the total limit is the one
    // that has to take effect.
    settings.timeoutSeconds = 1.5;
    const auto start = std::chrono::steady_clock::now();
    const engine::MailResult r = transport->send(settings, sample());
    const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_FALSE(r.sent);
    EXPECT_NE(r.error.find("timed out"), std::string::npos) << r.error;
    EXPECT_LE(took, settings.timeoutSeconds + 1.0);
    ::testing::Test::RecordProperty(std::string("seconds_") + mode, std::to_string(took));
    // When the quiet comes after the final dot, the server may already hold the mail although the
    // send reports a failure. In the other modes it must have stored nothing.
    EXPECT_TRUE(server.mails().empty() || std::string(mode) == "silent-dot");
  }
}

// A server that accepts the mail and then cuts the line has still accepted it.
TEST(MailTransport, AMailAcceptedBeforeTheLineDropsCountsAsSent) {
  SmtpTestServer server({"drop-after-accept"});
  auto transport = engine::makeCurlMailTransport();
  engine::MailServer settings = testServer(server.port());
  settings.timeoutSeconds = 2;
  const auto start = std::chrono::steady_clock::now();
  const engine::MailResult r = transport->send(settings, sample());
  const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // The server's acceptance decides the result; what happens to the connection afterwards must not
  // turn it into a failure, or a retry would deliver the mail twice.
  EXPECT_TRUE(r.sent) << r.error;
  EXPECT_EQ(server.mails().size(), 1u);
  EXPECT_LE(took, settings.timeoutSeconds + 1.0);
}

// A game closing while a send waits on a quiet server gives it a short grace, then cuts it off;
// a send that finishes within the grace is not disturbed.
TEST(MailTransport, ClosingGivesSendsUnderWayAShortGraceOnly) {
  auto transport = engine::makeCurlMailTransport();
  SmtpTestServer quiet({"silent-dot"});
  SmtpTestServer slow({"slow", 0.3});
  // Each thread writes its own result, and both are read only after the joins, so no lock is
  // needed.
  engine::MailResult quietResult, slowResult;
  std::thread a([&] { quietResult = transport->send(testServer(quiet.port()), sample()); });
  std::thread b([&] { slowResult = transport->send(testServer(slow.port()), sample()); });
  std::this_thread::sleep_for(std::chrono::milliseconds(300));  // both are talking to their servers
  const auto start = std::chrono::steady_clock::now();
  transport->closing(1.0);
  a.join();
  b.join();
  const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_FALSE(quietResult.sent);
  EXPECT_NE(quietResult.error.find("closed"), std::string::npos) << quietResult.error;
  EXPECT_TRUE(slowResult.sent) << slowResult.error;
  // Both sends have a limit of 10 s of their own, so ending this soon shows that the closing call
  // cut the quiet one off. The half second on top of the grace allows for threads winding down.
  EXPECT_LE(took, 1.0 + 0.5);
  // Once closing, nothing new is sent.
  EXPECT_FALSE(transport->send(testServer(slow.port()), sample()).sent);
  EXPECT_EQ(slow.mails().size(), 1u);
}

}  // namespace
