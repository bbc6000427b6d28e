#pragma once
// Our own second network for the desktop and browser builds. Once initialised with a game id,
// its two placements ("video", the default, and "rewardedVideo") load by themselves: ready after
// `ads.standin.load_seconds` at `ads.standin.fill_rate`, else an error and another try after
// `ads.standin.retry_seconds`; a placement loads again after each show. A show fails at once at
// `ads.standin.show_error_rate`. Reports go to the listeners on the main thread.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/services/net_b.h"
#include "game/services/standin/stand_in_support.h"

namespace engine {
class Runtime;
}

namespace game::standin {

class StandInNetB : public NetB, public std::enable_shared_from_this<StandInNetB> {
 public:
  explicit StandInNetB(engine::Runtime& runtime);
  ~StandInNetB() override;

  void addListener(std::shared_ptr<netb::Listener> listener) override;
  void initialize(const std::string& gameId) override;
  bool isReady(const std::string& placementId) override;
  void show() override;
  void show(const std::string& placementId) override;

  bool isInitialized() const { return initialized_; }
  const std::string& gameId() const { return gameId_; }

 private:
  enum class State { Idle, Loading, Ready, Showing };
  Host& host();
  void load(const std::string& placementId);
  void completeLoad(const std::string& placementId);
  void shown(const std::string& placementId, netb::ShowResult result);
  template <typename Fn>
  void tellListeners(Fn&& fn);

  Host host_;
  bool initialized_ = false;
  std::string gameId_;
  std::map<std::string, State> placements_;
  std::vector<std::shared_ptr<netb::Listener>> listeners_;
};

}  // namespace game::standin
