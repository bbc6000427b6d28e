#include "game/services/ad_networks.h"
#include "game/services/standin/stand_in_net_a.h"
#include "game/services/standin/stand_in_net_b.h"

namespace game {

AdNetworks makeStandInNetworks(engine::Runtime& runtime) {
  return {std::make_shared<standin::StandInNetA>(runtime), std::make_shared<standin::StandInNetB>(runtime)};
}

}  // namespace game
