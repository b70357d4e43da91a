// Stopping workers: pauses that end early when asked, and workers joined, never killed.
#include "common/platform/stop_token.h"

#include <gtest/gtest.h>

#include <atomic>

#include "common/platform/fake/fake_services.h"
#include "common/platform/worker_thread.h"
#include "support/scripted_ui.h"

namespace qx {
namespace {

// A fake clock on which somebody asks the worker to stop once stopAt is reached.
class StoppingClock : public test::FakeClock {
 public:
  StoppingClock(StopToken& token, std::int64_t stopAt) : token_(token), stopAt_(stopAt) {}
  void SleepMs(std::int64_t ms) override {
    FakeClock::SleepMs(ms);
    if (now >= stopAt_) token_.RequestStop();
  }

 private:
  StopToken& token_;
  std::int64_t stopAt_;
};

TEST(StopToken, APauseEndsSoonAfterTheStopNotAtItsEnd) {
  StopToken token;
  StoppingClock clock(token, 1000 + 1200);  // asked to stop 1.2 s into a one-minute wait
  EXPECT_FALSE(token.Pause(clock, 60000));
  EXPECT_GE(clock.slept, 1200);
  EXPECT_LE(clock.slept, 1200 + StopToken::kCheckEveryMs);
  EXPECT_FALSE(token.Pause(clock, 1000)) << "a stopped token pauses no more";
  EXPECT_LE(clock.slept, 1200 + StopToken::kCheckEveryMs);
}

TEST(StopToken, AnUnstoppedPauseRunsItsWholeTime) {
  StopToken token;
  test::FakeClock clock;
  EXPECT_TRUE(token.Pause(clock, 1234));
  EXPECT_EQ(clock.slept, 1234);
  EXPECT_TRUE(token.Pause(clock, 0));
  EXPECT_TRUE(token.Pause(clock, -5));
  EXPECT_EQ(clock.slept, 1234);
}

// A worker in a one-hour wait on the real clock: destroying its owner asks it to stop and
// joins it, and the worker sees the stop instead of finishing the wait.
TEST(WorkerThread, StoppingEndsAWorkerInTheMiddleOfAWait) {
  std::atomic<int> outcome{0};  // 1 = the wait ran out, 2 = it was stopped
  std::atomic<bool> waiting{false};
  {
    WorkerThread worker;
    worker.Start([&](const StopToken& token) {
      waiting = true;
      outcome = token.Pause(SteadyClock(), 3600 * 1000) ? 1 : 2;
    });
    while (!waiting) std::this_thread::yield();
  }
  EXPECT_EQ(outcome, 2);
}

TEST(UiPort, PostRunsAtOnceWithoutAnEventLoop) {
  test::ScriptedUi ui;
  int runs = 0;
  ui.Post([&] { ++runs; });
  EXPECT_EQ(runs, 1);
}

}  // namespace
}  // namespace qx
