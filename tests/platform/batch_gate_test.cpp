// A worker handing batches over stays a fixed number of batches ahead, and closing the
// gate releases it.
#include "common/platform/batch_gate.h"

#include <gtest/gtest.h>

#include <thread>

namespace qx {
namespace {

TEST(BatchGate, LetsInAsManyAsAheadAndOneMoreForEachLeave) {
  BatchGate gate(2);
  EXPECT_TRUE(gate.Enter());
  EXPECT_TRUE(gate.Enter());
  gate.Leave();
  EXPECT_TRUE(gate.Enter());
}

// A worker waiting for room gets false from the close (it would get true, and not wait,
// were there room).
TEST(BatchGate, ClosingReleasesAWaitingWorker) {
  BatchGate gate(1);
  ASSERT_TRUE(gate.Enter());
  bool entered = true;
  std::thread worker([&] { entered = gate.Enter(); });
  gate.Close();
  worker.join();
  EXPECT_FALSE(entered);
}

TEST(BatchGate, AClosedGateLetsNobodyIn) {
  BatchGate gate(3);
  gate.Close();
  EXPECT_FALSE(gate.Enter());
  gate.Leave();  // a batch dropped after the close changes nothing
  EXPECT_FALSE(gate.Enter());
}

// A worker that waits is let in by the receiver's Leave.
TEST(BatchGate, ALeaveLetsAWaitingWorkerIn) {
  BatchGate gate(1);
  ASSERT_TRUE(gate.Enter());
  bool entered = false;
  std::thread worker([&] { entered = gate.Enter(); });
  gate.Leave();
  worker.join();
  EXPECT_TRUE(entered);
}

}  // namespace
}  // namespace qx
