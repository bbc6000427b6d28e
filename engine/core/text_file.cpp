/*
 * Checks that a path names a regular file and reads it whole, up to a size limit. Reading tests
 * the type twice: by path, before anything is opened, and again on the descriptor, which stays on
 * the same file whatever happens to the path. Failures return false or nothing and put the reason
 * in `error`, which success leaves untouched.
 */
#include "engine/core/text_file.h"

#include <cerrno>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {
namespace {

const char* kindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "a directory";
  if (S_ISFIFO(mode)) return "a pipe";
  if (S_ISSOCK(mode)) return "a socket";
  if (S_ISCHR(mode)) return "a character device";
  if (S_ISBLK(mode)) return "a block device";
  return "not a regular file";
}

std::string notRegular(const std::filesystem::path& file, mode_t mode) {
  if (S_ISDIR(mode)) return file.string() + " is a directory";
  return file.string() + " is not a regular file (it is " + kindOf(mode) + ")";
}

}  // namespace

std::string_view withoutByteOrderMark(std::string_view text) {
  constexpr std::string_view kMark = "\xEF\xBB\xBF";
  // substr shortens itself to the text, so input under three bytes simply fails to match.
  if (text.substr(0, kMark.size()) == kMark) text.remove_prefix(kMark.size());
  return text;
}

bool isRegularFile(const std::filesystem::path& file, std::string& error) {
  struct stat st {};
  // stat follows links, so a link whose target is gone is reported as not existing.
  if (::stat(file.c_str(), &st) != 0) {
    error = errno == ENOENT ? file.string() + " does not exist"
                            : file.string() + " could not be read (" + std::generic_category().message(errno) + ")";
    return false;
  }
  if (!S_ISREG(st.st_mode)) {
    error = notRegular(file, st.st_mode);
    return false;
  }
  return true;
}

std::optional<std::string> readTextFile(const std::filesystem::path& file, std::string& error, std::size_t maxBytes) {
  if (!isRegularFile(file, error)) return std::nullopt;
  // Opened without waiting and checked again on the open file: a pipe put there since the check
  // would otherwise block the open until something writes to it.
  const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    error = file.string() + " could not be read";
    return std::nullopt;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    error = notRegular(file, st.st_mode);
    ::close(fd);
    return std::nullopt;
  }
  std::string text;
  char chunk[16384];
  while (true) {
    const ssize_t n = ::read(fd, chunk, sizeof chunk);
    // A signal cut the read short before any data arrived; this is no failure, so it tries again.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      error = file.string() + " could not be read";
      ::close(fd);
      return std::nullopt;
    }
    if (n == 0) break;
    text.append(chunk, static_cast<std::size_t>(n));
    // Counted while reading, so a file that grows meanwhile is bounded too. Exactly maxBytes
    // passes, a byte-order mark counts towards the limit, and the buffer overshoots by at most one
    // chunk.
    if (text.size() > maxBytes) {
      error = file.string() + " is larger than " + std::to_string(maxBytes) + " bytes";
      ::close(fd);
      return std::nullopt;
    }
  }
  ::close(fd);
  return std::string(withoutByteOrderMark(text));
}

}  // namespace engine
