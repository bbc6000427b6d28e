/*
 * Runs a Python mail server as a child process, makes short-lived certificates for it and writes
 * settings that point the game at it. The certificates are made once, on first use; the server's
 * constructor picks a pair, forks, and learns the port from the child's output. Received mails are
 * read back from JSON files in the server's own folder. writeMailSettings names the authority that
 * signed the server's certificate, so the client can verify it.
 */
#include "tests/harness/smtp_server.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/harness/test_support.h"

namespace testing_harness {
namespace {

const char* kPython = "/usr/bin/python3";  // Debian's, where python3-aiosmtpd is installed

void run(const std::string& command) {
  // The tool's output is discarded, so the exception carries the command for running it by hand.
  if (std::system((command + " >/dev/null 2>&1").c_str()) != 0)
    throw std::runtime_error("test set-up failed: " + command);
}

std::string q(const std::filesystem::path& p) { return "'" + p.string() + "'"; }

void makeAuthority(const std::filesystem::path& dir, const std::string& name, const std::string& cn) {
  // -x509 makes the certificate self-signed, and -nodes leaves the key without a passphrase, so
  // nothing prompts during a test run.
  run("openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 3 -subj '/CN=" + cn +
      "' -addext basicConstraints=critical,CA:TRUE -addext keyUsage=critical,keyCertSign,cRLSign -keyout " +
      q(dir / (name + ".key")) + " -out " + q(dir / (name + ".pem")));
}

void makeServerCert(const std::filesystem::path& dir, const std::string& name, const std::string& cn,
                    const std::string& altNames) {
  {
    // The enclosing braces close the stream, which flushes the extensions to disk before openssl
    // reads them.
    std::ofstream ext(dir / (name + ".ext"));
    ext << "subjectAltName=" << altNames << "\nbasicConstraints=CA:FALSE\n"
        << "keyUsage=digitalSignature,keyEncipherment\nextendedKeyUsage=serverAuth\n";
  }
  run("openssl req -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -subj '/CN=" + cn + "' -keyout " +
      q(dir / (name + ".key")) + " -out " + q(dir / (name + ".csr")));
  // Signs the request with ca.pem and ca.key, so that authority must already have been made in the
  // same folder.
  run("openssl x509 -req -days 2 -in " + q(dir / (name + ".csr")) + " -CA " + q(dir / "ca.pem") + " -CAkey " +
      q(dir / "ca.key") + " -CAcreateserial -extfile " + q(dir / (name + ".ext")) + " -out " +
      q(dir / (name + ".pem")));
}

}  // namespace

const TestCertificates& TestCertificates::get() {
  // Declared before the certificates so that the folder exists when they are made. As function
  // statics, both are set up once per process.
  static TempDir dir;
  static const TestCertificates certs = [] {
    const auto& d = dir.path();
    // "ca" comes first because it signs both server certificates. "other" signs neither, so a
    // client that trusts it alone must reject them.
    makeAuthority(d, "ca", "Glam Duel Test Authority");
    makeAuthority(d, "other", "Another Authority");
    makeServerCert(d, "server", "127.0.0.1", "IP:127.0.0.1,DNS:localhost");
    // Signed by the same authority but for another host, so the name check is what refuses it.
    makeServerCert(d, "wrong", "mail.elsewhere.example", "DNS:mail.elsewhere.example");
    TestCertificates c;
    c.caFile = d / "ca.pem";
    c.otherCaFile = d / "other.pem";
    c.serverCert = d / "server.pem";
    c.serverKey = d / "server.key";
    c.wrongHostCert = d / "wrong.pem";
    c.wrongHostKey = d / "wrong.key";
    return c;
  }();
  return certs;
}

SmtpTestServer::SmtpTestServer(Options options) {
  const auto& certs = TestCertificates::get();
  std::string templ = (std::filesystem::temp_directory_path() / "glam-smtp-XXXXXX").string();
  if (!mkdtemp(templ.data())) throw std::runtime_error("mkdtemp failed");
  dir_ = templ;
  const std::string script = std::string(GLAM_TEST_FIXTURES) + "/smtp_test_server.py";
  std::vector<std::string> args = {
      kPython,      script,
      "--cert",     (options.wrongHostCertificate ? certs.wrongHostCert : certs.serverCert).string(),
      "--key",      (options.wrongHostCertificate ? certs.wrongHostKey : certs.serverKey).string(),
      "--user",     kUser,
      "--password", kPassword,
      "--out",      dir_.string(),
      "--mode",     options.mode,
      "--delay",    std::to_string(options.delay)};
  // Everything the child needs is ready before fork: it only redirects and execs.
  std::vector<char*> argv;
  // These pointers refer into the strings of args, which must stay alive and unchanged until the
  // exec.
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  int out[2];
  if (pipe(out) != 0) throw std::runtime_error("pipe failed");
  pid_ = fork();
  if (pid_ < 0) throw std::runtime_error("fork failed");
  if (pid_ == 0) {
    // A test that dies (a sanitizer report, a crash) takes its server along, rather than leave
    // it holding the test runner's output open.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    // The child's standard output becomes the pipe; the two original descriptors are then surplus.
    dup2(out[1], STDOUT_FILENO);
    close(out[0]);
    close(out[1]);
    execv(kPython, argv.data());
    // Reached if execv fails. _exit skips the static destructors, which would otherwise delete the
    // parent's certificate folder from the child.
    _exit(127);
  }
  // While the parent held its own write end, a child that died early would not show up as end of
  // file.
  close(out[1]);
  // The first line is the port; give the interpreter a generous while to get there.
  std::string line;
  pollfd pfd{out[0], POLLIN, 0};
  while (line.find('\n') == std::string::npos) {
    // The limit is 20 seconds per wait. A timeout, an error or end of file leaves the loop; with
    // nothing read, the port parses as 0 and the constructor throws.
    if (poll(&pfd, 1, 20000) <= 0) break;
    char buf[64];
    const ssize_t n = read(out[0], buf, sizeof buf);
    if (n <= 0) break;
    line.append(buf, static_cast<std::size_t>(n));
  }
  close(out[0]);
  port_ = std::atoi(line.c_str());
  if (port_ <= 0) throw std::runtime_error("the test mail server did not start (is python3-aiosmtpd installed?)");
}

SmtpTestServer::~SmtpTestServer() {
  if (pid_ > 0) {
    kill(pid_, SIGTERM);
    int status = 0;
    // Waiting reaps the child and makes sure it has stopped writing before its folder is removed.
    waitpid(pid_, &status, 0);
  }
  std::error_code ec;
  std::filesystem::remove_all(dir_, ec);
}

std::vector<nlohmann::json> SmtpTestServer::mails() const {
  std::vector<std::filesystem::path> files;
  for (const auto& e : std::filesystem::directory_iterator(dir_))
    if (e.path().extension() == ".json") files.push_back(e.path());
  // Directory iteration has no set order, so sorting by path makes the result repeatable.
  std::sort(files.begin(), files.end());
  std::vector<nlohmann::json> out;
  for (const auto& f : files) {
    std::ifstream in(f);
    out.push_back(nlohmann::json::parse(in));
  }
  return out;
}

int unusedPort() {
  const int s = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 asks the system to choose a free one, which getsockname then reads back. The socket is
  // closed without listening, so a connection to that port should be refused; nothing reserves it
  // afterwards.
  addr.sin_port = 0;
  socklen_t len = sizeof addr;
  bind(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  getsockname(s, reinterpret_cast<sockaddr*>(&addr), &len);
  close(s);
  return ntohs(addr.sin_port);
}

std::filesystem::path writeMailSettings(const std::filesystem::path& dir, int port, const std::string& extra) {
  const auto file = dir / "mail-settings.ini";
  {
    // The scope ends the write before the permissions are changed, so the finished file is on disk
    // when its path is returned. extra goes last and must bring its own line breaks.
    std::ofstream out(file);
    out << "support.mailbox = help@support.test\n"
        << "smtp.host = 127.0.0.1\n"
        << "smtp.port = " << port << "\n"
        << "smtp.user = " << SmtpTestServer::kUser << "\n"
        << "smtp.password = " << SmtpTestServer::kPassword << "\n"
        << "smtp.ca_file = " << TestCertificates::get().caFile.string() << "\n"
        << "smtp.connect_timeout_seconds = 5\n"
        << "smtp.timeout_seconds = 10\n"
        << extra;
  }
  // The file holds a password, so access is limited to its owner.
  std::filesystem::permissions(file, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  return file;
}

}  // namespace testing_harness
