#pragma once
// One plain-text mail, the server it goes through, and the transport that carries it. A build may
// have no transport at all (the browser has no sockets): Runtime::mailTransport() is then null.
#include <ctime>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

// Whether a transport can exist in this build at all: the browser has none, so code that only
// leads up to a send can be left out of its download.
#ifdef __EMSCRIPTEN__
inline constexpr bool kBuildCanSendMail = false;
#else
inline constexpr bool kBuildCanSendMail = true;
#endif

struct MailServer {
  std::string host;
  int port = 587;
  std::string user;
  std::string password;  // never logged
  std::string caFile;    // empty: the system's certificate authorities
  double connectTimeoutSeconds = 10;
  double timeoutSeconds = 30;  // the whole exchange, connection included
};

struct MailMessage {
  std::string from;     // the sending account: envelope sender and From header
  std::string to;       // the one recipient
  std::string replyTo;  // empty: no Reply-To header
  std::string subject;  // UTF-8
  std::string body;     // UTF-8 plain text, any line ends
};

struct MailResult {
  bool sent = false;
  std::string error;  // one line naming the cause; never holds the password
};

class MailTransport {
 public:
  virtual ~MailTransport() = default;
  // Blocks until the server accepted or refused the mail, or a time limit ran out. Callable from
  // any thread; calls may overlap.
  virtual MailResult send(const MailServer& server, const MailMessage& mail) = 0;
  // The game is closing: sends under way get `graceSeconds` more to finish, then are cut off and
  // answer not sent; sends after this call fail at once.
  virtual void closing(double graceSeconds) = 0;
};

// An address that can stand in a header and in the SMTP envelope as it is: one '@' with text on
// both sides, and no space, control character, angle bracket, quote, comma, semicolon or colon.
bool isEnvelopeSafeAddress(std::string_view address);
// Text for a header: every control character (CR, LF and NUL among them) becomes a space.
std::string headerSafe(std::string_view text);
// A host name or address literal a URL can carry unchanged (letters, digits, '.', '-', or [v6]).
bool isPlainHost(std::string_view host);

// The message as handed to the server after DATA: RFC 5322 headers (Date, Message-ID, From, To,
// Reply-To, Subject as encoded words when not plain ASCII, MIME with UTF-8 and quoted-printable)
// and the body, CRLF line ends throughout. The headers are ASCII only, so any server takes them
// with or without SMTPUTF8: a reply address with UTF-8 in it goes into an encoded Comments header
// instead of Reply-To. The SMTP layer does the dot-stuffing.
std::string formatMail(const MailMessage& mail, std::time_t now, std::string_view messageId);
// "<random.time@domain-of-from>"
std::string makeMessageId(std::string_view from, std::time_t now);

}  // namespace engine
