#pragma once
#include <memory>
#include <string>

namespace engine {

// A sound among the carried assets, e.g. "audio/button_click.wav".
struct AudioClip {
  std::string name;
  std::string path;
};

using AudioClipRef = std::shared_ptr<const AudioClip>;

inline AudioClipRef makeClip(std::string name, std::string path) {
  return std::make_shared<const AudioClip>(AudioClip{std::move(name), std::move(path)});
}

}  // namespace engine
