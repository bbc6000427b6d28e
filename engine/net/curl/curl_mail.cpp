#include "engine/net/curl/curl_mail.h"

#include <cstring>
#include <ctime>
#include <mutex>

#include <curl/curl.h>
#include <fmt/format.h>

namespace engine {
namespace {

struct Upload {
  std::string data;
  std::size_t offset = 0;
};

std::size_t readUpload(char* buffer, std::size_t size, std::size_t count, void* user) {
  auto& up = *static_cast<Upload*>(user);
  const std::size_t n = std::min(size * count, up.data.size() - up.offset);
  std::memcpy(buffer, up.data.data() + up.offset, n);
  up.offset += n;
  return n;
}

// One line, with no trace of the account's secret even if a reply echoed it.
std::string scrub(std::string text, const MailServer& server) {
  for (char& c : text)
    if (static_cast<unsigned char>(c) < 0x20) c = ' ';
  if (!server.password.empty()) {
    for (auto p = text.find(server.password); p != std::string::npos; p = text.find(server.password))
      text.replace(p, server.password.size(), "***");
  }
  return text;
}

class CurlMailTransport : public MailTransport {
 public:
  MailResult send(const MailServer& server, const MailMessage& mail) override {
    if (!isPlainHost(server.host)) return {false, "no usable mail server host is set"};
    if (server.port <= 0 || server.port > 65535) return {false, fmt::format("mail server port {} is not valid", server.port)};
    if (!isEnvelopeSafeAddress(mail.from)) return {false, "the sending account is not a usable address"};
    if (!isEnvelopeSafeAddress(mail.to)) return {false, "the recipient is not a usable address"};
    if (!mail.replyTo.empty() && !isEnvelopeSafeAddress(mail.replyTo)) return {false, "the reply address is not usable"};

    CURL* curl = curl_easy_init();
    if (!curl) return {false, "the mail library could not start"};
    const std::time_t now = std::time(nullptr);
    Upload upload{formatMail(mail, now, makeMessageId(mail.from, now))};
    const std::string url = fmt::format("smtp://{}:{}", server.host, server.port);
    const std::string from = "<" + mail.from + ">";
    const std::string to = "<" + mail.to + ">";
    curl_slist* rcpt = curl_slist_append(nullptr, to.c_str());
    char errbuf[CURL_ERROR_SIZE] = {};

    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "smtp");
    curl_easy_setopt(curl, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_ALL));
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!server.caFile.empty()) curl_easy_setopt(curl, CURLOPT_CAINFO, server.caFile.c_str());
    if (!server.user.empty()) {
      curl_easy_setopt(curl, CURLOPT_USERNAME, server.user.c_str());
      curl_easy_setopt(curl, CURLOPT_PASSWORD, server.password.c_str());
    }
    curl_easy_setopt(curl, CURLOPT_MAIL_FROM, from.c_str());
    curl_easy_setopt(curl, CURLOPT_MAIL_RCPT, rcpt);
    curl_easy_setopt(curl, CURLOPT_READFUNCTION, readUpload);
    curl_easy_setopt(curl, CURLOPT_READDATA, &upload);
    curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(server.connectTimeoutSeconds * 1000));
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(server.timeoutSeconds * 1000));
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);  // signals and worker threads do not mix
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errbuf);

    const CURLcode code = curl_easy_perform(curl);
    long reply = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &reply);
    curl_slist_free_all(rcpt);
    curl_easy_cleanup(curl);
    if (code == CURLE_OK) return {true, {}};
    std::string why = errbuf[0] ? errbuf : curl_easy_strerror(code);
    // A refusal names the server's code; the reply's text stays out, it may echo what was sent.
    if (reply >= 400 && why.find(std::to_string(reply)) == std::string::npos)
      why = fmt::format("the server refused the mail ({}: {})", reply, why);
    return {false, scrub(fmt::format("{}:{}: {}", server.host, server.port, why), server)};
  }
};

}  // namespace

std::shared_ptr<MailTransport> makeCurlMailTransport() {
  static std::once_flag once;
  static bool ready = false;
  std::call_once(once, [] { ready = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK; });
  if (!ready) return nullptr;
  return std::make_shared<CurlMailTransport>();
}

}  // namespace engine
