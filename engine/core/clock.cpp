/*
 * Dates become 100 ns ticks by way of a day number counted from 1970, and come back by the reverse
 * steps. Adding seconds makes the round trip through ticks, which carries over days, months and
 * leap years. The virtual clock builds its local time on that, while the real clock asks the
 * system.
 */
#include "engine/core/clock.h"

#include <cmath>
#include <ctime>

namespace engine {
namespace {

constexpr std::int64_t kTicksPerMs = 10'000;
constexpr std::int64_t kTicksPerSecond = 10'000'000;
constexpr std::int64_t kTicksPerDay = kTicksPerSecond * 86400;
constexpr std::int64_t kDaysFrom0001To1970 = 719162;

// Days since 1970-01-01 in the proleptic Gregorian calendar.
std::int64_t daysFromCivil(int y, int m, int d) {
  // January and February count as the end of the previous year, which puts the leap day last.
  // 1970-01-01 becomes year 1969, era 4, year 369 of the era, day 306, and the result is 0.
  y -= m <= 2;
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const auto yoe = static_cast<unsigned>(y - era * 400);
  // With March as month 0, (153 * m + 2) / 5 gives the days before a month: 0 for March, 31 for
  // April, 61 for May.
  const unsigned doy = (153 * static_cast<unsigned>(m + (m > 2 ? -3 : 9)) + 2) / 5 + static_cast<unsigned>(d) - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

void civilFromDays(std::int64_t z, int& y, int& m, int& d) {
  z += 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const auto doe = static_cast<unsigned>(z - era * 146097);
  // Taking out the leap days first keeps the division by 365 in range: the era's last day, 146096,
  // gives 145999 / 365 = 399, not 400.
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  y = static_cast<int>(yoe) + static_cast<int>(era * 400) + (m <= 2);
}

}  // namespace

bool isValidDate(int year, int month, int day) {
  // The month is checked before it indexes the table below.
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1) return false;
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return day <= kDays[month - 1] + (month == 2 && leap ? 1 : 0);
}

std::int64_t toTicks(const DateTime& dt) {
  const std::int64_t days = daysFromCivil(dt.year, dt.month, dt.day) + kDaysFrom0001To1970;
  const std::int64_t secs = dt.hour * 3600 + dt.minute * 60 + dt.second;
  return days * kTicksPerDay + secs * kTicksPerSecond + dt.millisecond * kTicksPerMs;
}

DateTime fromTicks(std::int64_t ticks) {
  DateTime dt;
  const std::int64_t days = ticks / kTicksPerDay;
  std::int64_t rest = ticks % kTicksPerDay;
  civilFromDays(days - kDaysFrom0001To1970, dt.year, dt.month, dt.day);
  dt.hour = static_cast<int>(rest / (3600 * kTicksPerSecond));
  rest %= 3600 * kTicksPerSecond;
  dt.minute = static_cast<int>(rest / (60 * kTicksPerSecond));
  rest %= 60 * kTicksPerSecond;
  dt.second = static_cast<int>(rest / kTicksPerSecond);
  dt.millisecond = static_cast<int>((rest % kTicksPerSecond) / kTicksPerMs);
  return dt;
}

DateTime addSeconds(const DateTime& dt, double seconds) {
  // Rounded to whole milliseconds: a sixtieth of a second adds 17 ms.
  return fromTicks(toTicks(dt) + static_cast<std::int64_t>(std::llround(seconds * 1000.0)) * kTicksPerMs);
}

RealClock::RealClock() : start_(std::chrono::steady_clock::now()) {}

double RealClock::seconds() const {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
}

DateTime RealClock::localNow() const {
  const auto now = std::chrono::system_clock::now();
  const std::time_t t = std::chrono::system_clock::to_time_t(now);
  std::tm tm{};
  localtime_r(&t, &tm);
  // Taken from the same instant as the seconds, so the two parts cannot straddle a second.
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, static_cast<int>(ms)};
}

int RealClock::utcOffsetSeconds() const {
  const std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  // Seconds east of UTC, with daylight saving included when it is in force.
  return static_cast<int>(tm.tm_gmtoff);
}

VirtualClock::VirtualClock(DateTime localStart) : localStart_(localStart) {}

// Computed from the start and the total each time, so rounding does not build up: 60 steps of 1/60
// s give 1000 ms, not 1020.
DateTime VirtualClock::localNow() const { return addSeconds(localStart_, seconds_); }

}  // namespace engine
