/*
 * Moves each ad placement round a cycle of Idle, Loading, Ready and Showing, telling the listeners
 * as it goes. A successful initialize starts the loads, Host actions finish them after a delay in
 * game time, and show opens a panel whose closing leads through shown back to load. The placement
 * map is the shared state: load acts only on an Idle entry, so each path sets Idle before loading
 * again. Delayed callbacks hold weak pointers, so they do nothing once the network has gone.
 */
#include "game/services/standin/stand_in_net_b.h"

#include <fmt/format.h>

#include "engine/scene/runtime.h"
#include "game/services/ads_manager.h"
#include "game/services/standin/ad_panel.h"

namespace game::standin {

// Both entries must exist here, because initialize loads just what the map holds. An id that is
// not in the map is not ready, so showing it reports Failed.
StandInNetB::StandInNetB(engine::Runtime& runtime) : host_(runtime, "StandInNetB") {
  placements_[ads_placement::kVideo] = State::Idle;
  placements_[ads_placement::kRewardedVideo] = State::Idle;
}

StandInNetB::~StandInNetB() = default;

// A weak pointer from weak_from_this is empty until a shared_ptr owns the object, so the overlay
// cannot be made in the constructor. Going through this accessor ensures that the ticker which
// runs delayed actions exists.
Host& StandInNetB::host() {
  host_.overlay(weak_from_this());
  return host_;
}

template <typename Fn>
void StandInNetB::tellListeners(Fn&& fn) {
  const auto copy = listeners_;  // a listener may add another
  for (const auto& l : copy) fn(*l);
}

void StandInNetB::addListener(std::shared_ptr<netb::Listener> listener) {
  if (listener) listeners_.push_back(std::move(listener));
}

void StandInNetB::initialize(const std::string& gameId) {
  if (initialized_) return;
  if (gameId.empty()) {
    tellListeners([](netb::Listener& l) { l.onError(text::kMissingGameId); });
    return;
  }
  // Set only after the id check, so a call with an empty id can be followed by a good one.
  initialized_ = true;
  gameId_ = gameId;
  for (auto& [placement, state] : placements_) load(placement);
}

bool StandInNetB::isReady(const std::string& placementId) {
  auto it = placements_.find(placementId);
  return it != placements_.end() && it->second == State::Ready;
}

void StandInNetB::show() { show(ads_placement::kVideo); }

void StandInNetB::show(const std::string& placementId) {
  if (!isReady(placementId)) {
    tellListeners([&](netb::Listener& l) { l.onFinish(placementId, netb::ShowResult::Failed); });
    return;
  }
  if (host().chance(host().config().showErrorRate)) {
    placements_[placementId] = State::Idle;
    tellListeners([&](netb::Listener& l) { l.onFinish(placementId, netb::ShowResult::Failed); });
    load(placementId);
    return;
  }
  // Marked before onStart goes out, so a listener that calls show again from there gets Failed and
  // not a second panel.
  placements_[placementId] = State::Showing;
  tellListeners([&](netb::Listener& l) { l.onStart(placementId); });
  const bool rewarded = placementId == ads_placement::kRewardedVideo;
  showAdPanel(host().overlay(weak_from_this()),
              rewarded ? StandInAdPanel::Kind::RewardedVideo : StandInAdPanel::Kind::Interstitial,
              [weak = weak_from_this(), placementId, rewarded](StandInAdPanel::Outcome o) {
                auto self = weak.lock();
                if (!self) return;
                // Only a rewarded video can end as Skipped; an interstitial counts as Finished
                // however its panel closes.
                const bool whole = !rewarded || o == StandInAdPanel::Outcome::WatchedToEnd;
                self->shown(placementId, whole ? netb::ShowResult::Finished : netb::ShowResult::Skipped);
              });
}

void StandInNetB::shown(const std::string& placementId, netb::ShowResult result) {
  placements_[placementId] = State::Idle;
  tellListeners([&](netb::Listener& l) { l.onFinish(placementId, result); });
  load(placementId);
}

void StandInNetB::load(const std::string& placementId) {
  State& state = placements_[placementId];
  if (state != State::Idle) return;
  state = State::Loading;
  host().after(host().config().loadSeconds, [weak = weak_from_this(), placementId] {
    if (auto self = weak.lock()) self->completeLoad(placementId);
  });
}

void StandInNetB::completeLoad(const std::string& placementId) {
  if (host().chance(host().config().fillRate)) {
    placements_[placementId] = State::Ready;
    tellListeners([&](netb::Listener& l) { l.onReady(placementId); });
    return;
  }
  // Back to Idle, or the retry's load would return at once. With the default settings a load begun
  // at 0 s fails at about 1.5 s, is retried at 11.5 s and completes at 13 s.
  placements_[placementId] = State::Idle;
  const std::string message = fmt::format("{} for placement '{}'", text::kNoFill, placementId);
  tellListeners([&](netb::Listener& l) { l.onError(message); });
  host().after(host().config().retrySeconds, [weak = weak_from_this(), placementId] {
    if (auto self = weak.lock()) self->load(placementId);
  });
}

}  // namespace game::standin
