/*
 * Formats a LocalDateTime as YYYY-MM-DD, and counts its seconds since 1970-01-01 as if the wall
 * time were UTC, with no time zone applied.
 */
#include <cstdio>

#include "common/platform/clock.h"

namespace qx {
namespace {

// Days from 1970-01-01 to the date of the proleptic Gregorian calendar.
std::int64_t DaysFromCivil(std::int64_t year, unsigned month, unsigned day) {
  // Years start in March, so the leap day falls last. For 1970-01-01: year 1969, era 4, yearOfEra
  // 369, dayOfYear 306, dayOfEra 135080, and 584388 + 135080 - 719468 gives 0.
  year -= month <= 2;
  const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
  const auto yearOfEra = static_cast<unsigned>(year - era * 400);
  const unsigned dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
  const unsigned dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return era * 146097 + static_cast<std::int64_t>(dayOfEra) - 719468;
}

}  // namespace

std::string DateText(const LocalDateTime& time) {
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", time.year, time.month, time.day);
  return text;
}

std::int64_t WallClockSeconds(const LocalDateTime& time) {
  const std::int64_t days =
      DaysFromCivil(time.year, static_cast<unsigned>(time.month), static_cast<unsigned>(time.day));
  return days * 86400 + time.hour * 3600 + time.minute * 60 + time.second;
}

}  // namespace qx
