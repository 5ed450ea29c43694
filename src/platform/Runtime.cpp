/*
 * Owns the scene objects and drives them: each call of runFrame takes the components through start
 * hooks, input, steps, timers, requests, routines and drawing, and frees what was destroyed at the
 * end. Components enter through componentAttached, which lists them by kind, and then wait in a
 * batch or wake at once. Hooks may add objects, components, timers and routines while a list is
 * being walked, so the walks go by index, up to a fixed count or over a list swapped out
 * beforehand. Destruction is a mark first and a sweep later, so pointers to objects hold until
 * flushDestruction.
 */
#include "platform/Runtime.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>
#include <unordered_map>
#include <unordered_set>

#include "platform/AnalyticsSink.h"
#include "platform/Display.h"
#include "platform/FileSystem.h"
#include "platform/OrthographicCamera.h"
#include "platform/SceneObject.h"
#include "platform/SoundPlayer.h"
#include "platform/SpriteNode.h"
#include "platform/TapRecognizer.h"
#include "platform/UiButton.h"
#include "platform/UiImage.h"
#include "platform/UiPointerListener.h"
#include "platform/UiRect.h"
#include "platform/UiText.h"
#include "platform/UrlOpener.h"
#include "platform/WebRequest.h"

namespace tessarine {

namespace {

// The runtime built last; the destructor clears it only when it still points to the runtime that
// is going away.
Runtime* g_current = nullptr;

// A tap is a press and a release on the same target, no further apart than this and no longer.
constexpr float kTapSlopInReferencePixels = 24.0F;
constexpr double kTapMaxSeconds = 0.6;

Log makeLog(bool echo) {
  Log log;
  log.setEcho(echo);
  return log;
}

std::string preferencesPath(const Folders& folders) {
  return folders.persistentData.empty() ? std::string() : files::join(folders.persistentData, "preferences.json");
}

// Hooks run during the visit may attach or detach children: the children are read by index, so the
// visit stays within the list as it is at each step.
template <typename Visit>
void visitPreOrder(SceneObject& object, const Visit& visit) {
  visit(object);
  const std::vector<Transform*>& children = object.transform().children();
  for (std::size_t i = 0; i < children.size(); ++i) visitPreOrder(children[i]->object(), visit);
}

}  // namespace

// A started coroutine and the component it belongs to. The handle is emptied whenever the
// coroutine is destroyed, so a filled handle means there is still a coroutine to destroy.
struct Runtime::RoutineState {
  Component* owner = nullptr;
  Routine::Handle handle;
  bool finished = false;
};

// A named repeating call. The due time is on the runtime's own clock, the sum of the frame times,
// and cancelling only sets the flag: runTimers does the erasing.
struct Runtime::Timer {
  Component* owner = nullptr;
  std::string name;
  double due = 0.0;
  float period = 0.0F;
  std::function<void()> action;
  bool cancelled = false;
};

struct Runtime::PendingRequest {
  std::shared_ptr<WebRequest> request;
  std::uint64_t startedOnFrame = 0;
};

Runtime::Runtime(Platform platform, RuntimeOptions options)
    : platform_(platform),
      options_(std::move(options)),
      log_(makeLog(options_.echoLog)),
      preferences_(preferencesPath(options_.folders), log_) {
  // A folder that can't be created costs a warning and start-up goes on.
  std::string error;
  if (!options_.folders.persistentData.empty() && !options_.folders.createWritable(&error)) log_.warning(error);
  g_current = this;
}

Runtime::~Runtime() {
  shutdown();
  // Covers routines that the sweep in shutdown did not destroy; finishRoutine and freeDestroyed
  // empty the handles they destroy, so none is destroyed twice.
  for (auto& routine : routines_) {
    if (routine->handle) routine->handle.destroy();
  }
  if (g_current == this) g_current = nullptr;
}

Runtime* Runtime::current() { return g_current; }

// ---------------------------------------------------------------------------------------------------
// Scenes and objects

void Runtime::start(const std::string& sceneName) {
  // Builds the scene at once, unlike loadScene, which only notes the name for the end of the
  // frame.
  if (!scenes_.contains(sceneName)) {
    log_.warning("Scene not found: '" + sceneName + "'");
    return;
  }
  buildScene(sceneName);
}

void Runtime::loadScene(const std::string& sceneName) {
  if (!scenes_.contains(sceneName)) {
    log_.warning("Scene not found: '" + sceneName + "'");
    return;
  }
  // A later call before the change replaces this name, so the last scene asked for wins. An
  // unknown name leaves an earlier request standing.
  pendingScene_ = sceneName;
}

void Runtime::buildScene(const std::string& name) {
  sceneName_ = name;
  // Components that the scene's builder attaches wait in this batch, so their creation hooks run
  // when the whole scene stands and can find objects built after their own.
  beginBatch();
  (*scenes_.find(name))(*this);
  endBatch();
}

SceneObject& Runtime::makeObject(const std::string& name, SceneObject* parent) {
  // Objects are held by pointer, so the returned reference stays valid while the list grows.
  objects_.push_back(std::make_unique<SceneObject>(*this, name, nextSerial_++));
  SceneObject& object = *objects_.back();
  if (parent) object.transform().setParent(&parent->transform(), false);
  return object;
}

SceneObject& Runtime::createObject(const std::string& name, SceneObject* parent) { return makeObject(name, parent); }

SceneObject& Runtime::clone(const Template& recipe, SceneObject* parent) {
  return clone(recipe, recipe.position(), recipe.rotation(), parent);
}

SceneObject& Runtime::clone(const Template& recipe, Vec3 position, float rotation, SceneObject* parent) {
  // A clone has its own batch, even inside a scene's builder or a hook: its creation and enable
  // hooks have run when this returns, ahead of those still waiting in an outer batch. The position
  // and rotation are set before the recipe builds, so the hooks already see them.
  beginBatch();
  SceneObject& root = makeObject(recipe.name(), parent);
  root.transform().setPosition(position);
  root.transform().setRotation(rotation);
  recipe.build(root);
  endBatch();
  return root;
}

void Runtime::beginBatch() { awaiting_.emplace_back(); }

void Runtime::endBatch() {
  // The batch leaves the stack before its hooks run. A component attached by a hook therefore
  // joins the enclosing batch, or wakes at once when there is none, and never grows the list being
  // looped over.
  std::vector<Component*> batch = std::move(awaiting_.back());
  awaiting_.pop_back();
  // Every creation hook of the batch runs before any enable hook, in creation order.
  for (Component* component : batch) {
    if (component->object_->destroyRequested_ || component->created_) continue;
    component->created_ = true;
    component->onCreate();
  }
  for (Component* component : batch) {
    if (!component->object_->destroyRequested_) refreshLiveness(*component);
  }
}

namespace {

// What the runtime needs to know of a component's type, worked out once per type: the casts are the
// costly part of building a board's 63 tiles with their parts.
struct ComponentKind {
  bool spriteNode = false, uiRect = false, uiImage = false, uiText = false, uiButton = false;
  bool camera = false, tapRecognizer = false, pointerListener = false;
};

// The returned reference points into the list and holds only until a new type is added, so callers
// must finish with it before running hooks that may attach components.
const ComponentKind& kindOf(Component& component) {
  // A game has a few dozen component types: a short list searched by the address of the type's
  // description is fastest (comparing type_index compares names).
  static std::vector<std::pair<const std::type_info*, ComponentKind>> kinds;
  const std::type_info* type = &typeid(component);
  // Should one type have two descriptions at different addresses, it merely gets a second entry
  // with the same flags.
  for (const auto& [known, kind] : kinds) {
    if (known == type) return kind;
  }
  ComponentKind kind;
  kind.spriteNode = dynamic_cast<SpriteNode*>(&component) != nullptr;
  kind.uiRect = dynamic_cast<UiRect*>(&component) != nullptr;
  kind.uiImage = dynamic_cast<UiImage*>(&component) != nullptr;
  kind.uiText = dynamic_cast<UiText*>(&component) != nullptr;
  kind.uiButton = dynamic_cast<UiButton*>(&component) != nullptr;
  kind.camera = dynamic_cast<OrthographicCamera*>(&component) != nullptr;
  kind.tapRecognizer = dynamic_cast<TapRecognizer*>(&component) != nullptr;
  kind.pointerListener = dynamic_cast<UiPointerListener*>(&component) != nullptr;
  kinds.emplace_back(type, kind);
  return kinds.back().second;
}

}  // namespace

void Runtime::componentAttached(Component& component) {
  SceneObject& object = *component.object_;
  const ComponentKind& kind = kindOf(component);
  // The object remembers its first component of each kind; a second one is listed and gets its
  // hooks but doesn't take the place. The flag comes from a dynamic cast on the same type, which
  // is what makes the static cast valid.
  if (kind.spriteNode && !object.spriteNode_) object.spriteNode_ = static_cast<SpriteNode*>(&component);
  if (kind.uiRect && !object.uiRect_) object.uiRect_ = static_cast<UiRect*>(&component);
  if (kind.uiImage && !object.uiImage_) object.uiImage_ = static_cast<UiImage*>(&component);
  if (kind.uiText && !object.uiText_) object.uiText_ = static_cast<UiText*>(&component);
  if (kind.uiButton && !object.uiButton_) object.uiButton_ = static_cast<UiButton*>(&component);
  if (kind.camera) cameras_.push_back(static_cast<OrthographicCamera*>(&component));
  if (kind.tapRecognizer) tapRecognizers_.push_back(static_cast<TapRecognizer*>(&component));
  if (kind.pointerListener) pointerListeners_.push_back(static_cast<UiPointerListener*>(&component));
  // The serial keeps the order of attachment, by which runStartHooks sorts. Listing comes before
  // any hook, so a creation hook already finds its component registered.
  component.serial_ = nextComponentSerial_++;
  components_.push_back(&component);
  if (component.stepsEachFrame_) steppers_.push_back(&component);
  if (!awaiting_.empty()) {
    awaiting_.back().push_back(&component);
    return;
  }
  awaken(component);
}

void Runtime::awaken(Component& component) {
  if (component.object_->destroyRequested_) return;
  component.created_ = true;
  component.onCreate();
  if (!component.object_->destroyRequested_) refreshLiveness(component);
}

void Runtime::refreshLiveness(Component& component) {
  // A component is live when it is created, not destroyed, enabled and on an active object. Each
  // change of these should end in a call here, as this is where the change turns into an enable or
  // disable hook.
  const bool live = component.created_ && !component.destroyed_ && component.enabled_ && component.object_->activeInHierarchy();
  if (live == component.live_) return;
  // The new state is stored before the hook runs, so a hook that leads back here with nothing
  // changed returns at the comparison above instead of calling itself again.
  component.live_ = live;
  // The start hook is due once in a component's life, and the waiting flag keeps it from being
  // queued twice when it is switched off and on before its first frame.
  if (live && !component.started_ && !component.awaitingStart_) {
    component.awaitingStart_ = true;
    startQueue_.push_back(&component);
  }
  if (live) {
    component.onEnable();
  } else {
    component.onDisable();
  }
}

void Runtime::refreshLiveness(SceneObject& object) {
  visitPreOrder(object, [this](SceneObject& each) {
    // A hook may add components; index so that the loop survives it.
    for (std::size_t i = 0; i < each.components_.size(); ++i) refreshLiveness(*each.components_[i]);
  });
}

SceneObject* Runtime::find(const std::string& name) const {
  for (const auto& object : objects_) {
    // The first match in creation order wins. Inactive objects and those marked for destruction
    // are not found.
    if (object->name() == name && !object->destroyRequested_ && object->activeInHierarchy()) return object.get();
  }
  return nullptr;
}

std::vector<SceneObject*> Runtime::rootObjects() const {
  std::vector<SceneObject*> roots;
  for (const auto& object : objects_) {
    if (!object->parent()) roots.push_back(object.get());
  }
  return roots;
}

void Runtime::requestDestroy(SceneObject& object) {
  if (object.destroyRequested_) return;
  // The whole subtree is marked at once, so lookups, input and frame steps pass it over from now
  // on, while the memory stays until the sweep. Only the top object is queued. If a child was
  // queued earlier and its parent follows, the sweep visits the child twice, and the flags on its
  // components keep the hooks from running twice.
  visitPreOrder(object, [](SceneObject& each) { each.destroyRequested_ = true; });
  destroyQueue_.push_back(&object);
}

// ---------------------------------------------------------------------------------------------------
// The frame

void Runtime::runFrame(float frameTime) {
  if (shutDown_) return;
  insideFrame_ = true;
  frameTime_ = frameTime;
  time_ += frameTime;
  ++frameCount_;

  // The order matters: a component gets its start hook before its first frame step, and
  // destruction and the scene change come last, when no earlier stage still holds pointers to
  // objects.
  runStartHooks();
  applyInput();
  runFrameSteps();
  runTimers();
  completeRequests();
  // Requests were completed just before, so a routine waiting for one goes on in the same frame in
  // which the file was read.
  resumeRoutines(RoutineWait::NextFrame);
  draw();
  resumeRoutines(RoutineWait::EndOfFrame);
  flushDestruction();
  applySceneChange();
  insideFrame_ = false;
}

void Runtime::runStartHooks() {
  // Components that become active during a first-frame hook start in the same frame, in creation order.
  while (!startQueue_.empty()) {
    std::vector<Component*> waiting;
    // Hooks that make more components live fill the emptied queue, and the outer loop takes those
    // in its next round.
    waiting.swap(startQueue_);
    std::sort(waiting.begin(), waiting.end(), [](const Component* a, const Component* b) { return a->serial_ < b->serial_; });
    for (Component* component : waiting) {
      // Cleared before the checks: a component dropped here because it is not live must be able to
      // enter the queue again when it is enabled.
      component->awaitingStart_ = false;
      if (component->started_ || component->destroyed_ || component->object_->destroyRequested_) continue;
      if (!component->live_) continue;  // deactivated again before its first frame: queued anew when live
      component->started_ = true;
      component->onStart();
    }
  }
}

void Runtime::runFrameSteps() {
  // Components created during the steps take their first step next frame.
  const std::size_t count = steppers_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Component* component = steppers_[i];
    // A component enabled by this frame's input is live but not yet started; it waits for the
    // start hooks of the next frame before it steps.
    if (component->live_ && component->started_ && !component->object_->destroyRequested_) component->onFrame();
  }
}

