/*
 * Builds the text of a mail and checks the addresses and host names used to send it. formatMail
 * writes the headers, an empty line and then the body. Addresses, subject and message id pass
 * through headerSafe, so a line break in them cannot start another header, and text that is not
 * short plain ASCII becomes base64 encoded words. The body is written as quoted-printable. The
 * address and host checks are separate calls: formatMail does not refuse an unusable address, so a
 * sender has to check first.
 */
#include "engine/net/mail.h"

#include <algorithm>
#include <cctype>
#include <random>

#include <fmt/format.h>

namespace engine {
namespace {

// Bytes from 0x80 up do not count as control characters, so UTF-8 text passes through intact.
bool isControl(unsigned char c) { return c < 0x20 || c == 0x7f; }

constexpr char kBase64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

std::string base64(std::string_view in) {
  std::string out;
  std::size_t i = 0;
  // Written as i + 2 < size, since size - 2 would wrap around for inputs shorter than two bytes.
  for (; i + 2 < in.size(); i += 3) {
    const unsigned v = (static_cast<unsigned char>(in[i]) << 16) | (static_cast<unsigned char>(in[i + 1]) << 8) |
                       static_cast<unsigned char>(in[i + 2]);
    out += kBase64[(v >> 18) & 63];
    out += kBase64[(v >> 12) & 63];
    out += kBase64[(v >> 6) & 63];
    out += kBase64[v & 63];
  }
  // One or two bytes remain and are padded to four characters: "M" gives "TQ==" and "Ma" gives
  // "TWE=".
  if (i < in.size()) {
    unsigned v = static_cast<unsigned char>(in[i]) << 16;
    if (i + 1 < in.size()) v |= static_cast<unsigned char>(in[i + 1]) << 8;
    out += kBase64[(v >> 18) & 63];
    out += kBase64[(v >> 12) & 63];
    out += i + 1 < in.size() ? kBase64[(v >> 6) & 63] : '=';
    out += '=';
  }
  return out;
}

bool isAscii(std::string_view s) {
  for (unsigned char c : s)
    if (c > 0x7e) return false;
  return true;
}

bool plainAscii(std::string_view s) {
  for (unsigned char c : s)
    if (c < 0x20 || c > 0x7e) return false;
  // A reader could take "=?" for the start of an encoded word, so such text has to be encoded
  // itself.
  return s.find("=?") == std::string_view::npos;
}

// An unstructured header ("Subject", "Comments") with the text, as encoded words of at most 75
// characters when it is not short plain ASCII; each word holds whole UTF-8 sequences so no
// character is split between two words.
std::string unstructuredHeader(std::string_view name, std::string_view value) {
  const std::string text = headerSafe(value);
  // With "Comments: " in front, 66 characters make a line of 76.
  if (plainAscii(text) && text.size() <= 66) return std::string(name) + ": " + text + "\r\n";
  std::string out = std::string(name) + ":";
  std::size_t i = 0;
  constexpr std::size_t kChunk = 39;  // 52 base64 characters: a first line of 73 with "Subject:" or "Comments:"
  while (i < text.size()) {
    // Backs up while the cut would fall on a UTF-8 continuation byte: a three-byte character
    // starting at byte 38 moves the end from 39 to 38. At least one byte is kept, so malformed
    // text cannot stall the loop.
    std::size_t end = std::min(text.size(), i + kChunk);
    while (end < text.size() && end > i + 1 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    // The leading space makes each further line a continuation of the header; mail readers drop
    // the break between adjacent encoded words, which joins the pieces again.
    out += " =?UTF-8?B?" + base64(std::string_view(text).substr(i, end - i)) + "?=\r\n";
    i = end;
  }
  if (text.empty()) out += "\r\n";
  return out;
}

// Quoted-printable (RFC 2045): lines of at most 76 characters, trailing blanks encoded, soft breaks.
std::string quotedPrintable(std::string_view body) {
  std::string out;
  std::string line;
  // A hard flush ends a line of the body; a soft one adds "=", which the reader removes along with
  // the break.
  auto flushLine = [&](bool hard) {
    if (!line.empty() && (line.back() == ' ' || line.back() == '\t')) {
      const char c = line.back();
      line.pop_back();
      line += fmt::format("={:02X}", static_cast<unsigned char>(c));
    }
    out += line;
    out += hard ? "\r\n" : "=\r\n";
    line.clear();
  };
  for (std::size_t i = 0; i < body.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(body[i]);
    if (c == '\r' || c == '\n') {
      // CRLF counts as one break, and a lone CR or LF as one too, so every style comes out as
      // CRLF.
      if (c == '\r' && i + 1 < body.size() && body[i + 1] == '\n') ++i;
      flushLine(true);
      continue;
    }
    if (isControl(c) && c != '\t') continue;  // NUL and the like never reach the server
    std::string piece;
    // A piece is one character or one whole "=XX" escape, so a soft break never splits an escape.
    // The equals sign itself becomes "=3D".
    if ((c >= 33 && c <= 126 && c != '=') || c == ' ' || c == '\t') piece = static_cast<char>(c);
    else piece = fmt::format("={:02X}", c);
    // Room for a trailing blank's encoding and the soft break's '='.
    if (line.size() + piece.size() > 72) flushLine(false);
    line += piece;
  }
  // Ends an unfinished last line; a body that already ends in a break gains no extra one.
  if (!line.empty()) flushLine(true);
  return out;
}

std::string rfc5322Date(std::time_t now) {
  std::tm tm{};
  // Broken down in UTC to match the fixed "+0000" below. The names come from tables, so the locale
  // cannot change them.
  gmtime_r(&now, &tm);
  static constexpr const char* kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  static constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                            "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  return fmt::format("{}, {:02d} {} {} {:02d}:{:02d}:{:02d} +0000", kDays[tm.tm_wday % 7], tm.tm_mday,
                     kMonths[tm.tm_mon % 12], tm.tm_year + 1900, tm.tm_hour, tm.tm_min, tm.tm_sec);
}

}  // namespace

bool isEnvelopeSafeAddress(std::string_view address) {
  const auto at = address.find('@');
  if (at == std::string_view::npos || at == 0 || at + 1 == address.size()) return false;
  if (address.find('@', at + 1) != std::string_view::npos) return false;
  for (unsigned char c : address) {
    if (isControl(c) || c == ' ') return false;
    // These characters have a meaning of their own in address syntax; inside "<...>" they could
    // close the address or split it. Quoted local parts are refused as a result.
    if (std::string_view("<>()[]\\,;:\"").find(static_cast<char>(c)) != std::string_view::npos) return false;
  }
  return true;
}

// Replaces each control byte with one space, so the length stays the same.
std::string headerSafe(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (isControl(static_cast<unsigned char>(c))) c = ' ';
  return out;
}

bool isPlainHost(std::string_view host) {
  if (host.empty() || host.size() > 253) return false;
  if (host.front() == '[') {
    // Brackets hold a literal IP address such as "[::1]"; the size test refuses an empty "[]".
    // Just the characters are checked, not whether they form a valid address.
    if (host.back() != ']' || host.size() < 3) return false;
    for (char c : host.substr(1, host.size() - 2))
      if (!std::isxdigit(static_cast<unsigned char>(c)) && c != ':' && c != '.') return false;
    return true;
  }
  for (char c : host)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '-') return false;
  return host.front() != '-' && host.front() != '.';
}

