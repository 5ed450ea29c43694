#include "platform/web/WebApp.h"

#include <emscripten/emscripten.h>
#include <malloc.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>

#include "platform/facilities/PlaceholderAdService.h"
#include "platform/runtime/FramePacer.h"
#include "platform/runtime/Runtime.h"
#include "platform/web/BridgeCodes.h"
#include "platform/web/FrameWebViewFactory.h"
#include "platform/web/WebAddressFetcher.h"
#include "platform/web/WebAnalyticsSink.h"
#include "platform/web/WebBridge.h"
#include "platform/web/WebDisplay.h"
#include "platform/web/WebMotionAndVibration.h"
#include "platform/web/WebShareSheet.h"
#include "platform/web/WebSoundPlayer.h"
#include "platform/web/WebUrlOpener.h"

namespace tessarine {

namespace {

// The page's display, which also says whether the page turns a steady turn on the compositor: it hands a
// piece over once the game has told it the same rate for a while, and from then on the loop may sleep
// through the turn (docs/runtime.md, "When the loop sleeps").
class PacedWebDisplay final : public WebDisplay {
 public:
  bool turnsSteadyPicturesItself() const override { return tsr_turning_on_its_own() != 0; }
  // The page counts a clock's seconds on the compositor, where the browser animates elements.
  bool countsSecondsItself() const override { return tsr_counts_seconds() != 0; }
};

// Everything the game needs in the page, made once and kept for the page's life.
struct WebGame {
  explicit WebGame(const WebOptions& options)
      : runtime({display, sound, urls, analytics, ads, share, webViews, motion, &addresses}, runtimeOptions(options)) {
    display.showAdvertsOf(ads);
    share.attach(runtime.log());
  }

  static RuntimeOptions runtimeOptions(const WebOptions& options) {
    RuntimeOptions result;
    result.folders = options.folders;
    result.echoLog = true;
    return result;
  }

  // Frames come on demand (docs/runtime.md, "When the loop sleeps"): the pacer runs the 1/60 s steps
  // due by the browser's timestamp (in the page's milliseconds), drawing those in which something can
  // look different. The first frame, and the first after resuming, start the count afresh.
  bool frame(double timestampMilliseconds) {
    if (quit) return true;
    const WebDisplay::SizeHeld oneSize(display);
    const double now = timestampMilliseconds / 1000.0;
    if (restartCount) {
      restartCount = false;
      pacer.restart(now - FramePacer::kStepSeconds);
    }
    if (runtime.paused()) return false;
    // An animation frame's time stamp is the start of the browser's frame, which may come before the
    // input handled in it, or the timer that asked for it: that step is due all the same.
    pacer.advance(std::max(now, latestWake / 1000.0));
    if (runtime.quitRequested()) leave();
    return quit;
  }

  // Input came at `timestampMilliseconds`: the steps that stand for the time before it run first, so
  // that it counts in the frame that follows it.
  void inputComes(double timestampMilliseconds) {
    if (quit) return;
    const WebDisplay::SizeHeld oneSize(display);
    if (!restartCount && !runtime.paused()) pacer.catchUp(timestampMilliseconds / 1000.0);
    latestWake = timestampMilliseconds;
    tsr_wake();
  }

  // The page's timer rang at `timestampMilliseconds`, when the next frame is due: the steps slept
  // through and the due one run now, in the timer's own task, outside any animation frame. A wake with
  // nothing to draw (a sleep's count of steps) asks the browser for no frame at all, and one with
  // something to draw (the clock's next second) draws it here, where the page's work of the wake is
  // still warm: the browser shows the page's change in its next frame, with no animation frame asked
  // for and no second task woken for it. True once the game has quit.
  bool timerRings(double timestampMilliseconds) {
    if (quit) return true;
    const WebDisplay::SizeHeld oneSize(display);
    if (restartCount || runtime.paused()) return false;
    // The timer was set for the next wake and rings no sooner, but the page's clock is coarsened (to a
    // tenth of a millisecond, with jitter): a wake that seems a hair early has come all the same, or it
    // would find nothing due and set the timer again for the same step.
    constexpr double kClockSlack = 0.002;  // seconds
    const double rang = timestampMilliseconds / 1000.0;
    const double wake = pacer.nextWake();
    const double now = wake > rang && wake - rang <= kClockSlack ? wake : rang;
    pacer.advance(now);
    latestWake = std::max(latestWake, now * 1000.0);
    if (runtime.quitRequested()) leave();
    return quit;
  }

