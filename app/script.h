#pragma once
// Plays input from a file, one step a line: wait SECONDS, click PATH, drag PATH DX DY,
// type PATH TEXT, screenshot FILE, expect-scene NAME, wait-for PATH [SECONDS] (until the object
// is active and, a button, interactable), wait-for-scene NAME [SECONDS] (until that scene is
// loaded), quit. PATH is the object's names from its
// scene root joined by '/', in double quotes when a name holds spaces. Input is injected into the
// runtime and reaches the interface the way a player's does; a screenshot shows the frame before
// any later step's input.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/runtime.h"

namespace app {

class ScriptRunner {
 public:
  enum class Status { Running, Finished, Failed };
  struct Step {
    int line = 0;
    std::string verb;
    std::vector<std::string> args;
    std::string rest;       // everything after the first argument (the text of `type`)
    double seconds = 0;     // of `wait`; the time limit of `wait-for` and `wait-for-scene`
    double dx = 0, dy = 0;  // of `drag`
  };

  // Null with `error` set when the file cannot be read or holds an unknown step.
  static std::optional<ScriptRunner> load(const std::filesystem::path& file, std::string& error);
  static std::optional<ScriptRunner> parse(const std::string& text, std::string& error);

  // Runs before each frame.
  Status update(engine::Runtime& runtime);
  const std::string& error() const { return error_; }
  // Whether any step takes a picture (only then does a headless run need to draw).
  bool takesScreenshots() const;

 private:
  bool fail(const Step& s, const std::string& why);
  bool beginPointerStep(engine::Runtime& runtime, const Step& s);

  std::vector<Step> steps_;
  std::size_t next_ = 0;
  std::string error_;
  // The step under way: frames it has run and where it presses.
  int phase_ = -1;
  double waitUntil_ = 0;
  engine::Vec2 at_;
  engine::Vec2 dragBy_;
};

}  // namespace app
