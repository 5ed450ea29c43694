// Routines resume where docs/runtime.md says; repeating timers fire on schedule and stop by name.
#include <algorithm>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "RuntimeFixture.h"
#include "platform/facilities/WebRequest.h"
#include "platform/storage/FileSystem.h"

namespace tessarine {
namespace {

using testing::ElementsAre;
using testsupport::Journal;
using testsupport::Probe;
using testsupport::RuntimeFixture;

class Routines : public ::testing::Test, public RuntimeFixture {
 public:
  // Built on first use: the first call starts the scene, runs frame 1 and throws away the journal
  // entries made so far, so a test's expectations begin with its own actions. Later calls return
  // the same probe.
  Probe& owner() {
    if (!owner_) {
      addScene("S", [this](Runtime& rt) { owner_ = &probe(rt.createObject("owner"), "owner"); });
      runner().start("S");
      runner().frame();
      journal.take();
    }
    return *owner_;
  }
  // The frame number as the display counts presented frames, to tell before and after drawing apart.
  std::string stamp(const std::string& what) {
    // For example, next@2/1 is in frame 2 with one frame presented, so before drawing; end@2/2 is
    // in the same frame after drawing.
    return what + "@" + std::to_string(runtime().frameCount()) + "/" + std::to_string(runner().platform().display.framesPresented());
  }

