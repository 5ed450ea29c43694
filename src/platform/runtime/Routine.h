#pragma once

#include <cstdint>
#include <memory>
#include <utility>

#include "platform/runtime/CoroutineSupport.h"

namespace tessarine {

class WebRequest;

// What a suspended routine waits for before the runtime resumes it.
enum class RoutineWait { Nothing, NextFrame, EndOfFrame, Request };

// A resumable routine: a C++ coroutine that a component starts with startRoutine. It runs at once up
// to its first co_await, then the runtime resumes it at the point the awaited thing names:
//   co_await nextFrame();      the next frame, after the per-frame steps
//   co_await endOfFrame();     the end of the current frame, after it has been drawn
//   co_await untilDone(req);   the first frame on which the web request has completed
class Routine {
 public:
  struct promise_type {
    RoutineWait wait = RoutineWait::Nothing;
    std::uint64_t waitingSinceFrame = 0;
    std::shared_ptr<const WebRequest> request;
    bool failed = false;

    Routine get_return_object() { return Routine(coro::coroutine_handle<promise_type>::from_promise(*this)); }
    coro::suspend_always initial_suspend() noexcept { return {}; }
    coro::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { failed = true; }
  };
  using Handle = coro::coroutine_handle<promise_type>;

  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      reset();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { reset(); }

  Handle release() { return std::exchange(handle_, {}); }

 private:
  explicit Routine(Handle handle) : handle_(handle) {}
  void reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

struct RoutineAwait {
  RoutineWait wait;
  std::shared_ptr<const WebRequest> request;

  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle handle) const noexcept {
    handle.promise().wait = wait;
    handle.promise().request = request;
  }
  void await_resume() const noexcept {}
};

inline RoutineAwait nextFrame() { return {RoutineWait::NextFrame, nullptr}; }
inline RoutineAwait endOfFrame() { return {RoutineWait::EndOfFrame, nullptr}; }
inline RoutineAwait untilDone(std::shared_ptr<const WebRequest> request) { return {RoutineWait::Request, std::move(request)}; }

}  // namespace tessarine
