/*
 * Measures the active children first, then resizes the object and places them in a second pass,
 * since the first position depends on the final height. Inactive children take neither room nor
 * spacing.
 */
#include "engine/ui/vertical_layout.h"

#include <algorithm>

#include "engine/scene/scene_object.h"

namespace engine {

void VerticalLayout::arrange() {
  SceneObject& o = object();
  float total = 0;
  int shown = 0;
  for (std::size_t i = 0; i < o.childCount(); ++i) {
    const SceneObject& c = *o.child(i);
    if (!c.activeSelf()) continue;
    total += c.size().y * c.localScale().y;
    ++shown;
  }
  if (shown > 1) total += spacing * static_cast<float>(shown - 1);
  const float height = std::max(minHeight, total + 2 * padding);
  const Vec3 p = o.anchoredPosition();
  // Positions are centres, so the top must be read before setSize changes the height.
  const float top = p.y + o.size().y / 2;
  o.setSize({o.size().x, height});
  o.setAnchoredPosition(Vec3{p.x, top - height / 2, p.z});
  // Heights 50 and 30 with padding and spacing of 20 give height 140: y starts at 50, and the
  // centres land at 25 and -35.
  float y = height / 2 - padding;
  for (std::size_t i = 0; i < o.childCount(); ++i) {
    SceneObject& c = *o.child(i);
    if (!c.activeSelf()) continue;
    const float h = c.size().y * c.localScale().y;
    const Vec3 cp = c.anchoredPosition();
    c.setAnchoredPosition(Vec3{cp.x, y - h / 2, cp.z});
    y -= h + spacing;
  }
}

}  // namespace engine