  // Milliseconds from `timestampMilliseconds` until the next frame is due; the page sleeps until then
  // (or the next input) without asking for animation frames.
  double millisecondsToNextFrame(double timestampMilliseconds) const {
    if (quit || runtime.paused() || restartCount) return 0.0;
    const WebDisplay::SizeHeld oneSize(display);
    return std::max(0.0, pacer.nextWake() * 1000.0 - timestampMilliseconds);
  }

  void leave() {
    if (quit) return;
    quit = true;
    runtime.shutdown();
    tsr_storage_changed();
  }

  PacedWebDisplay display;
  WebSoundPlayer sound;
  WebUrlOpener urls;
  WebAnalyticsSink analytics;
  PlaceholderAdService ads;
  WebShareSheet share;
  FrameWebViewFactory webViews;
  WebMotionAndVibration motion;
  WebAddressFetcher addresses;
  Runtime runtime;
  FramePacer pacer{runtime, 0.0};
  bool restartCount = true;
  double latestWake = 0.0;  // the latest input or timer, in the page's milliseconds
  bool quit = false;
};

std::unique_ptr<WebGame>& game() {
  static std::unique_ptr<WebGame> instance;
  return instance;
}

void queueAccessible(InputKind kind, double id, int column = 0, int row = 0) {
  // The page hands serials as numbers; anything that is not a whole one within a double's exact range names nothing.
  if (game() && !game()->quit) game()->inputComes(emscripten_get_now());
  if (!game() || game()->quit || !(id >= 1.0 && id <= 9007199254740992.0) || id != std::floor(id)) return;
  InputEvent event;
  event.kind = kind;
  event.target = static_cast<std::uint64_t>(id);
  event.column = column;
  event.row = row;
  game()->runtime.input().queue(event);
}

Key keyFromPage(int value) {
  using bridge::KeyCode;
  switch (static_cast<KeyCode>(value)) {
    case KeyCode::Left: return Key::Left;
    case KeyCode::Right: return Key::Right;
    case KeyCode::Up: return Key::Up;
    case KeyCode::Down: return Key::Down;
    case KeyCode::Space: return Key::Space;
    case KeyCode::Return: return Key::Return;
    case KeyCode::Tab: return Key::Tab;
    case KeyCode::Z: return Key::Z;
    case KeyCode::Y: return Key::Y;
    case KeyCode::U: return Key::U;
    case KeyCode::R: return Key::R;
    case KeyCode::N: return Key::N;
    case KeyCode::L: return Key::L;
    case KeyCode::None: break;
  }
  return Key::None;
}

// A touch counts as the primary button.
tessarine::PointerButton buttonFromPage(int value) {
  if (value == static_cast<int>(bridge::PointerButtonCode::Secondary)) return tessarine::PointerButton::Secondary;
  if (value == static_cast<int>(bridge::PointerButtonCode::Middle)) return tessarine::PointerButton::Middle;
  return tessarine::PointerButton::Primary;
}

tessarine::InputKind pointerKindFromPage(int phase) {
  if (phase == static_cast<int>(bridge::PointerPhase::Down)) return InputKind::PointerDown;
  if (phase == static_cast<int>(bridge::PointerPhase::Up)) return InputKind::PointerUp;
  return InputKind::PointerMove;
}

}  // namespace

void WebApp::start(WebOptions options) {
  game() = std::make_unique<WebGame>(options);
  Runtime& runtime = game()->runtime;
  if (options.registerScenes) options.registerScenes(runtime.scenes());
  runtime.start(options.firstScene);
}

}  // namespace tessarine

using tessarine::game;

