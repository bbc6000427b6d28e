#pragma once
#include <string_view>

#include "engine/scene/runtime.h"
#include "game/services/ad_networks.h"

namespace game {

inline constexpr std::string_view kMainSceneName = "MainScene";
inline constexpr std::string_view kVSSceneName = "VSScene";
inline constexpr std::string_view kMakeupSceneName = "MakeupScene";
inline constexpr std::string_view kLoadingSceneName = "LoadingScene";
inline constexpr std::string_view kSupportSceneName = "SupportScene";
inline constexpr std::string_view kSpaSceneName = "SpaScene";

// What the scenes are given from outside: the advertising networks of this build.
struct GameServices {
  AdNetworks ads;
};

// Registers every scene of the game with its builder.
void registerScenes(engine::Runtime& runtime, const GameServices& services);

// Puts the game's statics back to their values at process start (each test game starts afresh).
void resetProcessStatics();

}  // namespace game
