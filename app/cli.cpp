/*
 * Turns the argument list into an Options value in one left-to-right pass. An option that takes a
 * value pulls in the following argument, numbers then go through the strict parsers at the top,
 * and the first problem ends the pass with one line in the result's error. Nothing is printed or
 * opened here, and the options may be half filled when error is set, so a caller must look at
 * error first.
 */
#include "app/cli.h"

#include <charconv>
#include <cmath>

namespace app {
namespace {

// strtod stops at the first character it cannot use, so the text counts only if that stop is the
// terminator: "2.5" passes, "2.5s" does not. The finite check turns away "inf", "nan" and overflow
// such as "1e999". A refused text may still have changed out.
bool parseNumber(const std::string& s, double& out) {
  if (s.empty()) return false;
  char* end = nullptr;
  out = std::strtod(s.c_str(), &end);
  return end && *end == '\0' && std::isfinite(out);
}

// For an unsigned type from_chars takes digits only: a sign, a leading space or an empty text is
// refused, and so is a number too large for 64 bits.
bool parseSeed(const std::string& s, std::uint64_t& out) {
  const auto r = std::from_chars(s.data(), s.data() + s.size(), out);
  return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

// WIDTHxHEIGHT, each whole; as small as the window may be made and no larger than a texture.
bool parseSize(const std::string& s, int& width, int& height) {
  const auto x = s.find('x');
  if (x == std::string::npos) return false;
  const char* end = s.data() + s.size();
  int w = 0, h = 0;
  // Each half must be used up to its last character. In "540x960" the first parse has to stop at
  // the x and the second at the end, so "540 x960" and "540x960px" both fail.
  const auto a = std::from_chars(s.data(), s.data() + x, w);
  const auto b = std::from_chars(s.data() + x + 1, end, h);
  if (a.ec != std::errc() || a.ptr != s.data() + x || b.ec != std::errc() || b.ptr != end) return false;
  if (w < 90 || h < 160 || w > 4096 || h > 4096) return false;
  // Written only once both halves have passed, so a refused size leaves the caller's values alone.
  width = w;
  height = h;
  return true;
}

}  // namespace

std::string usage() {
  return "usage: glam-duel [options]\n"
         "  --data-dir DIR     folder for the saved game and the log (default: the per-user preference folder)\n"
         "  --settings FILE    settings file merged over the carried defaults (may be repeated)\n"
         "  --seed N           seed of the random generator, to replay a run (default: fresh each launch, logged)\n"
         "  --headless         no window and no audio; runs on a virtual clock as fast as it can\n"
         "  --seconds S        run S seconds of game time, then exit (headless default: 10)\n"
         "  --screenshot FILE  write the last frame as a PNG (headless: 1080x1920, or the --size given)\n"
         "  --size WxH         the window's size in pixels (default: 540x960, or smaller to fit the display);\n"
         "                     headless, the size drawn at (default: 1080x1920)\n"
         "  --scene NAME       start in that scene instead of the main menu\n"
         "  --script FILE      play input from a file (wait, click, drag, type, screenshot, expect-scene, quit)\n"
         "  --frame-log FILE   write each frame's wall and CPU time (logic, drawing) to FILE; headless runs then draw\n"
         "  --dump-tree        at exit, print the current scene's objects\n"
         "  --report-writes FD write one line to descriptor FD for each store write, as it lands\n"
         "  --version          print the version\n"
         "  --help             print this help\n";
}

ParseResult parseArguments(const std::vector<std::string>& args) {
  ParseResult r;
  Options& o = r.options;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Steps i past the value so the loop does not read it as an option. A value that starts with
    // dashes is taken as it stands: "--scene --headless" asks for a scene of that name.
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size() || args[i + 1].empty()) {
        r.error = "option " + a + " needs a value";
        return false;
      }
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--help" || a == "-h") o.showHelp = true;
    else if (a == "--version") o.showVersion = true;
    else if (a == "--headless") o.headless = true;
    else if (a == "--dump-tree") o.dumpTree = true;
    else if (a == "--data-dir") {
      if (!value(v)) return r;
      o.dataDir = v;
    } else if (a == "--settings") {
      if (!value(v)) return r;
      o.settingsFiles.emplace_back(v);
    } else if (a == "--screenshot") {
      if (!value(v)) return r;
      o.screenshot = v;
    } else if (a == "--scene") {
      if (!value(v)) return r;
      o.scene = v;
    } else if (a == "--script") {
      if (!value(v)) return r;
      o.script = v;
    } else if (a == "--frame-log") {
      if (!value(v)) return r;
      o.frameLog = v;
    } else if (a == "--seed") {
      if (!value(v)) return r;
      std::uint64_t s = 0;
      if (!parseSeed(v, s)) {
        r.error = "--seed wants a whole number, not '" + v + "'";
        return r;
      }
      o.seed = s;
    } else if (a == "--report-writes") {
      if (!value(v)) return r;
      std::uint64_t fd = 0;
      // The bound is tested on the 64-bit value, before the cast to int below could cut anything
      // off.
      if (!parseSeed(v, fd) || fd > 65535) {
        r.error = "--report-writes wants an open descriptor number, not '" + v + "'";
        return r;
      }
      o.reportWritesFd = static_cast<int>(fd);
    } else if (a == "--size") {
      if (!value(v)) return r;
      if (!parseSize(v, o.width, o.height)) {
        r.error = "--size wants WIDTHxHEIGHT in pixels, from 90x160 to 4096x4096, not '" + v + "'";
        return r;
      }
    } else if (a == "--seconds") {
      if (!value(v)) return r;
      double s = 0;
      // parseNumber lets a sign through, so negative times are refused here; zero is accepted.
      if (!parseNumber(v, s) || s < 0) {
        r.error = "--seconds wants a number of seconds, not '" + v + "'";
        return r;
      }
      o.seconds = s;
    } else {
      r.error = "unknown option '" + a + "' (see --help)";
      return r;
    }
  }
  return r;
}

}  // namespace app
