#pragma once
// Wipe-or-paint canvas: brushes edit the alpha of a private copy of the quad's picture, that copy
// is shown in the picture's place, and every pointer release reports how much is still opaque.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/render/camera.h"
#include "engine/render/texture.h"
#include "engine/render/textured_quad.h"
#include "engine/scene/component.h"
#include "engine/ui/event_system.h"

namespace game {

enum class EarsingMode : std::int32_t { Default = 0, CustomBrush = 1 };

// A listener of the coverage report. Two delegates are the same when they name the same operation
// of the same object (or are copies of one made from a function); one bound to a component is
// skipped once that component is gone.
class OnAplhaChange {
 public:
  OnAplhaChange() = default;
  explicit OnAplhaChange(std::function<void(float)> fn);
  template <auto Method, typename T>
  static OnAplhaChange of(T& target) {
    static const char tag = 0;
    OnAplhaChange d;
    d.target_ = &target;
    d.method_ = &tag;
    d.life_ = target.lifeToken();
    d.bound_ = true;
    engine::Handle<T> h = target.template handleAs<T>();
    d.fn_ = [h](float x) {
      if (T* t = h.get()) (t->*Method)(x);
    };
    return d;
  }
  void operator()(float precentageDone) const {
    if (fn_) fn_(precentageDone);
  }
  bool alive() const { return !bound_ || !life_.expired(); }
  friend bool operator==(const OnAplhaChange& a, const OnAplhaChange& b) {
    return a.target_ == b.target_ && a.method_ == b.method_;
  }

 private:
  const void* target_ = nullptr;
  const void* method_ = nullptr;
  std::weak_ptr<const void> life_;
  bool bound_ = false;
  std::function<void(float)> fn_;
};

// The coverage event. Its listener list is never changed in place: subscribing and unsubscribing
// swap in a new list with a compare-and-swap, so they are safe from any thread while it is raised.
class PixelsChangeEvent {
 public:
  void subscribe(const OnAplhaChange& listener);
  void unsubscribe(const OnAplhaChange& listener);
  bool hasListeners() const;
  std::size_t listenerCount() const;
  void raise(float precentageDone) const;

 private:
  using List = std::vector<OnAplhaChange>;
  std::shared_ptr<const List> load() const;
  template <typename Change>
  void replace(Change change);
  std::shared_ptr<const List> listeners_ = std::make_shared<const List>();
};

class VarnelMasking : public engine::ComponentOf<VarnelMasking> {
 public:
  ENGINE_COMPONENT(VarnelMasking)

  static constexpr float BASE_WIDTH = 800;
  static constexpr float BASE_HEIGHT = 480;
  static constexpr int kFingers = 20;

  bool enableTouch = false;
  bool stop = false;
  std::uint8_t paintAlphaValue = 0;
  bool isInitialAlphaZero = false;
  bool isFollowObject = false;
  engine::Handle<engine::SceneObject> objectToFollow;
  engine::LayerMask paintLayerMask = 1;
  EarsingMode drawMode = EarsingMode::Default;
  std::vector<engine::TextureRef> customBrushes;
  std::int32_t selectedBrush = 0;
  std::vector<std::uint8_t> customBrushBytes;
  std::int32_t customBrushWidth = 0;
  std::int32_t customBrushHeight = 0;
  std::int32_t customBrushWidthHalf = 0;
  std::int32_t texWidthMinusCustomBrushWidth = 0;
  std::int32_t texHeightMinusCustomBrushHeight = 0;
  float scaleAdjust = 1.0f;
  bool useAdditiveColors = false;
  std::int32_t brushSize = 24;
  std::int32_t brushSizeX1 = 48;
  std::int32_t brushSizeXbrushSize = 576;
  std::int32_t brushSizeX4 = 96;
  std::int32_t brushSizeDiv4 = 6;
  bool realTimeTexUpdate = true;
  float textureUpdateSpeed = 0.1f;
  float nextTextureUpdate = 0;
  float brushAlphaStrength = 0.01f;
  float brushAlphaStrengthVal = 0.01f;
  float brushAlphaLerpVal = 0.1f;
  std::string targetTexture{engine::kMainTextureProperty};
  engine::FilterMode filterMode = engine::FilterMode::Point;
  std::int32_t texWidth = 0;
  std::int32_t texHeight = 0;
  engine::PointerState touch;  // what the per-finger routine would read; nothing does
  bool wasTouching = false;
  std::optional<engine::RayHit> hit;
  bool wentOutside = false;
  bool usingClearingImage = false;
  engine::Vec2 pixelUV;
  engine::Vec2 pixelUVOld;
  std::vector<engine::Vec2> pixelUVs;
  std::vector<engine::Vec2> pixelUVOlds;
  bool textureNeedsUpdate = false;
  PixelsChangeEvent OnPixelsChange;
  engine::Handle<engine::Camera> myCamera;
  engine::Handle<engine::TexturedQuad> myRenderer;
  engine::EventSystem* eventSystem = nullptr;  // the runtime's (made for it at set-up when it had none)
  std::vector<std::uint8_t> pixels;
  std::int32_t pixelsLength = 0;
  std::vector<std::uint8_t> clearPixels;
  engine::TextureRef drawingTexture;
  engine::Vec3 pointerPosition;
  std::int32_t pixelAlphaZero_Count = 0;
  std::int32_t i = 0;
  // Not part of the classic canvas: when set, a brush never makes a pixel more opaque than the
  // canvas picture is there, so painting a shaped picture back on stays inside its shape.
  bool keepToPicture = false;

