#include "platform/desktop/DesktopApp.h"

#include <SDL.h>
#include <SDL_image.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/desktop/BrowserWebViewFactory.h"
#include "platform/desktop/DeferredWebViewFactory.h"
#include "platform/desktop/DesktopMotionAndVibration.h"
#include "platform/desktop/DesktopShareSheet.h"
#include "platform/desktop/FrameCosts.h"
#include "platform/desktop/InputScript.h"
#include "platform/desktop/QuitRequests.h"
#include "platform/desktop/RendererChoice.h"
#include "platform/desktop/SdlDisplay.h"
#include "platform/desktop/SdlSoundPlayer.h"
#include "platform/desktop/SystemUrlOpener.h"
#include "platform/desktop/WindowEventWait.h"
#include "platform/facilities/JsonLinesAnalyticsSink.h"
#include "platform/facilities/PlaceholderAdService.h"
#include "platform/runtime/FramePacer.h"
#include "platform/runtime/Runtime.h"
#ifdef TESSARINE_HAVE_WEBKIT
#include "platform/desktop/WebKitPagesLoader.h"
#include "platform/desktop/WebKitWebViewFactory.h"
#endif

namespace tessarine {

namespace {

using Clock = std::chrono::steady_clock;

// Owns the SDL objects in the order they must be released.
struct SdlSession {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  ~SdlSession() {
    QuitRequests::destroyWindow(window, renderer);
    IMG_Quit();
    SDL_Quit();
  }
};

SDL_Renderer* createRenderer(SDL_Window& window, RendererKind kind) {
  switch (kind) {
    case RendererKind::AsTheUserSaid: {
      const char* driver = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
      if (driver && SDL_strcasecmp(driver, "software") == 0) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
      return SDL_CreateRenderer(&window, -1, 0);
    }
    case RendererKind::Processor:
      // Straight into the window's shared-memory image: without this SDL would show the software
      // renderer's pixels through an OpenGL texture, loading the very driver this choice avoids.
      SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
      return SDL_CreateRenderer(&window, -1, SDL_RENDERER_SOFTWARE);
    case RendererKind::Gpu: break;
  }
  if (SDL_Renderer* renderer = SDL_CreateRenderer(&window, -1, SDL_RENDERER_ACCELERATED)) return renderer;
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  return SDL_CreateRenderer(&window, -1, SDL_RENDERER_SOFTWARE);
}

std::string rendererName(SDL_Renderer& renderer) {
  SDL_RendererInfo info{};
  return SDL_GetRendererInfo(&renderer, &info) == 0 && info.name ? info.name : "unknown";
}

// The game's logo as the window's icon, for the task bar and the window switcher; without it the
// desktop's generic icon stays.
void setWindowIcon(SDL_Window& window, const std::string& assets) {
  const std::string logo = assets + "/sprites/branding/logo.svg";
  SDL_RWops* stream = SDL_RWFromFile(logo.c_str(), "rb");
  SDL_Surface* icon = stream ? IMG_LoadSizedSVG_RW(stream, 128, 128) : nullptr;
  if (stream) SDL_RWclose(stream);
  if (!icon) {
    std::fprintf(stderr, "tessarine: no window icon: cannot read '%s'\n", logo.c_str());
    return;
  }
  SDL_SetWindowIcon(&window, icon);
  SDL_FreeSurface(icon);
}

// Translates window events into the runtime's input and lifecycle.
class EventPump {
 public:
  EventPump(Runtime& runtime, SDL_Window& window, SdlDisplay& display) : runtime_(runtime), window_(window), display_(display) {}

  // Handles the events that came; true when any did.
  bool poll() {
    SDL_Event event;
    bool any = false;
    while (SDL_PollEvent(&event)) {
      handle(event);
      any = true;
    }
    return any;
  }

