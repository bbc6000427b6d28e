#pragma once
// The names the game's scenes are registered and loaded by.
#include <string_view>

namespace game {

inline constexpr std::string_view kMainSceneName = "MainScene";
inline constexpr std::string_view kVSSceneName = "VSScene";
inline constexpr std::string_view kMakeupSceneName = "MakeupScene";
inline constexpr std::string_view kLoadingSceneName = "LoadingScene";
inline constexpr std::string_view kSupportSceneName = "SupportScene";
inline constexpr std::string_view kSpaSceneName = "SpaScene";

}  // namespace game
