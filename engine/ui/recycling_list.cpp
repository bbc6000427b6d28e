/*
 * Gives scene objects only to the items of a long column that lie near the viewport, and sizes the
 * column's own object for all of them. reset and append fill the heights, retop turns them into
 * offsets and resizes the object, and arrange reads the viewport through frame, measures what came
 * into reach and hands out views. Offsets run downward from the object's top in its own units,
 * while positions run upward, hence the changes of sign. A changed height needs a retop before
 * tops_ is searched again.
 */
#include "engine/ui/recycling_list.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/scene_object.h"
#include "engine/ui/scroll_view.h"

namespace engine {

namespace {
// Measuring can move items into or out of reach; a few rounds settle it.
constexpr int kSettleRounds = 4;
}  // namespace

ScrollView* RecyclingList::scrollView() const {
  // The search starts at the parent, so a scroll view on the list's own object is found only
  // through `scroll`.
  if (ScrollView* s = scroll.get()) return s;
  return object().parent() ? object().parent()->getInParents<ScrollView>() : nullptr;
}

void RecyclingList::reset(std::size_t count) {
  for (const Bound& b : bound_) {
    if (!b.view) continue;
    b.view->setActive(false);
    spare_.push_back(b.view);
  }
  bound_.clear();
  heights_.assign(count, 0);
  measured_.assign(count, false);
  // Heights below 0 are raised to 0, since the binary searches need offsets that do not fall as
  // the index grows.
  for (std::size_t i = 0; i < count; ++i) heights_[i] = estimate ? std::max(0.0f, estimate(i)) : 0;
  tops_.resize(count);
  dirtyFrom_ = 0;
  retop();
}

void RecyclingList::append(std::size_t n) {
  const std::size_t first = heights_.size();
  for (std::size_t i = first; i < first + n; ++i) {
    heights_.push_back(estimate ? std::max(0.0f, estimate(i)) : 0);
    measured_.push_back(false);
  }
  tops_.resize(heights_.size());
  // Items before `first` keep their offsets; the first new one is stacked on the last old one.
  dirtyFrom_ = std::min(dirtyFrom_, first);
  retop();
}

void RecyclingList::retop() {
  const std::size_t n = heights_.size();
  // With padding and spacing 20 and heights 100 and 50, the tops are 20 and 140 and the total is
  // 140 + 50 + 20 = 210.
  for (std::size_t i = dirtyFrom_; i < n; ++i) tops_[i] = i == 0 ? padding : tops_[i - 1] + heights_[i - 1] + spacing;
  dirtyFrom_ = n;
  const float total = n == 0 ? 2 * padding : tops_[n - 1] + heights_[n - 1] + padding;
  SceneObject& o = object();
  const float height = std::max(minHeight, total);
  if (o.size().y == height) return;
  const Vec3 was = o.worldPosition();
  const Vec3 p = o.anchoredPosition();
  // The position is that of the object's centre, so a change of height alone would move both
  // edges. Growing from 200 to 300 at y 0 and scale 1 keeps the top at 100 by moving the centre to
  // -50.
  const float top = p.y + o.size().y * o.localScale().y / 2;
  o.setSize({o.size().x, height});
  o.setAnchoredPosition(Vec3{p.x, top - height * o.localScale().y / 2, p.z});
  tellScroll(was);
}

void RecyclingList::tellScroll(Vec3 was) {
  // The scroll view holds the content's centre where a drag puts it: it must know of each move.
  ScrollView* s = scrollView();
  if (!s || s->contentObject() != &object()) return;
  const Vec3 now = object().worldPosition();
  if (now.x != was.x || now.y != was.y) s->contentMovedBy({now.x - was.x, now.y - was.y});
}

// Returns the item count when no bottom lies past `offset`. With bottoms at 120 and 190, an offset
// of 120 gives item 1, because a bottom exactly at the offset does not count.
std::size_t RecyclingList::firstBelow(float offset) const {
  // Bottoms grow with the index: the first whose bottom lies past `offset`.
  std::size_t lo = 0, hi = heights_.size();
  while (lo < hi) {
    const std::size_t mid = (lo + hi) / 2;
    if (tops_[mid] + heights_[mid] > offset) hi = mid;
    else lo = mid + 1;
  }
  return lo;
}

RecyclingList::Frame RecyclingList::frame() const {
  Frame f;
  const SceneObject& o = object();
  const ScrollView* s = scrollView();
  const SceneObject* viewport = s ? &s->object() : o.parent();
  // The frame stays invalid without a viewport or with a height or scale that is not above 0;
  // callers then leave everything as it is.
  if (!viewport || !(o.size().y > 0)) return f;
  if (o.parent() == viewport) {
    // In the viewport's own units, so a pop-in scale on what holds it changes nothing.
    const float ph = viewport->size().y;
    f.scale = o.localScale().y;
    // The top's height above the viewport's centre. For a viewport 600 high and an object 1000
    // high at scale 1, anchored at 0.5 with y -200, it is 300, so the visible offsets are 0 to
    // 600.
    f.top = (o.anchor().y - 0.5f) * ph + o.anchoredPosition().y + o.size().y * f.scale / 2;
    f.local = true;
    if (!(f.scale > 0)) return f;
    f.viewTop = (f.top - ph / 2) / f.scale;
    f.viewBottom = (f.top + ph / 2) / f.scale;
  } else {
    const Rect r = o.worldRect(), v = viewport->worldRect();
    if (!(r.h > 0)) return f;
    f.scale = r.h / o.size().y;
    f.top = r.y + r.h;
    f.viewTop = (f.top - (v.y + v.h)) / f.scale;
    f.viewBottom = (f.top - v.y) / f.scale;
  }
  f.valid = true;
  return f;
}

void RecyclingList::raise(const Frame& f, float by) {
  SceneObject& o = object();
  const Vec3 was = o.worldPosition();
  if (f.local) {
    const Vec3 p = o.anchoredPosition();
    o.setAnchoredPosition(Vec3{p.x, p.y + by * f.scale, p.z});
  } else {
    const Vec3 p = o.worldPosition();
    o.setWorldPosition({p.x, p.y + by * f.scale, p.z});
  }
  tellScroll(was);
}

// Marks an item before asking, so it is asked once until the next reset; without `measure` its
// estimate stands. The item's own top does not depend on its height, so only later offsets become
// stale. The caller must run retop afterwards.
void RecyclingList::measureRange(std::size_t from, std::size_t to) {
  for (std::size_t i = from; i < to; ++i) {
    if (measured_[i]) continue;
    measured_[i] = true;
    const float h = measure ? std::max(0.0f, measure(i)) : heights_[i];
    if (h == heights_[i]) continue;
    heights_[i] = h;
    dirtyFrom_ = std::min(dirtyFrom_, i + 1);
  }
}

SceneObject& RecyclingList::takeView() {
  while (!spare_.empty()) {
    Handle<SceneObject> h = spare_.back();
    spare_.pop_back();
    // A spare that is gone or has been moved to another parent is dropped, and the search goes on.
    if (h && h->parent() == &object()) return *h;
  }
  SceneObject* tmpl = itemTemplate.get();
  SceneObject& view = tmpl ? tmpl->clone(&object()) : object().addChild("Item");
  view.setLocalScale({1, 1, 1});
  return view;
}

void RecyclingList::arrange() {
  const std::size_t n = heights_.size();
  Frame f = frame();
  if (!f.valid) return;
  std::size_t begin = 0, end = 0;
  for (int round = 0; round < kSettleRounds; ++round) {
    // With a reach of 0.5 and a visible span of 600, items up to 300 beyond either edge get a
    // view.
    const float reachBy = reach * (f.viewBottom - f.viewTop);
    begin = firstBelow(f.viewTop - reachBy);
    end =
        static_cast<std::size_t>(std::lower_bound(tops_.begin(), tops_.end(), f.viewBottom + reachBy) - tops_.begin());
    bool unmeasured = false;
    for (std::size_t i = begin; i < end && !unmeasured; ++i) unmeasured = !measured_[i];
    if (!unmeasured) break;
    // The item at the viewport's top stays where it is seen while those above it change height.
    const std::size_t anchor = firstBelow(f.viewTop);
    const float anchorBefore = anchor < n ? tops_[anchor] : 0;
    measureRange(begin, end);
    retop();
    // retop kept the object's top edge, so an anchor item whose offset went from 500 to 530 has
    // sunk by 30; raising the object by 30 puts it back. The older frame still serves, as raise
    // reads only its scale and its choice of units.
    if (anchor < n && tops_[anchor] != anchorBefore) raise(f, tops_[anchor] - anchorBefore);
    f = frame();
    if (!f.valid) return;
  }

  std::vector<Bound> keep;
  keep.reserve(end - begin);
  for (const Bound& b : bound_) {
    if (!b.view) continue;
    // A view whose item is still in reach keeps its content and is not bound again. The others
    // become spare before the loop below asks for views, so they can be reused in the same pass.
    if (b.item >= begin && b.item < end) {
      keep.push_back(b);
    } else {
      b.view->setActive(false);
      spare_.push_back(b.view);
    }
  }
  std::vector<Bound> next;
  next.reserve(end - begin);
  std::size_t k = 0;
  const float height = object().size().y;
  for (std::size_t i = begin; i < end; ++i) {
    while (k < keep.size() && keep[k].item < i) ++k;
    const bool had = k < keep.size() && keep[k].item == i;
    SceneObject& view = had ? *keep[k].view : takeView();
    // Kept views are placed again too, because heights, offsets or the object's height may have
    // changed since the last pass.
    view.setSize({view.size().x, heights_[i]});
    const Vec3 p = view.anchoredPosition();
    // The item's centre measured from the object's centre, less the offset of the view's anchor.
    // For height 210, top 20 and item height 100 that is 105 - 20 - 50 = 35, or -70 for a view
    // anchored at the top.
    view.setAnchoredPosition(
        Vec3{p.x, height / 2 - tops_[i] - heights_[i] / 2 - (view.anchor().y - 0.5f) * height, p.z});
    if (!had) {
      // A reused view is still inactive here, so it is not shown with its former item's content.
      if (bind) bind(view, i);
      view.setActive(true);
    }
    next.push_back({i, view.handle()});
  }
  bound_ = std::move(next);
}

void RecyclingList::showLast() {
  const Frame f = frame();
  ScrollView* s = scrollView();
  if (!f.valid) return;
  const float view = f.viewBottom - f.viewTop;
  float covered = 0;
  std::size_t from = heights_.size();
  // Measures upward from the end until a viewport and its reach are filled, before any scrolling,
  // so that the heights there no longer change once the list stands at its end.
  while (from > 0 && covered < view * (1 + reach)) {
    --from;
    measureRange(from, from + 1);
    covered += heights_[from] + spacing;
  }
  retop();
  // A glide left running would carry the list away from the end again.
  if (s) s->stopMovement();
  const Frame g = frame();
  // Short: the top at the viewport's top; long: the bottom at its bottom.
  const float height = object().size().y;
  // For a height of 1000 with the visible part ending at 600, the object rises by 400.
  if (g.valid) raise(g, height <= view ? -g.viewTop : height - g.viewBottom);
  arrange();
}

void RecyclingList::showFirst() {
  const Frame f = frame();
  ScrollView* s = scrollView();
  if (!f.valid) return;
  if (s) s->stopMovement();
  raise(f, -f.viewTop);
  arrange();
}

// Null for an item out of reach. A later arrange may give the same view to another item, so the
// pointer should not be kept.
SceneObject* RecyclingList::viewOf(std::size_t item) const {
  for (const Bound& b : bound_)
    if (b.item == item) return b.view.get();
  return nullptr;
}

std::vector<std::size_t> RecyclingList::itemsInView() const {
  std::vector<std::size_t> out;
  for (const Bound& b : bound_)
    if (b.view) out.push_back(b.item);
  return out;
}

}  // namespace engine
