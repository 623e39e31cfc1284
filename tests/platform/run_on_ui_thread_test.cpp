#include "platform/run_on_ui_thread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "support/qt_app.h"

namespace {

using testing_support::EnsureQApplication;
using testing_support::ProcessEventsUntil;

class RunOnUiThreadTest : public ::testing::Test {
 protected:
  void SetUp() override { EnsureQApplication(); }
};

TEST_F(RunOnUiThreadTest, RunsAtOnceOnTheUiThread) {
  std::vector<std::string> order;
  platform::RunOnUiThread([&] { order.push_back("step"); });
  order.push_back("after");
  EXPECT_EQ(order, (std::vector<std::string>{"step", "after"}));
}

// The worker's writes before the hand-over are visible to the step, and the step's
// writes to the worker after it; plain variables on purpose, so a thread checker
// sees whether the hand-over orders them.
TEST_F(RunOnUiThreadTest, WorkerWaitsForTheStepOnTheUiThread) {
  const std::thread::id uiThread = std::this_thread::get_id();
  std::vector<std::string> order;
  std::thread::id stepThread;
  std::atomic<bool> finished{false};
  std::thread worker([&] {
    order.push_back("before");
    platform::RunOnUiThread([&] {
      stepThread = std::this_thread::get_id();
      order.push_back("step");
    });
    order.push_back("after");
    finished = true;
  });
  ASSERT_TRUE(ProcessEventsUntil([&] { return finished.load(); }));
  worker.join();
  EXPECT_EQ(stepThread, uiThread);
  EXPECT_EQ(order, (std::vector<std::string>{"before", "step", "after"}));
}

TEST_F(RunOnUiThreadTest, WorkerStaysBlockedUntilTheUiThreadRunsTheStep) {
  std::atomic<bool> handingOver{false};
  std::atomic<bool> returned{false};
  std::thread worker([&] {
    handingOver = true;
    platform::RunOnUiThread([] {});
    returned = true;
  });
  while (!handingOver) std::this_thread::yield();
  // No UI event has been handled yet, so the step cannot have run.
  EXPECT_FALSE(returned.load());
  ASSERT_TRUE(ProcessEventsUntil([&] { return returned.load(); }));
  worker.join();
}

TEST_F(RunOnUiThreadTest, HandOversFromSeveralWorkersEachRunOnce) {
  int runs = 0;  // touched only on the UI thread
  std::atomic<int> done{0};
  std::vector<std::thread> workers;
  for (int i = 0; i < 4; ++i) {
    workers.emplace_back([&] {
      for (int j = 0; j < 25; ++j) platform::RunOnUiThread([&] { ++runs; });
      ++done;
    });
  }
  ASSERT_TRUE(ProcessEventsUntil([&] { return done.load() == 4; }));
  for (std::thread& worker : workers) worker.join();
  EXPECT_EQ(runs, 100);
}

TEST_F(RunOnUiThreadTest, AFailingStepFailsInTheWorker) {
  std::atomic<bool> finished{false};
  std::string caught;
  std::thread worker([&] {
    try {
      platform::RunOnUiThread([] { throw std::runtime_error("step failed"); });
    } catch (const std::runtime_error& error) {
      caught = error.what();
    }
    finished = true;
  });
  ASSERT_TRUE(ProcessEventsUntil([&] { return finished.load(); }));
  worker.join();
  EXPECT_EQ(caught, "step failed");
}

}  // namespace
