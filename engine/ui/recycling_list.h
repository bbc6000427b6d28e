#pragma once
// A long column of items under a scroll view, stacked from the top down like a VerticalLayout,
// where only the items near the viewport have an object: views cloned from a template when first
// needed, and bound again to whichever item comes into reach as others leave it. The list's object
// (the scroll view's content) is sized to hold every item, so the scroll range spans the whole
// list: items that have come near stand at their measured height, the others at an estimate until
// they do. Measuring an item never moves what the player is looking at. Arranges every frame, and
// at once when asked.
#include <cstddef>
#include <functional>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace engine {

class ScrollView;

class RecyclingList : public ComponentOf<RecyclingList> {
 public:
  ENGINE_COMPONENT(RecyclingList)
  Handle<SceneObject> itemTemplate;  // kept inactive; views are its clones, children of this object
  Handle<ScrollView> scroll;         // whose viewport decides what is near; unset: the one above
  float padding = 20;
  float spacing = 20;
  float minHeight = 0;
  float reach = 0.5f;  // how far past the viewport's edges items keep a view, in viewport heights

  // The item's height, asked once, when it first comes near.
  std::function<float(std::size_t)> measure;
  // A cheap guess at the height of an item that has not come near yet.
  std::function<float(std::size_t)> estimate;
  // Makes `view` show the item (its height already set to the item's).
  std::function<void(SceneObject& view, std::size_t item)> bind;

  // A new list of `count` items, none measured; views are kept for reuse.
  void reset(std::size_t count);
  // `n` more items at the end.
  void append(std::size_t n = 1);
  std::size_t count() const { return heights_.size(); }

  // Scrolls so the last item's bottom (a list shorter than the viewport: the top) sits at the
  // viewport's edge, measuring what that shows first so it stays put.
  void showLast();
  void showFirst();
  // Binds and places views for what is near now.
  void arrange();

  SceneObject* viewOf(std::size_t item) const;
  // The items that have a view, in order.
  std::vector<std::size_t> itemsInView() const;
  // Views made so far, those bound and those waiting.
  std::size_t viewsMade() const { return bound_.size() + spare_.size(); }
  float heightOf(std::size_t item) const { return heights_[item]; }
  bool measured(std::size_t item) const { return measured_[item]; }

 protected:
  void onTick() override { arrange(); }

 private:
  struct Bound {
    std::size_t item;
    Handle<SceneObject> view;
  };
  ScrollView* scrollView() const;
  void retop();                                // offsets of the items and the object's height, its top edge kept
  std::size_t firstBelow(float offset) const;  // the first item whose bottom lies below `offset`
  void measureRange(std::size_t from, std::size_t to);
  SceneObject& takeView();
  // The object's top and scale, and the viewport's top and bottom as offsets from that top in the
  // object's units; `local`: in the viewport's units (the object is its child), else the world's.
  struct Frame {
    float top = 0, scale = 1, viewTop = 0, viewBottom = 0;
    bool local = false, valid = false;
  };
  Frame frame() const;
  void raise(const Frame& f, float by);  // moves the object up by `by` of its own units
  void tellScroll(Vec3 was);

  std::vector<float> heights_;
  std::vector<bool> measured_;
  std::vector<float> tops_;  // offset of each item's top from the object's top
  std::size_t dirtyFrom_ = 0;
  std::vector<Bound> bound_;  // by item
  std::vector<Handle<SceneObject>> spare_;
};

}  // namespace engine
