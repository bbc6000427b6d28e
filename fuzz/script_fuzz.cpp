// The script file: any text loads into steps or is refused with a reason; never a crash or a hang.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string error;
  const auto script = app::ScriptRunner::parse(std::string(reinterpret_cast<const char*>(data), size), error);
  if (!script && error.empty()) std::abort();
  return 0;
}
