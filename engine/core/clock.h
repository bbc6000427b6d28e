#pragma once
// Game time and local date-time. The game reads time only through a Clock, so tests drive a
// virtual one and nothing ever sleeps.
#include <chrono>
#include <cstdint>
#include <string>

namespace engine {

struct DateTime {
  int year = 1, month = 1, day = 1;
  int hour = 0, minute = 0, second = 0, millisecond = 0;
  friend auto operator<=>(const DateTime&, const DateTime&) = default;
};

// 100 ns units since 0001-01-01 00:00:00 of the same (local) calendar.
std::int64_t toTicks(const DateTime& dt);
DateTime fromTicks(std::int64_t ticks);
DateTime addSeconds(const DateTime& dt, double seconds);
bool isValidDate(int year, int month, int day);

class Clock {
 public:
  virtual ~Clock() = default;
  // Monotonic seconds since the clock was made.
  virtual double seconds() const = 0;
  virtual DateTime localNow() const = 0;
  // Local time minus UTC, in seconds, as it stands now.
  virtual int utcOffsetSeconds() const { return 0; }
  std::int64_t ticksNow() const { return toTicks(localNow()); }
};

class RealClock : public Clock {
 public:
  RealClock();
  double seconds() const override;
  DateTime localNow() const override;
  int utcOffsetSeconds() const override;

 private:
  std::chrono::steady_clock::time_point start_;
};

// Advances only when told; its local time is a fixed start plus the seconds advanced.
class VirtualClock : public Clock {
 public:
  explicit VirtualClock(DateTime localStart = {2026, 1, 1, 10, 0, 0, 0});
  double seconds() const override { return seconds_; }
  DateTime localNow() const override;
  void advance(double s) { seconds_ += s; }
  void setLocalStart(const DateTime& dt) { localStart_ = dt; }
  int utcOffsetSeconds() const override { return utcOffset_; }
  void setUtcOffsetSeconds(int s) { utcOffset_ = s; }

 private:
  double seconds_ = 0;
  DateTime localStart_;
  int utcOffset_ = 0;
};

}  // namespace engine
