#include "engine/platform/sdl/sdl_platform.h"

namespace engine {

std::unique_ptr<Platform> createSdlPlatform(Assets&, const WindowOptions&, std::string& error) {
  error = "not built yet";
  return nullptr;
}

std::unique_ptr<Renderer> createOffscreenRenderer(Assets&, const RendererOptions&) { return nullptr; }

std::filesystem::path sdlPreferencePath() { return {}; }

}  // namespace engine
