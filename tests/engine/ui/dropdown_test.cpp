/*
 * Drives a dropdown with clicks and taps and checks its value, caption, change notifications and
 * the place of the list it opens. make() builds the dropdown and a separate button, whose
 * callbacks write to changes and clicks; the tests read these to prove what was reported and what
 * was not. Rows are looked up in the open list, so a test opens it first. y grows upwards, so
 * "below" means a smaller y.
 */
#include <gtest/gtest.h>

#include "engine/ui/dropdown.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "tests/engine/ui/ui_test_support.h"

using engine::Dropdown;
using engine::Scene;
using engine::SceneObject;
using ui_test::addButton;
using ui_test::place;

namespace {

class DropdownTest : public ui_test::UiTest {
 protected:
  std::vector<int> changes;
  // optionCount includes the prompt at index 0, so 4 gives the values 0 to 3. The dropdown is 100
  // high, which is also the row height that the list tests count on.
  void make(engine::Vec2 at, int optionCount = 4) {
    build([&, at, optionCount](Scene& s) {
      addButton(s.root(), "Other", {540, 200}, {300, 100}, &clicks);
      auto& d = place(s.root(), "Subject", at, {600, 100});
      d.add<engine::Image>();
      auto& dropdown = d.add<Dropdown>();
      dropdown.options = {"-- Select Your Subject --"};
      for (int i = 1; i < optionCount; ++i) dropdown.options.push_back("Subject " + std::to_string(i));
      dropdown.onValueChanged.push_back([this](int v) { changes.push_back(v); });
      // Label starts without text and the dropdown's caption is not assigned here, yet caption()
      // is expected to show the chosen option.
      place(d, "Label", {0, 0}, {560, 100}).add<engine::Text>();
    });
  }
  Dropdown& dropdown() { return *obj("Subject").get<Dropdown>(); }
  std::string caption() { return obj("Subject/Label").get<engine::Text>()->text; }
  // list() is dereferenced unchecked, so call this with the list open. Item numbers start at 0 and
  // equal the option's value.
  SceneObject* row(int i) { return dropdown().list()->findPath("Content/Item " + std::to_string(i)); }
  std::vector<std::string> clicks;
};

TEST_F(DropdownTest, ACloneOfAnOpenDropdownIsClosedAndShowsItsOwnCaption) {
  make({540, 1400});
  // Points at the original's Label, so that the clone can be checked for having moved the handle
  // to its own Label.
  dropdown().caption = obj("Subject/Label").get<engine::Text>()->handleAs<engine::Text>();
  h.click("Subject");
  ASSERT_TRUE(dropdown().isOpen());
  SceneObject& copy = obj("Subject").clone();
  copy.setName("Copy");
  Dropdown& d2 = *copy.get<Dropdown>();
  EXPECT_FALSE(d2.isOpen());
  d2.close();
  h.step();
  EXPECT_TRUE(dropdown().isOpen()) << "closing the copy leaves the original's list alone";
  EXPECT_EQ(d2.caption.get(), copy.findChild("Label")->get<engine::Text>());
  d2.setValue(2);
  h.step();
  EXPECT_EQ(copy.findChild("Label")->get<engine::Text>()->text, "Subject 2");
  EXPECT_EQ(caption(), "-- Select Your Subject --");
}

TEST_F(DropdownTest, PickingAnOptionSetsTheValueAndCloses) {
  make({540, 1400});
  EXPECT_EQ(caption(), "-- Select Your Subject --");
  h.click("Subject");
  ASSERT_TRUE(dropdown().isOpen());
  ASSERT_NE(row(3), nullptr);
  EXPECT_LT(centre(*row(1)).y, obj("Subject").worldRect().y) << "the list hangs below the dropdown";
  tap(centre(*row(2)));
  h.step();
  EXPECT_FALSE(dropdown().isOpen());
  EXPECT_EQ(dropdown().value(), 2);
  EXPECT_EQ(dropdown().selectedText(), "Subject 2");
  EXPECT_EQ(caption(), "Subject 2");
  EXPECT_EQ(changes, (std::vector<int>{2}));
  h.click("Subject");
  tap(centre(*row(2)));
  EXPECT_EQ(changes.size(), 1u) << "picking the chosen option again changes nothing";
}

TEST_F(DropdownTest, PressOutsideClosesWithoutChangeOrClick) {
  make({540, 1400});
  h.click("Subject");
  ASSERT_TRUE(dropdown().isOpen());
  h.click("Other");
  h.step();
  EXPECT_FALSE(dropdown().isOpen());
  EXPECT_TRUE(clicks.empty()) << "the press that closes the list goes no further";
  EXPECT_TRUE(changes.empty());
  // The same click again, now with the list gone, reaches the button.
  h.click("Other");
  EXPECT_EQ(clicks.size(), 1u);
}

TEST_F(DropdownTest, ListOpensAboveWhenThereIsNoRoomBelow) {
  make({540, 300});
  h.click("Subject");
  ASSERT_TRUE(dropdown().isOpen());
  const engine::Rect list = dropdown().list()->worldRect();
  // The dropdown spans y 250 to 350, and four rows of 100 do not fit under 250. The list's lower
  // edge therefore sits on the dropdown's upper one, at 350.
  EXPECT_FLOAT_EQ(list.y, obj("Subject").worldRect().y + 100);
}

TEST_F(DropdownTest, LongListScrollsToTheChosenOption) {
  make({540, 1400}, 20);
  // Notifies once, before the list opens. Tapping the same row later adds nothing, so changes ends
  // as {15}. Six rows show, so row 15 is in view only if opening scrolls to it.
  dropdown().setValue(15);
  h.click("Subject");
  ASSERT_TRUE(dropdown().isOpen());
  const engine::Rect list = dropdown().list()->worldRect();
  EXPECT_FLOAT_EQ(list.h, 600) << "six rows show";
  EXPECT_TRUE(list.contains(centre(*row(15))));
  tap(centre(*row(15)));
  h.step();
  EXPECT_FALSE(dropdown().isOpen());
  EXPECT_EQ(changes, (std::vector<int>{15}));
}

TEST_F(DropdownTest, APaddedListKeepsItsRowsInsideItsPicture) {
  for (int options : {4, 20}) {
    SCOPED_TRACE(options);
    make({540, 1400}, options);
    dropdown().listPadding = 12;
    dropdown().setValue(options - 1);
    // Drops the notification from setValue() above and what the previous round left, so the last
    // check sees the tap alone.
    changes.clear();
    h.click("Subject");
    ASSERT_TRUE(dropdown().isOpen());
    const engine::Rect list = dropdown().list()->worldRect();
    // Padding of 12 at both ends adds 24: four options give 424, while twenty are capped at six
    // rows and give 624.
    EXPECT_FLOAT_EQ(list.h, 100.0f * static_cast<float>(std::min(options, 6)) + 24);
    for (int i = 0; i < options; ++i) {
      const engine::Rect r = row(i)->worldRect();
      EXPECT_FLOAT_EQ(r.w, 600 - 24) << i;
      if (r.y + r.h > list.y + list.h || r.y < list.y) continue;  // scrolled out of the list
      EXPECT_GE(r.y, list.y + 12 - 0.01f) << i;
      EXPECT_LE(r.y + r.h, list.y + list.h - 12 + 0.01f) << i;
    }
    EXPECT_TRUE(list.contains(centre(*row(options - 1)))) << "the chosen option is in view";
    tap(centre(*row(options - 2)));
    h.step();
    EXPECT_EQ(changes, (std::vector<int>{options - 2}));
  }
}

TEST_F(DropdownTest, SetValueClampsAndNotifiesOnChange) {
  make({540, 1400});
  dropdown().setValue(9);
  // With four options, 9 comes down to the last index, 3. Setting 3 again is no change, and the
  // silent set to 0 still updates the caption, which leaves one notification.
  EXPECT_EQ(dropdown().value(), 3);
  dropdown().setValue(3);
  dropdown().setValueWithoutNotify(0);
  h.step();
  EXPECT_EQ(caption(), "-- Select Your Subject --");
  EXPECT_EQ(changes, (std::vector<int>{3}));
}

TEST_F(DropdownTest, ListGoesWithTheDropdown) {
  make({540, 1400});
  h.click("Subject");
  ASSERT_TRUE(dropdown().isOpen());
  obj("Subject").setActive(false);
  h.step();
  EXPECT_EQ(h.find("Dropdown List"), nullptr);
  EXPECT_EQ(h.find("Dropdown Blocker"), nullptr);
}

}  // namespace
