#include "engine/net/curl/curl_mail.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <ctime>
#include <list>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include <curl/curl.h>
#include <dlfcn.h>
#include <fmt/format.h>
#include <sys/socket.h>
#include <unistd.h>

namespace engine {
namespace {

// libcurl and the two dozen libraries it needs (TLS, Kerberos, LDAP...) cost every launch a few
// milliseconds to load, and only the support mail uses them: they are loaded on the first send.
struct Curl {
  // Taking the types from curl's header keeps the signatures in step with it, and decltype does
  // not evaluate its operand, so no link to the library is needed.
  decltype(&curl_global_init) global_init = nullptr;
  decltype(&curl_easy_init) easy_init = nullptr;
  decltype(&curl_easy_setopt) easy_setopt = nullptr;
  decltype(&curl_easy_perform) easy_perform = nullptr;
  decltype(&curl_easy_getinfo) easy_getinfo = nullptr;
  decltype(&curl_easy_cleanup) easy_cleanup = nullptr;
  decltype(&curl_easy_strerror) easy_strerror = nullptr;
  decltype(&curl_slist_append) slist_append = nullptr;
  decltype(&curl_slist_free_all) slist_free_all = nullptr;
};

// The library, set up once; null (and why in `error`) when it cannot be loaded.
const Curl* loadCurl(std::string& error) {
  static std::once_flag once;
  static Curl curl;
  static std::string failure;
  static bool ready = false;
  // Threads that arrive during the first load wait for it. The outcome is kept either way: after a
  // failure, later sends report the same reason without trying again.
  std::call_once(once, [] {
    void* library = nullptr;
    // RTLD_NOW makes unresolved functions fail here instead of in the middle of a send, and
    // RTLD_LOCAL keeps the library's symbols out of the lookup for others.
    for (const char* name : {"libcurl.so.4", "libcurl.so"})
      if ((library = dlopen(name, RTLD_NOW | RTLD_LOCAL))) break;
    if (!library) {
      // Describes the last name tried, since a later dlopen failure replaces the earlier message.
      const char* why = dlerror();
      failure = fmt::format("the mail library could not be loaded ({})", why ? why : "libcurl.so.4 not found");
      return;
    }
    bool all = true;
    const auto bind = [&](auto& fn, const char* symbol) {
      fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(dlsym(library, symbol));
      all = all && fn;
    };
    bind(curl.global_init, "curl_global_init");
    bind(curl.easy_init, "curl_easy_init");
    bind(curl.easy_setopt, "curl_easy_setopt");
    bind(curl.easy_perform, "curl_easy_perform");
    bind(curl.easy_getinfo, "curl_easy_getinfo");
    bind(curl.easy_cleanup, "curl_easy_cleanup");
    bind(curl.easy_strerror, "curl_easy_strerror");
    bind(curl.slist_append, "curl_slist_append");
    bind(curl.slist_free_all, "curl_slist_free_all");
    // Never closed: libcurl's global state lives as long as the process.
    if (!all) failure = "the mail library lacks a function the game needs";
    else if (curl.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) failure = "the mail library could not start";
    else ready = true;
  });
  if (!ready) error = failure;
  return ready ? &curl : nullptr;
}

struct Upload {
  std::string data;
  std::size_t offset = 0;
};

// libcurl calls this repeatedly for the next piece, and a return of 0 ends the message. With a 16
// KB buffer, a 40 KB mail goes out as 16, 16 and 8 KB, then 0.
std::size_t readUpload(char* buffer, std::size_t size, std::size_t count, void* user) {
  auto& up = *static_cast<Upload*>(user);
  const std::size_t n = std::min(size * count, up.data.size() - up.offset);
  std::memcpy(buffer, up.data.data() + up.offset, n);
  up.offset += n;
  return n;
}

// One line, with no trace of the account's secret even if a reply echoed it.
std::string scrub(std::string text, const MailServer& server) {
  // Without the cast, UTF-8 bytes from 0x80 up would be negative where char is signed, and would
  // be blanked as well.
  for (char& c : text)
    if (static_cast<unsigned char>(c) < 0x20) c = ' ';
  if (!server.password.empty()) {
    for (auto p = text.find(server.password); p != std::string::npos; p = text.find(server.password))
      text.replace(p, server.password.size(), "***");
  }
  return text;
}

using Clock = std::chrono::steady_clock;

// One send under way: the sockets libcurl opened for it, and when it must be over. libcurl's own
// limits leave gaps (a wait for a server's reply after the final dot, or for its answer to QUIT,
// runs on a separate two-minute default), so a watcher cuts the sockets at the deadline: every
// wait inside libcurl then ends at once.
struct Send {
  Clock::time_point deadline;
  bool closing = false;  // the deadline is the closing game's, not the time limit
  bool cut = false;
  bool done = false;
  std::vector<curl_socket_t> sockets;
};

struct Sends {
  std::mutex mutex;
  std::condition_variable changed;
  std::list<Send> active;
  std::optional<Clock::time_point> closingBy;
};

struct SocketHooks {
  Sends* sends;
  Send* send;
};

curl_socket_t openSocket(void* user, curlsocktype, curl_sockaddr* address) {
  auto& hooks = *static_cast<SocketHooks*>(user);
  const curl_socket_t fd = ::socket(address->family, address->socktype | SOCK_CLOEXEC, address->protocol);
  if (fd == CURL_SOCKET_BAD) return fd;
  std::lock_guard lock(hooks.sends->mutex);
  if (hooks.send->cut) {
    ::close(fd);
    return CURL_SOCKET_BAD;
  }
  hooks.send->sockets.push_back(fd);
  return fd;
}

int closeSocket(void* user, curl_socket_t fd) {
  auto& hooks = *static_cast<SocketHooks*>(user);
  {
    // Under the lock, so the watcher never shuts down a number the system has given to another file.
    std::lock_guard lock(hooks.sends->mutex);
    auto& list = hooks.send->sockets;
    list.erase(std::remove(list.begin(), list.end(), fd), list.end());
    ::close(fd);
  }
  return 0;
}

// Also stops libcurl where it waits on no socket of ours (a name being looked up).
int progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  auto& hooks = *static_cast<SocketHooks*>(user);
  std::lock_guard lock(hooks.sends->mutex);
  return hooks.send->cut ? 1 : 0;
}

class CurlMailTransport : public MailTransport {
 public:
  MailResult send(const MailServer& server, const MailMessage& mail) override {
    if (!isPlainHost(server.host)) return {false, "no usable mail server host is set"};
    if (server.port <= 0 || server.port > 65535)
      return {false, fmt::format("mail server port {} is not valid", server.port)};
    if (!isEnvelopeSafeAddress(mail.from)) return {false, "the sending account is not a usable address"};
    if (!isEnvelopeSafeAddress(mail.to)) return {false, "the recipient is not a usable address"};
    if (!mail.replyTo.empty() && !isEnvelopeSafeAddress(mail.replyTo))
      return {false, "the reply address is not usable"};

    std::string loadError;
    const Curl* api = loadCurl(loadError);
    if (!api) return {false, loadError};

    const Clock::time_point start = Clock::now();
    const auto limit =
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(server.timeoutSeconds));
    Send* send = nullptr;
    {
      std::lock_guard lock(sends_.mutex);
      if (sends_.closingBy) return {false, "the game was closing"};
      send = &sends_.active.emplace_back();
      send->deadline = start + limit;
    }
    SocketHooks hooks{&sends_, send};
    std::thread watcher([this, send] { watch(*send); });
    MailResult result = perform(*api, server, mail, hooks);
    bool cut = false, closing = false;
    {
      std::lock_guard lock(sends_.mutex);
      send->done = true;
      cut = send->cut;
      closing = send->closing;
    }
    sends_.changed.notify_all();
    watcher.join();
    {
      std::lock_guard lock(sends_.mutex);
      sends_.active.remove_if([send](const Send& s) { return &s == send; });
    }
    if (!result.sent && cut) {
      result.error = closing ? fmt::format("{}:{}: the game closed before the server had accepted the mail",
                                           server.host, server.port)
                             : fmt::format("{}:{}: timed out: the server did not finish within {} s", server.host,
                                           server.port, server.timeoutSeconds);
    }
    return result;
  }