void Runtime::applyInput() {
  // The back press lasts for one frame: it is cleared here and set again only by an event in this
  // frame's queue.
  input_.backPressed_ = false;
  std::vector<InputEvent> events;
  // Events queued by a handler during the loop land in the emptied queue and are handled next
  // frame.
  events.swap(input_.queued_);
  for (const InputEvent& event : events) {
    switch (event.kind) {
      case InputKind::Back:
        input_.backPressed_ = true;
        break;
      case InputKind::PointerDown:
        input_.pointerHeld_ = true;
        input_.pointerPosition_ = event.position;
        pressing_ = true;
        pressPosition_ = event.position;
        pressTime_ = time_;
        // The interface goes first: a world target is looked up only when no interface element
        // catches the press. Both are kept until the release, which must come back to the same
        // target.
        pressedUi_ = uiTargetAt(event.position);
        pressedTap_ = pressedUi_ ? nullptr : tapTargetAt(event.position);
        updateHover();
        break;
      case InputKind::PointerMove:
        input_.pointerPosition_ = event.position;
        updateHover();
        break;
      case InputKind::PointerUp:
        input_.pointerHeld_ = false;
        input_.pointerPosition_ = event.position;
        if (pressing_) dispatchTap(event.position);
        pressing_ = false;
        pressedUi_ = nullptr;
        pressedTap_ = nullptr;
        updateHover();
        break;
    }
  }
}

