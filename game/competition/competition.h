#pragma once
// The end of a match on the dress-up screen: collects both outfits on submit, counts them up item
// by item against the catalogue, stages the winner, credits a won level, pays the gems with the
// flying-gem effect, and offers home, a screenshot and sharing of a result card.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/component.h"

namespace engine {
class Button;
class Image;
class PicturePreparer;
class Text;
}  // namespace engine

namespace game {

class ScoreFeed;

class Competition : public engine::ComponentOf<Competition> {
 public:
  ENGINE_COMPONENT(Competition)
  using ObjectRef = engine::Handle<engine::SceneObject>;

  ObjectRef Player_Character;
  ObjectRef character_leftPos;
  ObjectRef character_RightPos;
  ObjectRef character_CenterPos;
  ObjectRef waiting_window;
  ObjectRef Opponent_Character;
  engine::Handle<engine::Button> btn_Submit;
  engine::Handle<engine::Button> preview_Back;
  std::vector<ObjectRef> Player_AllItems_ForScore;
  std::vector<ObjectRef> Opponent_AllItems_ForScore;
  std::vector<ObjectRef> Player_ScroingItems;
  std::vector<ObjectRef> Opponent_ScoringItems;
  engine::Handle<engine::Text> txtPlayerScore;
  engine::Handle<engine::Text> txtOpponentScore;
  int32_t PlayerScore = 0;
  int32_t OpponentScore = 0;
  ObjectRef ScoreWindow;
  engine::Handle<engine::Image> WinnerImage;
  ObjectRef GemsParticle;
  ObjectRef Gems;
  ObjectRef GemsInPos;
  int32_t rewardGems = 20;
  engine::Handle<engine::Text> txt_RewardGems;
  ObjectRef Panel_LoseOrWin;
  ObjectRef ScrollInPos;
  ObjectRef Last_Bottom_Buttons;
  ObjectRef TrophyEndPos;
  ObjectRef Trophy;

  // Beyond the judging itself, so the staging reads at a glance: the final score on the panel,
  // the winner's name on the banner, and the result card that sharing sends.
  engine::Handle<engine::Text> txt_FinalScore;
  engine::Handle<engine::Text> txt_WinnerName;
  ObjectRef ShareCard;
  engine::Handle<engine::Image> ThemePicture;  // the screen's background, put behind the card
  // Makes the card's own pictures (its frame, logo, banners) while the gems fly, so the frame
  // that draws the card finds them made.
  engine::Handle<engine::PicturePreparer> ShareCardPictures;
  ObjectRef JudgingPictures;  // shown at the submit: makes the judging windows' pictures
  // Where the points came from: a running account beside each character, and the one line on
  // the result panel (and the verdict's ribbon) that says which category decided the match.
  engine::Handle<ScoreFeed> PlayerFeed;
  engine::Handle<ScoreFeed> OpponentFeed;
  engine::Handle<engine::Text> txt_Reason;

  // Timings of the judging and the collect effect, in seconds.
  static constexpr double kMoveSeconds = 0.5;
  static constexpr double kCountdownStep = 1.0;
  static constexpr double kFadeSeconds = 0.5;
  static constexpr double kTickSeconds = 0.1;
  static constexpr double kPulseSeconds = 0.2;
  static constexpr double kSidePause = 1.0;
  static constexpr double kPanelDelay = 2.5;
  static constexpr double kTrophyDelay = 1.0;     // after the panel
  static constexpr double kWinFinalDelay = 3.0;   // after the trophy
  static constexpr double kLoseFinalDelay = 2.0;  // after the panel
  static constexpr double kTrophySeconds = 0.3;
  // The trophy's path dips below the straight line: our world units are design units, a hundred
  // to each unit of the jump's authored depth of 2.5.
  static constexpr float kTrophyJumpPower = -250.0f;
  static constexpr int kFlyingGems = 20;
  static constexpr double kGemFlightSeconds = 0.5;
  static constexpr double kGemSpacing = 0.2;
  static constexpr double kBounceSeconds = 0.1;
  static constexpr double kStoreDelay = 1.0;
  static constexpr int kWinReward = 40;
  static constexpr int kLoseReward = 20;
  static constexpr float kLoserScale = 0.7f;

  void Click_Submit();
  void GetGems();
  engine::Sequence GemsCollectEffect();
  void Click_Home();
  void Click_Camera();
  void Click_Share();

  // The name a screenshot taken at `ticks` is saved under.
  static std::string screenshotName(std::int64_t ticks);
  // Where the last result card was written (empty before the first share).
  const std::filesystem::path& lastShareCard() const { return lastCard_; }
  bool playerWon() const { return playerWon_; }
  // The result panel's line on what decided the match (empty before the decision).
  const std::string& reason() const { return reason_; }

 private:
  engine::Sequence Show_Waiting_Window();
  engine::Sequence CountScore();
  engine::Sequence TakeScreenshotAndShare();
  void pulse(engine::SceneObject& item);
  void showTrophy();
  void finalStep();
  void setPanelChild(std::string_view name, bool active);
  void onGemArrived();
  void fillShareCard();
  int32_t itemScore(const engine::SceneObject& item) const;

  void passEmptyCategories(std::size_t side, std::string_view upTo);
  std::string decidingLine() const;

  int32_t tempTotal_ = 0;
  std::string reason_;
  // Per side, in judging order: the categories of its judgeable items, how far the count has
  // come through them, and the points each has brought.
  struct Account {
    std::vector<std::string> categories;
    std::size_t next = 0;
    std::vector<int64_t> gained;
  };
  Account accounts_[2];
  bool playerWon_ = true;
  std::filesystem::path lastCard_;
};

// The log line written when a reward has been stored: "rewardGems..." and the figure.
inline constexpr std::string_view kRewardLogText = "rewardGems...";

}  // namespace game
