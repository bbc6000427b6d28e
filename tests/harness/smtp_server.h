#pragma once
// A real mail server for the tests: Debian's aiosmtpd on 127.0.0.1 and a free port, speaking
// STARTTLS with a certificate from a test authority made with openssl at test time, and AUTH
// against one account. Each server is its own process, ended with the object.
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include <sys/types.h>

namespace testing_harness {

// Made once per test process: a test authority and certificates it signed for 127.0.0.1 and for
// another host name, and a second authority that signed nothing the servers show.
struct TestCertificates {
  std::filesystem::path caFile;
  std::filesystem::path otherCaFile;
  std::filesystem::path serverCert, serverKey;        // for 127.0.0.1
  std::filesystem::path wrongHostCert, wrongHostKey;  // for mail.elsewhere.example
  static const TestCertificates& get();
};

class SmtpTestServer {
 public:
  static constexpr const char* kUser = "glam-sender@mail.test";
  static constexpr const char* kPassword = "s3cret-Pa55word";
  struct Options {
    // ok, rcpt550, rcpt451, data554, slow, stall (not even a greeting), nostarttls, noutf8,
    // silent-starttls, silent-auth, silent-mail, silent-rcpt, silent-data (that command never
    // answered), silent-dot (the final dot never answered), drop-after-accept (see
    // tests/fixtures/smtp_test_server.py)
    std::string mode = "ok";
    double delay = 1.0;  // slow: seconds before DATA is answered
    bool wrongHostCertificate = false;
  };

  explicit SmtpTestServer(Options options);
  SmtpTestServer() : SmtpTestServer(Options{}) {}
  ~SmtpTestServer();
  SmtpTestServer(const SmtpTestServer&) = delete;
  SmtpTestServer& operator=(const SmtpTestServer&) = delete;

  int port() const { return port_; }
  // Every mail accepted so far, in order (envelope, raw text, parsed headers and body).
  std::vector<nlohmann::json> mails() const;

 private:
  std::filesystem::path dir_;
  pid_t pid_ = -1;
  int port_ = 0;
};

// A port on 127.0.0.1 that nothing listens on (bound, then released).
int unusedPort();

// A settings file for the game that sends through 127.0.0.1:port with the test account and the
// test authority; `extra` lines are appended (later keys win). Written with owner-only access.
std::filesystem::path writeMailSettings(const std::filesystem::path& dir, int port, const std::string& extra = "");

}  // namespace testing_harness
