/*
 * Runs the work that waits on time or on data: repeating timers, coroutine routines, and reads of
 * files or addresses. Starting one adds a record to timers_, routines_ or requests_, and a routine
 * also runs at once to its first wait. Within a frame the timers run first, then requests are
 * answered, then routines resume, so a file read in a frame wakes its routine in that same frame.
 * Passes that call out to other code mark records as cancelled or finished and erase them only
 * afterwards.
 */
#include "platform/runtime/Runtime.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>
#include <unordered_map>
#include <unordered_set>

#include "platform/facilities/AddressFetcher.h"
#include "platform/facilities/AnalyticsSink.h"
#include "platform/facilities/Display.h"
#include "platform/facilities/SoundPlayer.h"
#include "platform/facilities/UrlOpener.h"
#include "platform/facilities/WebRequest.h"
#include "platform/runtime/OrthographicCamera.h"
#include "platform/runtime/RuntimeInternals.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/SpriteNode.h"
#include "platform/runtime/TapRecognizer.h"
#include "platform/runtime/UiButton.h"
#include "platform/runtime/UiImage.h"
#include "platform/runtime/UiPointerListener.h"
#include "platform/runtime/UiRect.h"
#include "platform/runtime/UiText.h"
#include "platform/storage/FileSystem.h"

namespace tessarine {

// ---------------------------------------------------------------------------------------------------
// Timers, routines and requests

void Runtime::runTimers() {
  // Counted beforehand, so a timer started by an action waits for the next frame. The list may
  // grow meanwhile, but each Timer has its own allocation and the pointer below stays good.
  const std::size_t count = timers_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Timer* timer = timers_[i].get();
    // A late timer catches up on missed periods: due 1.0, period 0.5 and time 2.2 give three calls
    // and leave due at 2.5. An action that cancels its own timer ends the loop.
    while (!timer->cancelled && time_ >= timer->due) {
      // A period of zero fires once a frame rather than forever.
      timer->due = timer->period > 0.0F ? timer->due + timer->period : time_ + 1e-9;
      timer->action();
    }
  }
  std::erase_if(timers_, [](const auto& timer) { return timer->cancelled; });
}

namespace {

// "file://" + path, or a plain path: read from the disk. Any other address (a site's "https://...")
// goes to the platform's fetcher.
bool isFileAddress(const std::string& address) { return address.rfind("file://", 0) == 0 || address.find("://") == std::string::npos; }

}  // namespace

void Runtime::completeRequests() {
  for (auto& pending : requests_) {
    // A request started in frame 7 is first handled in frame 8.
    if (pending->startedOnFrame >= frameCount_ || pending->handedOut) continue;
    const std::string& address = pending->request->address();
    if (!isFileAddress(address) && platform_.addresses) {
      handOut(*pending);
      continue;
    }
    const std::string path = address.rfind("file://", 0) == 0 ? address.substr(7) : address;
    if (auto bytes = files::readAll(path)) {
      pending->request->complete(std::move(*bytes));
    } else {
      pending->request->fail("cannot read '" + address + "'");
    }
  }
  // Must come before the erase below, which drops answered requests, so each failed fetch is
  // logged once.
  for (const auto& pending : requests_) {
    if (pending->handedOut && pending->request->done() && !pending->request->succeeded()) {
      log_.warning("Cannot fetch '" + pending->request->address() + "': " + pending->request->error());
    }
  }
  // A request nobody holds any more (its routine ended with its owner) is dropped, answered or not.
  std::erase_if(requests_, [](const auto& pending) { return pending->request->done() || pending->request.use_count() == 1; });
}

// The fetcher's answer completes the request between frames; the routine waiting for it resumes on the
// next frame. An answer for a request that was dropped meanwhile, or a second answer, changes nothing.
void Runtime::handOut(PendingRequest& pending) {
  pending.handedOut = true;
  // Held weakly, so a fetch under way does not count as a holder in the use_count test of
  // completeRequests.
  std::weak_ptr<WebRequest> waiting = pending.request;
  platform_.addresses->fetch(pending.request->address(), [waiting](FetchedAddress answer) {
    const std::shared_ptr<WebRequest> request = waiting.lock();
    if (!request || request->done()) return;
    if (answer.error.empty()) {
      request->complete(std::move(answer.bytes));
    } else {
      request->fail(std::move(answer.error));
    }
  });
}

void Runtime::resumeRoutines(RoutineWait phase) {
  const std::size_t count = routines_.size();
  for (std::size_t i = 0; i < count; ++i) {
    RoutineState* routine = routines_[i].get();
    if (routine->finished || !routine->handle) continue;
    auto& promise = routine->handle.promise();
    // A next-frame wait begun in frame 7 ends in frame 8 at the earliest. An end-of-frame wait
    // begun in the steps of frame 7 ends in frame 7.
    const bool ready = phase == RoutineWait::NextFrame
                           ? (promise.wait == RoutineWait::NextFrame && promise.waitingSinceFrame < frameCount_) ||
                                 (promise.wait == RoutineWait::Request && promise.request && promise.request->done())
                           : promise.wait == RoutineWait::EndOfFrame;
    if (!ready) continue;
    // Cleared before resuming, since the routine sets its next wait while it runs.
    promise.wait = RoutineWait::Nothing;
    promise.request.reset();
    routine->handle.resume();
    if (routine->handle.done()) {
      finishRoutine(*routine);
    } else {
      routine->handle.promise().waitingSinceFrame = frameCount_;
    }
  }
  std::erase_if(routines_, [](const auto& routine) { return routine->finished; });
}

// The failure flag lives in the coroutine's own frame, so it is read before destroy().
void Runtime::finishRoutine(RoutineState& routine) {
  if (routine.handle.promise().failed) log_.error("A routine of '" + routine.owner->object().name() + "' stopped on an error");
  routine.handle.destroy();
  routine.handle = {};
  routine.finished = true;
}

void Runtime::startRoutine(Component& owner, Routine routine) {
  Routine::Handle handle = routine.release();
  if (!handle) return;
  // Recorded before its first run, which may itself start routines and grow the list.
  routines_.push_back(std::make_unique<RoutineState>(RoutineState{&owner, handle, false}));
  RoutineState* state = routines_.back().get();
  handle.resume();
  if (handle.done()) {
    finishRoutine(*state);
  } else {
    handle.promise().waitingSinceFrame = frameCount_;
  }
}

void Runtime::startRepeating(Component& owner, const std::string& name, float delay, float period, std::function<void()> action) {
  // A negative delay counts as zero; a timer started with no delay in a frame step fires in that
  // same frame.
  timers_.push_back(std::make_unique<Timer>(Timer{&owner, name, time_ + std::max(0.0F, delay), period, std::move(action), false}));
}

void Runtime::cancelRepeating(Component& owner, const std::string& name) {
  for (auto& timer : timers_) {
    if (timer->owner == &owner && timer->name == name) timer->cancelled = true;
  }
}

// The caller must keep the result: once the list is the only holder, completeRequests drops the
// request.
std::shared_ptr<const WebRequest> Runtime::startWebRequest(const std::string& address) {
  auto request = std::make_shared<WebRequest>(address);
  requests_.push_back(std::make_unique<PendingRequest>(PendingRequest{request, frameCount_}));
  return request;
}

}  // namespace tessarine
