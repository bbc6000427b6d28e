#pragma once
// The second advertising network: named placements that load by themselves once the network is
// initialised. Listener calls may arrive on any thread.
#include <memory>
#include <string>

namespace game::netb {

enum class ShowResult { Failed, Skipped, Finished };

class Listener {
 public:
  virtual ~Listener() = default;
  virtual void onReady(const std::string& placementId) = 0;
  virtual void onError(const std::string& message) = 0;
  virtual void onStart(const std::string& placementId) = 0;
  virtual void onFinish(const std::string& placementId, ShowResult result) = 0;
};

}  // namespace game::netb

namespace game {

class NetB {
 public:
  virtual ~NetB() = default;
  // The network keeps the listener for as long as it lives.
  virtual void addListener(std::shared_ptr<netb::Listener> listener) = 0;
  virtual void initialize(const std::string& gameId) = 0;
  virtual bool isReady(const std::string& placementId) = 0;
  // Shows the default placement.
  virtual void show() = 0;
  virtual void show(const std::string& placementId) = 0;
};

}  // namespace game
