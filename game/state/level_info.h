#pragma once
// Who plays whom in the current match: the character picture and display name of each side.
#include <cstdint>
#include <string>

namespace game {

// How many characters there are to play and to meet; every screen indexes their pictures 0 to 5.
inline constexpr int kCharacterCount = 6;

struct LevelInfo {
  int32_t SelectedPlayer = 1;
  int32_t SelectedOpponent = 2;
  std::string PlayerName = "Name";
  std::string OpponentName = "Name";
};

}  // namespace game
