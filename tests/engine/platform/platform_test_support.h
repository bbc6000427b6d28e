#pragma once
// Shared by the platform tests: a fresh folder, a log capture, the fixture folder, and pixels of a
// screenshot addressed in design space.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/log.h"
#include "engine/platform/sdl/sdl_platform.h"

namespace platform_test {

inline std::filesystem::path fixtures() { return std::filesystem::path(__FILE__).parent_path() / "fixtures"; }

class TempDir {
 public:
  TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "glam-platform-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

class LogCapture {
 public:
  LogCapture() : sink_(std::make_shared<engine::CapturingSink>()) { engine::addLogSink(sink_); }
  ~LogCapture() { engine::removeLogSink(sink_); }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;
  int count(engine::LogLevel level, std::string_view fragment) const {
    const auto lines = sink_->lines();
    return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const engine::CapturingSink::Line& l) {
      return l.level == level && l.text.find(fragment) != std::string::npos;
    }));
  }
  engine::CapturingSink& sink() const { return *sink_; }

 private:
  std::shared_ptr<engine::CapturingSink> sink_;
};

using Rgb = std::array<int, 3>;

inline Rgb rgb(unsigned hex) { return {static_cast<int>((hex >> 16) & 0xff), static_cast<int>((hex >> 8) & 0xff), static_cast<int>(hex & 0xff)}; }

// The pixel under a design-space point (y up) of a 1080 x 1920 screenshot.
inline Rgb pixelAt(const engine::RgbaImage& image, float x, float y) {
  const int col = std::clamp(static_cast<int>(x), 0, image.width - 1);
  const int row = std::clamp(image.height - 1 - static_cast<int>(y), 0, image.height - 1);
  const auto p = image.at(col, row);
  return {p[0], p[1], p[2]};
}

inline bool near(const Rgb& a, const Rgb& b, int tolerance = 3) {
  for (int i = 0; i < 3; ++i)
    if (std::abs(a[i] - b[i]) > tolerance) return false;
  return true;
}

inline std::string str(const Rgb& c) {
  return "(" + std::to_string(c[0]) + "," + std::to_string(c[1]) + "," + std::to_string(c[2]) + ")";
}

}  // namespace platform_test
