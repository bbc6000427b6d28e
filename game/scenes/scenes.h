#pragma once
#include <string_view>

#include "engine/scene/runtime.h"

namespace game {

inline constexpr std::string_view kMainSceneName = "MainScene";
inline constexpr std::string_view kVSSceneName = "VSScene";
inline constexpr std::string_view kMakeupSceneName = "MakeupScene";
inline constexpr std::string_view kLoadingSceneName = "LoadingScene";

// Registers every scene of the game with its builder.
void registerScenes(engine::Runtime& runtime);

// Puts the game's statics back to their values at process start (each test game starts afresh).
void resetProcessStatics();

}  // namespace game
