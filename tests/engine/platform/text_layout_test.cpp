/*
 * Checks where text is broken into lines, measuring it with monospace() so that the breaks can be
 * worked out by hand: a width of 60 holds six characters. A width of 0 turns wrapping off, and
 * empty text still gives one empty line.
 */
#include "engine/platform/sdl/text_layout.h"

#include <gtest/gtest.h>

namespace {

using Lines = std::vector<std::string>;

// Ten pixels per character (UTF-8 continuation bytes take no room).
float monospace(std::string_view s) {
  float w = 0;
  // UTF-8 continuation bytes have 10 as their top bits, so the mask leaves 0x80. The two bytes of
  // "Ü" therefore add 10 once.
  for (char c : s)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) w += 10;
  return w;
}

TEST(TextLayout, BreaksAtNewlinesAndBetweenWordsToFitTheWidth) {
  struct Case {
    const char* text;
    float width;
    Lines expected;
  };
  // At 60, "a long" is exactly 60 wide and fits, while adding " line" would make 110. Spaces at a
  // break go to neither line.
  const Case cases[] = {
      {"hello", 0, {"hello"}},
      {"one\ntwo", 0, {"one", "two"}},
      {"one\r\ntwo\n", 0, {"one", "two", ""}},
      {"a long line here", 0, {"a long line here"}},  // no width: no wrapping
      {"a long line here", 60, {"a long", "line", "here"}},
      {"fits exactly", 120, {"fits exactly"}},
      {"two  spaces", 60, {"two", "spaces"}},
      {"para one\n\npara two", 80, {"para one", "", "para two"}},
      {"abcdefghij", 40, {"abcd", "efgh", "ij"}},  // a word wider than the line
      {"x abcdefgh y", 40, {"x", "abcd", "efgh", "y"}},
      {"   ", 50, {""}},
      {"", 50, {""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << '"' << c.text << "\" at " << c.width);
    EXPECT_EQ(engine::layoutLines(c.text, c.width, monospace), c.expected);
  }
}

TEST(TextLayout, SplitsALongWordBetweenUtf8CharactersNeverInsideOne) {
  const Lines lines = engine::layoutLines("ÜÜÜÜÜ", 20, monospace);
  EXPECT_EQ(lines, (Lines{"ÜÜ", "ÜÜ", "Ü"}));
  // Narrower than one character still makes progress.
  EXPECT_EQ(engine::layoutLines("éa", 5, monospace), (Lines{"é", "a"}));
}

}  // namespace