  void replay(const ScriptEvent& event) {
    switch (event.kind) {
      case ScriptEvent::Kind::Tap:
        pointer(InputKind::PointerDown, event.point);
        pointer(InputKind::PointerUp, event.point);
        break;
      case ScriptEvent::Kind::Press: pointer(InputKind::PointerDown, event.point); break;
      case ScriptEvent::Kind::Release: pointer(InputKind::PointerUp, event.point); break;
      case ScriptEvent::Kind::RightClick:
        pointer(InputKind::PointerDown, event.point, PointerButton::Secondary);
        pointer(InputKind::PointerUp, event.point, PointerButton::Secondary);
        break;
      case ScriptEvent::Kind::MiddleClick:
        pointer(InputKind::PointerDown, event.point, PointerButton::Middle);
        pointer(InputKind::PointerUp, event.point, PointerButton::Middle);
        break;
      case ScriptEvent::Kind::ShiftClick:
        pointer(InputKind::PointerDown, event.point, PointerButton::Primary, {true, false});
        pointer(InputKind::PointerUp, event.point, PointerButton::Primary, {true, false});
        break;
      case ScriptEvent::Kind::KeyDown: keyDown(event.key, event.modifiers); break;
      case ScriptEvent::Kind::Back: runtime_.input().queue({InputKind::Back, {}}); break;
      case ScriptEvent::Kind::Pause: runtime_.setPaused(true); break;
      case ScriptEvent::Kind::Resume: runtime_.setPaused(false); break;
      case ScriptEvent::Kind::Screenshot: display_.requestScreenshot(event.path); break;
      case ScriptEvent::Kind::Quit: runtime_.quit(); break;
    }
  }

 private:
  // Window points (top-left origin) to screen pixels with y from the bottom edge.
  Vec2 toScreen(float x, float y) const {
    int windowWidth = 1;
    int windowHeight = 1;
    SDL_GetWindowSize(&window_, &windowWidth, &windowHeight);
    const ScreenSize pixels = display_.size();
    const float sx = static_cast<float>(pixels.width) / static_cast<float>(std::max(1, windowWidth));
    const float sy = static_cast<float>(pixels.height) / static_cast<float>(std::max(1, windowHeight));
    return {x * sx, static_cast<float>(pixels.height) - y * sy};
  }
  void pointer(InputKind kind, Vec2 windowPoint, PointerButton button = PointerButton::Primary, KeyModifiers modifiers = {}) {
    runtime_.input().queue({kind, toScreen(windowPoint.x, windowPoint.y), button, Key::None, modifiers});
  }
  void keyDown(Key key, KeyModifiers modifiers) {
    InputEvent event;
    event.kind = InputKind::KeyDown;
    event.key = key;
    event.modifiers = modifiers;
    runtime_.input().queue(event);
  }
  // The left button is the primary pointer, the right one the secondary (the other turn), the wheel's
  // click the middle one (it marks a piece, as Shift with a click does).
  static std::optional<PointerButton> buttonOf(Uint8 button) {
    if (button == SDL_BUTTON_LEFT) return PointerButton::Primary;
    if (button == SDL_BUTTON_RIGHT) return PointerButton::Secondary;
    if (button == SDL_BUTTON_MIDDLE) return PointerButton::Middle;
    return std::nullopt;
  }
  void mouseButton(InputKind kind, const SDL_MouseButtonEvent& press) {
    // A touch also arrives as a finger event; its copy as a mouse event is left out.
    if (press.which == SDL_TOUCH_MOUSEID) return;
    if (const std::optional<PointerButton> button = buttonOf(press.button)) {
      const bool shift = (SDL_GetModState() & KMOD_SHIFT) != 0;
      pointer(kind, {static_cast<float>(press.x), static_cast<float>(press.y)}, *button, {shift, false});
    }
  }
  // The keys the game listens to; the arrows and Return also from the keypad.
  static Key keyOf(SDL_Keycode code) {
    switch (code) {
      case SDLK_LEFT:
      case SDLK_KP_4: return Key::Left;
      case SDLK_RIGHT:
      case SDLK_KP_6: return Key::Right;
      case SDLK_UP:
      case SDLK_KP_8: return Key::Up;
      case SDLK_DOWN:
      case SDLK_KP_2: return Key::Down;
      case SDLK_SPACE: return Key::Space;
      case SDLK_RETURN:
      case SDLK_KP_ENTER: return Key::Return;
      case SDLK_TAB: return Key::Tab;
      case SDLK_z: return Key::Z;
      case SDLK_y: return Key::Y;
      case SDLK_u: return Key::U;
      case SDLK_r: return Key::R;
      case SDLK_n: return Key::N;
      case SDLK_l: return Key::L;
      default: return Key::None;
    }
  }
  void key(const SDL_KeyboardEvent& press) {
    const SDL_Keycode code = press.keysym.sym;
    // Ctrl+Q quits, saving, as desktop games do.
    if (code == SDLK_q && (press.keysym.mod & KMOD_CTRL) != 0) {
      if (!press.repeat) runtime_.quit();
      return;
    }
    if (code == SDLK_ESCAPE || code == SDLK_AC_BACK) {
      if (!press.repeat) runtime_.input().queue({InputKind::Back, {}});
      return;
    }
    const Key mapped = keyOf(code);
    // A held arrow walks the cursor on; a held letter does its work once.
    const bool repeats = mapped == Key::Left || mapped == Key::Right || mapped == Key::Up || mapped == Key::Down || mapped == Key::Tab;
    if (mapped == Key::None || (press.repeat && !repeats)) return;
    keyDown(mapped, {(press.keysym.mod & KMOD_SHIFT) != 0, (press.keysym.mod & KMOD_CTRL) != 0});
  }
  void finger(InputKind kind, const SDL_TouchFingerEvent& touch) {
    int windowWidth = 1;
    int windowHeight = 1;
    SDL_GetWindowSize(&window_, &windowWidth, &windowHeight);
    pointer(kind, {touch.x * static_cast<float>(windowWidth), touch.y * static_cast<float>(windowHeight)});
  }

