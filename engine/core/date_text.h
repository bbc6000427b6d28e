#pragma once
// Local date and time as text that reads the same whatever the device's language: ISO 8601 to the
// second with the offset from UTC, "2026-12-23T21:59:32+01:00". Stored moments use it, so a value
// written on one day reads back exactly, and a later change of time zone cannot stretch it.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/clock.h"

namespace engine {

struct ZonedDateTime {
  DateTime local;            // milliseconds are left out of the text
  int utcOffsetSeconds = 0;  // local minus UTC
};

std::string formatDateTime(const ZonedDateTime& moment);
// Exactly the form above ("Z" also stands for +00:00); anything else is nothing.
std::optional<ZonedDateTime> parseDateTime(std::string_view text);
// The moment as 100 ns ticks of UTC, comparable across offsets.
std::int64_t utcTicks(const ZonedDateTime& moment);

// Now on the clock, with its offset.
ZonedDateTime zonedNow(const Clock& clock);

}  // namespace engine
