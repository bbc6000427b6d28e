/*
 * Types into an input field and checks its text, focus, notifications and drawing. SetUp() places
 * the field and a plain picture to press elsewhere, and the field's callbacks record into changes
 * and ends. Typing needs focus, so the typing tests click the field first, while setText() works
 * without it. Limits and deletion go by characters, and multi-byte UTF-8 text shows the difference
 * from bytes.
 */
#include <gtest/gtest.h>

#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "tests/engine/ui/ui_test_support.h"

using engine::InputField;
using engine::Key;
using engine::Scene;
using ui_test::place;
using Call = ui_test::RecordingRenderer::Call;

namespace {

class InputFieldTest : public ui_test::UiTest {
 protected:
  std::vector<std::string> changes, ends;
  void SetUp() override {
    build([&](Scene& s) {
      auto& f = place(s.root(), "Field", {540, 1200}, {600, 100});
      f.add<engine::Image>();
      auto& field = f.add<InputField>();
      field.placeholder = "Your e-mail";
      field.onValueChanged.push_back([this](const std::string& v) { changes.push_back(v); });
      field.onEndEdit.push_back([this](const std::string& v) { ends.push_back(v); });
      place(s.root(), "Elsewhere", {540, 400}, {600, 100}).add<engine::Image>();
    });
  }
  // Ends the edit while the recorders still exist (the teardown would end it afterwards).
  void TearDown() override {
    // Members of this class are destroyed before its base, and the callbacks write to those
    // members, so the edit has to end before any destructor runs. The null check covers a scene
    // without the field.
    if (auto* o = h.find("Field")) o->get<InputField>()->endEdit();
  }
  InputField& field() { return *obj("Field").get<InputField>(); }
};

TEST_F(InputFieldTest, PressFocusesAndPressElsewhereEndsTheEdit) {
  type("ignored");
  EXPECT_EQ(field().text(), "") << "typing reaches only a focused field";
  h.click("Field");
  EXPECT_TRUE(field().isFocused());
  EXPECT_TRUE(h.platform().textInputActive());
  EXPECT_EQ(events().selected(), &obj("Field"));
  type("ava@example.org");
  // Elsewhere is a picture with no control on it; pressing it is enough to end the edit and switch
  // text input off.
  h.click("Elsewhere");
  EXPECT_FALSE(field().isFocused());
  EXPECT_FALSE(h.platform().textInputActive());
  EXPECT_EQ(ends, (std::vector<std::string>{"ava@example.org"}));
  type("more");
  EXPECT_EQ(field().text(), "ava@example.org");
}

TEST_F(InputFieldTest, EnterEndsASingleLineEditAndBreaksAMultilineOne) {
  h.click("Field");
  type("one");
  key(Key::Enter);
  EXPECT_FALSE(field().isFocused());
  EXPECT_EQ(ends.size(), 1u);
  // Changed between two edits: the next click focuses the field again and typing goes on after
  // "one", where Enter now inserts a break.
  field().multiline = true;
  h.click("Field");
  key(Key::Enter);
  type("two\nthree");
  EXPECT_EQ(field().text(), "one\ntwo\nthree");
  // Switched while the field has focus: breaks already in the text stay, and newly typed ones are
  // dropped.
  field().multiline = false;
  type("\nfour");
  EXPECT_EQ(field().text(), "one\ntwo\nthreefour") << "a single-line field drops typed line breaks";
}

struct LimitCase {
  const char* name;
  int limit;
  std::vector<std::string> typed;
  std::string want;
};

class InputFieldLimitTest : public InputFieldTest, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(InputFieldLimitTest, LimitCountsCharactersNotBytes) {
  field().characterLimit = GetParam().limit;
  h.click("Field");
  for (const auto& t : GetParam().typed) type(t);
  EXPECT_EQ(field().text(), GetParam().want);
  // A limit of 0 means none; 1000 is then just a bound that these short texts do not reach.
  EXPECT_LE(engine::utf8Length(field().text()), static_cast<std::size_t>(GetParam().limit ? GetParam().limit : 1000));
}

// CutsAPaste keeps four characters in five bytes, as é takes two. FullFieldTakesNoMore accepts
// "ab", then the c of "cd", then nothing. In Emoji each four-byte sequence counts as one
// character, so "a" and two of them make 3 and "z" is refused.
INSTANTIATE_TEST_SUITE_P(Limits, InputFieldLimitTest,
                         ::testing::Values(LimitCase{"NoLimit", 0, {"héllo ", "wörld"}, "héllo wörld"},
                                           LimitCase{"CutsAPaste", 4, {"héllo"}, "héll"},
                                           LimitCase{"FullFieldTakesNoMore", 3, {"ab", "cd", "e"}, "abc"},
                                           LimitCase{"WideCharacters", 2, {"日本語"}, "日本"},
                                           LimitCase{"Emoji",
                                                     3,
                                                     {"a", "\xF0\x9F\x92\x84\xF0\x9F\x91\x97", "z"},
                                                     "a\xF0\x9F\x92\x84\xF0\x9F\x91\x97"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(InputFieldTest, BackspaceRemovesAWholeCharacter) {
  h.click("Field");
  // Characters of 1, 2, 3 and 4 bytes, typed in one call and so reported once. Five backspaces
  // follow for four characters, the last on an empty field.
  type("aé日\xF0\x9F\x92\x84");
  for (const char* want : {"aé日", "aé", "a", "", ""}) {
    key(Key::Backspace);
    EXPECT_EQ(field().text(), want);
  }
  EXPECT_EQ(changes, (std::vector<std::string>{"aé日\xF0\x9F\x92\x84", "aé日", "aé", "a", ""}))
      << "one notification per change, none for a backspace on an empty field";
}

TEST_F(InputFieldTest, SetTextCutsToTheLimitAndNotifiesOnChangeOnly) {
  field().characterLimit = 5;
  field().setText("abcdefgh");
  EXPECT_EQ(field().text(), "abcde");
  // Repeats what the cut left, so nothing is reported. The first notification carries the cut
  // text, not the text passed in.
  field().setText("abcde");
  field().setTextWithoutNotify("xy");
  EXPECT_EQ(field().text(), "xy");
  field().setText("");
  EXPECT_EQ(changes, (std::vector<std::string>{"abcde", ""}));
}

TEST_F(InputFieldTest, NonInteractableFieldDoesNotFocus) {
  field().interactable = false;
  h.click("Field");
  EXPECT_FALSE(field().isFocused());
  EXPECT_FALSE(h.platform().textInputActive());
}

TEST_F(InputFieldTest, DrawsPlaceholderThenTextWithABlinkingCaret) {
  auto texts = [&] { return renderer.of(Call::Text); };
  auto caretShown = [&] {
    // The caret is told by its width: the field's background is a Fill too, but 600 wide.
    for (const auto& f : renderer.of(Call::Fill))
      if (f.rect.w < 10) return true;
    return false;
  };
  h.step();
  ASSERT_EQ(texts().size(), 1u);
  EXPECT_EQ(texts()[0].text, "Your e-mail");
  EXPECT_FALSE(caretShown());
  h.click("Field");
  type("abc");
  ASSERT_EQ(texts().size(), 1u);
  EXPECT_EQ(texts()[0].text, "abc");
  int on = 0, off = 0;
  // Both counts must reach at least 41 of 120 frames, so a caret that stays on, stays off or
  // merely flickers fails.
  for (int i = 0; i < 120; ++i) {
    h.step();
    (caretShown() ? on : off)++;
  }
  EXPECT_GT(on, 40);
  EXPECT_GT(off, 40);
}

}  // namespace