  void handle(const SDL_Event& event) {
    switch (event.type) {
      case SDL_QUIT: runtime_.quit(); break;
      case SDL_MOUSEBUTTONDOWN: mouseButton(InputKind::PointerDown, event.button); break;
      case SDL_MOUSEBUTTONUP: mouseButton(InputKind::PointerUp, event.button); break;
      case SDL_MOUSEMOTION:
        if (event.motion.which != SDL_TOUCH_MOUSEID)
          pointer(InputKind::PointerMove, {static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)});
        break;
      case SDL_FINGERDOWN: finger(InputKind::PointerDown, event.tfinger); break;
      case SDL_FINGERUP: finger(InputKind::PointerUp, event.tfinger); break;
      case SDL_FINGERMOTION: finger(InputKind::PointerMove, event.tfinger); break;
      case SDL_KEYDOWN: key(event.key); break;
      case SDL_WINDOWEVENT: windowEvent(event.window.event); break;
      default: break;
    }
  }

  void windowEvent(Uint8 kind) {
    switch (kind) {
      case SDL_WINDOWEVENT_FOCUS_LOST:
      case SDL_WINDOWEVENT_MINIMIZED: runtime_.setPaused(true); break;
      case SDL_WINDOWEVENT_FOCUS_GAINED:
      case SDL_WINDOWEVENT_RESTORED: runtime_.setPaused(false); break;
      case SDL_WINDOWEVENT_EXPOSED:
        // A frame that looks like the one shown is not drawn again, and a sleeping loop draws none:
        // the part uncovered is drawn here.
        display_.redraw(runtime_.lastDrawList());
        break;
      default: break;
    }
  }

  Runtime& runtime_;
  SDL_Window& window_;
  SdlDisplay& display_;
};

// A signal's quit request sets a flag only, which no wait sees: the loop's sleep is held short enough
// for a quit to be seen soon.
constexpr double kLongestWait = 0.25;

// For the idle benchmark (bench/desktop-idle.sh): with TESSARINE_REPORT_PRESENTS=S set, the game says at
// its end how many frames it presented in its last S seconds.
class PresentCount {
 public:
  explicit PresentCount(const SdlDisplay& display) : display_(display) {
    const char* window = std::getenv("TESSARINE_REPORT_PRESENTS");
    seconds_ = window ? std::atof(window) : 0.0;
  }
  void note(double now) {
    if (seconds_ <= 0.0 || display_.presentedFrames() == counted_) return;
    counted_ = display_.presentedFrames();
    times_.push_back(now);
  }
  void report(double now, Log& log) const {
    if (seconds_ <= 0.0) return;
    const auto recent = std::count_if(times_.begin(), times_.end(), [&](double time) { return time >= now - seconds_; });
    log.info("Frames presented in the last " + std::to_string(seconds_) + " s: " + std::to_string(recent));
  }

