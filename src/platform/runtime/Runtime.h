#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/Log.h"
#include "platform/base/SeededRandom.h"
#include "platform/facilities/Display.h"
#include "platform/facilities/Platform.h"
#include "platform/runtime/DrawList.h"
#include "platform/runtime/DrawMarker.h"
#include "platform/runtime/FrameDemand.h"
#include "platform/runtime/Input.h"
#include "platform/runtime/Routine.h"
#include "platform/runtime/SceneCatalog.h"
#include "platform/runtime/Sprite.h"
#include "platform/runtime/Template.h"
#include "platform/storage/Folders.h"
#include "platform/storage/PreferenceStore.h"

namespace tessarine {

class AdService;
class AccessibleGrid;
class AnalyticsSink;
class Component;
class ShareSheet;
class WebViewFactory;
class MotionAndVibration;
class OrthographicCamera;
class SceneObject;
class SoundPlayer;
class SpriteNode;
class TapRecognizer;
class UiButton;
class UiPointerListener;
class UiRect;
class WebRequest;

struct RuntimeOptions {
  Folders folders;
  // The size of the user-interface layout; the layer is scaled to fit the screen.
  Vec2 referenceResolution{540.0F, 960.0F};
  bool echoLog = false;
};

// The 2D scene-graph runtime: scenes, scene objects and their components, the frame loop, input,
// routines and timers, the draw list, and the platform facilities the game reaches through it.
// docs/runtime.md states its contract. Everything runs on one thread.
class Runtime {
 public:
  Runtime(Platform platform, RuntimeOptions options);
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;
  ~Runtime();

  // The runtime of this process, for the game's static helpers; null when none exists.
  static Runtime* current();

  // --- Scenes
  SceneCatalog& scenes() { return scenes_; }
  // Builds the first scene at once (its first-frame hooks run with the first frame).
  void start(const std::string& sceneName);
  // Changes the scene at the end of the current frame; an unknown name logs a warning and does nothing.
  void loadScene(const std::string& sceneName);
  const std::string& sceneName() const { return sceneName_; }

  // --- Scene objects
  SceneObject& createObject(const std::string& name, SceneObject* parent = nullptr);
  SceneObject& clone(const Template& recipe, SceneObject* parent = nullptr);
  SceneObject& clone(const Template& recipe, Vec3 position, float rotation, SceneObject* parent = nullptr);
  // The first active object of that name, in creation order.
  SceneObject* find(const std::string& name) const;
  std::vector<SceneObject*> rootObjects() const;
  std::size_t objectCount() const { return objects_.size(); }

  // --- The frame
  void runFrame(float frameTime);
  float frameTime() const { return frameTime_; }
  double time() const { return time_; }
  std::uint64_t frameCount() const { return frameCount_; }
  const DrawList& lastDrawList() const { return drawList_; }
  // A frame whose picture nobody sees: every step of runFrame but the drawing. The loop runs the steps
  // it missed while it slept this way, when nothing in them could look different.
  void runUnseenFrame(float frameTime);
  // True while a frame runs: a backend's call that comes back into the game from inside a frame (the
  // page focusing an element while the frame tells it the screen reader's tree) runs no frame itself.
  bool insideFrame() const { return insideFrame_; }

  // --- Frames on demand (docs/runtime.md, "When the loop sleeps")
  // The earliest frame time from which a frame can look different or do anything: at once while input,
  // a first-frame hook, a routine, a request, a held press or a scene change waits (a request the
  // platform's fetcher holds, and the routine waiting for it, wait for its answer, which wakes the
  // loop); else the first due timer and the live components' own demands; infinity when only input can
  // change anything.
  FrameDemand frameDemand() const;
  // The demand of a picture turning at a steady rate: the frame at which its turn has moved by the
  // steady turn's step at `radius` world units from its middle (at most the screen's half diagonal)
  // since the frame drawn last; none where the backend turns such pictures itself.
  FrameDemand steadyTurnDemand(float degreesPerSecond, float radius) const;
  // How far, in pixels, a steady turn moves between two drawn frames: one by default; a backend whose
  // every frame of a turned picture costs the processor a pass over the screen asks for a coarser one.
  void setSteadyTurnStep(double pixels) { steadyTurnStepPixels_ = pixels > 0.0 ? pixels : 1.0; }
  // Whether the backend counts a label's seconds on by itself (UiText::counting).
  bool displayCountsSeconds() const;

  // --- Application lifecycle, driven by the backend
  void setPaused(bool paused);
  bool paused() const { return paused_; }
  // Asks the application to end; the backend stops after the current frame and calls shutdown().
  void quit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }
  // Runs the quit hooks, then destroys every object (their destroy hooks run). Safe to call twice.
  void shutdown();