namespace {

UiButton* buttonAround(UiRect* rect) {
  // Climbs from the element that was hit, so a press on a label or icon inside a button counts for
  // the button.
  for (SceneObject* step = rect ? &rect->object() : nullptr; step; step = step->parent()) {
    if (auto* button = step->get<UiButton>()) return button;
  }
  return nullptr;
}

}  // namespace

void Runtime::dispatchTap(Vec2 position) {
  if (pressedUi_) {
    // Press and release are compared by button, not by element, so pressing the label and
    // releasing on the background of one button still presses it. Neither distance nor time limits
    // this. A press on an element without a button ends here and never reaches the board.
    UiButton* button = buttonAround(pressedUi_);
    if (button && buttonAround(uiTargetAt(position)) == button) button->press();
    return;
  }
  if (!pressedTap_) return;
  const float dx = position.x - pressPosition_.x;
  const float dy = position.y - pressPosition_.y;
  // The distance scales with the interface. At a scale of 2 the limit is 48 pixels, so a release
  // 30 across and 40 down is 50 away and is refused: 2500 against 2304 in squares.
  const float slop = kTapSlopInReferencePixels * uiScale();
  const bool still = dx * dx + dy * dy <= slop * slop;
  // Both times are frame times, so a press and a release handled in the same frame count as 0
  // seconds apart.
  const bool quick = time_ - pressTime_ <= kTapMaxSeconds;
  if (still && quick && tapTargetAt(position) == pressedTap_) pressedTap_->raise({&pressedTap_->object(), position});
}

