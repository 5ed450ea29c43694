#include "platform/runtime/Component.h"

#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"

namespace tessarine {

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kKeepMemory = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kKeepMemory = false;
#else
constexpr bool kKeepMemory = true;
#endif
#else
constexpr bool kKeepMemory = true;
#endif

// Blocks in steps of 16 bytes up to 1 KiB, each size with a list of freed blocks linked through their
// first bytes. One set of lists per thread, so that no lock is needed; the lists live as long as the
// thread and hold at most what the largest scene needed.
constexpr std::size_t kStep = 16;
constexpr std::size_t kLargestKept = 1024;
thread_local void* t_freeBlocks[kLargestKept / kStep + 1] = {};

std::size_t sizeClass(std::size_t size) { return (size + kStep - 1) / kStep; }

}  // namespace

void* Component::operator new(std::size_t size) {
  if (!kKeepMemory || size > kLargestKept) return ::operator new(size);
  void*& head = t_freeBlocks[sizeClass(size)];
  if (!head) return ::operator new(sizeClass(size) * kStep);
  void* block = head;
  head = *static_cast<void**>(block);
  return block;
}

void Component::operator delete(void* memory, std::size_t size) {
  if (!memory) return;
  if (!kKeepMemory || size > kLargestKept) {
    ::operator delete(memory);
    return;
  }
  void*& head = t_freeBlocks[sizeClass(size)];
  *static_cast<void**>(memory) = head;
  head = memory;
}

Runtime& Component::runtime() const { return object_->runtime(); }

void Component::setEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  runtime().refreshLiveness(*this);
}

void Component::startRoutine(Routine routine) { runtime().startRoutine(*this, std::move(routine)); }

void Component::startRepeating(const std::string& name, float delay, float period, std::function<void()> action) {
  runtime().startRepeating(*this, name, delay, period, std::move(action));
}

void Component::cancelRepeating(const std::string& name) { runtime().cancelRepeating(*this, name); }

}  // namespace tessarine