  VarnelMasking() = default;
  VarnelMasking(const VarnelMasking& other);

  // ---- settings
  void SetBrushSize(std::int32_t newSize);
  void SetPaintColor(std::uint8_t newColor);
  void SetBrushAlphaStrength(float val);
  void ReadCurrentCustomBrush();
  void ReadClearingImage();

  // ---- clearing
  void ClearImage() { ClearImage(false); }
  void ClearImage(bool updateUndoBuffer);
  void ClearImageWithImage();
  void ClearImageWithAlphaZero();

  // ---- drawing into `pixels` (canvas pixels; row 0 at v = 0)
  void DrawCircle(std::int32_t x, std::int32_t y);
  void DrawCustomBrush(std::int32_t px, std::int32_t py);
  void DrawPoint(std::int32_t x, std::int32_t y);
  void DrawPoint(std::int32_t pixel);
  void DrawLine(std::int32_t startX, std::int32_t startY, std::int32_t endX, std::int32_t endY);
  void DrawLine(engine::Vec2 start, engine::Vec2 end);
  void DrawLineWithBrush(engine::Vec2 start, engine::Vec2 end);
  static std::uint8_t ByteLerp(std::uint8_t value1, std::uint8_t value2, float amount);
  // Percentage of canvas pixels whose alpha is not 0.
  float Coverage() const;

  // ---- upload and conversion
  void UpdateTexture();
  engine::Vec3 PixelToWorld(std::int32_t x, std::int32_t y) const;

  // The buffer's rectangle changed since the last upload (what UpdateTexture sends).
  engine::TexelRect pendingUpload() const { return dirty_; }

 protected:
  void onWake() override;
  void onTick() override;
  void onDestroy() override;

 private:
  // The set-up, in the order it runs.
  void findCameraAndQuad();
  void askForEventSystem();
  void reportSetUpFaults();
  void prepareBrush();
  void makeDrawingTexture();
  void startCanvas();
  engine::Material* canvasMaterial() const;

  void writeAlpha(std::size_t alphaIndex);
  void markDirty(const engine::TexelRect& r) { dirty_ = dirty_.united(r); }
  void loadWhole(const std::vector<std::uint8_t>& source);
  void makeBlankTexture();
  void pointerPath();
  std::optional<engine::RayHit> castPointerRay();
  template <typename Stamp>
  void walkLine(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1, Stamp stamp);

  engine::TexelRect dirty_;
  std::uint64_t seenPresses_ = 0, seenReleases_ = 0;
  mutable bool warnedEmptyCoverage_ = false;
};

// The game's listener: logs each coverage report.
class VarnelMaskingEventHandler : public engine::ComponentOf<VarnelMaskingEventHandler> {
 public:
  ENGINE_COMPONENT(VarnelMaskingEventHandler)
  void OnPresentagePixelsChange(float x);

 protected:
  void onEnable() override;
  void onDisable() override;
};

}  // namespace game