UiRect* Runtime::uiTargetAt(Vec2 position) const {
  UiRect* hit = nullptr;
  const float scale = uiScale();
  // The last element in drawing order that catches the pointer is the one on top.
  auto walk = [&](auto& self, SceneObject& object, const PixelRect& parentRect) -> void {
    // An inactive or doomed object hides its whole subtree from the pointer.
    if (!object.activeSelf_ || object.destroyRequested_) return;
    PixelRect rect = parentRect;
    if (object.uiRect_) {
      rect = object.uiRect_->rectWithin(parentRect, scale);
      // A button catches the pointer without any picture, and also while it is not interactable.
      // Images and texts catch it only when they are set to block and enabled.
      const bool catches = object.uiButton_ || (object.uiImage_ && object.uiImage_->blocksPointer && object.uiImage_->enabled()) ||
                           (object.uiText_ && object.uiText_->blocksPointer && object.uiText_->enabled());
      if (catches && rect.contains(position)) hit = object.uiRect_;
    }
    // Children are tried even when the parent's rectangle misses the position, since they may
    // reach beyond it. An object without a rectangle hands on the one it was given.
    for (const Transform* child : object.transform().children()) self(self, child->object(), rect);
  };
  for (const auto& object : objects_) {
    if (!object->parent()) walk(walk, *object, screenRect());
  }
  return hit;
}

