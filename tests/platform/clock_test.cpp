/*
 * Checks the local date and time type. With the test clock set field by field, DateText gives the
 * ISO date and WallClockSeconds counts seconds as though the local fields were UTC. The system
 * clock must give a sane date whose weekday agrees with that count and which lies within a time
 * zone's offset of std::time.
 */
#include "common/platform/clock.h"

#include <gtest/gtest.h>

#include <ctime>

#include "common/platform/fake/fake_services.h"

namespace qx {
namespace {

TEST(LocalTime, DateTextAndWallClockSecondsOfTheFakeClock) {
  struct Case {
    LocalDateTime local;
    const char* date;
    std::int64_t seconds;  // date -u -d '...' +%s
  } cases[] = {
      {{1970, 1, 1, 0, 0, 0, 0, 4}, "1970-01-01", 0},
      {{2000, 3, 1, 8, 0, 0, 0, 3}, "2000-03-01", 951897600},
      {{2024, 2, 29, 23, 59, 58, 999, 4}, "2024-02-29", 1709251198},
      {{2024, 5, 7, 9, 30, 15, 250, 2}, "2024-05-07", 1715074215},
      {{2100, 3, 1, 0, 0, 0, 0, 1}, "2100-03-01", 4107542400},
  };
  test::FakeClock clock;
  for (const Case& c : cases) {
    clock.local = c.local;
    const LocalDateTime now = clock.LocalTime();
    EXPECT_EQ(DateText(now), c.date);
    EXPECT_EQ(WallClockSeconds(now), c.seconds) << c.date;
    // Day 0 was a Thursday, hence the +4 with Sunday as 0; for 2024-05-07, 1715074215 / 86400 =
    // 19850, and (19850 + 4) % 7 = 2, a Tuesday.
    EXPECT_EQ((WallClockSeconds(now) / 86400 + 4) % 7, now.dayOfWeek) << c.date;
  }
}

TEST(LocalTime, TheSystemClockGivesAPlausibleLocalDate) {
  const LocalDateTime now = SteadyClock().LocalTime();
  EXPECT_GE(now.year, 2024);
  EXPECT_LE(now.year, 2200);
  EXPECT_TRUE(now.month >= 1 && now.month <= 12 && now.day >= 1 && now.day <= 31) << DateText(now);
  EXPECT_TRUE(now.hour >= 0 && now.hour < 24 && now.minute >= 0 && now.minute < 60 && now.second >= 0 &&
              now.second <= 60 && now.milliseconds >= 0 && now.milliseconds < 1000);
  EXPECT_EQ((WallClockSeconds(now) / 86400 + 4) % 7, now.dayOfWeek) << "the weekday belongs to the date";
  // The wall clock differs from UTC by the time zone's offset, never by more than 14 hours.
  EXPECT_LE(std::abs(WallClockSeconds(now) - static_cast<std::int64_t>(std::time(nullptr))), 15 * 3600);
}

}  // namespace
}  // namespace qx
