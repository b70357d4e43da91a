/*
 * Tests SingleInstance in a temporary runtime folder. One Claim per name wins until its holder is
 * destroyed, and simultaneous claims have a single winner. A later start can ask the holder to
 * show itself. That delivery arrives on another thread, so the tests wait on promises with a time
 * bound.
 */
#include "common/platform/single_instance.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <future>
#include <thread>

#include "support/temp_dir.h"

namespace qx {
namespace {

constexpr auto kDeliveryWait = std::chrono::seconds(20);  // a bound for a hung test, not a speed check

class SingleInstanceTest : public ::testing::Test {
 protected:
  std::unique_ptr<SingleInstance> Make() { return MakeSingleInstance(runtime.path()); }
  test::TempDir runtime;
};

TEST_F(SingleInstanceTest, OnlyOneHolderPerNameUntilItEnds) {
  auto first = Make();
  auto second = Make();
  EXPECT_TRUE(first->Claim("QX综合工具"));
  EXPECT_FALSE(second->Claim("QX综合工具"));
  EXPECT_TRUE(second->Claim("another tool"));
  // Destroying the holder releases the name, so a fresh instance can claim it.
  first.reset();
  EXPECT_TRUE(Make()->Claim("QX综合工具"));
}

TEST_F(SingleInstanceTest, ClaimsAtTheSameInstantHaveOneWinner) {
  constexpr int kStarts = 8;
  std::vector<std::unique_ptr<SingleInstance>> instances;
  for (int i = 0; i < kStarts; ++i) instances.push_back(Make());
  std::atomic<int> winners = 0;
  std::atomic<bool> go = false;
  std::vector<std::thread> threads;
  for (auto& instance : instances)
    threads.emplace_back([&, raw = instance.get()] {
      while (!go) std::this_thread::yield();
      if (raw->Claim("QX综合工具")) ++winners;
    });
  go = true;
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(winners, 1);
}

TEST_F(SingleInstanceTest, ALaterStartAsksTheHolderToShow) {
  auto holder = Make();
  ASSERT_TRUE(holder->Claim("QX综合工具"));
  std::promise<void> shown;
  holder->SetShowHandler([&] { shown.set_value(); });
  auto later = Make();
  ASSERT_FALSE(later->Claim("QX综合工具"));
  EXPECT_TRUE(later->AskHolderToShow("QX综合工具"));
  EXPECT_EQ(shown.get_future().wait_for(kDeliveryWait), std::future_status::ready);
  // The handler is cleared before the promise goes out of scope, so a late call cannot reach it.
  holder->SetShowHandler({});
}

TEST_F(SingleInstanceTest, ARequestBeforeTheWindowExistsWaitsForTheHandler) {
  auto holder = Make();
  ASSERT_TRUE(holder->Claim("QX综合工具"));
  ASSERT_TRUE(Make()->AskHolderToShow("QX综合工具"));
  std::promise<void> shown;
  // The request may still be on its way: set the handler until it has arrived.
  auto future = shown.get_future();
  std::atomic<bool> once = false;
  holder->SetShowHandler([&] {
    // once stops a second call from running set_value again, which would throw on a promise.
    if (!once.exchange(true)) shown.set_value();
  });
  EXPECT_EQ(future.wait_for(kDeliveryWait), std::future_status::ready);
  holder->SetShowHandler({});
}

// With no claimed holder there is nobody to deliver to, so asking fails.
TEST_F(SingleInstanceTest, NoHolderNoDelivery) { EXPECT_FALSE(Make()->AskHolderToShow("QX综合工具")); }

TEST_F(SingleInstanceTest, AStaleChannelFromACrashedHolderIsReplaced) {
  {
    auto crashed = Make();
    ASSERT_TRUE(crashed->Claim("QX综合工具"));
  }
  // A socket file left behind (as after a crash) must not stop the next holder.
  for (const auto& entry : std::filesystem::directory_iterator(runtime.path()))
    if (entry.path().extension() == ".lock") runtime.Write(entry.path().stem().string() + ".sock", "stale");
  auto holder = Make();
  ASSERT_TRUE(holder->Claim("QX综合工具"));
  std::promise<void> shown;
  holder->SetShowHandler([&] { shown.set_value(); });
  EXPECT_TRUE(Make()->AskHolderToShow("QX综合工具"));
  EXPECT_EQ(shown.get_future().wait_for(kDeliveryWait), std::future_status::ready);
  holder->SetShowHandler({});
}

}  // namespace
}  // namespace qx