extern "C" {

EMSCRIPTEN_KEEPALIVE int tessarine_web_frame(double timestampMilliseconds) {
  return game() && game()->frame(timestampMilliseconds) ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE int tessarine_web_timer(double timestampMilliseconds) {
  return game() && game()->timerRings(timestampMilliseconds) ? 1 : 0;
}

// How long the page may sleep after a frame before the next one is due, in milliseconds.
EMSCRIPTEN_KEEPALIVE double tessarine_web_next_frame_in(double timestampMilliseconds) {
  return game() ? game()->millisecondsToNextFrame(timestampMilliseconds) : 0.0;
}

EMSCRIPTEN_KEEPALIVE void tessarine_web_pointer(int kind, float x, float y, int button, int shift, int pointer) {
  if (!game() || game()->quit) return;
  game()->inputComes(emscripten_get_now());
  tessarine::InputEvent event;
  event.kind = tessarine::pointerKindFromPage(kind);
  event.position = {x, y};
  event.button = tessarine::buttonFromPage(button);
  event.modifiers.shift = shift != 0;
  event.pointer = pointer;
  game()->runtime.input().queue(event);
}

EMSCRIPTEN_KEEPALIVE void tessarine_web_key(int key, int shift, int control) {
  if (!game() || game()->quit) return;
  game()->inputComes(emscripten_get_now());
  tessarine::InputEvent event;
  event.kind = tessarine::InputKind::KeyDown;
  event.key = tessarine::keyFromPage(key);
  event.modifiers = {shift != 0, control != 0};
  if (event.key != tessarine::Key::None) game()->runtime.input().queue(event);
}

EMSCRIPTEN_KEEPALIVE void tessarine_web_back() {
  if (!game() || game()->quit) return;
  game()->inputComes(emscripten_get_now());
  game()->runtime.input().queue({tessarine::InputKind::Back, {}});
}

EMSCRIPTEN_KEEPALIVE void tessarine_web_lifecycle(int state) {
  if (!game() || game()->quit) return;
  using tessarine::bridge::LifecycleCode;
  if (state == static_cast<int>(LifecycleCode::Hidden)) {
    game()->runtime.setPaused(true);
  } else if (state == static_cast<int>(LifecycleCode::Shown)) {
    game()->restartCount = true;  // the time away is no frame time
    game()->runtime.setPaused(false);
    tsr_wake();
  } else {
    game()->leave();
  }
  tsr_storage_changed();
}

// A screen reader's press of a button, or its focus moving to one, named by the button object's serial;
// and its activation of a grid's cell (activate 1) or its focus moving there (0). They count with the
// next frame's input.
EMSCRIPTEN_KEEPALIVE void tessarine_web_access_press(double id) { tessarine::queueAccessible(tessarine::InputKind::AccessiblePress, id); }

EMSCRIPTEN_KEEPALIVE void tessarine_web_access_focus(double id) { tessarine::queueAccessible(tessarine::InputKind::AccessibleFocus, id); }

EMSCRIPTEN_KEEPALIVE void tessarine_web_access_cell(double gridId, int column, int row, int activate) {
  using tessarine::InputKind;
  tessarine::queueAccessible(activate != 0 ? InputKind::AccessibleCellActivate : InputKind::AccessibleCellFocus, gridId, column, row);
}

// The bytes the game's heap holds in use, for the benchmark's check that it stays flat.
EMSCRIPTEN_KEEPALIVE double tessarine_web_heap_in_use() { return static_cast<double>(mallinfo().uordblks); }

// A fetch's answer: its bytes (length of them), or, with bytes null, the error. The request it
// completes resumes its routine with the next frame.
EMSCRIPTEN_KEEPALIVE void tessarine_web_fetched(int fetchId, const unsigned char* bytes, int length, const char* error) {
  if (!game() || game()->quit) return;
  tessarine::FetchedAddress answer;
  if (bytes && length >= 0) {
    answer.bytes.assign(bytes, bytes + length);
  } else {
    answer.error = error && *error ? error : "the page's fetch gave nothing";
  }
  game()->addresses.deliver(fetchId, std::move(answer));
  tsr_wake();  // a sleeping loop runs the frame that resumes the routine waiting for it
}

EMSCRIPTEN_KEEPALIVE void tessarine_web_view_event(int viewId, int kind, const char* text) {
  if (!game() || !text) return;
  game()->webViews.deliver(viewId, kind, text);
  tsr_wake();
}

}  // extern "C"