 private:
  const SdlDisplay& display_;
  double seconds_ = 0.0;
  std::uint64_t counted_ = 0;
  std::vector<double> times_;
};

}  // namespace

int DesktopApp::run() {
  std::optional<InputScript> script;
  if (options_.inputScript) {
    std::string error;
    script = InputScript::load(*options_.inputScript, &error);
    if (!script) {
      std::fprintf(stderr, "tessarine: input script: %s\n", error.c_str());
      return 2;
    }
  }

  // Mesa's software GL driver (llvmpipe, where there is no GPU) shares each frame among worker threads by
  // default; measured on an idle board under Xvfb the game then costs about half as much again of a core
  // as when the driver draws on the game's own thread, for no frame drawn sooner that the player can see.
  // A user's own setting wins.
  setenv("LP_NUM_THREADS", "0", 0);
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "best");
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    std::fprintf(stderr, "tessarine: cannot open a window: %s\n", SDL_GetError());
    return 1;
  }
  SdlSession sdl;
  IMG_Init(IMG_INIT_PNG);
  sdl.window = SDL_CreateWindow("Tessarine", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options_.width, options_.height,
                                SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  const RendererKind rendererKind = sdl.window ? chooseRenderer(probeDisplay(*sdl.window)) : RendererKind::Gpu;
  if (sdl.window) sdl.renderer = createRenderer(*sdl.window, rendererKind);
  if (!sdl.window || !sdl.renderer) {
    std::fprintf(stderr, "tessarine: cannot open a window: %s\n", SDL_GetError());
    return 1;
  }
  QuitRequests::install(*sdl.window);
  SDL_SetWindowMinimumSize(sdl.window, 270, 400);
  setWindowIcon(*sdl.window, options_.folders.assets);

  Log startupLog;  // the display is made before the runtime and its log exist
  startupLog.setEcho(options_.echoLog);
  startupLog.info(std::string("Frames are drawn by ") + describe(rendererKind) + " (" + rendererName(*sdl.renderer) + ")");
  SdlDisplay display(*sdl.window, *sdl.renderer, options_.folders.assets + "/sprites", startupLog);
  SdlSoundPlayer sound(options_.folders.assets + "/sounds", startupLog);
  SystemUrlOpener urls;
  // Every event becomes a line of analytics.jsonl in the data folder, written off the frame.
  JsonLinesAnalyticsSink analytics(options_.folders.persistentData);
  PlaceholderAdService ads(options_.showBannerPlaceholder);
  display.showAdvertsOf(ads);
  DesktopShareSheet share(urls);
  BrowserWebViewFactory browserWebViews(urls);
#ifdef TESSARINE_HAVE_WEBKIT
  // Pages in a WebKitGTK view over the window; in the browser where GTK cannot open the display. GTK and
  // WebKit start with the first page the game wants, so that a game that never shows one never pays for
  // them.
  std::unique_ptr<PumpedWebViewFactory> webKit;
  Log* pagesLog = &startupLog;
  DeferredWebViewFactory webViews([&]() -> WebViewFactory& {
    const Clock::time_point loading = Clock::now();
    webKit = loadWebKitPages(*sdl.window, *pagesLog, WebKitWebViewFactory::storageFolderWithin(options_.folders.temporaryCache));
    QuitRequests::takeXErrorsBack();
    if (webKit) {
      pagesLog->info("The web view started in " +
                     std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - loading).count()) + " ms");
    }
    return webKit ? static_cast<WebViewFactory&>(*webKit) : browserWebViews;
  });
