#include "engine/core/handle.h"

#include <utility>

namespace engine {

thread_local HandleRemap* HandleRemap::current_ = nullptr;

void HandleRemap::apply() {
  // Redirecting assigns no handle, so the list does not change under the walk.
  const auto noted = std::exchange(noted_, {});
  for (const auto& [handle, fix] : noted) fix(handle, *this);
}

}  // namespace engine