  Probe* owner_ = nullptr;
};

// The routine keeps references across its waits, so the fixture and its journal have to outlive
// it.
Routine waitsForFrames(Routines& test, Journal& journal) {
  journal.add(test.stamp("began"));
  co_await nextFrame();
  journal.add(test.stamp("next"));
  co_await endOfFrame();
  journal.add(test.stamp("end"));
  co_await nextFrame();
  journal.add(test.stamp("done"));
}

TEST_F(Routines, RunToTheFirstWaitAtOnceThenResumeAtTheNamedPoints) {
  Probe& p = owner();
  p.startRoutine(waitsForFrames(*this, journal));
  // No frame has run since the start, so this entry was written inside startRoutine itself.
  EXPECT_THAT(journal.take(), ElementsAre("began@1/1"));
  runner().frame();
  // The owner's frame step comes before the routine resumes. The wait begun at the end of frame 2
  // is over in frame 3.
  EXPECT_THAT(journal.take(), ElementsAre("owner:frame", "next@2/1", "end@2/2"));
  runner().frame();
  EXPECT_THAT(journal.take(), ElementsAre("owner:frame", "done@3/2"));
}

Routine quitsNextFrame(Journal& journal) {
  co_await nextFrame();
  journal.add("quit");
}

TEST_F(Routines, StartedDuringAStepResumesOnTheFollowingFrameNotThisOne) {
  Probe& p = owner();
  p.whenFrame = [&] {
    p.startRoutine(quitsNextFrame(journal));
    // Cleared so that the second frame does not start another routine.
    p.whenFrame = nullptr;
  };
  runner().frame();
  EXPECT_THAT(journal.take(), ElementsAre("owner:frame"));
  runner().frame();
  EXPECT_THAT(journal.take(), ElementsAre("owner:frame", "quit"));
}

// The address is taken by value, so the routine has its own copy once the temporary string in the
// call is gone.
Routine readsFile(Runtime& rt, std::string address, Journal& journal) {
  auto request = rt.startWebRequest(address);
  co_await untilDone(request);
  journal.add(request->succeeded() ? "read " + std::string(request->bytes().begin(), request->bytes().end()) : "failed");
}

TEST_F(Routines, WebRequestCompletesOnALaterFrame) {
  Probe& p = owner();
  const std::string path = folders().file("page.html");
  ASSERT_TRUE(files::writeAtomically(path, std::string_view("<p>hi</p>")));
  p.startRoutine(readsFile(runtime(), "file://" + path, journal));
  p.startRoutine(readsFile(runtime(), folders().file("missing.html"), journal));
  // Even a local file gives no answer before a frame has run; both results then come in the order
  // the routines were started.
  EXPECT_TRUE(journal.take().empty());
  runner().frame();
  EXPECT_THAT(journal.take(), ElementsAre("owner:frame", "read <p>hi</p>", "failed"));
}

Routine forever(Journal& journal) {
  for (;;) {
    co_await nextFrame();
    journal.add("tick");
  }
}

TEST_F(Routines, EndWithTheirOwnersObject) {
  Probe& p = owner();
  p.startRoutine(forever(journal));
  runner().frame();
  p.object().destroy();
  runner().frame();
  runner().frame();
  // The first frame gives owner:frame and the first tick. After destroy() the next frame skips the
  // frame step, yet the routine ticks once more before the object is disabled and destroyed. The
  // third frame adds nothing.
  EXPECT_THAT(journal.take(), ElementsAre("owner:frame", "tick", "tick", "owner:disable", "owner:destroy"));
}

// A finished routine's frame is freed at once; the sanitizer build finds it if it is ever dropped.
TEST_F(Routines, FinishedRoutinesAreFreedWhateverElseHappens) {
  Probe& p = owner();
  p.startRoutine(quitsNextFrame(journal));
  runner().frame();
  runtime().createObject("passer-by").destroy();
  // Loading the scene runs the builder again and points owner_ at a new probe, so p must not be
  // used from here on.
  runtime().loadScene("S");
  runner().frames(2);
  const auto entries = journal.take();
  EXPECT_EQ(std::count(entries.begin(), entries.end(), "quit"), 1);
}

Routine throws() {
  co_await nextFrame();
  throw std::runtime_error("boom");
}

TEST_F(Routines, ARoutineThatThrowsIsLoggedAndStopsAlone) {
  Probe& p = owner();
  p.startRoutine(throws());
  runner().frame();
  // The error comes up in the first frame; this second one shows that the runtime carries on.
  runner().frame();
  EXPECT_TRUE(runtime().log().contains("A routine of 'owner' stopped on an error"));
}

TEST_F(Routines, RepeatingTimerFiresAfterItsDelayThenEveryPeriodUntilCancelled) {
  Probe& p = owner();
  std::vector<int> firedOnFrame;
  p.startRepeating("UpdateImage", 1.0F, 0.5F, [&] { firedOnFrame.push_back(static_cast<int>(runtime().frameCount())); });
  p.startRepeating("Other", 0.25F, 0.25F, [] {});
  runner().frames(10, 0.25F);  // time 0.25 .. 2.5 on frames 2 .. 11
  // The count starts after frame 1. One second is four frames of 0.25, so the first call is on
  // frame 5; a period of 0.5 is two frames, giving 7, 9 and 11.
  EXPECT_THAT(firedOnFrame, ElementsAre(5, 7, 9, 11));
  p.cancelRepeating("UpdateImage");
  runner().frames(4, 0.25F);
  EXPECT_EQ(firedOnFrame.size(), 4U);
}

TEST_F(Routines, TimerCancelledFromItsOwnActionStops) {
  Probe& p = owner();
  int fired = 0;
  p.startRepeating("Once", 0.0F, 0.1F, [&] {
    ++fired;
    // The timer is removed while it is being fired, and must not be called again in the four
    // frames left.
    p.cancelRepeating("Once");
  });
  runner().frames(5, 0.1F);
  EXPECT_EQ(fired, 1);
}

TEST_F(Routines, TimersKeepRunningWhileTheirComponentIsInactive) {
  Probe& p = owner();
  int fired = 0;
  p.startRepeating("Tick", 0.1F, 0.1F, [&] { ++fired; });
  p.object().setActive(false);
  // The object is inactive, but its three periods of 0.1 still count.
  runner().frames(3, 0.1F);
  EXPECT_EQ(fired, 3);
}

TEST_F(Routines, LongFrameCatchesUpEveryMissedPeriod) {
  Probe& p = owner();
  int fired = 0;
  p.startRepeating("Tick", 0.1F, 0.1F, [&] { ++fired; });
  // Calls are due at 0.1, 0.2, 0.3, 0.4 and 0.5, all in this one frame. The length lies midway
  // between 0.5 and 0.6, so rounding cannot change the count.
  runner().frame(0.55F);
  EXPECT_EQ(fired, 5);
}

}  // namespace
}  // namespace tessarine
