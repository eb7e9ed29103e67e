/*
 * Checks coroutines run by a behaviour: when they start, which frame they resume in, and what ends
 * them early. Host offers one small routine per kind of wait, each noting its progress in a log
 * that the tests read between frames. StartCoroutine runs a routine up to its first wait, and
 * stepping frames resumes it. Frame numbers in the marks count from 0, so a wait of 0.1 s, six
 * frames of 1/60 s, ends in frame 5 when started before the first frame.
 */
#include <string>
#include <vector>

#include <algorithm>
#include <memory>

#include "engine/core/behaviour.h"
#include "engine/platform/log.h"
#include "tests/support/runtime_fixture.h"

namespace bb::test {
namespace {

class Host : public Behaviour {
 public:
  std::vector<std::string> log;
  // The mark is taken by value because the coroutine keeps its own copy across the wait; a
  // reference to the caller's temporary would dangle by the time it is read.
  Routine WaitThenMark(float seconds, std::string mark) {
    log.push_back("start");
    co_await WaitForSeconds(seconds);
    log.push_back(mark + "@" + std::to_string(Time::frameCount));
  }
  Routine Frames(int n) {
    for (int i = 0; i < n; ++i) {
      co_await NextFrame{};
      log.push_back("f" + std::to_string(Time::frameCount));
    }
  }
  Routine Child() {
    co_await WaitForSeconds(0.1f);
    log.push_back("child");
  }
  Routine Parent() {
    // Awaiting another routine suspends this one until the child has finished.
    co_await Child();
    log.push_back("parent");
  }
  Routine Immediate() {
    log.push_back("immediate");
    co_return;
  }
  Routine ParentOfImmediate() {
    co_await Immediate();
    log.push_back("after");
  }
  bool flag = false;
  Routine Until() {
    co_await WaitUntil([this] { return flag; });
    log.push_back("until");
  }
};

class RoutineTest : public RuntimeTest {
 protected:
  Host* host = nullptr;
  void SetUp() override {
    RuntimeTest::SetUp();
    host = GameObject::Create("Host")->AddComponent<Host>();
  }
};

TEST_F(RoutineTest, RunsAtOnceToItsFirstWaitThenResumesAfterScaledSeconds) {
  host->StartCoroutine(host->WaitThenMark(0.5f, "done"));
  EXPECT_EQ(host->log, std::vector<std::string>{"start"});
  RuntimeTest::Frames(29);
  EXPECT_EQ(host->log.size(), 1u);
  RuntimeTest::Frames(1);  // frame index 29 ends at 30/60 s
  ASSERT_EQ(host->log.size(), 2u);
  EXPECT_EQ(host->log[1], "done@29");
}

// The timed routine logs "start" and the frame routine f1, f2 and f3, so a size of 4 shows that
// the timed wait has not ended. Game time first moves in frame 30, and six frames complete 0.1 s
// in frame 35.
TEST_F(RoutineTest, TimeScaleZeroStopsScaledWaitsButNotFrameWaits) {
  host->StartCoroutine(host->WaitThenMark(0.1f, "timed"));
  host->StartCoroutine(host->Frames(3));
  Time::timeScale = 0;
  RuntimeTest::Frames(30);
  EXPECT_EQ(std::count(host->log.begin(), host->log.end(), "timed@0"), 0);
  EXPECT_EQ(host->log.size(), 4u);  // "start" and three frames
  Time::timeScale = 1;
  RuntimeTest::Frames(6);
  EXPECT_EQ(host->log.back(), "timed@35");
}

TEST_F(RoutineTest, ZeroSecondWaitAndNextFrameNeverFinishInTheFrameTheyBegan) {
  // Started before frame 0 runs, so they began in frame 0.
  host->StartCoroutine(host->WaitThenMark(0, "zero"));
  host->StartCoroutine(host->Frames(1));
  RuntimeTest::Frames(1);
  EXPECT_EQ(host->log, std::vector<std::string>{"start"});
  RuntimeTest::Frames(1);
  std::vector<std::string> expected{"start", "zero@1", "f1"};
  EXPECT_EQ(host->log, expected);
}

// The child's mark appears in the sixth frame and the parent resumes one frame later. A child that
// never suspends lets its parent carry on within the same StartCoroutine call.
TEST_F(RoutineTest, AwaitingARoutineWaitsForItToFinish) {
  host->StartCoroutine(host->Parent());
  RuntimeTest::Frames(6);  // 0.1 s
  EXPECT_EQ(host->log, std::vector<std::string>{"child"});
  RuntimeTest::Frames(1);
  std::vector<std::string> expected{"child", "parent"};
  EXPECT_EQ(host->log, expected);
  host->log.clear();
  host->StartCoroutine(host->ParentOfImmediate());
  std::vector<std::string> immediate{"immediate", "after"};
  EXPECT_EQ(host->log, immediate) << "a child that ends at once does not cost a frame";
}

TEST_F(RoutineTest, WaitUntilPollsEachFrame) {
  host->StartCoroutine(host->Until());
  RuntimeTest::Frames(5);
  EXPECT_TRUE(host->log.empty());
  host->flag = true;
  RuntimeTest::Frames(1);
  EXPECT_EQ(host->log, std::vector<std::string>{"until"});
}

// Covers three ways to end a routine. Stopping a by its handle leaves b to finish. Then d is
// started after StopAllCoroutines and dropped by deactivation, so its "start" stays the last line
// even though the host is active again. Destroying the host drops e, leaving no routine
// registered.
TEST_F(RoutineTest, StopByHandleStopAllAndHostDeactivationOrDestruction) {
  auto a = host->StartCoroutine(host->WaitThenMark(0.1f, "a"));
  host->StartCoroutine(host->WaitThenMark(0.1f, "b"));
  host->StopCoroutine(a);
  RuntimeTest::Frames(7);
  EXPECT_EQ(host->log.back(), "b@5");
  EXPECT_EQ(Runtime::Get().routineCount(), 0u);

  host->StartCoroutine(host->WaitThenMark(0.1f, "c"));
  host->StopAllCoroutines();
  host->StartCoroutine(host->WaitThenMark(0.1f, "d"));
  host->gameObject->SetActive(false);
  host->gameObject->SetActive(true);
  RuntimeTest::Frames(10);
  EXPECT_EQ(host->log.back(), "start") << "neither a stopped routine nor one of a deactivated host resumes";

  host->StartCoroutine(host->WaitThenMark(0.1f, "e"));
  Destroy(host->gameObject);
  RuntimeTest::Frames(10);
  EXPECT_EQ(Runtime::Get().routineCount(), 0u);
}

// Calling WaitThenMark only builds the routine, and its body waits for StartCoroutine. Refused
// there, it logs not even "start", and the returned handle tests false.
TEST_F(RoutineTest, AnInactiveHostStartsNothing) {
  host->gameObject->SetActive(false);
  Log::SetQuiet(true);
  auto h = host->StartCoroutine(host->WaitThenMark(0.1f, "x"));
  Log::SetQuiet(false);
  EXPECT_FALSE(h);
  EXPECT_TRUE(host->log.empty());
}

// Deactivating the host from inside its own routine must not destroy the coroutine while it is
// executing. It runs on to its next wait and is never resumed, so after stays at 1.
TEST_F(RoutineTest, ARoutineMayDeactivateItsOwnHost) {
  struct SelfStopper : Behaviour {
    int after = 0;
    Routine Run() {
      co_await NextFrame{};
      gameObject->SetActive(false);
      ++after;  // still runs up to the next wait
      co_await NextFrame{};
      ++after;
    }
  };
  auto* s = GameObject::Create("S")->AddComponent<SelfStopper>();
  s->StartCoroutine(s->Run());
  RuntimeTest::Frames(5);
  EXPECT_EQ(s->after, 1);
}

}  // namespace
}  // namespace bb::test

namespace bb::test {
namespace {

// What a waiting routine owns is released exactly once when the routine is dropped mid-wait.
std::weak_ptr<int> g_seen;

class Owner : public Behaviour {
 public:
  // The shared value lives in the suspended coroutine, and the condition borrows it through a raw
  // pointer, so g_seen expires when the coroutine is released. The value is 1 and never exceeds 5,
  // so the wait cannot end by itself.
  Routine WaitOnShared() {
    auto value = std::make_shared<int>(1);
    g_seen = value;
    int* raw = value.get();
    co_await WaitUntil([raw] { return *raw > 5; });
  }
};

TEST_F(RuntimeTest, AWaitingConditionIsReleasedOnceWhenTheRoutineIsDropped) {
  auto* o = GameObject::Create("O")->AddComponent<Owner>();
  o->StartCoroutine(o->WaitOnShared());
  Frames(2);
  // Still held after two frames of polling, which shows that the later expiry comes from
  // destroying the host.
  EXPECT_FALSE(g_seen.expired());
  Destroy(o->gameObject);
  Frames(1);
  EXPECT_TRUE(g_seen.expired());
}

}  // namespace
}  // namespace bb::test