  // --- Screen, camera and the user-interface layer
  ScreenSize screenSize() const;
  void setFullScreen(bool fullScreen);
  bool fullScreen() const;
  void setTargetFrameRate(int framesPerSecond);
  int targetFrameRate() const;
  // The main camera: the first active orthographic camera; null when the scene has none.
  OrthographicCamera* mainCamera() const;
  // Pixels per reference pixel of the user-interface layout.
  float uiScale() const;
  // A scene that lays its interface out differently on some screens gives its own scale there: the
  // rule answers a scale, or a value of zero or less for the reference resolution's. Every scene
  // change clears it.
  using UiScaleRule = std::function<float(ScreenSize screen)>;
  void setUiScaleRule(UiScaleRule rule) { uiScaleRule_ = std::move(rule); }
  PixelRect screenRect() const;

  // --- The keyboard focus of the user-interface layer: Tab and the arrows move it between the buttons
  // that a press could reach, Return presses the focused one. The button it rests on while it shows
  // (from the first Tab or arrow key until the next mouse or touch input); null otherwise.
  UiButton* focusedButton() const;

  // --- What a screen reader hears: a sentence said once, at the end of this frame, to a player who
  // listens (the level, the moves, "Solved"); backends without a screen reader let it pass.
  void announce(std::string sentence);

  // --- Facilities
  Input& input() { return input_; }
  const Input& input() const { return input_; }
  Log& log() { return log_; }
  PreferenceStore& preferences() { return preferences_; }
  const Folders& folders() const { return options_.folders; }
  SeededRandom& seededRandom() { return seededRandom_; }
  SpriteLibrary& sprites() { return sprites_; }
  Sprite sprite(const std::string& name) { return sprites_.get(name); }
  SoundPlayer& sound() { return platform_.sound; }
  AnalyticsSink& analytics() { return platform_.analytics; }
  AdService& ads() { return platform_.ads; }
  ShareSheet& share() { return platform_.share; }
  WebViewFactory& webViews() { return platform_.webViews; }
  MotionAndVibration& motion() { return platform_.motion; }
  // The pixels of the frame presented last (read at the end of a frame, after it has been drawn).
  std::optional<RgbImage> captureScreen();
  void openAddress(const std::string& address);
  // Whether this platform opens addresses of this kind at all.
  bool canOpenAddress(const std::string& address) const;
  // Reads the bytes behind a "file://" address or a plain path, completing on the next frame; any other
  // address goes to the platform's fetcher (the browser's site) from the next frame, and completes on
  // the frame after its answer came (or fails at once where the platform has no fetcher).
  std::shared_ptr<const WebRequest> startWebRequest(const std::string& address);

  // --- Used by scene objects and components (not by game code)
  void startRoutine(Component& owner, Routine routine);
  void startRepeating(Component& owner, const std::string& name, float delay, float period, std::function<void()> action);
  void cancelRepeating(Component& owner, const std::string& name);
  void requestDestroy(SceneObject& object);
  void refreshLiveness(SceneObject& object);
  void refreshLiveness(Component& component);
  void componentAttached(Component& component);

 private:
  struct RoutineState;
  struct Timer;
  struct PendingRequest;
  void handOut(PendingRequest& pending);
  // Whether a routine or a request needs the next step: all but those waiting for a fetcher's answer.
  bool routineOrRequestNeedsAStep() const;

  void buildScene(const std::string& name);
  SceneObject& makeObject(const std::string& name, SceneObject* parent);
  void beginBatch();
  void endBatch();
  void runBatchHooks(const std::vector<Component*>& batch);
  void awaken(Component& component);
  void awakenPending();

