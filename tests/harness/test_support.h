#pragma once
// Small fixtures every test layer shares: a scratch folder and a captured log.
#include <algorithm>
#include <filesystem>
#include <memory>
#include <string_view>

#include "engine/core/log.h"

namespace testing_harness {

// A fresh folder under the system's temporary directory, removed with the object.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// Captures every log line while it lives.
class LogCapture {
 public:
  LogCapture() : sink_(std::make_shared<engine::CapturingSink>()) { engine::addLogSink(sink_); }
  ~LogCapture() { engine::removeLogSink(sink_); }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;
  engine::CapturingSink& sink() const { return *sink_; }
  engine::CapturingSink& operator*() const { return *sink_; }
  engine::CapturingSink* operator->() const { return sink_.get(); }
  int count(engine::LogLevel level, std::string_view fragment) const {
    const auto lines = sink_->lines();
    return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const engine::CapturingSink::Line& l) {
      return l.level == level && l.text.find(fragment) != std::string::npos;
    }));
  }
  bool hasLevel(engine::LogLevel level) const { return count(level, "") > 0; }

 private:
  std::shared_ptr<engine::CapturingSink> sink_;
};

}  // namespace testing_harness
