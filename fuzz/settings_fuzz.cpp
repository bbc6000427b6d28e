// The settings text: every line is taken, ignored with a warning, or a comment; reading numbers
// back never yields something a range check would wave through by accident.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/core/settings.h"

namespace {
constexpr std::string_view kKeys[] = {"smtp.port",
                                      "smtp.host",
                                      "smtp.password",
                                      "support.mailbox",
                                      "mail.connect_timeout_seconds",
                                      "ads.fill_rate",
                                      "font",
                                      "a",
                                      ""};
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  engine::Settings settings;
  settings.loadText(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz input");
  for (std::string_view key : kKeys) {
    (void)settings.get(key);
    if (std::isnan(settings.getNumber(key, 1.0))) std::abort();
  }
  return 0;
}
