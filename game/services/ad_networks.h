#pragma once
// The two advertising networks the manager talks to. Phone builds pass the platform SDKs'
// adapters; the desktop and browser builds pass our own stand-ins.
#include <memory>

#include "game/services/net_a.h"
#include "game/services/net_b.h"

namespace engine {
class Runtime;
}

namespace game {

struct AdNetworks {
  std::shared_ptr<NetA> netA;
  std::shared_ptr<NetB> netB;
};

// Stand-ins that show in-game panels. They must not outlive `runtime`.
AdNetworks makeStandInNetworks(engine::Runtime& runtime);

}  // namespace game
