/*
 * Turns a local moment with its UTC offset into fixed-width text and back, and into UTC ticks for
 * comparing. Parsing goes by position: one digit reader takes each field at its fixed column, and
 * range checks follow before a value is returned.
 */
#include "engine/core/date_text.h"

#include <cstdio>
#include <cstdlib>

namespace engine {
namespace {

constexpr std::int64_t kTicksPerSecond = 10'000'000;

// Reads exactly `digits` decimal digits at `pos`.
bool number(std::string_view s, std::size_t pos, int digits, int& out) {
  // On failure `out` keeps its old value.
  if (pos + static_cast<std::size_t>(digits) > s.size()) return false;
  int v = 0;
  for (int i = 0; i < digits; ++i) {
    const char c = s[pos + static_cast<std::size_t>(i)];
    if (c < '0' || c > '9') return false;
    v = v * 10 + (c - '0');
  }
  out = v;
  return true;
}

}  // namespace

std::string formatDateTime(const ZonedDateTime& m) {
  const int offset = m.utcOffsetSeconds;
  // The sign is printed apart from the magnitude, so -5400 seconds becomes -01:30.
  const int abs = offset < 0 ? -offset : offset;
  char buf[40];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d%c%02d:%02d", m.local.year, m.local.month, m.local.day,
                m.local.hour, m.local.minute, m.local.second, offset < 0 ? '-' : '+', abs / 3600, abs / 60 % 60);
  return buf;
}

std::optional<ZonedDateTime> parseDateTime(std::string_view s) {
  ZonedDateTime m;
  DateTime& d = m.local;
  // The shortest form, ending in Z, has 20 characters; this also keeps the direct indexing up to
  // s[19] in range.
  if (s.size() < 20) return std::nullopt;
  if (!number(s, 0, 4, d.year) || s[4] != '-' || !number(s, 5, 2, d.month) || s[7] != '-' || !number(s, 8, 2, d.day) ||
      s[10] != 'T' || !number(s, 11, 2, d.hour) || s[13] != ':' || !number(s, 14, 2, d.minute) || s[16] != ':' ||
      !number(s, 17, 2, d.second))
    return std::nullopt;
  if (!isValidDate(d.year, d.month, d.day) || d.hour > 23 || d.minute > 59 || d.second > 59) return std::nullopt;
  if (s.size() == 20 && s[19] == 'Z') return m;
  int oh = 0, om = 0;
  if (s.size() != 25 || (s[19] != '+' && s[19] != '-') || !number(s, 20, 2, oh) || s[22] != ':' ||
      !number(s, 23, 2, om) || oh > 18 || om > 59)
    return std::nullopt;
  m.utcOffsetSeconds = (s[19] == '-' ? -1 : 1) * (oh * 3600 + om * 60);
  return m;
}

std::int64_t utcTicks(const ZonedDateTime& m) {
  // The offset is local minus UTC, hence the subtraction: 21:59:32 at +01:00 gives the ticks of
  // 20:59:32.
  return toTicks(m.local) - static_cast<std::int64_t>(m.utcOffsetSeconds) * kTicksPerSecond;
}

ZonedDateTime zonedNow(const Clock& clock) { return {clock.localNow(), clock.utcOffsetSeconds()}; }

}  // namespace engine
