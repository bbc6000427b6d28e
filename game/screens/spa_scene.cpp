/*
 * Ties the paint-mask canvas to the spa's tools, meter and celebration. Button clicks set the
 * canvas's brush and paint value, and the canvas reports its coverage back through OnCoverage
 * after its pixels change. The start measures the whole mask once, and the meter shows later
 * coverage as a share of that. Celebrations are held to one per cleaning by celebrated_, which
 * hideCelebration lowers when the mask is back or being painted.
 */
#include "game/screens/spa_scene.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/paintmask/varnel_masking.h"
#include "game/screens/loading_scene.h"
#include "game/screens/main_scene.h"
#include "game/screens/sound_manager.h"

namespace game {

namespace {
constexpr std::uint8_t kWipe = 0;
constexpr std::uint8_t kPaint = 255;
// The sponge's pores fill in as its stamps overlap at this spacing.
constexpr int kSpongeSpacingSize = 24;
}  // namespace

void SpaScene::onEnable() {
  // The delegate is built the same way in onDisable, so that the unsubscribe there matches this
  // one.
  if (VarnelMasking* m = Mask.get()) m->OnPixelsChange.subscribe(OnAplhaChange::of<&SpaScene::OnCoverage>(*this));
}

void SpaScene::onDisable() {
  if (VarnelMasking* m = Mask.get()) m->OnPixelsChange.unsubscribe(OnAplhaChange::of<&SpaScene::OnCoverage>(*this));
}

void SpaScene::onStart() {
  if (engine::Image* c = Character.get(); c && !AllCharacter.empty()) {
    const int who = MainScene::levelInfo.SelectedPlayer;
    // An unset player number such as -1 is clamped to 0 and shows the first character.
    const auto index = static_cast<std::size_t>(std::clamp(who, 0, static_cast<int>(AllCharacter.size()) - 1));
    c->sprite = AllCharacter[index];
  }
  if (VarnelMasking* m = Mask.get()) {
    if (engine::TextureRef sponge = runtime().platform().readPicture(spongePicture, spongeWidth))
      m->customBrushes = {sponge};
    // Measured before the first stroke, since it is the 100% that showCoverage divides by.
    fullCoverage_ = m->Coverage();
  }
  if (Celebration) Celebration->setActive(false);
  selectTool(0);
  showMode();
  showCoverage(fullCoverage_);
}

void SpaScene::clickSound() {
  if (auto* sound = SoundManager::instance()) sound->Play_ButtonClick(1.0f);
}

void SpaScene::selectTool(std::size_t index) {
  VarnelMasking* m = Mask.get();
  if (!m) return;
  if (index == 0 && !m->customBrushes.empty()) {
    m->selectedBrush = 0;
    m->drawMode = EarsingMode::CustomBrush;
    m->ReadCurrentCustomBrush();
    m->SetBrushSize(kSpongeSpacingSize);
  } else {
    // Index 0 gets here when no sponge was loaded and falls back to the smallest brush: min(1, 3)
    // - 1 = 0 gives radius 12. Index 3 gives min(3, 3) - 1 = 2, radius 36. The index is then set
    // to match the brush in use, so the ring lands on the right tool.
    const std::size_t brush = std::min<std::size_t>(index == 0 ? 1 : index, brushSizes.size()) - 1;
    m->drawMode = EarsingMode::Default;
    m->SetBrushSize(brushSizes[brush]);
    index = brush + 1;
  }
  if (index < AllTools.size() && ToolRing && AllTools[index]) {
    const engine::Vec3 at = AllTools[index]->worldPosition();
    ToolRing->setWorldPosition({at.x, at.y, ToolRing->worldPosition().z});
  }
}

void SpaScene::Click_Home() { goHomeThroughLoading(runtime()); }

void SpaScene::Click_Sponge() {
  clickSound();
  selectTool(0);
}

void SpaScene::Click_Brush(int index) {
  clickSound();
  // Buttons count brushes from 0 while tool 0 is the sponge, hence the added 1: button 1 selects
  // tool 2, radius 22.
  selectTool(static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(brushSizes.size()) - 1)) + 1);
}

void SpaScene::Click_PaintBack() {
  clickSound();
  VarnelMasking* m = Mask.get();
  if (!m) return;
  paintingBack_ = !paintingBack_;
  if (paintingBack_) {
    // A fresh coat goes onto a clean face.
    m->ClearImageWithAlphaZero();
    m->SetPaintColor(kPaint);
  } else {
    m->SetPaintColor(kWipe);
  }
  // Comes after the mode and canvas changes because hideCelebration reads both to decide whether
  // the next clean face counts as new.
  hideCelebration();
  showMode();
  showCoverage(m->Coverage());
}

void SpaScene::Click_Clear() {
  clickSound();
  VarnelMasking* m = Mask.get();
  if (!m) return;
  m->ClearImage();
  hideCelebration();
  showCoverage(m->Coverage());
}

void SpaScene::OnCoverage(float precentageDone) {
  showCoverage(precentageDone);
  // The limit is in percent of the canvas, not of the mask. If the whole mask covers 40% of the
  // canvas, a coverage of 1.9 celebrates while the meter still reads 1.9 / 40 = 5%.
  if (paintingBack_ || celebrated_ || !(precentageDone < cleanBelow)) return;
  celebrated_ = true;
  if (auto* sound = SoundManager::instance()) sound->Play_GetReward(1.0f);
  if (Celebration) Celebration->setActive(true);
  hideCall_ = schedule(celebrationSeconds, [this] { hideCelebration(); });
}

// When the timer runs out on a face that is still clean, celebrated_ stays set, so further strokes
// don't celebrate again.
void SpaScene::hideCelebration() {
  if (hideCall_) cancelScheduled(hideCall_);
  hideCall_ = 0;
  if (Celebration) Celebration->setActive(false);
  // A face made clean again is celebrated again.
  if (VarnelMasking* m = Mask.get(); m && (paintingBack_ || !(m->Coverage() < cleanBelow))) celebrated_ = false;
}

void SpaScene::showCoverage(float coverage) {
  // A mask that covered nothing at the start reads as 0% and avoids a division by zero.
  maskLeft_ = fullCoverage_ > 0 ? std::clamp(coverage / fullCoverage_ * 100.0f, 0.0f, 100.0f) : 0.0f;
  if (engine::Image* fill = MeterFill.get()) fill->fillAmount = maskLeft_ / 100.0f;
  if (engine::Text* t = txt_Meter.get())
    t->text = "Mask " + std::to_string(static_cast<int>(std::lround(maskLeft_))) + "%";
}

void SpaScene::showMode() {
  if (engine::Text* t = txt_Mode.get()) t->text = paintingBack_ ? "Wipe Off" : "Paint On";
}

}  // namespace game
