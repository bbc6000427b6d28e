#include "app/script.h"

#include <fstream>
#include <sstream>

#include "engine/core/log.h"
#include "engine/ui/button.h"

namespace app {
namespace {

constexpr int kDragFrames = 12;

bool number(const std::string& s, double& out) {
  char* end = nullptr;
  out = std::strtod(s.c_str(), &end);
  return !s.empty() && end && *end == '\0';
}

}  // namespace

std::optional<ScriptRunner> ScriptRunner::load(const std::filesystem::path& file, std::string& error) {
  std::ifstream in(file);
  if (!in) {
    error = "script " + file.string() + " could not be read";
    return std::nullopt;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  return parse(ss.str(), error);
}

std::optional<ScriptRunner> ScriptRunner::parse(const std::string& text, std::string& error) {
  ScriptRunner r;
  std::istringstream in(text);
  std::string line;
  int number_ = 0;
  while (std::getline(in, line)) {
    ++number_;
    std::istringstream words(line);
    Step s;
    s.line = number_;
    if (!(words >> s.verb) || s.verb[0] == '#') continue;
    std::string w;
    while (words >> w) s.args.push_back(w);
    const auto first = line.find(s.args.empty() ? s.verb : s.args[0], line.find(s.verb) + s.verb.size());
    if (!s.args.empty()) s.rest = line.substr(first + s.args[0].size());
    if (!s.rest.empty() && s.rest[0] == ' ') s.rest.erase(0, 1);
    struct Shape {
      const char* verb;
      std::size_t minArgs;
    };
    static constexpr Shape kShapes[] = {{"wait", 1},       {"click", 1},        {"drag", 3}, {"type", 2},
                                        {"screenshot", 1}, {"expect-scene", 1}, {"quit", 0}};
    bool known = false;
    for (const auto& k : kShapes) {
      if (s.verb != k.verb) continue;
      known = true;
      if (s.args.size() < k.minArgs) {
        error = "script line " + std::to_string(number_) + ": '" + s.verb + "' needs " + std::to_string(k.minArgs) +
                " argument(s)";
        return std::nullopt;
      }
    }
    if (!known) {
      error = "script line " + std::to_string(number_) + ": unknown step '" + s.verb + "'";
      return std::nullopt;
    }
    double d = 0;
    if ((s.verb == "wait" && !number(s.args[0], d)) ||
        (s.verb == "drag" && (!number(s.args[1], d) || !number(s.args[2], d)))) {
      error = "script line " + std::to_string(number_) + ": '" + s.verb + "' wants numbers";
      return std::nullopt;
    }
    r.steps_.push_back(std::move(s));
  }
  return r;
}

bool ScriptRunner::fail(const Step& s, const std::string& why) {
  error_ = "script line " + std::to_string(s.line) + " (" + s.verb + (s.args.empty() ? "" : " " + s.args[0]) +
           "): " + why;
  return false;
}

bool ScriptRunner::beginPointerStep(engine::Runtime& runtime, const Step& s) {
  engine::SceneObject* o = runtime.find(s.args[0]);
  if (!o) {
    const std::string scene = runtime.currentScene() ? runtime.currentScene()->name() : "none";
    return fail(s, "no object at that path in scene " + scene);
  }
  if (!o->activeInHierarchy()) return fail(s, "the object is inactive");
  if (auto* b = o->get<engine::Button>(); b && !b->isInteractable()) return fail(s, "the button is not interactable");
  const engine::Rect r = o->worldRect();
  at_ = {r.x + r.w / 2, r.y + r.h / 2};
  return true;
}

ScriptRunner::Status ScriptRunner::update(engine::Runtime& runtime) {
  using T = engine::InputEvent::Type;
  while (next_ < steps_.size()) {
    const Step& s = steps_[next_];
    const bool fresh = phase_ < 0;
    if (fresh) phase_ = 0;
    if (s.verb == "wait") {
      if (fresh) waitUntil_ = runtime.time() + std::stod(s.args[0]);
      if (runtime.time() + 1e-6 < waitUntil_) return Status::Running;
    } else if (s.verb == "click" || s.verb == "type") {
      if (phase_ == 0) {
        if (!beginPointerStep(runtime, s)) return Status::Failed;
        runtime.injectPointer(T::PointerDown, at_);
        phase_ = 1;
        return Status::Running;
      }
      runtime.injectPointer(T::PointerUp, at_);
      if (s.verb == "type") {
        engine::InputEvent e;
        e.type = T::TextInput;
        e.text = s.rest;
        runtime.injectInput(std::move(e));
      }
    } else if (s.verb == "drag") {
      if (phase_ == 0) {
        if (!beginPointerStep(runtime, s)) return Status::Failed;
        dragBy_ = {static_cast<float>(std::stod(s.args[1])), static_cast<float>(std::stod(s.args[2]))};
        runtime.injectPointer(T::PointerDown, at_);
        phase_ = 1;
        return Status::Running;
      }
      if (phase_ <= kDragFrames) {
        const engine::Vec2 p = at_ + dragBy_ * (static_cast<float>(phase_) / kDragFrames);
        runtime.injectPointer(T::PointerMove, p);
        ++phase_;
        return Status::Running;
      }
      runtime.injectPointer(T::PointerUp, at_ + dragBy_);
    } else if (s.verb == "screenshot") {
      runtime.requestScreenshot(s.args[0]);
    } else if (s.verb == "expect-scene") {
      if (runtime.loadPending()) return Status::Running;
      const std::string now = runtime.currentScene() ? runtime.currentScene()->name() : "";
      if (now != s.args[0]) {
        fail(s, "the current scene is " + (now.empty() ? std::string("none") : now));
        return Status::Failed;
      }
    } else if (s.verb == "quit") {
      runtime.quit();
    }
    phase_ = -1;
    ++next_;
    if (s.verb != "wait" && s.verb != "expect-scene" && s.verb != "screenshot") return Status::Running;
  }
  return Status::Finished;
}

}  // namespace app
