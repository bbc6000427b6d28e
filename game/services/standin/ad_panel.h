#pragma once
// The full-screen ad a stand-in network shows: its art over a dimmer, a caption and a close
// button. An interstitial can be closed once it has been up for 2 s. A rewarded video runs 5 s
// with a countdown and a close button from the start: closing it early forfeits the reward,
// and at the end it closes by itself.
#include <functional>

#include "engine/core/handle.h"
#include "engine/scene/component.h"

namespace engine {
class SceneObject;
class Text;
}  // namespace engine

namespace game::standin {

class StandInAdPanel : public engine::ComponentOf<StandInAdPanel> {
 public:
  ENGINE_COMPONENT(StandInAdPanel)
  enum class Kind { Interstitial, RewardedVideo };
  enum class Outcome { Closed, WatchedToEnd };

  static constexpr double kInterstitialCloseAfter = 2.0;
  static constexpr double kVideoSeconds = 5.0;

  Kind kind = Kind::Interstitial;
  // Runs once, when the panel goes.
  std::function<void(Outcome)> onClosed;

  double elapsed() const;
  bool canClose() const;
  bool isClosed() const { return closed_; }
  // The close button's handler; ignored until the panel can be closed.
  void Close();

 protected:
  void onTick() override;

 private:
  friend engine::SceneObject& showAdPanel(engine::SceneObject&, Kind, std::function<void(Outcome)>);
  void finish(Outcome outcome);
  void refresh();

  double shownAt_ = 0;
  bool closed_ = false;
  engine::Handle<engine::SceneObject> closeButton_;
  engine::Handle<engine::Text> countdown_;
};

// Builds the panel as the last child of `overlay` (drawn above everything before it).
engine::SceneObject& showAdPanel(engine::SceneObject& overlay, StandInAdPanel::Kind kind,
                                 std::function<void(StandInAdPanel::Outcome)> onClosed);

// Panel texts and object names, written once.
namespace panel {
inline constexpr const char* kInterstitialName = "Interstitial";
inline constexpr const char* kVideoName = "RewardedVideo";
inline constexpr const char* kCloseName = "Close";
inline constexpr const char* kCountdownName = "Countdown";
inline constexpr const char* kCaption = "Advertisement";
inline constexpr const char* kCloseLabel = "Close";
inline constexpr const char* kRewardIn = "Reward in {}";
}  // namespace panel

}  // namespace game::standin
