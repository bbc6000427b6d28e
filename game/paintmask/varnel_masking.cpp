/*
 * Lets the player paint or wipe a picture's transparency with a pointer and reports how much of it
 * is left visible. Waking puts an editable copy of the quad's picture on its material and keeps
 * the bytes in pixels, four per pixel with alpha last. On a tick the pointer's ray gives a canvas
 * pixel, a brush changes alpha bytes there and marks the touched rectangle dirty, and
 * UpdateTexture later sends that rectangle to the texture. Releasing the pointer raises the
 * coverage percentage to the listeners, which are held in a list replaced as a whole on change.
 * Sizes and brush bytes are derived values, so set-up has to run in the order onWake gives.
 */
#include "game/paintmask/varnel_masking.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#include "engine/core/log.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene_object.h"

namespace game {

namespace {

constexpr std::string_view kEventSystemMissing = "EventSystem is missing from the scene, creating a new one";
constexpr std::string_view kNoMainCamera =
    "Main camera not found: the canvas needs a camera that is active and marked as the main camera";
constexpr std::string_view kNoCustomBrushes =
    "CustomBrushes is enabled, but no custombrushes assigned to array, disabling customBrushes";
// Ends in an opening quote: reportSetUpFaults appends the property name and the closing quote.
constexpr std::string_view kMissingProperty = "Fatal error: Current shader doesn't have a property: '";
constexpr std::string_view kEmptyLayerMask =
    "paintLayerMask is set to 'nothing', assign same layer where the drawing canvas is";
constexpr std::string_view kNoCollider = "The canvas has no collider: rays cannot reach it and nothing can be painted";
constexpr std::string_view kNoMesh = "The canvas has no mesh: it will not be visible";
constexpr std::string_view kCoverageLine = "precentageDone % = ";

std::string contextOf(const engine::SceneObject& o) { return " (context: " + o.path() + ")"; }

}  // namespace

// ---- the delegate and the event

OnAplhaChange::OnAplhaChange(std::function<void(float)> fn) : fn_(std::move(fn)) {
  // Each one made from a function is its own listener; copies of it are the same one.
  static std::atomic<std::uintptr_t> next{1};
  // The target is a running number used purely as an identity, not the address of an object. The
  // counter is atomic, so listeners made on two threads still get different numbers.
  target_ = reinterpret_cast<const void*>(next.fetch_add(1));
}

// Hands out a snapshot whose shared ownership keeps the list alive even if another one replaces it
// meanwhile.
std::shared_ptr<const PixelsChangeEvent::List> PixelsChangeEvent::load() const { return std::atomic_load(&listeners_); }

template <typename Change>
void PixelsChangeEvent::replace(Change change) {
  // Copy, change, then swap in: a published list is not edited in place, so a reader holding a
  // snapshot is undisturbed. If the swap fails, seen is refreshed with the current list and the
  // change runs again on a new copy, so a change must touch nothing but the list it is given.
  std::shared_ptr<const List> seen = load();
  for (;;) {
    auto next = std::make_shared<List>(*seen);
    change(*next);
    std::shared_ptr<const List> proposed = std::move(next);
    if (std::atomic_compare_exchange_weak(&listeners_, &seen, proposed)) return;
  }
}

void PixelsChangeEvent::subscribe(const OnAplhaChange& listener) {
  replace([&](List& l) {
    // Dead listeners are dropped here, so they don't pile up. Duplicates are kept: a listener
    // subscribed twice is called twice and has to be unsubscribed twice.
    std::erase_if(l, [](const OnAplhaChange& d) { return !d.alive(); });
    l.push_back(listener);
  });
}

void PixelsChangeEvent::unsubscribe(const OnAplhaChange& listener) {
  // Like removing one delegate from a chain: the last one added that matches.
  replace([&](List& l) {
    for (auto it = l.rbegin(); it != l.rend(); ++it)
      if (*it == listener) {
        // A reverse iterator's base() points one element past it, hence the step forward first.
        // Removing A from A, B, A leaves A, B; with no match the list keeps its contents.
        l.erase(std::next(it).base());
        return;
      }
  });
}

// Counts the living ones, since dead listeners stay in the list until the next subscribe.
std::size_t PixelsChangeEvent::listenerCount() const {
  const auto l = load();
  return static_cast<std::size_t>(
      std::count_if(l->begin(), l->end(), [](const OnAplhaChange& d) { return d.alive(); }));
}

bool PixelsChangeEvent::hasListeners() const { return listenerCount() > 0; }

// Life is tested right before each call, so a listener that dies during an earlier one's call is
// skipped.
void PixelsChangeEvent::raise(float precentageDone) const {
  const auto l = load();  // listeners added or removed meanwhile take effect from the next report
  for (const OnAplhaChange& d : *l)
    if (d.alive()) d(precentageDone);
}

// ---- set-up and life

VarnelMasking::VarnelMasking(const VarnelMasking& o)
    : engine::ComponentOf<VarnelMasking>(o),
      stop(o.stop),
      paintAlphaValue(o.paintAlphaValue),
      isInitialAlphaZero(o.isInitialAlphaZero),
      isFollowObject(o.isFollowObject),
      objectToFollow(o.objectToFollow),
      paintLayerMask(o.paintLayerMask),
      drawMode(o.drawMode),
      customBrushes(o.customBrushes),
      selectedBrush(o.selectedBrush),
      useAdditiveColors(o.useAdditiveColors),
      brushSize(o.brushSize),
      realTimeTexUpdate(o.realTimeTexUpdate),
      textureUpdateSpeed(o.textureUpdateSpeed),
      keepToPicture(o.keepToPicture) {}

// The order matters. The camera and quad must be found before the faults are reported, the report
// may turn off custom brushes before one is read, and the texture must exist before startCanvas
// because clearing and the custom brush's limits use its size.
void VarnelMasking::onWake() {
  findCameraAndQuad();
  askForEventSystem();
  reportSetUpFaults();
  prepareBrush();
  makeDrawingTexture();
  startCanvas();
}

// Null when the object has no quad, so callers test it before use.
engine::Material* VarnelMasking::canvasMaterial() const { return myRenderer ? &myRenderer->material() : nullptr; }

void VarnelMasking::findCameraAndQuad() {
  if (engine::Camera* cam = engine::Camera::main(runtime())) myCamera = cam->handleAs<engine::Camera>();
  if (auto* r = object().get<engine::TexturedQuad>()) myRenderer = r->handleAs<engine::TexturedQuad>();
}

void VarnelMasking::askForEventSystem() {
  eventSystem = engine::EventSystem::of(runtime());
  if (!eventSystem) {
    engine::logWarning(kEventSystemMissing);
    eventSystem = engine::EventSystem::ensure(runtime());
  }
}

// What would leave the canvas unpaintable or unseen is logged; custom brushes without a brush fall
// back to the round one.
void VarnelMasking::reportSetUpFaults() {
  // The canvas still wakes after these messages, so the later steps do their own null checks.
  const engine::SceneObject& canvas = object();
  if (!myCamera) engine::logError("{}{}", kNoMainCamera, contextOf(canvas));
  if (drawMode == EarsingMode::CustomBrush && customBrushes.empty()) {
    engine::logWarning("{}{}", kNoCustomBrushes, contextOf(canvas));
    // Must happen before startCanvas, which would otherwise try to read a brush from an empty
    // list.
    drawMode = EarsingMode::Default;
  }
  const engine::Material* material = canvasMaterial();
  if (!material || !material->hasProperty(targetTexture))
    engine::logError("{}{}'{}", kMissingProperty, targetTexture, contextOf(canvas));
  if (paintLayerMask == 0) engine::logWarning("{}{}", kEmptyLayerMask, contextOf(canvas));
  if (!canvas.get<engine::QuadCollider>()) engine::logError("{}{}", kNoCollider, contextOf(canvas));
  if (!myRenderer || !myRenderer->hasMesh()) engine::logWarning("{}{}", kNoMesh, contextOf(canvas));
}

void VarnelMasking::prepareBrush() {
  // Goes through the setter with the authored value to clamp it and fill in the squares and the
  // stamp spacing. The copy constructor carries brushSize over but none of those derived values.
  SetBrushSize(brushSize);
  brushAlphaStrengthVal = 255.0f / brushAlphaStrength;
  pixelUVs.assign(kFingers, {});
  pixelUVOlds.assign(kFingers, {});
}

// The copy the brushes edit takes the quad's picture's place; its pixels start as the picture's.
void VarnelMasking::makeDrawingTexture() {
  engine::Material* material = canvasMaterial();
  engine::TextureRef picture = material ? material->texture(targetTexture) : nullptr;
  if (picture) {
    // Decides how ClearImage works from now on: true restores the saved picture, false makes the
    // blank canvas opaque.
    usingClearingImage = true;
    texWidth = picture->width();
    texHeight = picture->height();
    pixels.assign(static_cast<std::size_t>(texWidth) * static_cast<std::size_t>(texHeight) * 4, 0);
    drawingTexture.reset();
    drawingTexture = runtime().platform().createTexture(texWidth, texHeight);
    // Must come before the material is switched over, because it finds the picture through the
    // material. Afterwards it would meet the still empty drawing texture there and save that as
    // the clearing image.
    ReadClearingImage();
    material->setTexture(targetTexture, drawingTexture);
  } else {
    // A canvas without a picture (even one marked as using a clearing image) starts blank.
    usingClearingImage = false;
    makeBlankTexture();
    if (material) material->setTexture(targetTexture, drawingTexture);
  }
  // A count of bytes, not pixels: a 512 x 512 canvas gives 1,048,576. Coverage relies on it
  // matching the size of pixels.
  pixelsLength = static_cast<std::int32_t>(pixels.size());
  drawingTexture->filter = filterMode;
  // Keeps filtering at one edge from blending in texels of the opposite edge.
  drawingTexture->wrap = engine::WrapMode::Clamp;
}

void VarnelMasking::startCanvas() {
  if (drawMode == EarsingMode::CustomBrush) ReadCurrentCustomBrush();
  // Fills pixels, which hold zeros until now. Zeroing the alpha has to follow, since this call
  // would bring the picture's own alpha back.
  ClearImage(false);
  if (isInitialAlphaZero) ClearImageWithAlphaZero();
  // Presses before set-up are not this canvas's.
  if (eventSystem) {
    seenPresses_ = eventSystem->primaryPointer().presses;
    seenReleases_ = eventSystem->primaryPointer().releases;
  }
}

void VarnelMasking::makeBlankTexture() {
  drawingTexture.reset();
  drawingTexture = runtime().platform().createTexture(texWidth, texHeight);
  // A negative size counts as 0 and gives an empty buffer instead of a huge one after the cast.
  pixels.assign(static_cast<std::size_t>(std::max(texWidth, 0)) * static_cast<std::size_t>(std::max(texHeight, 0)) * 4,
                0);
}

void VarnelMasking::onDestroy() {
  if (drawingTexture && myRenderer) {
    engine::Material& m = myRenderer->material();
    // Taken off the material only if it is still there, so a texture set by someone else in the
    // meantime stays.
    if (m.texture(targetTexture) == drawingTexture) m.setTexture(targetTexture, nullptr);
  }
  drawingTexture.reset();
  // Swapping with an empty vector releases the memory at once; clear() would keep the capacity.
  std::vector<std::uint8_t>().swap(pixels);
  std::vector<std::uint8_t>().swap(clearPixels);
  eventSystem = nullptr;
}

// ---- settings

void VarnelMasking::SetBrushSize(std::int32_t newSize) {
  // The radius in pixels, held to 1..999. DrawCircle reads both the radius and its square, so
  // changing brushSize directly would leave the two out of step. Size 20 gives a square of 400 and
  // a quarter of 5, which walkLine uses as its stamp spacing.
  const std::int32_t n = std::clamp(newSize, 1, 999);
  brushSize = n;
  brushSizeX1 = n * 2;
  brushSizeXbrushSize = n * n;
  brushSizeX4 = 4 * n * n;
  brushSizeDiv4 = n / 4;
}

void VarnelMasking::SetPaintColor(std::uint8_t newColor) {
  // Despite the name no colour is involved: this is the alpha the brushes write, where 0 wipes to
  // transparent and 255 paints opaque.
  paintAlphaValue = newColor;
  brushAlphaStrengthVal = 255.0f / brushAlphaStrength;
}

void VarnelMasking::SetBrushAlphaStrength(float val) { brushAlphaStrengthVal = 255.0f / val; }

void VarnelMasking::ReadCurrentCustomBrush() {
  const auto count = static_cast<std::int32_t>(customBrushes.size());
  // A bad index or an empty slot falls back to the circle, so DrawCustomBrush isn't chosen with no
  // brush loaded.
  if (selectedBrush < 0 || selectedBrush >= count || !customBrushes[static_cast<std::size_t>(selectedBrush)]) {
    engine::logError("custom brush {} does not exist ({} custom brushes): painting with the circular brush",
                     selectedBrush, count);
    drawMode = EarsingMode::Default;
    return;
  }
  const engine::Texture& brush = *customBrushes[static_cast<std::size_t>(selectedBrush)];
  customBrushWidth = brush.width();
  customBrushHeight = brush.height();
  // Strokes use this copy, so after a change of selectedBrush this method must run again before
  // the new brush shows.
  customBrushBytes.assign(brush.data(), brush.data() + brush.byteSize());
  customBrushWidthHalf = static_cast<std::int32_t>(static_cast<float>(customBrushWidth) * 0.5f);
  // The furthest left and top positions at which the brush still fits. They depend on the canvas
  // size and turn negative for a brush larger than the canvas.
  texWidthMinusCustomBrushWidth = texWidth - customBrushWidth;
  texHeightMinusCustomBrushHeight = texHeight - customBrushHeight;
}

// Saves the bytes that ClearImageWithImage restores and that keepToPicture uses as its upper
// limit. The picture first goes into the drawing texture, then the saved copy is read back from
// there. If the material already carries the drawing texture, the upload is skipped and its
// present content becomes the clearing image.
void VarnelMasking::ReadClearingImage() {
  clearPixels.assign(static_cast<std::size_t>(texWidth) * static_cast<std::size_t>(texHeight) * 4, 0);
  engine::TextureRef picture = myRenderer ? myRenderer->material().texture(targetTexture) : nullptr;
  if (!picture || !drawingTexture) return;
  if (picture != drawingTexture && picture->width() == texWidth && picture->height() == texHeight)
    runtime().platform().uploadTexture(*drawingTexture, {0, 0, texWidth, texHeight}, picture->data());
  std::memcpy(clearPixels.data(), drawingTexture->data(), std::min(clearPixels.size(), drawingTexture->byteSize()));
}

// ---- clearing

void VarnelMasking::loadWhole(const std::vector<std::uint8_t>& source) {
  // A source shorter than the texture would be read past its end, so it is refused.
  if (!drawingTexture || source.size() < drawingTexture->byteSize()) return;
  runtime().platform().uploadTexture(*drawingTexture, {0, 0, texWidth, texHeight}, source.data());
  // The whole texture has just been replaced, so nothing marked earlier needs uploading. Callers
  // bring pixels in line with the source first, or pending strokes would be lost from the texture.
  dirty_ = {};
}

void VarnelMasking::ClearImage(bool) {
  if (usingClearingImage) {
    ClearImageWithImage();
    return;
  }
  const std::size_t n =
      static_cast<std::size_t>(std::max(texWidth, 0)) * static_cast<std::size_t>(std::max(texHeight, 0));
  // Touches the alpha alone; the colour bytes keep their values. The second test stops the loop if
  // the buffer is smaller than the canvas size says.
  for (std::size_t p = 0; p < n && p * 4 + 3 < pixels.size(); ++p) pixels[p * 4 + 3] = 255;
  markDirty({0, 0, texWidth, texHeight});
  UpdateTexture();
}

void VarnelMasking::ClearImageWithImage() {
  if (clearPixels.size() == pixels.size()) std::memcpy(pixels.data(), clearPixels.data(), pixels.size());
  loadWhole(clearPixels);
}

void VarnelMasking::ClearImageWithAlphaZero() {
  // Visits bytes 3, 7, 11 and so on. The colours stay in place, so painting the alpha back up
  // reveals the picture.
  for (std::size_t a = 3; a < pixels.size(); a += 4) pixels[a] = 0;
  loadWhole(pixels);
}

// ---- drawing

std::uint8_t VarnelMasking::ByteLerp(std::uint8_t value1, std::uint8_t value2, float amount) {
  // Computed in float because value2 may be the smaller one. The fraction is cut off, not rounded:
  // from 250 towards 255 at 0.5 is 252.5, stored as 252.
  const float v = (static_cast<float>(value2) - static_cast<float>(value1)) * amount + static_cast<float>(value1);
  return static_cast<std::uint8_t>(static_cast<std::int32_t>(v) & 0xff);
}

void VarnelMasking::writeAlpha(std::size_t alphaIndex) {
  std::uint8_t& alpha = pixels[alphaIndex];
  alpha = useAdditiveColors ? ByteLerp(alpha, paintAlphaValue, brushAlphaLerpVal) : paintAlphaValue;
  // The picture's own alpha is the ceiling: where it is 80, painting 255 stores 80, and where it
  // is 0 the pixel stays transparent. A blank canvas has no saved picture and so no ceiling.
  if (keepToPicture && alphaIndex < clearPixels.size()) alpha = std::min(alpha, clearPixels[alphaIndex]);
}

// Fills the circle row by row, working out the span of columns instead of testing pixels one by
// one. With radius 2, rows -2 to 1 get 1, 3, 4 and 3 pixels.
void VarnelMasking::DrawCircle(std::int32_t x, std::int32_t y) {
  const std::int32_t n = brushSize;
  // Rows dy = -n .. n-1 and, in each, the columns with dx² + dy² <= n², dx = -n .. n-1, clipped.
  const std::int32_t rowFrom = std::max(-n, -y), rowTo = std::min(n - 1, texHeight - 1 - y);
  if (rowFrom > rowTo) return;
  // Start values that the first painted row replaces. If no row is painted, right stays below left
  // and nothing is marked dirty.
  std::int32_t left = texWidth, right = -1;
  const bool plain = !useAdditiveColors && !keepToPicture;  // the common case, without a test per pixel
  const std::int64_t r2 = static_cast<std::int64_t>(brushSizeXbrushSize);
  for (std::int32_t dy = rowFrom; dy <= rowTo; ++dy) {
    const std::int64_t room = r2 - static_cast<std::int64_t>(dy) * dy;
    if (room < 0) continue;
    // The widest column offset in this row is the whole-number root of what dy leaves of the
    // radius squared. The two loops correct a root that floating point put one too high or too
    // low.
    auto m = static_cast<std::int32_t>(std::sqrt(static_cast<double>(room)));
    while (static_cast<std::int64_t>(m) * m > room) --m;
    while (static_cast<std::int64_t>(m + 1) * (m + 1) <= room) ++m;
    // The canvas limits are part of the span, so the writes below need no bounds check, even for a
    // centre outside the canvas.
    const std::int32_t from = std::max({-m, -n, -x}), to = std::min({m, n - 1, texWidth - 1 - x});
    if (from > to) continue;
    const std::size_t row = static_cast<std::size_t>(y + dy) * static_cast<std::size_t>(texWidth) * 4 + 3;
    if (plain) {
      std::uint8_t* alpha = pixels.data() + row + static_cast<std::size_t>(x + from) * 4;
      for (std::int32_t k = 0; k <= to - from; ++k) alpha[static_cast<std::size_t>(k) * 4] = paintAlphaValue;
    } else {
      for (std::int32_t px = x + from; px <= x + to; ++px) writeAlpha(row + static_cast<std::size_t>(px) * 4);
    }
    left = std::min(left, x + from);
    right = std::max(right, x + to);
  }
  if (right >= left) markDirty({left, y + rowFrom, right - left + 1, rowTo - rowFrom + 1});
}

void VarnelMasking::DrawCustomBrush(std::int32_t px, std::int32_t py) {
  const std::int32_t w = customBrushWidth, h = customBrushHeight;
  std::int32_t sx = px - customBrushWidthHalf;
  std::int32_t sy = py - customBrushWidthHalf;
  // Near a side edge the brush is pushed inwards rather than cut. On a canvas 512 wide, a brush 64
  // wide centred at 500 would start at 468 and end at 532, so it starts at 448 instead.
  if (sx < 0) sx = 0;
  else if (sx + w >= texWidth) sx = texWidthMinusCustomBrushWidth;
  if (sy < 1) sy = 1;
  else if (sy + h >= texHeight) sy = texHeightMinusCustomBrushHeight;
  if (h < 1 || w < 1) return;
  // Holds back the stamp when no brush has been read or its bytes don't cover the stated size.
  if (customBrushBytes.size() < static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4) return;
  // A brush larger than the canvas is cut at the canvas edges.
  const std::int32_t c0 = std::max(0, -sx), c1 = std::min(w, texWidth - sx);
  const std::int32_t r0 = std::max(0, -sy), r1 = std::min(h, texHeight - sy);
  if (c0 >= c1 || r0 >= r1) return;
  const bool plain = !useAdditiveColors && !keepToPicture;
  for (std::int32_t r = r0; r < r1; ++r) {
    const std::uint8_t* brushRow =
        customBrushBytes.data() + static_cast<std::size_t>(r) * static_cast<std::size_t>(w) * 4 + 3;
    // Signed: with a brush wider than the canvas, sx is negative and only sx + c0 is a column.
    const std::ptrdiff_t canvasRow = (static_cast<std::ptrdiff_t>(sy + r) * texWidth + sx) * 4 + 3;
    if (plain) {
      std::uint8_t* alpha = pixels.data() + (canvasRow + static_cast<std::ptrdiff_t>(c0) * 4);
      for (std::int32_t c = c0; c < c1; ++c) {
        std::uint8_t& a = alpha[static_cast<std::size_t>(c - c0) * 4];
        // The brush's alpha acts as a yes or no stencil: 1 and 255 both write the full paint
        // value, and 0 leaves the canvas as it was.
        a = brushRow[static_cast<std::size_t>(c) * 4] != 0 ? paintAlphaValue : a;
      }
    } else {
      for (std::int32_t c = c0; c < c1; ++c)
        if (brushRow[static_cast<std::size_t>(c) * 4] != 0)
          writeAlpha(static_cast<std::size_t>(canvasRow + static_cast<std::ptrdiff_t>(c) * 4));
    }
  }
  markDirty({sx + c0, sy + r0, c1 - c0, r1 - r0});
}

void VarnelMasking::DrawPoint(std::int32_t x, std::int32_t y) {
  if (x < 0 || y < 0 || x >= texWidth || y >= texHeight) return;
  // Written directly, so neither blending nor the picture's ceiling applies to single points.
  pixels[(static_cast<std::size_t>(y) * static_cast<std::size_t>(texWidth) + static_cast<std::size_t>(x)) * 4 + 3] =
      paintAlphaValue;
  markDirty({x, y, 1, 1});
}

void VarnelMasking::DrawPoint(std::int32_t pixel) {
  if (pixel < 0 || texWidth <= 0 || static_cast<std::size_t>(pixel) + 3 >= pixels.size()) return;
  pixels[static_cast<std::size_t>(pixel) + 3] = paintAlphaValue;
  // The argument is the byte offset of a pixel's first byte. Offset 8 changes byte 11 and marks
  // pixel 2, which is split into column and row for the dirty rectangle.
  const std::int32_t index = pixel / 4;
  markDirty({index % texWidth, index / texWidth, 1, 1});
}

template <typename Stamp>
void VarnelMasking::walkLine(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1, Stamp stamp) {
  // Steps from start to end along one axis at a time, with err deciding which. From (0,0) to (3,1)
  // it goes right three times, then up once.
  const std::int32_t dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
  const std::int32_t dy = std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
  std::int32_t err = dx - dy;
  std::int32_t counter = 0;
  std::int32_t x = x0, y = y0;
  for (;;) {
    // Stamps at intervals, as neighbouring stamps overlap heavily. Size 20 stamps at every sixth
    // position and sizes below 4 at every one. The end point may go without a stamp here;
    // pointerPath has already put one there.
    if (++counter > brushSizeDiv4) {
      stamp(x, y);
      counter = 0;
    }
    if (x == x1 && y == y1) return;
    const std::int32_t e2 = 2 * err;
    if (e2 > -dy) {
      err -= dy;
      x += sx;
    } else if (e2 < dx) {
      err += dx;
      y += sy;
    }
  }
}

void VarnelMasking::DrawLine(std::int32_t startX, std::int32_t startY, std::int32_t endX, std::int32_t endY) {
  walkLine(startX, startY, endX, endY, [this](std::int32_t x, std::int32_t y) { DrawCircle(x, y); });
}

void VarnelMasking::DrawLine(engine::Vec2 start, engine::Vec2 end) {
  DrawLine(static_cast<std::int32_t>(start.x), static_cast<std::int32_t>(start.y), static_cast<std::int32_t>(end.x),
           static_cast<std::int32_t>(end.y));
}

void VarnelMasking::DrawLineWithBrush(engine::Vec2 start, engine::Vec2 end) {
  walkLine(static_cast<std::int32_t>(start.x), static_cast<std::int32_t>(start.y), static_cast<std::int32_t>(end.x),
           static_cast<std::int32_t>(end.y), [this](std::int32_t x, std::int32_t y) { DrawCustomBrush(x, y); });
}

// The percentage of pixels whose alpha is not 0, so a faint alpha of 1 counts in full. With 100
// pixels, 25 of them transparent, it is (400 - 100) / 400 * 100 = 75.
float VarnelMasking::Coverage() const {
  if (pixelsLength < 4) {
    // Warns once per canvas, since a release of the pointer can ask again and again.
    if (!warnedEmptyCoverage_) {
      engine::logWarning("the paint canvas has no pixels: its coverage counts as 0");
      warnedEmptyCoverage_ = true;
    }
    return 0.0f;
  }
  // Whole pixels as 32-bit words, testing the alpha byte's bits: one pass the compiler vectorises.
  constexpr std::uint32_t alphaBits = std::endian::native == std::endian::little ? 0xff000000u : 0x000000ffu;
  const std::size_t count = static_cast<std::size_t>(pixelsLength) / 4;
  const std::uint8_t* bytes = pixels.data();
  std::uint32_t transparent = 0;
  for (std::size_t p = 0; p < count; ++p) {
    std::uint32_t word;
    // Copying the four bytes avoids reading the byte buffer through an integer pointer, which the
    // language doesn't allow; compilers turn it into a plain load.
    std::memcpy(&word, bytes + p * 4, 4);
    transparent += (word & alphaBits) == 0 ? 1u : 0u;
  }
  const float byteCount = static_cast<float>(transparent) * 4.0f;
  const float length = static_cast<float>(pixelsLength);
  return (length - byteCount) / length * 100.0f;
}

// ---- frame tick and pointer

void VarnelMasking::onTick() {
  // Stops painting and uploads alike. Presses and releases made meanwhile are not marked as seen,
  // so the first tick after it notices them.
  if (stop) return;
  // Runs before the upload test so that this tick's stroke can go up in the same tick.
  pointerPath();
  const float now = static_cast<float>(runtime().time());
  // Without real-time updates, textureUpdateSpeed is the wait between uploads, so a larger value
  // means fewer of them. Strokes made during the wait gather in the dirty rectangle.
  if (textureNeedsUpdate && (realTimeTexUpdate || now > nextTextureUpdate)) {
    nextTextureUpdate = now + textureUpdateSpeed;
    UpdateTexture();
  }
}

std::optional<engine::RayHit> VarnelMasking::castPointerRay() {
  // Without a main camera (set-up said so) no ray can be cast: the pointer is nowhere on the canvas.
  engine::Camera* cam = myCamera.get();
  if (!cam) return std::nullopt;
  return engine::raycast(*cam, pointerPosition.xy(), paintLayerMask);
}

void VarnelMasking::pointerPath() {
  if (!eventSystem) return;
  const engine::PointerState& pointer = eventSystem->primaryPointer();
  // Comparing counters catches a press and release that both happened between two ticks, which the
  // held state alone would miss.
  const bool wentDown = pointer.presses != seenPresses_;
  const bool wentUp = pointer.releases != seenReleases_;
  // Recorded before the early returns below, so a press over the interface isn't taken for a new
  // one on a later tick.
  seenPresses_ = pointer.presses;
  seenReleases_ = pointer.releases;

  if (pointer.held) {
    // A pointer over the interface, or a selected interface object, keeps the canvas from being
    // painted.
    if (eventSystem->isPointerOverUI(0) || eventSystem->selected()) return;
    // When following an object, the pointer just says when to paint; the place is where that
    // object appears on screen.
    if (isFollowObject) {
      const engine::SceneObject* followed = objectToFollow.get();
      const engine::Camera* cam = myCamera.get();
      const engine::Vec2 screen = followed && cam ? cam->worldToScreen(followed->worldPosition()) : engine::Vec2{};
      pointerPosition = {screen.x, screen.y, 0};
    } else {
      pointerPosition = {pointer.screenPosition.x, pointer.screenPosition.y, 0};
    }
    hit = castPointerRay();
    if (!hit) {
      wentOutside = true;
      return;
    }
    pixelUVOld = pixelUV;
    // Turns the hit's texture coordinate into pixels: 0.5 on a width of 512 is 256. A coordinate
    // of 1 gives 512, one past the last column, which the brushes cope with at the edges.
    pixelUV = {hit->textureCoord.x * static_cast<float>(texWidth), hit->textureCoord.y * static_cast<float>(texHeight)};
    if (wentOutside) {
      // Back on the canvas after leaving it, the stroke starts afresh; otherwise a line would join
      // the exit point to the entry point.
      pixelUVOld = pixelUV;
      wentOutside = false;
    }
    const auto x = static_cast<std::int32_t>(pixelUV.x), y = static_cast<std::int32_t>(pixelUV.y);
    if (drawMode == EarsingMode::CustomBrush) DrawCustomBrush(x, y);
    else DrawCircle(x, y);
    textureNeedsUpdate = true;
  }
  if (wentDown) {
    hit = castPointerRay();
    if (!hit) return;
    // A new press must not be joined to the end of the last stroke. This comes after the held
    // block, which has just moved pixelUV to the pressed place.
    pixelUVOld = pixelUV;
  }
  // Coverage goes through the whole canvas, so it is worked out on release and only if someone
  // listens. It reads pixels, so strokes still waiting for upload are included.
  if (wentUp && OnPixelsChange.hasListeners()) OnPixelsChange.raise(Coverage());
  const engine::Vec2 d = pixelUV - pixelUVOld;
  // Two circles no further apart than their radius overlap well enough. A faster move, say 100
  // pixels at size 20, would leave a gap, so the way between is stamped too.
  if (std::hypot(d.x, d.y) > static_cast<float>(brushSize) && textureNeedsUpdate) {
    if (drawMode == EarsingMode::CustomBrush) DrawLineWithBrush(pixelUVOld, pixelUV);
    else DrawLine(pixelUVOld, pixelUV);
    textureNeedsUpdate = true;
    // Marks the gap as filled. Otherwise the same line could be drawn again on later ticks while
    // an upload is still waiting.
    pixelUVOld = pixelUV;
  }
}

// ---- upload and conversion

void VarnelMasking::UpdateTexture() {
  textureNeedsUpdate = false;
  if (!drawingTexture) return;
  // Only what the brushes changed since the last upload goes up; the rest is already there.
  const engine::TexelRect changed = dirty_.clippedTo(texWidth, texHeight);
  // Emptied before the early return as well, so a rectangle wholly outside the canvas isn't
  // carried along.
  dirty_ = {};
  if (changed.empty()) return;
  // The source is the full canvas buffer; the rectangle picks the part to send.
  runtime().platform().uploadTexture(*drawingTexture, changed, pixels.data());
}

engine::Vec3 VarnelMasking::PixelToWorld(std::int32_t x, std::int32_t y) const {
  // The result is measured from the middle of the quad: with width 512 and a quad 4 wide, x = 384
  // gives (0.75 - 0.5) * 4 = 1. Without a quad the empty box takes its place.
  const engine::Rect box = myRenderer ? myRenderer->bounds() : engine::Rect{};
  return {(static_cast<float>(x) / static_cast<float>(texWidth) - 0.5f) * box.w,
          (static_cast<float>(y) / static_cast<float>(texHeight) - 0.5f) * box.h, 0.0f};
}

// ---- the listener

void VarnelMaskingEventHandler::onEnable() {
  // Listens to the canvas on the same object; without one there, nothing happens.
  if (auto* m = object().get<VarnelMasking>())
    m->OnPixelsChange.subscribe(OnAplhaChange::of<&VarnelMaskingEventHandler::OnPresentagePixelsChange>(*this));
}

void VarnelMaskingEventHandler::onDisable() {
  // Builds a second delegate for the same object and method. Removal relies on it comparing equal
  // to the one subscribed in onEnable.
  if (auto* m = object().get<VarnelMasking>())
    m->OnPixelsChange.unsubscribe(OnAplhaChange::of<&VarnelMaskingEventHandler::OnPresentagePixelsChange>(*this));
}

void VarnelMaskingEventHandler::OnPresentagePixelsChange(float x) { engine::logInfo("{}{}", kCoverageLine, x); }

}  // namespace game