TapRecognizer* Runtime::tapTargetAt(Vec2 position) const {
  const OrthographicCamera* camera = mainCamera();
  if (!camera) return nullptr;
  const Vec3 world = camera->screenToWorld(position);
  // Searched from the newest, so where recognizers overlap the one attached last gets the tap,
  // whatever the drawing order.
  for (auto it = tapRecognizers_.rbegin(); it != tapRecognizers_.rend(); ++it) {
    TapRecognizer* recognizer = *it;
    if (recognizer->live_ && !recognizer->object_->destroyRequested_ && recognizer->contains(world)) return recognizer;
  }
  return nullptr;
}

void Runtime::updateHover() {
  // Works out the full new set first and compares it with the old one, so that objects hear only
  // of changes, with exits told before entries. It runs on pointer events, so an element that
  // moves under a resting pointer is noticed at the next event.
  std::vector<SceneObject*> now;
  for (UiPointerListener* listener : pointerListeners_) {
    if (!listener->live_ || listener->object_->destroyRequested_) continue;
    const UiRect* rect = listener->object_->uiRect_;
    if (rect && rect->screenRect().contains(input_.pointerPosition_)) now.push_back(listener->object_);
  }
  auto tell = [](SceneObject* object, bool entering) {
    for (std::size_t i = 0; i < object->components_.size(); ++i) {
      auto* listener = dynamic_cast<UiPointerListener*>(object->components_[i].get());
      if (!listener || !listener->live_) continue;
      entering ? listener->onPointerEnter() : listener->onPointerExit();
    }
  };
  for (SceneObject* object : hovered_) {
    if (std::find(now.begin(), now.end(), object) == now.end()) tell(object, false);
  }
  for (SceneObject* object : now) {
    if (std::find(hovered_.begin(), hovered_.end(), object) == hovered_.end()) tell(object, true);
  }
  hovered_ = std::move(now);
}

void Runtime::runTimers() {
  // A timer started by an action waits for the next frame. The timers are held by pointer, so the
  // one being run stays in place when the list grows.
  const std::size_t count = timers_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Timer* timer = timers_[i].get();
    // After a long frame the missed calls are made up. With a period of 0.5 and a due time of 1.0,
    // a frame at 2.1 fires for 1.0, 1.5 and 2.0 and leaves 2.5. The due time moves on before the
    // action, and an action that cancels its own timer ends the loop.
    while (!timer->cancelled && time_ >= timer->due) {
      // A period of zero fires once a frame rather than forever.
      timer->due = timer->period > 0.0F ? timer->due + timer->period : time_ + 1e-9;
      timer->action();
    }
  }
  std::erase_if(timers_, [](const auto& timer) { return timer->cancelled; });
}

void Runtime::completeRequests() {
  for (auto& pending : requests_) {
    // A request never completes in the frame that started it, so the caller has time to begin
    // waiting for it.
    if (pending->startedOnFrame >= frameCount_) continue;
    const std::string& address = pending->request->address();
    // The address is read as a local path, with the seven characters of the file prefix cut off
    // where present.
    const std::string path = address.rfind("file://", 0) == 0 ? address.substr(7) : address;
    if (auto bytes = files::readAll(path)) {
      pending->request->complete(std::move(*bytes));
    } else {
      pending->request->fail("cannot read '" + address + "'");
    }
  }
  std::erase_if(requests_, [](const auto& pending) { return pending->request->done(); });
}

