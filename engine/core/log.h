#pragma once
// The log: three levels, any number of sinks (stderr, a file in the data folder, a capture in tests).
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

namespace engine {

enum class LogLevel { Info, Warning, Error };

std::string_view levelName(LogLevel level);

class LogSink {
 public:
  virtual ~LogSink() = default;
  virtual void write(LogLevel level, std::string_view message) = 0;
};

// Keeps every line in memory; tests read it back.
class CapturingSink : public LogSink {
 public:
  struct Line {
    LogLevel level;
    std::string text;
  };
  void write(LogLevel level, std::string_view message) override;
  std::vector<Line> lines() const;
  bool contains(std::string_view fragment) const;
  bool contains(LogLevel level, std::string_view fragment) const;
  void clear();

 private:
  mutable std::mutex mutex_;
  std::vector<Line> lines_;
};

class StderrSink : public LogSink {
 public:
  void write(LogLevel level, std::string_view message) override;
};

// Appends to a file; opened once, flushed on every line so a crash keeps the tail.
class FileSink : public LogSink {
 public:
  explicit FileSink(const std::filesystem::path& path);
  ~FileSink() override;
  bool isOpen() const { return file_ != nullptr; }
  void write(LogLevel level, std::string_view message) override;

 private:
  std::FILE* file_ = nullptr;
  std::mutex mutex_;
};

// The sinks are process-wide: logging must work from any thread and before any scene exists.
void addLogSink(std::shared_ptr<LogSink> sink);
void removeLogSink(const std::shared_ptr<LogSink>& sink);
void clearLogSinks();

// Control characters in the message (line breaks included) are written as escapes (\n, \x1b), so
// one call is always one line.
void log(LogLevel level, std::string_view message);
std::string escapeControls(std::string_view text);
inline void logInfo(std::string_view message) { log(LogLevel::Info, message); }
inline void logWarning(std::string_view message) { log(LogLevel::Warning, message); }
inline void logError(std::string_view message) { log(LogLevel::Error, message); }

template <typename... Args>
void logInfo(fmt::format_string<Args...> f, Args&&... args) {
  log(LogLevel::Info, fmt::format(f, std::forward<Args>(args)...));
}
template <typename... Args>
void logWarning(fmt::format_string<Args...> f, Args&&... args) {
  log(LogLevel::Warning, fmt::format(f, std::forward<Args>(args)...));
}
template <typename... Args>
void logError(fmt::format_string<Args...> f, Args&&... args) {
  log(LogLevel::Error, fmt::format(f, std::forward<Args>(args)...));
}

}  // namespace engine
