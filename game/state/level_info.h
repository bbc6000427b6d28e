#pragma once
// Who plays whom in the current match: the character picture and display name of each side.
#include <cstdint>
#include <string>

namespace game {

struct LevelInfo {
  int32_t SelectedPlayer = 1;
  int32_t SelectedOpponent = 2;
  std::string PlayerName = "Name";
  std::string OpponentName = "Name";
};

}  // namespace game