  void stepFrame(float frameTime, bool drawn);
  void runStartHooks();
  void applyInput();
  // What one pointer went down on, from its press to its release.
  struct Press {
    int pointer = 0;
    PointerButton button = PointerButton::Primary;
    Vec2 position{};  // where it went down
    Vec2 current{};   // where it is now
    double time = 0.0;
    UiRect* ui = nullptr;
    TapRecognizer* tap = nullptr;
    bool wandered = false;  // it went further than a tap may since it went down
    bool marks = false;     // a middle press, or a primary one with Shift: a mark tap on release
  };
  Press* pressOf(int pointer);
  void dispatchTap(const Press& press, Vec2 position);
  void pointerDown(const InputEvent& event);
  void pointerMove(const InputEvent& event);
  void pointerUp(const InputEvent& event);
  bool withinTapSlop(const Press& press, Vec2 position) const;
  void dispatchOtherTap(const Press& press, Vec2 position);
  void dispatchMarkTap(const Press& press, Vec2 position);
  void recogniseLongPress(Press& press);
  void updateHover();
  void runFrameSteps();
  void moveKeyboardFocus();
  void runTimers();
  void resumeRoutines(RoutineWait phase);
  void finishRoutine(RoutineState& routine);
  void completeRequests();
  void draw();
  void buildAccessibleTree();
  void addAccessibleInterfaceNode(SceneObject& object, const PixelRect& rect, std::size_t& used);
  void addAccessibleGrid(AccessibleGrid& grid, std::size_t& used);
  void applyAccessibleInput(const InputEvent& event);
  // Whether nothing else that catches the pointer lies over the element, `hit` being what does at its
  // middle; the tree's build finds `hit` in its own list of the frame's catchers, made once.
  static bool reachable(const SceneObject& object, const UiRect* hit);
  const UiRect* catcherAt(Vec2 position) const;
  SceneObject* objectBySerial(std::uint64_t serial) const;
  void flushDestruction();
  void applySceneChange();
  void freeDestroyed();

  static bool inDisabledButton(const SceneObject& object, Color* tint);
  // The button a pointer press on this element reaches: the element's own or its nearest parent's.
  static UiButton* buttonAround(const UiRect* rect);
  struct FocusTarget {
    UiButton* button = nullptr;
    std::uint64_t serial = 0;  // of the button's object: the focus outlives no object
    PixelRect rect;
  };
  std::vector<FocusTarget> focusTargets() const;
  void drawFocusRing(const SceneObject& object, const PixelRect& rect, float scale);
  UiRect* uiTargetAt(Vec2 position) const;
  static bool catchesPointer(const SceneObject& object);
  template <typename Visit>
  void visitInterface(const Visit& visit) const;
  TapRecognizer* tapTargetAt(Vec2 position) const;

  Platform platform_;
  RuntimeOptions options_;
  Log log_;
  PreferenceStore preferences_;
  SeededRandom seededRandom_;
  SpriteLibrary sprites_;
  SceneCatalog scenes_;
  Input input_;
  DrawList drawList_;
  DrawMarker drawMarker_;  // what changed since the last frame drawn

  std::vector<std::unique_ptr<SceneObject>> objects_;
  std::vector<Component*> components_;             // creation order
  std::vector<Component*> steppers_;               // those that act per frame, creation order
  std::vector<Component*> startQueue_;             // live but not started yet
  std::vector<std::vector<Component*>> awaiting_;  // per open batch: created, hooks not run yet
  std::vector<std::vector<Component*>> spareBatches_;
  std::vector<std::unique_ptr<SceneObject>> spareObjects_;  // freed, to be made new again
  std::vector<OrthographicCamera*> cameras_;
  std::vector<TapRecognizer*> tapRecognizers_;
  std::vector<UiPointerListener*> pointerListeners_;
  std::vector<AccessibleGrid*> accessibleGrids_;
  std::vector<std::string> announcements_;  // said during this frame, for the accessible tree
  struct PointerCatcher {
    PixelRect rect;
    UiRect* element = nullptr;
  };
  std::vector<PointerCatcher> catchers_;  // what catches the pointer, in drawing order, for the tree's build
  std::vector<SceneObject*> destroyQueue_;
  bool destructionAsked_ = false;  // objects wait to be freed at the end of the frame
  std::vector<std::unique_ptr<RoutineState>> routines_;
  std::vector<std::unique_ptr<Timer>> timers_;
  std::vector<std::unique_ptr<PendingRequest>> requests_;

  std::string sceneName_;
  std::optional<std::string> pendingScene_;
  std::uint64_t nextSerial_ = 1;
  std::uint64_t nextComponentSerial_ = 1;
  std::uint64_t frameCount_ = 0;
  float frameTime_ = 0.0F;
  double time_ = 0.0;
  double drawnTime_ = 0.0;  // the frame time of the frame drawn last
  double steadyTurnStepPixels_ = 1.0;
  bool paused_ = false;
  bool quitRequested_ = false;
  bool shutDown_ = false;
  bool insideFrame_ = false;

  UiScaleRule uiScaleRule_;
  // The presses under way for taps, one per pointer: two thumbs tap two pieces at once.
  std::vector<Press> presses_;
  std::vector<SceneObject*> hovered_;

  // The keyboard focus: the serial of the focused button's object, and whether the ring shows.
  std::uint64_t focusedSerial_ = 0;
  bool focusShown_ = false;
};

}  // namespace tessarine