std::string formatMail(const MailMessage& mail, std::time_t now, std::string_view messageId) {
  std::string out;
  out += "Date: " + rfc5322Date(now) + "\r\n";
  out += "Message-ID: " + headerSafe(messageId) + "\r\n";
  out += "From: <" + headerSafe(mail.from) + ">\r\n";
  out += "To: <" + headerSafe(mail.to) + ">\r\n";
  if (!mail.replyTo.empty() && isAscii(mail.replyTo)) {
    out += "Reply-To: <" + headerSafe(mail.replyTo) + ">\r\n";
  } else if (!mail.replyTo.empty()) {
    // An address with UTF-8 in it has no ASCII form for an address header, and the server is
    // not asked for SMTPUTF8: it is named in an encoded comment instead (the body has it too).
    out += unstructuredHeader("Comments", "Reply to " + mail.replyTo);
  }
  out += unstructuredHeader("Subject", mail.subject);
  out += "MIME-Version: 1.0\r\n";
  out += "Content-Type: text/plain; charset=UTF-8\r\n";
  out += "Content-Transfer-Encoding: quoted-printable\r\n";
  // The empty line ends the headers; without it the body would be read as more of them.
  out += "\r\n";
  out += quotedPrintable(mail.body);
  return out;
}

std::string makeMessageId(std::string_view from, std::time_t now) {
  std::random_device rd;
  // Two 32-bit draws fill the upper and lower halves of the id's random part.
  const std::uint64_t r = (static_cast<std::uint64_t>(rd()) << 32) ^ rd();
  const auto at = from.rfind('@');
  std::string domain = at == std::string_view::npos ? std::string("localhost") : std::string(from.substr(at + 1));
  // A domain with UTF-8 or other characters outside a plain host name falls back too, which keeps
  // the id ASCII.
  if (!isPlainHost(domain)) domain = "localhost";
  return fmt::format("<{:016x}.{}@{}>", r, static_cast<long long>(now), domain);
}

}  // namespace engine
