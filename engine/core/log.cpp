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
  return std::any_of(lines_.begin(), lines_.end(), [&](const Line& l) {
    return l.level == level && l.text.find(fragment) != std::string::npos;
  });
}

void CapturingSink::clear() {
  std::lock_guard lock(mutex_);
  lines_.clear();
}

void StderrSink::write(LogLevel level, std::string_view message) {
  std::fprintf(stderr, "[%s] %.*s\n", levelName(level).data(), static_cast<int>(message.size()),
               message.data());
}

FileSink::FileSink(const std::filesystem::path& path) { file_ = std::fopen(path.c_str(), "a"); }

FileSink::~FileSink() {
  if (file_) std::fclose(file_);
}

void FileSink::write(LogLevel level, std::string_view message) {
  if (!file_) return;
  std::lock_guard lock(mutex_);
  std::fprintf(file_, "[%s] %.*s\n", levelName(level).data(), static_cast<int>(message.size()),
               message.data());
  std::fflush(file_);
}

void addLogSink(std::shared_ptr<LogSink> sink) {
  std::lock_guard lock(sinks().mutex);
  sinks().list.push_back(std::move(sink));
}

void removeLogSink(const std::shared_ptr<LogSink>& sink) {
  std::lock_guard lock(sinks().mutex);
  auto& l = sinks().list;
  l.erase(std::remove(l.begin(), l.end(), sink), l.end());
}

void clearLogSinks() {
  std::lock_guard lock(sinks().mutex);
  sinks().list.clear();
}

void log(LogLevel level, std::string_view message) {
  std::vector<std::shared_ptr<LogSink>> copy;
  {
    std::lock_guard lock(sinks().mutex);
    copy = sinks().list;
  }
  for (auto& s : copy) s->write(level, message);
}

}  // namespace engine