  void closing(double graceSeconds) override {
    const auto grace = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(graceSeconds));
    {
      std::lock_guard lock(sends_.mutex);
      const Clock::time_point by = Clock::now() + grace;
      sends_.closingBy = by;
      for (Send& s : sends_.active) {
        if (by < s.deadline) {
          s.deadline = by;
          s.closing = true;
        }
      }
    }
    sends_.changed.notify_all();
  }

 private:
  // Until the send is done or its deadline passes; then its sockets are shut down.
  void watch(Send& send) {
    std::unique_lock lock(sends_.mutex);
    while (!send.done) {
      if (Clock::now() >= send.deadline) {
        send.cut = true;
        for (curl_socket_t fd : send.sockets) ::shutdown(fd, SHUT_RDWR);
        return;
      }
      sends_.changed.wait_until(lock, send.deadline);
    }
  }

  MailResult perform(const Curl& api, const MailServer& server, const MailMessage& mail, SocketHooks& hooks) {
    CURL* curl = api.easy_init();
    if (!curl) return {false, "the mail library could not start"};
    const std::time_t now = std::time(nullptr);
    Upload upload{formatMail(mail, now, makeMessageId(mail.from, now))};
    const std::string url = fmt::format("smtp://{}:{}", server.host, server.port);
    const std::string from = "<" + mail.from + ">";
    const std::string to = "<" + mail.to + ">";
    curl_slist* rcpt = api.slist_append(nullptr, to.c_str());
    char errbuf[CURL_ERROR_SIZE] = {};
    const long limitMs = static_cast<long>(server.timeoutSeconds * 1000);

    api.easy_setopt(curl, CURLOPT_URL, url.c_str());
    api.easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "smtp");
    api.easy_setopt(curl, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_ALL));
    api.easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    api.easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!server.caFile.empty()) api.easy_setopt(curl, CURLOPT_CAINFO, server.caFile.c_str());
    if (!server.user.empty()) {
      api.easy_setopt(curl, CURLOPT_USERNAME, server.user.c_str());
      api.easy_setopt(curl, CURLOPT_PASSWORD, server.password.c_str());
    }
    api.easy_setopt(curl, CURLOPT_MAIL_FROM, from.c_str());
    api.easy_setopt(curl, CURLOPT_MAIL_RCPT, rcpt);
    api.easy_setopt(curl, CURLOPT_READFUNCTION, readUpload);
    api.easy_setopt(curl, CURLOPT_READDATA, &upload);
    api.easy_setopt(curl, CURLOPT_UPLOAD, 1L);
    api.easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(server.connectTimeoutSeconds * 1000));
    api.easy_setopt(curl, CURLOPT_TIMEOUT_MS, limitMs);
    // Each reply, QUIT's among them, waits no longer than the whole exchange may take.
    api.easy_setopt(curl, CURLOPT_SERVER_RESPONSE_TIMEOUT,
                    std::max(1L, static_cast<long>(std::ceil(server.timeoutSeconds))));
    // The connection ends with the send, inside it, rather than at a later clean-up.
    api.easy_setopt(curl, CURLOPT_FORBID_REUSE, 1L);
    api.easy_setopt(curl, CURLOPT_OPENSOCKETFUNCTION, openSocket);
    api.easy_setopt(curl, CURLOPT_OPENSOCKETDATA, &hooks);
    api.easy_setopt(curl, CURLOPT_CLOSESOCKETFUNCTION, closeSocket);
    api.easy_setopt(curl, CURLOPT_CLOSESOCKETDATA, &hooks);
    api.easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, progress);
    api.easy_setopt(curl, CURLOPT_XFERINFODATA, &hooks);
    api.easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    api.easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);  // signals and worker threads do not mix
    api.easy_setopt(curl, CURLOPT_ERRORBUFFER, errbuf);

    const CURLcode code = api.easy_perform(curl);
    long reply = 0;
    api.easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &reply);
    api.slist_free_all(rcpt);
    api.easy_cleanup(curl);
    if (code == CURLE_OK) return {true, {}};
    std::string why = errbuf[0] ? errbuf : api.easy_strerror(code);
    // A refusal names the server's code; the reply's text stays out, it may echo what was sent.
    if (reply >= 400 && why.find(std::to_string(reply)) == std::string::npos)
      why = fmt::format("the server refused the mail ({}: {})", reply, why);
    return {false, scrub(fmt::format("{}:{}: {}", server.host, server.port, why), server)};
  }

  Sends sends_;
};

}  // namespace

std::shared_ptr<MailTransport> makeCurlMailTransport() { return std::make_shared<CurlMailTransport>(); }

}  // namespace engine