#else
  WebViewFactory& webViews = browserWebViews;
#endif

  RuntimeOptions runtimeOptions;
  runtimeOptions.folders = options_.folders;
  runtimeOptions.echoLog = options_.echoLog;
  DesktopMotionAndVibration motion(Folders::processEnvironment());
  Runtime runtime({display, sound, urls, analytics, ads, share, webViews, motion}, runtimeOptions);
  urls.attach(runtime.log());
  analytics.attach(runtime.log());
  share.attach(runtime.log());
  browserWebViews.attach(runtime.log());
#ifdef TESSARINE_HAVE_WEBKIT
  pagesLog = &runtime.log();
#endif
  // Where the processor composes each frame (no GPU), a slow steady turn (the backgrounds' 2 degrees a
  // second) is drawn each time it has moved three pixels at the screen's corner, some 6 times a second
  // at 540 x 960, rather than at every pixel: an idle board then costs a third as much.
  if (rendererKind == RendererKind::Processor) runtime.setSteadyTurnStep(3.0);
  if (options_.registerScenes) options_.registerScenes(runtime.scenes());
  runtime.start(options_.firstScene);
  if (options_.afterStart) options_.afterStart(runtime);

  EventPump pump(runtime, *sdl.window, display);
  const bool benchmarking = options_.benchFrames > 0;
  FrameCosts frameCosts;
  const Clock::time_point started = Clock::now();
  const auto secondsSinceStart = [started] { return std::chrono::duration<double>(Clock::now() - started).count(); };
  // Frames come on demand (docs/runtime.md, "When the loop sleeps"): the loop waits for the window's
  // events until the next frame is due, which may be never while nothing moves.
  FramePacer pacer(runtime, 0.0);
  const WindowEventWait windowEvents(*sdl.window);
  bool wasPaused = false;
  PresentCount presents(display);
  while (!runtime.quitRequested()) {
    if (benchmarking) {
      frameCosts.frameStarts();
      if (static_cast<int>(frameCosts.frames()) >= options_.benchFrames) break;
    } else {
      double wake = pacer.nextWake();
      if (script) wake = std::min(wake, script->nextTime());
#ifdef TESSARINE_HAVE_WEBKIT
      if (webKit) wake = std::min(wake, secondsSinceStart() + FramePacer::kStep);  // GTK's events come once a frame
#endif
      windowEvents.wait(std::min(wake - secondsSinceStart(), kLongestWait));
    }
    const double now = secondsSinceStart();
    // The steps the loop slept through stand for the time before the events that woke it.
    if (!benchmarking && !runtime.paused()) pacer.catchUp(now);
    if (pump.poll()) pacer.wake();
    if (const std::optional<std::string> why = QuitRequests::take()) {
      runtime.log().info("Quitting: " + *why);
      runtime.quit();
    }
#ifdef TESSARINE_HAVE_WEBKIT
    if (webKit) webKit->pump();  // GTK's events, and the page views follow the window
#endif
    if (script) {
      for (const ScriptEvent& event : script->takeDue(now)) pump.replay(event);
    }
    if (runtime.quitRequested()) break;
    // The loop wakes at least every kLongestWait: a quiet second closes the audio device soon after.
    sound.restWhenQuiet(now);
    if (runtime.paused()) {
      wasPaused = true;
      windowEvents.wait(0.05);
      continue;
    }
    if (wasPaused) {
      wasPaused = false;
      pacer.restart(now);  // the time away is no frame time
    }
    if (benchmarking) {
      runtime.runFrame(FramePacer::kStep);
    } else {
      pacer.advance(now);
    }
    presents.note(now);
    analytics.poll();
  }
  presents.report(secondsSinceStart(), runtime.log());
  runtime.shutdown();
  analytics.flush();

  if (benchmarking && frameCosts.frames() > 0) {
    std::printf("%s\n", frameCosts.report().c_str());
    std::printf("frames drawn and shown: %llu (the others looked the same as the one on screen)\n",
                static_cast<unsigned long long>(display.presentedFrames()));
  }
  return 0;
}

}  // namespace tessarine
