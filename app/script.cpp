/*
 * Reads a script of input steps and plays it into the runtime a frame at a time. Parsing refuses
 * the whole script at the first bad line, so the playing half can index arguments and use numbers
 * without testing them again. Each update carries on the step under way or starts the next,
 * injects its input and reports whether the script is still running. Its place is held by next_,
 * the step, and phase_, how far that step has come, where -1 means not yet started.
 */
#include "app/script.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <sstream>

#include "engine/core/log.h"
#include "engine/core/text_file.h"
#include "engine/ui/button.h"

namespace app {
namespace {

// A drag takes two updates more than this: one for the press before the moves and one for the
// release after them, 14 in all.
constexpr int kDragFrames = 12;

// Bounds that no real script comes near: a day of waiting, a drag across a hundred screens.
constexpr double kMaxWaitSeconds = 86400;
constexpr double kMaxDragUnits = 100000;
// How long `wait-for` and `wait-for-scene` wait when the step names no limit.
constexpr double kDefaultWaitForSeconds = 30;

// A finite number within [min, max]; out of range, infinite or not-a-number is refused.
bool number(const std::string& s, double min, double max, double& out) {
  char* end = nullptr;
  // strtod sets errno on a range error but does not clear it on success, so an old ERANGE would
  // otherwise make a good number look bad.
  errno = 0;
  out = std::strtod(s.c_str(), &end);
  if (s.empty() || !end || *end != '\0' || errno == ERANGE || !std::isfinite(out)) return false;
  return out >= min && out <= max;
}

// The end position lets parse take the remainder of a line exactly as written; joining the words
// again would lose quotes and repeated spaces.
struct Word {
  std::string text;
  std::size_t end = 0;  // just past the word (and its closing quote) in the line
};

// Words between spaces; a word in double quotes may hold spaces (object names do). False when a
// quote is not closed.
bool splitWords(const std::string& line, std::vector<Word>& out) {
  std::size_t i = 0;
  while (i < line.size()) {
    // isspace needs a value in the range of unsigned char. Bytes above 127, as in UTF-8 names, can
    // be negative in a plain char.
    if (std::isspace(static_cast<unsigned char>(line[i]))) {
      ++i;
      continue;
    }
    Word w;
    // A quote counts only at the start of a word; further in it is an ordinary character. There is
    // no escape, so a quoted word cannot itself hold a double quote.
    if (line[i] == '"') {
      const std::size_t close = line.find('"', i + 1);
      if (close == std::string::npos) return false;
      // In click "Main Menu/Play" the quotes stand at 6 and 21, so the text is the 14 characters
      // from 7 and the word ends at 22.
      w.text = line.substr(i + 1, close - i - 1);
      w.end = close + 1;
    } else {
      std::size_t j = i;
      while (j < line.size() && !std::isspace(static_cast<unsigned char>(line[j]))) ++j;
      w.text = line.substr(i, j - i);
      w.end = j;
    }
    i = w.end;
    out.push_back(std::move(w));
  }
  return true;
}

}  // namespace

bool ScriptRunner::takesScreenshots() const {
  for (const Step& s : steps_)
    if (s.verb == "screenshot") return true;
  return false;
}

std::optional<ScriptRunner> ScriptRunner::load(const std::filesystem::path& file, std::string& error) {
  std::string why;
  const std::optional<std::string> text = engine::readTextFile(file, why);
  if (!text) {
    error = "script " + why;
    return std::nullopt;
  }
  return parse(*text, error);
}

std::optional<ScriptRunner> ScriptRunner::parse(const std::string& text, std::string& error) {
  ScriptRunner r;
  // A byte order mark left in place would stick to the first word and make it an unknown step.
  std::istringstream in{std::string(engine::withoutByteOrderMark(text))};
  std::string line;
  int number_ = 0;
  while (std::getline(in, line)) {
    // Blank and comment lines count too, so the number in a message matches what an editor shows.
    ++number_;
    Step s;
    s.line = number_;
    std::vector<Word> words;
    if (!splitWords(line, words)) {
      error = "script line " + std::to_string(number_) + ": a quote is not closed";
      return std::nullopt;
    }
    if (words.empty() || words[0].text[0] == '#') continue;
    s.verb = words[0].text;
    for (std::size_t i = 1; i < words.size(); ++i) s.args.push_back(words[i].text);
    if (words.size() > 1) {
      // Drops just the one space that separates the text from the path. From "type Form/Name Ann
      // Lee" the rest is "Ann  Lee", with both inner spaces kept.
      s.rest = line.substr(words[1].end);
      if (!s.rest.empty() && s.rest[0] == ' ') s.rest.erase(0, 1);
    }
    struct Shape {
      const char* verb;
      std::size_t minArgs;
    };
    // The counts are minimums and further words pass, which type relies on for text of several
    // words. A new verb needs a row here and a branch in update; with the row alone it would be
    // stepped past without doing anything.
    static constexpr Shape kShapes[] = {{"wait", 1}, {"click", 1},      {"drag", 3},
                                        {"type", 2}, {"screenshot", 1}, {"expect-scene", 1},
                                        {"quit", 0}, {"wait-for", 1},   {"wait-for-scene", 1}};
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
    const bool waitFor = s.verb == "wait-for" || s.verb == "wait-for-scene";
    // Set first, so that a limit given in the step replaces it.
    if (waitFor) s.seconds = kDefaultWaitForSeconds;
    if (waitFor && s.args.size() > 1 && !number(s.args[1], 0, kMaxWaitSeconds, s.seconds)) {
      error = "script line " + std::to_string(number_) + ": '" + s.verb + "' wants a time limit from 0 to " +
              fmt::format("{}", kMaxWaitSeconds) + " seconds";
      return std::nullopt;
    }
    // The argument counts were checked above, so these indexes exist. Drag distances may be
    // negative, to go either way on each axis.
    if ((s.verb == "wait" && !number(s.args[0], 0, kMaxWaitSeconds, s.seconds)) ||
        (s.verb == "drag" && (!number(s.args[1], -kMaxDragUnits, kMaxDragUnits, s.dx) ||
                              !number(s.args[2], -kMaxDragUnits, kMaxDragUnits, s.dy)))) {
      error = "script line " + std::to_string(number_) + ": '" + s.verb + "' wants " +
              (s.verb == "wait" ? "seconds from 0 to " + fmt::format("{}", kMaxWaitSeconds)
                                : "distances within " + fmt::format("{}", kMaxDragUnits));
      return std::nullopt;
    }
    r.steps_.push_back(std::move(s));
  }
  return r;
}

bool ScriptRunner::fail(const Step& s, const std::string& why) {
  error_ =
      "script line " + std::to_string(s.line) + " (" + s.verb + (s.args.empty() ? "" : " " + s.args[0]) + "): " + why;
  return false;
}

bool ScriptRunner::beginPointerStep(engine::Runtime& runtime, const Step& s) {
  engine::SceneObject* o = runtime.find(s.args[0]);
  if (!o) {
    const std::string scene = runtime.currentScene() ? runtime.currentScene()->name() : "none";
    return fail(s, "no object at that path in scene " + scene);
  }
  if (!o->activeInHierarchy()) return fail(s, "the object is inactive");
  // An object without a button passes, so a step can also press on things that are not buttons.
  if (auto* b = o->get<engine::Button>(); b && !b->isInteractable()) return fail(s, "the button is not interactable");
  const engine::Rect r = o->worldRect();
  // The centre is worked out once, at the press, and kept: the later moves and the release use
  // this point even if the object has moved or gone by then.
  at_ = {r.x + r.w / 2, r.y + r.h / 2};
  return true;
}

ScriptRunner::Status ScriptRunner::update(engine::Runtime& runtime) {
  using T = engine::InputEvent::Type;
  while (next_ < steps_.size()) {
    const Step& s = steps_[next_];
    // True in the first update of a step only, which is when the waiting steps set their deadline.
    const bool fresh = phase_ < 0;
    if (fresh) phase_ = 0;
    if (s.verb == "wait") {
      if (fresh) waitUntil_ = runtime.time() + s.seconds;
      // The small allowance absorbs rounding: sixty frames of 1/60 s may add up to slightly less
      // than 1, which would cost "wait 1" another frame.
      if (runtime.time() + 1e-6 < waitUntil_) return Status::Running;
    } else if (s.verb == "click" || s.verb == "type") {
      // The press and the release go out in separate updates, so a frame runs between them.
      if (phase_ == 0) {
        if (!beginPointerStep(runtime, s)) return Status::Failed;
        runtime.injectPointer(T::PointerDown, at_);
        phase_ = 1;
        return Status::Running;
      }
      runtime.injectPointer(T::PointerUp, at_);
      // The text follows the release within the same update, so the object has been pressed and
      // let go before it arrives.
      if (s.verb == "type") {
        engine::InputEvent e;
        e.type = T::TextInput;
        e.text = s.rest;
        runtime.injectInput(std::move(e));
      }
    } else if (s.verb == "drag") {
      if (phase_ == 0) {
        if (!beginPointerStep(runtime, s)) return Status::Failed;
        dragBy_ = {static_cast<float>(s.dx), static_cast<float>(s.dy)};
        runtime.injectPointer(T::PointerDown, at_);
        phase_ = 1;
        return Status::Running;
      }
      if (phase_ <= kDragFrames) {
        // Measured from the start point instead of added up, so no error builds up. With a
        // distance of 120 the first move is 10 away and the twelfth the full 120.
        const engine::Vec2 p = at_ + dragBy_ * (static_cast<float>(phase_) / kDragFrames);
        runtime.injectPointer(T::PointerMove, p);
        ++phase_;
        return Status::Running;
      }
      runtime.injectPointer(T::PointerUp, at_ + dragBy_);
    } else if (s.verb == "screenshot") {
      runtime.requestScreenshot(s.args[0]);
    } else if (s.verb == "expect-scene") {
      // Holds the step until the load is over, so that the scene about to be replaced is not the
      // one judged.
      if (runtime.loadPending()) return Status::Running;
      const std::string now = runtime.currentScene() ? runtime.currentScene()->name() : "";
      if (now != s.args[0]) {
        fail(s, "the current scene is " + (now.empty() ? std::string("none") : now));
        return Status::Failed;
      }
    } else if (s.verb == "wait-for" || s.verb == "wait-for-scene") {
      // What a headless run reaches at a known game time may come later in a window, whose
      // frames take what they take: the step waits for the state itself, up to its limit.
      if (fresh) waitUntil_ = runtime.time() + s.seconds;
      // The state is tested before this is acted on, so a state reached in the last update still
      // counts, and a limit of 0 means a single look.
      const bool late = runtime.time() + 1e-6 >= waitUntil_;
      if (s.verb == "wait-for") {
        engine::SceneObject* o = runtime.find(s.args[0]);
        auto* b = o ? o->get<engine::Button>() : nullptr;
        if (!o || !o->activeInHierarchy() || (b && !b->isInteractable())) {
          if (!late) return Status::Running;
          fail(s, !o ? "no object at that path after " + fmt::format("{}", s.seconds) + " s"
                     : "the object is still " + std::string(o->activeInHierarchy() ? "not interactable" : "inactive") +
                           " after " + fmt::format("{}", s.seconds) + " s");
          return Status::Failed;
        }
      } else {
        const std::string now = runtime.currentScene() ? runtime.currentScene()->name() : "";
        // A load under way counts as not there yet even if the name already matches, because the
        // current scene is about to be replaced.
        if (runtime.loadPending() || now != s.args[0]) {
          if (!late) return Status::Running;
          fail(s, "the current scene is still " + (now.empty() ? std::string("none") : now) + " after " +
                      fmt::format("{}", s.seconds) + " s");
          return Status::Failed;
        }
      }
    } else if (s.verb == "quit") {
      runtime.quit();
    }
    // Both must change together. If phase_ stayed at 1 after a click, the next click would release
    // without pressing, and a wait would keep an old deadline. Note that s still refers to the
    // step just done.
    phase_ = -1;
    ++next_;
    // A picture is of the frame as the step found it: what follows waits for the next frame.
    if (s.verb != "wait" && s.verb != "expect-scene" && s.verb != "wait-for" && s.verb != "wait-for-scene")
      return Status::Running;
  }
  // Reached when no step is left, so an empty script finishes in its first update, while a script
  // ending in a click finishes in the update after the release.
  return Status::Finished;
}

}  // namespace app
