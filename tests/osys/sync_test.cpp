// EVENTSEM, MUTEXSEM, CRITSECT and the thread services.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

#include "foundation/globals.h"
#include "foundation/log.h"
#include "osys/osys.h"
#include "osys/platform.h"
#include "osys/sync.h"
#include "tests/foundation/support.h"

namespace {

struct SHARED {
  EVENTSEM Waiting;
  EVENTSEM Go;
  EVENTSEM Done;
  MUTEXSEM* Mutex = nullptr;
  CRITSECT* Section = nullptr;
  std::atomic<int> Result{-1};
  int Counter = 0;
};

TEST(EventSem, ManualResetStaysSetUntilReset) {
  EVENTSEM event;
  // Wait returns false when it times out: a new event starts unset, so both the zero wait and the
  // 20 ms wait fail.
  EXPECT_FALSE(event.Wait(0));
  EXPECT_FALSE(event.Wait(20));
  event.Set();
  EXPECT_TRUE(event.Wait(0));
  EXPECT_TRUE(event.Wait(0)) << "manual reset: still set";
  event.Reset();
  EXPECT_FALSE(event.Wait(0));
  // A constructor argument of true starts the event already set, so a zero wait succeeds at once.
  EVENTSEM initially(true);
  EXPECT_TRUE(initially.Wait(0));
}

TEST(EventSem, WakesAWaitingThread) {
  SHARED shared;
  OSYS::THREADHANDLE thread = OSYS::CreateThread(
      [](void* p) -> unsigned {
        auto* s = static_cast<SHARED*>(p);
        s->Waiting.Set();
        // Result becomes 1 only if the unlimited wait on Go reports the event set; until then it
        // keeps the -1 of SHARED.
        s->Result = s->Go.Wait(SEM_INDEFINITE_WAIT) ? 1 : 0;
        s->Done.Set();
        return 0;
      },
      &shared);
  ASSERT_NE(thread, nullptr);
  // The thread has reached its wait and stays in it: the event, not the
  // thread's start, is what Set must end.
  EXPECT_TRUE(shared.Waiting.Wait(10000));
  // After Waiting is set, Done staying unset for 300 ms and Result still at -1 show that the
  // worker is blocked on Go, not just slow to start.
  EXPECT_FALSE(shared.Done.Wait(300)) << "the wait ended before the event was set";
  EXPECT_EQ(shared.Result, -1);
  shared.Go.Set();
  EXPECT_TRUE(shared.Done.Wait(10000));
  // The handle is joined only after Done, so the 10 s limit covers just the thread's return.
  EXPECT_TRUE(OSYS::WaitThread(thread, 10000));
  EXPECT_EQ(shared.Result, 1);
}

TEST(MutexSem, OwnerMayRequestAgainOthersWait) {
  MUTEXSEM mutex;
  ASSERT_TRUE(mutex.Request(0));
  // The owner has now requested twice, so two Release calls are needed before another thread can
  // take the mutex.
  ASSERT_TRUE(mutex.Request(0)) << "re-entrant for its owner";
  SHARED shared;
  shared.Mutex = &mutex;
  // Each call starts a new worker that tries the mutex with a zero wait and releases whatever it
  // got, so the mutex is left as found. Result is read only after WaitThread returns, so it holds
  // this attempt's outcome.
  auto tryFromOtherThread = [&shared] {
    OSYS::THREADHANDLE t = OSYS::CreateThread(
        [](void* p) -> unsigned {
          auto* s = static_cast<SHARED*>(p);
          bool got = s->Mutex->Request(0);
          if (got) s->Mutex->Release();
          s->Result = got ? 1 : 0;
          return 0;
        },
        &shared);
    EXPECT_TRUE(OSYS::WaitThread(t, 10000));
    return shared.Result.load();
  };
  EXPECT_EQ(tryFromOtherThread(), 0);
  mutex.Release();
  EXPECT_EQ(tryFromOtherThread(), 0) << "one release per request";
  mutex.Release();
  // After the second release this thread holds nothing, so the other thread's request succeeds.
  EXPECT_EQ(tryFromOtherThread(), 1);
}

TEST(MutexSem, ReleaseWithoutOwnershipIsReported) {
  testsupport::ReportCapture capture;
  MUTEXSEM mutex;
  mutex.Release();
  // The capture must hold exactly one report, whose condition text is "ok".
  EXPECT_EQ(capture.Conditions(), std::vector<std::string>{"ok"});
}

TEST(CritSect, ReentrantAndExclusive) {
  CRITSECT section;
  section.Enter();
  section.Enter();
  section.Leave();
  section.Leave();
  SHARED shared;
  shared.Section = &section;
  // Each worker adds 20000 to Counter, taking the section through a CRITSECTLOCK for each single
  // increment; the total of 40000 holds only if no increment of one thread overlaps one of the
  // other.
  auto work = [](void* p) -> unsigned {
    auto* s = static_cast<SHARED*>(p);
    for (int i = 0; i < 20000; ++i) {
      CRITSECTLOCK hold(s->Section);
      ++s->Counter;
    }
    return 0;
  };
  OSYS::THREADHANDLE a = OSYS::CreateThread(work, &shared);
  OSYS::THREADHANDLE b = OSYS::CreateThread(work, &shared);
  EXPECT_TRUE(OSYS::WaitThread(a, SEM_INDEFINITE_WAIT));
  EXPECT_TRUE(OSYS::WaitThread(b, SEM_INDEFINITE_WAIT));
  EXPECT_EQ(shared.Counter, 40000);
}

TEST(Sync, TracesAtTheirLevels) {
  // The log file named by "/LOGIT:" is created in HomeDirectory, here a scratch folder.
  std::string home = testsupport::ScratchDirectory("synctrace");
  HomeDirectory = home.c_str();
  LogSwitch("/LOGIT:sync.log");
  {
    EVENTSEM event;
    event.Set();
  }
  // The first event's set and delete were issued before this switch; everything below runs with
  // the new mask.
  LogSwitch("/LOG:12");
  {
    EVENTSEM event;
    event.Set();
    event.Wait(0);
    MUTEXSEM mutex(false, "named");
    mutex.Request(0);
    mutex.Release();
  }
  OSYS::THREADHANDLE t = OSYS::CreateThread([](void*) -> unsigned { return 0; }, nullptr);
  OSYS::WaitThread(t, 5000);
  LogSwitch("/LOGITCLOSE");
  // HomeDirectory is cleared only after "/LOGITCLOSE" has closed the file.
  HomeDirectory = STRING();
  std::string log = testsupport::ReadFile(testsupport::PathIn(home, "sync.log"));
  // Each fragment must appear somewhere in the log; the streamed text names the one that is
  // missing.
  for (const char* line : {"EVENTSEM::EVENTSEM created ", "EVENTSEM::Set ", "EVENTSEM::Wait ", " rc=0\r\n",
                           "EVENTSEM::~EVENTSEM deleted ", "MUTEXSEM::MUTEXSEM created ", ", name= named\r\n",
                           "MUTEXSEM::MUTEXSEM obtained ", "MUTEXSEM::MUTEXSEM released ", " rc= 1\r\n",
                           "MUTEXSEM::MUTEXSEM delete ", "OSYS::CreateThread returned ",
                           "OSYS::WaitThread hThread="})
    EXPECT_NE(log.find(line), std::string::npos) << line;
  // Before "/LOG:12" the mask let none of the levelled lines through.
  size_t first = log.find("EVENTSEM::");
  EXPECT_GT(first, log.find("Running as ")) << log;
  // find equals rfind only if "created" appears once, so the first event's construction left no
  // line.
  EXPECT_EQ(log.find("EVENTSEM::EVENTSEM created "), log.rfind("EVENTSEM::EVENTSEM created "));
}

TEST(Threads, WaitWithoutTimeWritesNoTrace) {
  std::string home = testsupport::ScratchDirectory("waittrace");
  HomeDirectory = home.c_str();
  LogSwitch("/LOGIT:wait.log");
  EVENTSEM release;
  OSYS::THREADHANDLE t = OSYS::CreateThread(
      [](void* p) -> unsigned {
        static_cast<EVENTSEM*>(p)->Wait(SEM_INDEFINITE_WAIT);
        return 0;
      },
      &release);
  // A zero-time wait on a thread still blocked on release returns false; the log must hold no
  // WaitThread line before the marker, while the 10000 ms wait after it is traced.
  EXPECT_FALSE(OSYS::WaitThread(t, 0));
  LogPrintf("marker\n");
  release.Set();
  EXPECT_TRUE(OSYS::WaitThread(t, 10000));
  LogSwitch("/LOGITCLOSE");
  HomeDirectory = STRING();
  std::string log = testsupport::ReadFile(testsupport::PathIn(home, "wait.log"));
  size_t marker = log.find("marker");
  ASSERT_NE(marker, std::string::npos);
  EXPECT_EQ(log.substr(0, marker).find("WaitThread"), std::string::npos);
  EXPECT_NE(log.find("timeout= 10000\r\n", marker), std::string::npos);
}

// Every index is worked once, whether the count is below the threshold (the
// caller's thread alone) or above it (the first half on a thread of its own).
TEST(Threads, TwoHalvesWorkEveryIndexOnce) {
  // Times is atomic per index because two threads may work different indices at once; Thread keeps
  // the id of the thread that worked each index.
  struct SEEN {
    std::vector<std::atomic<int>> Times;
    std::vector<unsigned> Thread;
    explicit SEEN(std::size_t n) : Times(n), Thread(n, 0) {}
  };
  // The counts lie around the threshold 256: 255 stays on the caller, 256 and above split, and 0
  // checks that nothing is called.
  for (std::size_t count : {0u, 1u, 2u, 255u, 256u, 257u, 1001u}) {
    SEEN seen(count);
    OSYS::ForEachInTwoHalves(
        count, 256,
        [](std::size_t i, void* context) {
          auto* s = static_cast<SEEN*>(context);
          ++s->Times[i];
          s->Thread[i] = OSYS::Platform::CurrentThreadId();
        },
        &seen);
    for (std::size_t i = 0; i < count; ++i) EXPECT_EQ(seen.Times[i].load(), 1) << i << " of " << count;
    if (count == 0) continue;
    // A split is read from the first and last index having different thread ids; for a count of 1
    // front and back are the same element, so split is false, which matches 1 < 256.
    const bool split = seen.Thread.front() != seen.Thread.back();
    EXPECT_EQ(split, count >= 256) << count;
    EXPECT_EQ(seen.Thread.back(), OSYS::Platform::CurrentThreadId()) << "the second half is the caller's";
  }
}

}  // namespace
