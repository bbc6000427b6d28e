/*
 * Keeps a chosen index within the options and builds the open list from ordinary scene objects
 * under the scene's root: a full-size blocker first, then the list with one row per option. A
 * click on a row goes through pick, which closes the list and then sets the value; a press on the
 * blocker only closes. Rows and blocker reach the dropdown through a handle, so they do nothing
 * once it is gone.
 */
#include "engine/ui/dropdown.h"

#include <algorithm>

#include "engine/scene/runtime.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"

namespace engine {

namespace {

// One row of an open list.
class DropdownItem : public ComponentOf<DropdownItem>, public PointerHandler {
 public:
  ENGINE_COMPONENT(DropdownItem)
  DropdownItem(Handle<Dropdown> d, int i) : dropdown(std::move(d)), index(i) {}
  Handle<Dropdown> dropdown;
  int index;
  bool takesPress() const override { return true; }
  void onPointerClick(const PointerEventData&) override {
    if (Dropdown* d = dropdown.get()) d->pick(index);
  }
};

// Covers the interface behind an open list; a press on it closes the list.
class DropdownBlocker : public ComponentOf<DropdownBlocker>, public PointerHandler {
 public:
  ENGINE_COMPONENT(DropdownBlocker)
  explicit DropdownBlocker(Handle<Dropdown> d) : dropdown(std::move(d)) {}
  Handle<Dropdown> dropdown;
  bool takesPress() const override { return true; }
  void onPointerDown(const PointerEventData&) override {
    if (Dropdown* d = dropdown.get()) d->close();
  }
};

// Cancels a parent's scale component by component: a wanted world scale of 1 under a root scaled
// by 2 needs a local scale of 0.5. A zero divisor leaves that component undivided.
Vec3 divided(Vec3 a, Vec3 b) {
  auto safe = [](float x, float y) { return y != 0 ? x / y : x; };
  return {safe(a.x, b.x), safe(a.y, b.y), safe(a.z, b.z)};
}

}  // namespace

bool Dropdown::isInteractable() const {
  return interactable && isEnabled() && object().activeInHierarchy() && groupsAllowInteraction(object());
}

void Dropdown::setValueWithoutNotify(int index) {
  // With three options 7 becomes 2 and -1 becomes 0. The empty case is split off because clamp
  // needs an upper bound that is not below the lower one.
  value_ = options.empty() ? 0 : std::clamp(index, 0, static_cast<int>(options.size()) - 1);
  refreshCaption();
}

void Dropdown::setValue(int index) {
  const int before = value_;
  setValueWithoutNotify(index);
  // Compared after clamping, so asking for 9 while the last option is already chosen notifies
  // nobody.
  if (value_ == before) return;
  // A handler may change the handler list or destroy the dropdown. The loop therefore runs over a
  // copy and checks the life token before it touches value_ again.
  const auto run = onValueChanged;
  const std::weak_ptr<const void> self = lifeToken();
  for (const auto& fn : run) {
    if (self.expired()) return;
    if (fn) fn(value_);
  }
}

std::string Dropdown::selectedText() const {
  // The options are public and may have shrunk since the value was clamped, so the index is
  // checked again.
  if (value_ < 0 || value_ >= static_cast<int>(options.size())) return {};
  return options[static_cast<std::size_t>(value_)];
}

Text* Dropdown::captionText() const {
  if (Text* t = caption.get()) return t;
  return object().getInChildren<Text>();
}

void Dropdown::refreshCaption() {
  if (Text* t = captionText()) t->text = selectedText();
}

void Dropdown::onEnable() { setValueWithoutNotify(value_); }

void Dropdown::onPointerClick(const PointerEventData&) {
  if (!isInteractable()) return;
  if (isOpen()) close();
  else open();
}

void Dropdown::pick(int index) {
  // Closing comes first because a handler run by setValue may reopen or destroy the dropdown;
  // nothing here touches it afterwards.
  close();
  setValue(index);
}

void Dropdown::close() {
  if (SceneObject* l = list_.get()) l->destroy();
  if (SceneObject* b = blocker_.get()) b->destroy();
  // Cleared at once, so isOpen() is false as soon as this returns. With no list open the whole
  // call does nothing.
  list_.reset();
  blocker_.reset();
}

void Dropdown::open() {
  if (isOpen() || options.empty() || !object().scene() || !isInteractable()) return;
  // Over everything else of the scene: the last children of its root.
  SceneObject& top = object().scene()->root();
  const Handle<Dropdown> self = handleAs<Dropdown>();

  SceneObject& blocker = top.addChild("Dropdown Blocker");
  blocker.setLocalScale(divided({1, 1, 1}, top.worldScale()));
  blocker.setSize({Runtime::kDesignWidth, Runtime::kDesignHeight});
  blocker.setWorldPosition({Runtime::kDesignWidth / 2, Runtime::kDesignHeight / 2, 0});
  // Fully transparent, but needed: the hit test finds images, not bare pointer handlers.
  blocker.add<Image>(nullptr, Color{0, 0, 0, 0});
  blocker.add<DropdownBlocker>(self);
  blocker_ = blocker.handle();

  const Rect dr = object().worldRect();
  const Vec3 scale = object().worldScale();
  const float rowH = itemHeight > 0 ? itemHeight : object().size().y;
  const int count = static_cast<int>(options.size());
  // At least one row shows, even when maxVisibleItems is zero or negative.
  const int visible = std::max(1, std::min(count, maxVisibleItems));
  const float pad = std::max(0.0f, listPadding);
  const float width = object().size().x;
  const float rowsH = rowH * static_cast<float>(visible);
  const float listH = rowsH + 2 * pad;
  const float worldH = listH * std::fabs(scale.y);
  float topY = dr.y;
  // topY is the list's upper edge and y grows upwards. For a dropdown at y 100, 60 high, a list of
  // 300 would end at -200, so its top moves to 460 if the design height allows that. With no room
  // on either side it stays below.
  if (topY - worldH < 0 && dr.y + dr.h + worldH <= Runtime::kDesignHeight) topY = dr.y + dr.h + worldH;

  SceneObject& list = top.addChild("Dropdown List");
  list.setLocalScale(divided(scale, top.worldScale()));
  list.setSize({width, listH});
  list.setWorldPosition({dr.x + dr.w / 2, topY - worldH / 2, 0});
  list.add<Image>(listSprite, listSprite ? Color{1, 1, 1, 1} : listColor);
  // The padding scrolls with the rows, so a list that fits stands still inside its picture.
  SceneObject& content = list.addChild("Content");
  content.setAnchor({0.5f, 1});
  content.setSize({width, rowH * static_cast<float>(count) + 2 * pad});
  content.setAnchoredPosition(Vec2{0, -content.size().y / 2});
  auto& scroll = list.add<ScrollView>();
  scroll.content = content.handle();
  scroll.movement = ScrollView::Movement::Clamped;
  for (int i = 0; i < count; ++i) {
    const bool chosen = i == value_;
    SceneObject& row = content.addChild("Item " + std::to_string(i));
    row.setAnchor({0.5f, 1});
    row.setSize({width - 2 * pad, rowH});
    // Rows are placed by their centres, down from the content's top: with padding 10 and rows of
    // 40, row 0 is at -30 and row 1 at -70.
    row.setAnchoredPosition(Vec2{0, -pad - (static_cast<float>(i) + 0.5f) * rowH});
    if (chosen && chosenItemSprite) row.add<Image>(chosenItemSprite);
    else row.add<Image>(nullptr, chosen ? chosenItemColor : itemColor);
    row.add<DropdownItem>(self, i);
    if (i > 0 && separatorColor.a > 0) {
      SceneObject& line = row.addChild("Separator");
      line.setAnchor({0.5f, 1});
      line.setSize({width - 2 * pad - itemStyle.size, 2});
      line.setAnchoredPosition(Vec2{0, 0});
      line.add<Image>(nullptr, separatorColor).raycastTarget = false;
    }
    SceneObject& label = row.addChild("Label");
    const float inset = itemStyle.size * 0.5f;
    label.setSize({width - 2 * pad - 2 * inset, rowH});
    TextStyle style = itemStyle;
    if (chosen) style.color = chosenTextColor;
    label.add<Text>(options[static_cast<std::size_t>(i)], style);
  }
  // Position 1 is the top. With 10 options, 6 visible and option 2 chosen this gives 1 - 2/4 =
  // 0.5, which puts the chosen row first. The condition also keeps the divisor above zero.
  if (count > visible)
    scroll.setNormalizedPosition({0, 1 - static_cast<float>(value_) / static_cast<float>(count - visible)});
  list_ = list.handle();
}

}  // namespace engine
