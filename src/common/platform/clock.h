#pragma once
// The clocks the tool reads: milliseconds that pass, and the local date and time. The
// operations that wait or stamp a date ask this clock, so tests can run them on a clock
// that only moves when asked to.
#include <cstdint>
#include <string>

namespace qx {

// A moment of the local calendar, as the wall clock shows it.
struct LocalDateTime {
  int year = 1970;  // four digits
  int month = 1;    // 1-12
  int day = 1;      // 1-31
  int hour = 0;     // 0-23
  int minute = 0;
  int second = 0;
  int milliseconds = 0;
  int dayOfWeek = 4;  // 0 Sunday ... 6 Saturday
};

class Clock {
 public:
  virtual ~Clock() = default;
  virtual std::int64_t NowMs() = 0;  // a monotonic tick count
  virtual void SleepMs(std::int64_t ms) = 0;
  virtual LocalDateTime LocalTime() = 0;
};

// The system's clocks: the monotonic one for ticks and sleeps, the wall clock in the local
// time zone for the date.
Clock& SteadyClock();

// "2024-05-07": four-digit year, two-digit month and day.
std::string DateText(const LocalDateTime& time);

// Seconds from 1970-01-01 00:00:00 to the moment, both read on the same wall clock (the
// local time taken as if it were UTC); a China-time stamp is this minus 8 hours.
std::int64_t WallClockSeconds(const LocalDateTime& time);

}  // namespace qx
