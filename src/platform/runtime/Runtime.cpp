/*
 * Builds scenes and clones out of scene objects, and takes each component from attachment through
 * creation and enabling to shutdown. Components attached while a scene or clone is being built
 * wait in the innermost open batch, and their hooks run when that batch closes; outside a batch
 * they run at once. Hooks may call back into the runtime, so state is set before a hook is called
 * and checked again after it. Destruction is only marked and queued when asked for, and carried
 * out by flushDestruction. Screen, full-screen and address calls pass through to the platform.
 */
#include "platform/runtime/Runtime.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>
#include <unordered_map>
#include <unordered_set>

#include "platform/facilities/AnalyticsSink.h"
#include "platform/facilities/Display.h"
#include "platform/facilities/SoundPlayer.h"
#include "platform/facilities/UrlOpener.h"
#include "platform/facilities/WebRequest.h"
#include "platform/runtime/AccessibleGrid.h"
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

namespace {

Runtime* g_current = nullptr;

Log makeLog(bool echo) {
  Log log;
  log.setEcho(echo);
  return log;
}

// With no folder for persistent data the path is empty rather than a bare file name in the working
// directory.
std::string preferencesPath(const Folders& folders) {
  return folders.persistentData.empty() ? std::string() : files::join(folders.persistentData, "preferences.json");
}

}  // namespace

Runtime::Runtime(Platform platform, RuntimeOptions options)
    : platform_(platform),
      options_(std::move(options)),
      log_(makeLog(options_.echoLog)),
      preferences_(preferencesPath(options_.folders), log_) {
  std::string error;
  if (!options_.folders.createWritable(&error)) log_.warning(error);
  if (!options_.folders.warning.empty()) log_.warning(options_.folders.warning);
  // The runtime constructed last is the current one.
  g_current = this;
}

Runtime::~Runtime() {
  shutdown();
  // Goes after shutdown, so the components' last hooks run while the routines still exist. A
  // routine suspends at its end instead of freeing itself, so its frame must be destroyed here.
  for (auto& routine : routines_) {
    if (routine->handle) routine->handle.destroy();
  }
  // A runtime made later may have taken over as the current one; it keeps its place.
  if (g_current == this) g_current = nullptr;
}

Runtime* Runtime::current() { return g_current; }

// ---------------------------------------------------------------------------------------------------
// Scenes and objects

void Runtime::start(const std::string& sceneName) {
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
  // Only notes the name, so the calling component's scene is not torn down under it; a second call
  // before the change replaces the first. An unknown name leaves an earlier request standing.
  pendingScene_ = sceneName;
}

void Runtime::buildScene(const std::string& name) {
  sceneName_ = name;
  // Cleared before the scene's builder runs, so that the builder can set its own rule and the
  // previous scene's does not carry over.
  uiScaleRule_ = nullptr;
  beginBatch();
  (*scenes_.find(name))(*this);
  endBatch();
}

SceneObject& Runtime::makeObject(const std::string& name, SceneObject* parent) {
  if (spareObjects_.empty()) {
    objects_.push_back(std::make_unique<SceneObject>(*this, name, nextSerial_++));
  } else {
    // A spare object is used again under a fresh serial, so a serial kept from its former life
    // does not match the new one.
    objects_.push_back(std::move(spareObjects_.back()));
    spareObjects_.pop_back();
    objects_.back()->renew(name, nextSerial_++);
  }
  SceneObject& object = *objects_.back();
  if (parent) object.transform().setParent(&parent->transform(), false);
  return object;
}

SceneObject& Runtime::createObject(const std::string& name, SceneObject* parent) { return makeObject(name, parent); }

SceneObject& Runtime::clone(const Template& recipe, SceneObject* parent) {
  return clone(recipe, recipe.position(), recipe.rotation(), parent);
}

SceneObject& Runtime::clone(const Template& recipe, Vec3 position, float rotation, SceneObject* parent) {
  beginBatch();
  SceneObject& root = makeObject(recipe.name(), parent);
  // The root is placed before the recipe builds on it, and the creation hooks wait for endBatch,
  // so they find the clone in position and with all its parts. A clone made inside another recipe
  // closes its own batch first: its hooks run before the outer ones.
  root.transform().setPosition(position);
  root.transform().setRotation(rotation);
  recipe.build(root);
  endBatch();
  return root;
}

// Each clone is a batch: the lists are kept for the next ones rather than allocated anew for each tile.
void Runtime::beginBatch() {
  if (spareBatches_.empty()) {
    awaiting_.emplace_back();
    return;
  }
  awaiting_.push_back(std::move(spareBatches_.back()));
  spareBatches_.pop_back();
}

void Runtime::endBatch() {
  // The batch leaves the stack before its hooks run. What a hook attaches then goes to the
  // enclosing batch, or awakens at once when there is none, and the list being walked does not
  // change.
  std::vector<Component*> batch = std::move(awaiting_.back());
  awaiting_.pop_back();
  runBatchHooks(batch);
  batch.clear();
  spareBatches_.push_back(std::move(batch));
}

