#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/runtime/FrameDemand.h"
#include "platform/runtime/Routine.h"

namespace tessarine {

class Runtime;
class SceneObject;

// A piece of behaviour attached to a scene object. The runtime calls its hooks; docs/runtime.md says
// when and in which order. Hooks are protected: only the runtime calls them.
class Component {
 public:
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;
  virtual ~Component() = default;

  // Components come and go by the hundred with every level: their memory is kept for the next ones, in
  // lists by size, instead of going back to the general allocator (except in the sanitizer build, where
  // the allocator's own checks matter more).
  static void* operator new(std::size_t size);
  static void operator delete(void* memory, std::size_t size);

  SceneObject& object() const { return *object_; }
  Runtime& runtime() const;

  // The component's own switch; it counts only while its object is active too.
  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);
  // True between its enable hook and its disable hook: created, enabled and on an active object.
  bool isActiveAndEnabled() const { return live_; }

  // Starts a routine owned by this component; it runs until its first co_await before this returns.
  void startRoutine(Routine routine);
  // A repeating timer under a name: first after `delay` seconds, then every `period` seconds.
  void startRepeating(const std::string& name, float delay, float period, std::function<void()> action);
  void cancelRepeating(const std::string& name);

 protected:
  // Components that never act per frame (pictures, labels, buttons...) say so, so that the frame loop
  // does not visit them.
  void skipFrameSteps() { stepsEachFrame_ = false; }
  // When this component's next step can change anything (see FrameDemand). A component that acts per
  // frame and says nothing keeps the loop awake while it is live: it may change something every step.
  virtual FrameDemand frameDemand() const { return FrameDemand::nextFrame(); }

  virtual void onCreate() {}
  virtual void onEnable() {}
  virtual void onDisable() {}
  virtual void onStart() {}
  // A component that keeps the default does nothing per frame, and demands no frame once it has shown it.
  virtual void onFrame() { stepsForNothing_ = true; }
  virtual void onDestroy() {}
  virtual void onPause(bool /*paused*/) {}
  virtual void onQuit() {}

 private:
  friend class Runtime;
  friend class SceneObject;

  SceneObject* object_ = nullptr;
  bool enabled_ = true;
  bool created_ = false;
  bool live_ = false;
  bool started_ = false;
  bool destroyed_ = false;
  bool stepsEachFrame_ = true;
  bool stepsForNothing_ = false;
  bool awaitingStart_ = false;
  std::uint64_t serial_ = 0;  // creation order among all components
};

}  // namespace tessarine
