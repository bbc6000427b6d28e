/*
 * Hands each message to the registered sinks and implements the memory, stderr and file ones. The
 * sink list is one process-wide object behind its own mutex; a log call copies it, escapes the
 * message if needed and writes with that mutex released. Several threads can therefore be inside
 * one sink at once, which is why the memory and file sinks lock for themselves.
 */
#include "engine/core/log.h"

#include <algorithm>
#include <cstdio>

namespace engine {
namespace {

struct Sinks {
  std::mutex mutex;
  std::vector<std::shared_ptr<LogSink>> list;
};

Sinks& sinks() {
  // Built on first use, so logging already works while other globals are being constructed.
  static Sinks s;
  return s;
}

}  // namespace

std::string_view levelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "info";
}

void CapturingSink::write(LogLevel level, std::string_view message) {
  std::lock_guard lock(mutex_);
  lines_.push_back({level, std::string(message)});
}

std::vector<CapturingSink::Line> CapturingSink::lines() const {
  std::lock_guard lock(mutex_);
  return lines_;
}

bool CapturingSink::contains(std::string_view fragment) const {
  std::lock_guard lock(mutex_);
  return std::any_of(lines_.begin(), lines_.end(),
                     [&](const Line& l) { return l.text.find(fragment) != std::string::npos; });
}

bool CapturingSink::contains(LogLevel level, std::string_view fragment) const {
  std::lock_guard lock(mutex_);
  return std::any_of(lines_.begin(), lines_.end(),
                     [&](const Line& l) { return l.level == level && l.text.find(fragment) != std::string::npos; });
}

void CapturingSink::clear() {
  std::lock_guard lock(mutex_);
  lines_.clear();
}

void StderrSink::write(LogLevel level, std::string_view message) {
  // The length is passed because a string_view need not end in a null; the level names are whole
  // literals, so plain %s suits them.
  std::fprintf(stderr, "[%s] %.*s\n", levelName(level).data(), static_cast<int>(message.size()), message.data());
}

// If opening fails, file_ stays null and each write returns without doing anything.
FileSink::FileSink(const std::filesystem::path& path) { file_ = std::fopen(path.c_str(), "a"); }

FileSink::~FileSink() {
  if (file_) std::fclose(file_);
}

void FileSink::write(LogLevel level, std::string_view message) {
  if (!file_) return;
  std::lock_guard lock(mutex_);
  std::fprintf(file_, "[%s] %.*s\n", levelName(level).data(), static_cast<int>(message.size()), message.data());
  std::fflush(file_);
}

void addLogSink(std::shared_ptr<LogSink> sink) {
  std::lock_guard lock(sinks().mutex);
  sinks().list.push_back(std::move(sink));
}

void removeLogSink(const std::shared_ptr<LogSink>& sink) {
  std::lock_guard lock(sinks().mutex);
  auto& l = sinks().list;
  // A sink that was added twice loses both entries.
  l.erase(std::remove(l.begin(), l.end(), sink), l.end());
}

void clearLogSinks() {
  std::lock_guard lock(sinks().mutex);
  sinks().list.clear();
}

std::string escapeControls(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    // Tested as unsigned, since bytes from 0x80 up would be negative in a signed char and UTF-8
    // text would be escaped as controls.
    if (c >= 0x20 && c != 0x7f) {
      out += ch;
      continue;
    }
    switch (c) {
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default: out += fmt::format("\\x{:02x}", c);
    }
  }
  return out;
}

void log(LogLevel level, std::string_view message) {
  std::vector<std::shared_ptr<LogSink>> copy;
  {
    std::lock_guard lock(sinks().mutex);
    // The copied pointers keep a sink alive if it is removed meanwhile, and a sink may add or
    // remove sinks without deadlock.
    copy = sinks().list;
  }
  if (copy.empty()) return;
  // Values from outside (an address, a setting, a file's text) end up in messages: a line break
  // among them must not start a line of its own.
  const bool clean = std::none_of(message.begin(), message.end(), [](char ch) {
    const auto c = static_cast<unsigned char>(ch);
    return c < 0x20 || c == 0x7f;
  });
  // Declared outside the loop because `line` may point into it.
  const std::string escaped = clean ? std::string() : escapeControls(message);
  const std::string_view line = clean ? message : std::string_view(escaped);
  for (auto& s : copy) s->write(level, line);
}

}  // namespace engine