void Runtime::runBatchHooks(const std::vector<Component*>& batch) {
  // Every creation hook of the batch runs before any enable hook, in creation order.
  for (Component* component : batch) {
    // An earlier hook in the batch may have asked for this object's destruction, so it is checked
    // for each component, and once more before enabling.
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
  bool camera = false, tapRecognizer = false, pointerListener = false, accessibleGrid = false;
};

// Returns a reference into a growing list: it holds only until a component of a new type is looked
// up, so read it before running any hook.
const ComponentKind& kindOf(Component& component) {
  // A game has a few dozen component types: a short list searched by the address of the type's
  // description is fastest (comparing type_index compares names).
  static std::vector<std::pair<const std::type_info*, ComponentKind>> kinds;
  const std::type_info* type = &typeid(component);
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
  kind.accessibleGrid = dynamic_cast<AccessibleGrid*>(&component) != nullptr;
  kinds.emplace_back(type, kind);
  return kinds.back().second;
}

}  // namespace

// Files the component in the lists the runtime walks. The object's shortcuts keep the first
// component of each kind; a second one is still listed but does not replace it. The static casts
// rest on the dynamic casts made in kindOf.
void Runtime::componentAttached(Component& component) {
  SceneObject& object = *component.object_;
  const ComponentKind& kind = kindOf(component);
  if (kind.spriteNode && !object.spriteNode_) object.spriteNode_ = static_cast<SpriteNode*>(&component);
  if (kind.uiRect && !object.uiRect_) object.uiRect_ = static_cast<UiRect*>(&component);
  if (kind.uiImage && !object.uiImage_) object.uiImage_ = static_cast<UiImage*>(&component);
  if (kind.uiText && !object.uiText_) object.uiText_ = static_cast<UiText*>(&component);
  if (kind.uiButton && !object.uiButton_) object.uiButton_ = static_cast<UiButton*>(&component);
  if (kind.camera) cameras_.push_back(static_cast<OrthographicCamera*>(&component));
  if (kind.tapRecognizer) tapRecognizers_.push_back(static_cast<TapRecognizer*>(&component));
  if (kind.pointerListener) pointerListeners_.push_back(static_cast<UiPointerListener*>(&component));
  if (kind.accessibleGrid) accessibleGrids_.push_back(static_cast<AccessibleGrid*>(&component));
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
  // onCreate may have asked for the destruction of its own object; such a component is never
  // enabled.
  if (!component.object_->destroyRequested_) refreshLiveness(component);
}

// Brings live_ in line with the conditions it depends on and calls a hook only when it flips, so
// calling this again without a change does nothing. A component not yet created cannot go live,
// which keeps onEnable after onCreate.
void Runtime::refreshLiveness(Component& component) {
  const bool live = component.created_ && !component.destroyed_ && component.enabled_ && component.object_->activeInHierarchy();
  if (live == component.live_) return;
  // Set before the hook, so that a hook which leads back here sees the new state and does not run
  // twice.
  component.live_ = live;
  // The flag keeps a component that is disabled and enabled again before its start from being
  // queued twice.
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

// Walks the whole list and returns the first match when names repeat. Inactive objects and those
// marked for destruction are passed over.
SceneObject* Runtime::find(const std::string& name) const {
  for (const auto& object : objects_) {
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
  // The whole subtree is marked at once, so its members drop out of find and get no further
  // creation or enable hooks, but only the top is queued. A descendant asked for earlier has its
  // own entry in the queue as well.
  visitPreOrder(object, [](SceneObject& each) { each.destroyRequested_ = true; });
  destroyQueue_.push_back(&object);
  destructionAsked_ = true;
}

// ---------------------------------------------------------------------------------------------------
// Lifecycle and facilities

void Runtime::setPaused(bool paused) {
  if (paused == paused_ || shutDown_) return;
  paused_ = paused;
  // The count is taken first and the list is indexed, since a hook may attach components and move
  // the list's storage; those new ones are not told of this change.
  const std::size_t count = components_.size();
  for (std::size_t i = 0; i < count; ++i) {
    if (components_[i]->live_) components_[i]->onPause(paused);
  }
}

void Runtime::shutdown() {
  if (shutDown_) return;
  // Set before the hooks, so that a call from onQuit, or the destructor's after an explicit
  // shutdown, returns at once. Every live component hears onQuit before any object is marked for
  // destruction here.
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
  // With several live cameras the one listed first wins; null when none is live, so callers must
  // check.
  for (OrthographicCamera* camera : cameras_) {
    if (camera->live_) return camera;
  }
  return nullptr;
}

float Runtime::uiScale() const {
  const ScreenSize screen = screenSize();
  if (uiScaleRule_) {
    // A rule that returns zero or less declines, and the reference resolution decides.
    const float own = uiScaleRule_(screen);
    if (own > 0.0F) return own;
  }
  const Vec2 reference = options_.referenceResolution;
  if (reference.x <= 0.0F || reference.y <= 0.0F) return 1.0F;
  // The smaller ratio makes the reference area fit both ways: for 1920 x 1080 on a 960 x 1080
  // screen, min(0.5, 1) = 0.5.
  return std::min(static_cast<float>(screen.width) / reference.x, static_cast<float>(screen.height) / reference.y);
}

PixelRect Runtime::screenRect() const {
  const ScreenSize screen = screenSize();
  return {0.0F, 0.0F, static_cast<float>(screen.width), static_cast<float>(screen.height)};
}

void Runtime::openAddress(const std::string& address) { platform_.urls.open(address); }

bool Runtime::canOpenAddress(const std::string& address) const { return platform_.urls.canOpen(address); }

std::optional<RgbImage> Runtime::captureScreen() { return platform_.display.capture(); }

}  // namespace tessarine
