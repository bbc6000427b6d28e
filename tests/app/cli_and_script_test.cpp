/*
 * Checks the command-line parser, the script language and the tree dump. The parsing tests hand in
 * text and look at the returned options or the error string. The others run scripts against a
 * small scene: in each frame the runner's update carries out its current step, then the harness
 * steps the game. A click counter in the fixture shows whether the input reached a listener. The
 * scene has to be registered before the harness starts it, and one harness at a time may hold a
 * live game.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include <sys/stat.h>

#include "app/cli.h"
#include "app/frame_loop.h"
#include "app/script.h"
#include "engine/core/settings.h"
#include "engine/core/text_file.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "tests/harness/harness.h"

using app::ScriptRunner;
using testing_harness::Harness;

namespace {

TEST(CommandLine, GoodArgumentsAreRead) {
  const auto r = app::parseArguments({"--data-dir",  "d",       "--settings", "a.ini",     "--settings", "b.ini",
                                      "--seed",      "42",      "--headless", "--seconds", "2.5",        "--screenshot",
                                      "s.png",       "--scene", "VSScene",    "--script",  "x.txt",      "--dump-tree",
                                      "--frame-log", "f.tsv",   "--size",     "540x960"});
  ASSERT_TRUE(r.error.empty()) << r.error;
  EXPECT_EQ(r.options.dataDir, "d");
  // A repeated --settings adds a file instead of replacing the one before, so a.ini and b.ini give
  // two entries.
  EXPECT_EQ(r.options.settingsFiles.size(), 2u);
  EXPECT_EQ(r.options.seed, 42u);
  EXPECT_TRUE(r.options.headless);
  EXPECT_EQ(r.options.seconds, 2.5);
  EXPECT_EQ(r.options.scene, "VSScene");
  EXPECT_TRUE(r.options.dumpTree);
  EXPECT_EQ(r.options.frameLog, "f.tsv");
  EXPECT_EQ(r.options.width, 540);
  EXPECT_EQ(r.options.height, 960);
}

TEST(CommandLine, BadArgumentsGiveOneLine) {
  // Covers values that are not numbers, negative numbers, flags with no value after them and an
  // unknown flag. A size must be two plain numbers joined by one lower-case x, with no spaces. It
  // must also lie within limits: 89 wide, 4097 wide and 159 high are well formed and still
  // refused.
  const std::vector<std::vector<std::string>> bad = {
      {"--seed", "x"},       {"--seed", "-1"},       {"--seconds", "soon"},   {"--seconds", "-3"},
      {"--data-dir"},        {"--frame-log"},        {"--frobnicate"},        {"--size", "540"},
      {"--size", "540x"},    {"--size", "x960"},     {"--size", "540x960x2"}, {"--size", "89x960"},
      {"--size", "540x159"}, {"--size", "4097x960"}, {"--size", "-540x960"},  {"--size", "540X960"},
      {"--size", "540 x960"}};
  for (const auto& args : bad) {
    const auto r = app::parseArguments(args);
    EXPECT_FALSE(r.error.empty()) << args[0];
    EXPECT_EQ(r.error.find('\n'), std::string::npos);
  }
}

TEST(Script, ParseErrorsNameTheLine) {
  std::string error;
  EXPECT_FALSE(ScriptRunner::parse("wait 1\njump high\n", error));
  EXPECT_NE(error.find("line 2"), std::string::npos) << error;
  // Comments and blank lines count towards the number reported: the bad wait is the first real
  // step but the third line of the text.
  EXPECT_FALSE(ScriptRunner::parse("# comment\n\nwait soon\n", error));
  EXPECT_NE(error.find("line 3"), std::string::npos) << error;
  EXPECT_FALSE(ScriptRunner::parse("drag A 1\n", error));
  EXPECT_TRUE(ScriptRunner::parse("# a comment\nwait 0.5\nquit\n", error));
}

TEST(Script, NumbersOutOfRangeAreRefusedWithTheirLine) {
  // 1e400 is too large for a double, and inf and nan are spellings that number parsers often
  // accept, so each needs a refusal of its own. 86401 is one second past the longest wait, and
  // 200000 is beyond the range of a drag offset.
  for (const char* text : {"wait 1e400\n", "wait inf\n", "wait nan\n", "wait -1\n", "wait 86401\n", "drag A 1e400 0\n",
                           "drag A 0 -inf\n", "drag A 0 200000\n"}) {
    std::string error;
    EXPECT_FALSE(ScriptRunner::parse(text, error)) << text;
    EXPECT_NE(error.find("line 1"), std::string::npos) << error;
  }
  std::string error;
  // Both ends of the wait range are allowed, 0 and 86400. Drag offsets may be negative, fractional
  // or written with an exponent.
  EXPECT_TRUE(ScriptRunner::parse("wait 0\nwait 86400\ndrag A -5.5 1e3\n", error)) << error;
}

TEST(Script, AByteOrderMarkDoesNotBreakTheFirstLine) {
  std::string error;
  EXPECT_TRUE(ScriptRunner::parse("\xEF\xBB\xBFwait 0.5\nquit\n", error)) << error;
}

TEST(Script, FilesThatCannotBeUsedAreRefusedWithoutReadingForever) {
  testing_harness::TempDir dir;
  std::string error;
  EXPECT_FALSE(ScriptRunner::load(dir.path(), error));
  EXPECT_NE(error.find("is a directory"), std::string::npos) << error;
  // This device never reaches an end of file, so a loader that read first and checked the size
  // later would not return.
  EXPECT_FALSE(ScriptRunner::load("/dev/zero", error));
  EXPECT_NE(error.find("not a regular file (it is a character device)"), std::string::npos) << error;
  // Opening a pipe for reading normally blocks until someone opens it for writing, and nobody does
  // here. The loader has to learn the file type without such an open, or the test hangs.
  ASSERT_EQ(mkfifo((dir.path() / "pipe").c_str(), 0600), 0);
  EXPECT_FALSE(ScriptRunner::load(dir.path() / "pipe", error));
  EXPECT_NE(error.find("not a regular file (it is a pipe)"), std::string::npos) << error;
  {
    // The inner block closes the stream, so all the bytes are on disk before the load. The file is
    // one byte over the limit and holds nothing but blank lines, which leaves its size as the
    // reason for the refusal.
    std::ofstream big(dir.path() / "big.txt");
    big << std::string(engine::kMaxTextFileBytes + 1, '\n');
  }
  EXPECT_FALSE(ScriptRunner::load(dir.path() / "big.txt", error));
  EXPECT_NE(error.find("larger than"), std::string::npos) << error;
  EXPECT_FALSE(ScriptRunner::load(dir.path() / "absent.txt", error));
  EXPECT_NE(error.find("does not exist"), std::string::npos) << error;

  engine::Settings settings;
  EXPECT_FALSE(settings.loadFile(dir.path()));
  EXPECT_FALSE(settings.loadFile("/dev/zero"));
  EXPECT_FALSE(settings.loadFile(dir.path() / "pipe"));
  {
    std::ofstream out(dir.path() / "bom.ini", std::ios::binary);
    // The literal is split because a hex escape takes in every hex digit that follows: written
    // together, the f of "font" would become part of the last escape.
    out << "\xEF\xBB\xBF"
           "font = a.ttf\n";
  }
  EXPECT_TRUE(settings.loadFile(dir.path() / "bom.ini"));
  EXPECT_EQ(settings.get("font"), "a.ttf");
}

// The scene the script tests share. The first button adds 1 to the counter and the one with spaces
// in its name adds 10, so the total tells which of them was hit. The other two objects are there
// to be refused: one has a button that is not interactable, the other is inactive.
class ScriptRun : public ::testing::Test {
 protected:
  Harness h;
  int clicks = 0;
  void SetUp() override {
    h.runtime().registerScene("T", [this](engine::Scene& s) {
      auto& b = s.create("Button");
      b.setSize({200, 200});
      b.add<engine::Image>();
      b.add<engine::Button>().addListener([this] { ++clicks; });
      auto& off = s.create("Off");
      off.setSize({200, 200});
      off.setAnchoredPosition(engine::Vec2{300, 300});
      off.add<engine::Image>();
      off.add<engine::Button>().interactable = false;
      s.create("Hidden").setActive(false);
      auto& spaced = s.create("Round Reading Glasses");
      spaced.setSize({200, 200});
      spaced.setAnchoredPosition(engine::Vec2{-300, -300});
      spaced.add<engine::Image>();
      spaced.add<engine::Button>().addListener([this] { clicks += 10; });
    });
    ASSERT_TRUE(h.start("T"));
  }
  // Runs the script to its end; the final status and the frames it took.
  ScriptRunner::Status run(const std::string& text, std::string& error, int maxFrames = 600) {
    auto script = ScriptRunner::parse(text, error);
    if (!script) return ScriptRunner::Status::Failed;
    for (int i = 0; i < maxFrames; ++i) {
      const auto s = script->update(h.runtime());
      if (s != ScriptRunner::Status::Running) {
        error = script->error();
        return s;
      }
      h.step();
    }
    return ScriptRunner::Status::Running;
  }
};

TEST_F(ScriptRun, ClicksGoThroughThePointerPathAndWaitsUseGameTime) {
  std::string error;
  const double t0 = h.runtime().time();
  EXPECT_EQ(run("click Button\nwait 1\nclick Button\nexpect-scene T\n", error), ScriptRunner::Status::Finished)
      << error;
  EXPECT_EQ(clicks, 2);
  // Measured on the runtime's clock, which the steps move on, so the wait covers a second of game
  // time however fast the test runs.
  EXPECT_GE(h.runtime().time() - t0, 1.0);
}

TEST_F(ScriptRun, QuotedPathsNameObjectsWithSpaces) {
  std::string error;
  EXPECT_EQ(run("click \"Round Reading Glasses\"\nclick Button\n", error), ScriptRunner::Status::Finished) << error;
  // 10 from the quoted name and 1 from the plain one.
  EXPECT_EQ(clicks, 11);
  EXPECT_FALSE(ScriptRunner::parse("click \"Round Reading\n", error));
  EXPECT_NE(error.find("line 1"), std::string::npos) << error;
  auto typed = ScriptRunner::parse("type \"Name Field\" Hello there\n", error);
  ASSERT_TRUE(typed);
}

TEST_F(ScriptRun, ScreenshotShowsTheFrameBeforeTheNextStepsInput) {
  std::string error;
  auto script = ScriptRunner::parse("screenshot shot.png\nclick Button\n", error);
  ASSERT_TRUE(script) << error;
  // One update takes the screenshot step and must stop there. Going on to the click in the same
  // update would put its input into the frame being captured.
  EXPECT_EQ(script->update(h.runtime()), ScriptRunner::Status::Running);
  EXPECT_FALSE(h.find("Button")->get<engine::Button>()->isHeld()) << "the click waits for the next frame";
}

TEST_F(ScriptRun, StepsThatCannotRunStopWithTheirLine) {
  struct Case {
    const char* script;
    const char* fragment;
  };
  // The first case fails on its second line, which shows that the wait before it ran and that the
  // line number follows the step being executed, not just the parser.
  for (const Case& c :
       {Case{"wait 0.1\nclick Nowhere\n", "line 2"}, Case{"click Hidden\n", "inactive"},
        Case{"click Off\n", "not interactable"}, Case{"expect-scene Elsewhere\n", "current scene is T"}}) {
    std::string error;
    EXPECT_EQ(run(c.script, error), ScriptRunner::Status::Failed) << c.script;
    EXPECT_NE(error.find(c.fragment), std::string::npos) << error;
  }
  EXPECT_EQ(clicks, 0);
}

TEST_F(ScriptRun, WaitForHoldsTheScriptUntilTheObjectOrSceneIsThereOrItsLimitPasses) {
  std::string error;
  auto script = ScriptRunner::parse("wait-for Hidden 5\nclick Hidden\nwait-for-scene T\n", error);
  ASSERT_TRUE(script) << error;
  const double t0 = h.runtime().time();
  // These 30 frames stay well short of the 5 second limit, so the runner has to keep answering
  // Running.
  for (int i = 0; i < 30; ++i) {
    ASSERT_EQ(script->update(h.runtime()), ScriptRunner::Status::Running);
    h.step();
  }
  h.find("Hidden")->setActive(true);  // as a screen's own animation would, at a time of its own
  auto status = ScriptRunner::Status::Running;
  // Ten frames are enough for the wait to end and for the click and the scene check after it. The
  // bound ends the loop if the script stays stuck.
  for (int i = 0; i < 10 && status == ScriptRunner::Status::Running; ++i) {
    status = script->update(h.runtime());
    h.step();
  }
  EXPECT_EQ(status, ScriptRunner::Status::Finished) << script->error();
  EXPECT_LT(h.runtime().time() - t0, 1.0) << "it goes on as soon as the object is active, not at its limit";

  struct Case {
    const char* script;
    const char* fragment;
  };
  // The first half left the object active, and the first case below needs it inactive again.
  h.find("Hidden")->setActive(false);
  for (const Case& c : {Case{"wait-for Hidden 0.5\n", "still inactive after 0.5 s"},
                        Case{"wait-for Off 0.5\n", "still not interactable after 0.5 s"},
                        Case{"wait-for Nowhere 0.5\n", "no object at that path after 0.5 s"},
                        Case{"wait-for-scene Elsewhere 0.5\n", "current scene is still T after 0.5 s"}}) {
    const double start = h.runtime().time();
    EXPECT_EQ(run(c.script, error), ScriptRunner::Status::Failed) << c.script;
    EXPECT_NE(error.find(c.fragment), std::string::npos) << error;
    EXPECT_NE(error.find("line 1"), std::string::npos) << error;
    // Game time is a sum of frame times in floating point, so the half second may come out a hair
    // short.
    EXPECT_GE(h.runtime().time() - start, 0.5 - 1e-6) << c.script;
  }
  // A limit must be a finite number that is not negative, and the path is required. The limit
  // itself may be left out, and 0 is accepted, as the last check shows.
  for (const char* bad : {"wait-for A soon\n", "wait-for A -1\n", "wait-for-scene T inf\n", "wait-for\n"})
    EXPECT_FALSE(ScriptRunner::parse(bad, error)) << bad;
  EXPECT_TRUE(ScriptRunner::parse("wait-for A\nwait-for-scene T 0\n", error)) << error;
}

TEST_F(ScriptRun, TheHarnessRefusesASecondGameWhileOneIsAlive) {
  // The failed construction must leave the running game as it was; the click after it shows that
  // input still arrives.
  EXPECT_THROW(Harness second, std::logic_error);
  EXPECT_TRUE(h.click("Button")) << "the first game still takes its input";
  EXPECT_EQ(clicks, 1);
}

TEST_F(ScriptRun, DumpTreeListsPathsFlagsAndComponents) {
  std::ostringstream out;
  app::dumpTree(*h.runtime().currentScene(), out);
  const std::string text = out.str();
  // Fields are separated by two spaces, and the components come in the order the fixture added
  // them, the image before the button.
  EXPECT_NE(text.find("Button  active  Image  Button"), std::string::npos) << text;
  EXPECT_NE(text.find("Hidden  inactive"), std::string::npos) << text;
}

}  // namespace
