/*
 * Lets a test drive a runtime by hand, without a window, and read back which hooks ran and in what
 * order. A test adds a scene with a builder, starts it through the runner and steps its frames;
 * probes put on objects write to the fixture's one journal. The tests then take the journal's
 * entries and compare them.
 */
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/headless/HeadlessRunner.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"
#include "support/TempDir.h"

namespace tessarine::testsupport {

// A shared list of what happened, in order: "name:hook".
struct Journal {
  std::vector<std::string> entries;
  void add(const std::string& entry) { entries.push_back(entry); }
  // Hands over the entries and leaves the list empty, so each check sees only what happened since
  // the last one.
  std::vector<std::string> take() { return std::exchange(entries, {}); }
};

// A component that writes every hook it receives into the journal and can run an action in any hook.
class Probe : public Component {
 public:
  Probe(Journal& journal, std::string tag) : journal_(journal), tag_(std::move(tag)) {}

  std::function<void()> whenCreated, whenStarted, whenFrame, whenDestroyed;
  int frames = 0;

 protected:
  void onCreate() override { note("create", whenCreated); }
  void onEnable() override { journal_.add(tag_ + ":enable"); }
  void onDisable() override { journal_.add(tag_ + ":disable"); }
  void onStart() override { note("start", whenStarted); }
  void onFrame() override {
    // Counted before the action runs, so the action already sees this frame's number.
    ++frames;
    note("frame", whenFrame);
  }
  void onDestroy() override { note("destroy", whenDestroyed); }
  void onPause(bool paused) override { journal_.add(tag_ + (paused ? ":pause" : ":resume")); }
  void onQuit() override { journal_.add(tag_ + ":quit"); }

 private:
  // The hook is written down before its action runs, so entries the action causes come after it.
  // An unset action is skipped.
  void note(const char* hook, const std::function<void()>& action) {
    journal_.add(tag_ + ":" + hook);
    if (action) action();
  }
  Journal& journal_;
  std::string tag_;
};

// A headless runtime over temporary folders, with scenes the test builds in place.
class RuntimeFixture {
 public:
  explicit RuntimeFixture(int width = 540, int height = 960) { restart(width, height); }

  void restart(int width = 540, int height = 960) {
    // The old runner goes first, so two never share the folders. Those stay, so files outlast the
    // restart, but scenes have to be added again and references into the old runtime are dead.
    runner_.reset();
    HeadlessOptions options;
    options.width = width;
    options.height = height;
    options.folders = folders_.gameFolders();
    runner_ = std::make_unique<HeadlessRunner>(options);
  }

  HeadlessRunner& runner() { return *runner_; }
  Runtime& runtime() { return runner_->runtime(); }
  void addScene(const std::string& name, std::function<void(Runtime&)> builder) { runtime().scenes().add(name, std::move(builder)); }
  Probe& probe(SceneObject& object, const std::string& tag) { return object.add<Probe>(journal, tag); }
  const TempDir& folders() const { return folders_; }

  Journal journal;

 private:
  TempDir folders_;
  // Declared last and so destroyed first, while the folders and the journal that probes write to
  // still exist.
  std::unique_ptr<HeadlessRunner> runner_;
};

}  // namespace tessarine::testsupport