void Runtime::resumeRoutines(RoutineWait phase) {
  const std::size_t count = routines_.size();
  for (std::size_t i = 0; i < count; ++i) {
    RoutineState* routine = routines_[i].get();
    if (routine->finished || !routine->handle) continue;
    auto& promise = routine->handle.promise();
    // The frame comparison keeps a routine that began waiting in this frame from going on before
    // the next one. A wait for the end of the frame has no such test, so a routine started during
    // the steps can resume after this frame's drawing.
    const bool ready = phase == RoutineWait::NextFrame
                           ? (promise.wait == RoutineWait::NextFrame && promise.waitingSinceFrame < frameCount_) ||
                                 (promise.wait == RoutineWait::Request && promise.request && promise.request->done())
                           : promise.wait == RoutineWait::EndOfFrame;
    if (!ready) continue;
    // The old wait is cleared before resuming, so it can't be mistaken for one that the routine
    // sets when it next suspends.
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

void Runtime::finishRoutine(RoutineState& routine) {
  // The promise lives inside the coroutine, so its failure flag must be read before the coroutine
  // is destroyed.
  if (routine.handle.promise().failed) log_.error("A routine of '" + routine.owner->object().name() + "' stopped on an error");
  routine.handle.destroy();
  routine.handle = {};
  routine.finished = true;
}

void Runtime::startRoutine(Component& owner, Routine routine) {
  Routine::Handle handle = routine.release();
  if (!handle) return;
  // Ownership passes to the list before the first resume, which runs the routine at once up to its
  // first wait. That run may start further routines and grow the list, hence the pointer to the
  // state rather than to its slot.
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
  // A negative delay counts as none. The timer is then due at the current time and fires in this
  // frame if the timers have not run yet, else in the next.
  timers_.push_back(std::make_unique<Timer>(Timer{&owner, name, time_ + std::max(0.0F, delay), period, std::move(action), false}));
}

void Runtime::cancelRepeating(Component& owner, const std::string& name) {
  for (auto& timer : timers_) {
    // Marks every timer of this owner with the name and erases nothing, because the call may come
    // from a timer's action while runTimers walks the list.
    if (timer->owner == &owner && timer->name == name) timer->cancelled = true;
  }
}

std::shared_ptr<const WebRequest> Runtime::startWebRequest(const std::string& address) {
  auto request = std::make_shared<WebRequest>(address);
  requests_.push_back(std::make_unique<PendingRequest>(PendingRequest{request, frameCount_}));
  return request;
}

// ---------------------------------------------------------------------------------------------------
// Drawing

bool Runtime::inDisabledButton(const SceneObject& object, Color* tint) {
  // Starts at the object itself and stops at the nearest button that is not interactable; the tint
  // stays untouched when there is none.
  for (const SceneObject* step = &object; step; step = step->parent()) {
    if (const UiButton* button = step->uiButton_; button && !button->interactable) {
      *tint = button->disabledTint;
      return true;
    }
  }
  return false;
}

void Runtime::draw() {
  // When the display wants no new frame, the last list is handed over again without walking the
  // scene.
  if (!platform_.display.wantsFrames()) {
    platform_.display.present(drawList_);
    return;
  }
  const ScreenSize screen = screenSize();
  drawList_.width = screen.width;
  drawList_.height = screen.height;
  drawList_.sprites.clear();
  drawList_.ui.clear();
  // Without a live camera the list keeps the camera and background of the last frame that had one.
  if (const OrthographicCamera* camera = mainCamera()) {
    const Vec3 center = camera->object().transform().position();
    drawList_.camera = {{center.x, center.y}, camera->halfHeight, camera->aspect()};
    drawList_.background = camera->background;
  }

  const float scale = uiScale();
  // The walk carries the parent's matrix, rotation and scale down the tree, so that no object's world
  // place is computed twice and no trigonometry runs per frame.
  struct Placement {
    Transform::Matrix matrix;
    float rotation = 0.0F;
    float scaleX = 1.0F;
    float scaleY = 1.0F;
  };
  auto walk = [&](auto& self, SceneObject& object, const Placement& above, const PixelRect& parentRect) -> void {
    // Objects marked for destruction in this frame are still drawn once, since the sweep comes
    // after the drawing.
    if (!object.activeSelf_) return;
    const Transform& transform = object.transform();
    const Vec3 localScale = transform.localScale();
    // The parent's matrix stands on the left, so the child's own placement applies first.
    // Rotations add and scales multiply: 90 above and 15 here give 105, and scales of 2 and 0.5
    // give 1.
    const Placement placement{above.matrix * transform.localMatrix(), above.rotation + transform.localRotation(),
                              above.scaleX * localScale.x, above.scaleY * localScale.y};
    if (const SpriteNode* node = object.spriteNode_; node && node->live_ && node->sprite.valid()) {
      const Transform::Matrix& m = placement.matrix;
      drawList_.sprites.push_back({&object, node->sprite, node->tint, {m.tx, m.ty, m.tz}, placement.rotation,
                                   {node->size.x * placement.scaleX, node->size.y * placement.scaleY}, node->order});
    }
    PixelRect rect = parentRect;
    if (object.uiRect_) {
      rect = object.uiRect_->rectWithin(parentRect, scale);
      Color dim = Color::white();
      const bool dimmed = (object.uiImage_ || object.uiText_) && inDisabledButton(object, &dim);
      // Returns a reference into the growing list, so it must be filled in before the next item is
      // added. Image before text puts a label over the picture of its own object.
      auto item = [&](UiDraw::Kind kind, Color color) -> UiDraw& {
        UiDraw& drawn = drawList_.ui.emplace_back();
        drawn.kind = kind;
        drawn.object = &object;
        drawn.rect = rect;
        drawn.color = dimmed ? color * dim : color;
        return drawn;
      };
      if (const UiImage* image = object.uiImage_; image && image->live_) item(UiDraw::Kind::Image, image->color).sprite = image->sprite;
      if (const UiText* text = object.uiText_; text && text->live_) {
        UiDraw& label = item(UiDraw::Kind::Text, text->color);
        // The list points to the component's text and copies nothing, which is why freeDestroyed
        // empties the list.
        label.text = &text->text;
        label.fontSize = text->fontSize * scale;
        label.align = text->align;
        label.bold = text->bold;
      }
    }
    for (const Transform* child : transform.children()) self(self, child->object(), placement, rect);
  };
  const PixelRect screenArea = screenRect();
  for (const auto& object : objects_) {
    if (!object->parent()) walk(walk, *object, Placement{}, screenArea);
  }

  // Insertion sort: stable, allocation-free and fast on the nearly sorted lists that scenes make.
  auto& sprites = drawList_.sprites;
  for (std::size_t i = 1; i < sprites.size(); ++i) {
    SpriteDraw item = sprites[i];
    std::size_t j = i;
    // Only a strictly higher order moves up, so sprites of equal order keep their tree order.
    // Orders 0, 2, 1 become 0, 1, 2: the last item passes the 2 and stops at the 0.
    for (; j > 0 && sprites[j - 1].order > item.order; --j) sprites[j] = sprites[j - 1];
    sprites[j] = item;
  }
  platform_.display.present(drawList_);
}

// ---------------------------------------------------------------------------------------------------
// Destruction and scene changes

void Runtime::flushDestruction() {
  // A disable or destroy hook may ask for more destruction; that lands in the emptied queue and is
  // taken in the next round. Memory is freed only after the last round, so the hooks can still
  // reach other objects that are going.
  while (!destroyQueue_.empty()) {
    std::vector<SceneObject*> batch;
    batch.swap(destroyQueue_);
    for (SceneObject* root : batch) {
      visitPreOrder(*root, [](SceneObject& object) {
        for (std::size_t i = 0; i < object.components_.size(); ++i) {
          Component& component = *object.components_[i];
          if (component.live_) {
            component.live_ = false;
            component.onDisable();
          }
          if (component.created_ && !component.destroyed_) {
            component.destroyed_ = true;
            component.onDestroy();
          }
        }
      });
    }
  }
  freeDestroyed();
}

void Runtime::freeDestroyed() {
  auto doomed = [](const Component* component) { return component->object_->destroyRequested_; };
  // Most of the work below goes through every list, so a frame in which nothing was destroyed
  // leaves here.
  if (std::none_of(objects_.begin(), objects_.end(), [](const auto& object) { return object->destroyRequested_; })) return;

  // Every list that points to a component or object must be purged before the objects are erased
  // at the end, because the test itself reads the component's object.
  for (auto& routine : routines_) {
    if (routine->handle && doomed(routine->owner)) {
      routine->handle.destroy();
      routine->handle = {};
      routine->finished = true;
    }
  }
  std::erase_if(routines_, [](const auto& routine) { return routine->finished; });
  std::erase_if(timers_, [&](const auto& timer) { return doomed(timer->owner); });
  std::erase_if(components_, doomed);
  std::erase_if(steppers_, doomed);
  std::erase_if(startQueue_, doomed);
  std::erase_if(cameras_, doomed);
  std::erase_if(tapRecognizers_, doomed);
  std::erase_if(pointerListeners_, doomed);
  if (pressedUi_ && doomed(pressedUi_)) pressedUi_ = nullptr;
  if (pressedTap_ && doomed(pressedTap_)) pressedTap_ = nullptr;
  std::erase_if(hovered_, [](const SceneObject* object) { return object->destroyRequested_; });
  drawList_.sprites.clear();
  drawList_.ui.clear();

  // Surviving parents let go of their destroyed children in one pass each.
  for (const auto& object : objects_) {
    if (!object->destroyRequested_) object->transform().dropChildren([](const Transform& child) { return child.object().destroyRequested_; });
  }
  std::erase_if(objects_, [](const auto& object) { return object->destroyRequested_; });
}

void Runtime::applySceneChange() {
  if (!pendingScene_) return;
  const std::string name = *pendingScene_;
  // Cleared before building, so a scene change asked for while the new scene is built is kept for
  // the end of the next frame.
  pendingScene_.reset();
  for (SceneObject* root : rootObjects()) {
    // Only the mark on a root counts: a kept root stays with its whole subtree. The others are
    // swept before the new scene is built, so its hooks can't find them.
    if (!root->kept_) requestDestroy(*root);
  }
  flushDestruction();
  std::erase_if(routines_, [](const auto& routine) { return routine->finished; });
  buildScene(name);
}

// ---------------------------------------------------------------------------------------------------
// Lifecycle and facilities

void Runtime::setPaused(bool paused) {
  if (paused == paused_ || shutDown_) return;
  paused_ = paused;
  // Components attached by a pause hook are not told of this change.
  const std::size_t count = components_.size();
  for (std::size_t i = 0; i < count; ++i) {
    if (components_[i]->live_) components_[i]->onPause(paused);
  }
}

void Runtime::shutdown() {
  if (shutDown_) return;
  // Set first, so that a second call, such as the destructor's, does nothing. Quit hooks run while
  // every object still stands; then all roots go, the kept ones too.
  shutDown_ = true;
  const std::size_t count = components_.size();
  for (std::size_t i = 0; i < count; ++i) {
    if (components_[i]->live_) components_[i]->onQuit();
  }
  for (SceneObject* root : rootObjects()) requestDestroy(*root);
  flushDestruction();
}

ScreenSize Runtime::screenSize() const { return platform_.display.size(); }
void Runtime::setFullScreen(bool fullScreen) { platform_.display.setFullScreen(fullScreen); }
bool Runtime::fullScreen() const { return platform_.display.fullScreen(); }
void Runtime::setTargetFrameRate(int framesPerSecond) { platform_.display.setTargetFrameRate(framesPerSecond); }
int Runtime::targetFrameRate() const { return platform_.display.targetFrameRate(); }

OrthographicCamera* Runtime::mainCamera() const {
  // The live camera attached first is the main one; switching it off hands the part to the next
  // live one.
  for (OrthographicCamera* camera : cameras_) {
    if (camera->live_) return camera;
  }
  return nullptr;
}

float Runtime::uiScale() const {
  const ScreenSize screen = screenSize();
  const Vec2 reference = options_.referenceResolution;
  if (reference.x <= 0.0F || reference.y <= 0.0F) return 1.0F;
  // The smaller ratio wins, so the whole reference area fits the screen. A reference of 540 by 960
  // on a screen of 1080 by 2400 gives 2 and 2.5, hence 2.
  return std::min(static_cast<float>(screen.width) / reference.x, static_cast<float>(screen.height) / reference.y);
}

PixelRect Runtime::screenRect() const {
  const ScreenSize screen = screenSize();
  return {0.0F, 0.0F, static_cast<float>(screen.width), static_cast<float>(screen.height)};
}

void Runtime::openAddress(const std::string& address) { platform_.urls.open(address); }

std::optional<RgbImage> Runtime::captureScreen() { return platform_.display.capture(); }

}  // namespace tessarine
