#pragma once

#include <cstdint>
#include <vector>

#include "platform/runtime/Math.h"

namespace tessarine {

// What a backend reports between frames. Positions are screen pixels, y from the bottom edge.
// Back is the back key (Escape on a keyboard, the phone's back button or gesture); KeyDown is any other
// key the game listens to.
// The Accessible kinds come from a screen reader's layer over the game (the browser's page): a press of
// a button or a move of the focus to it, named by the serial of the button's object, and the activation
// of a grid's cell or a move of the focus to it, named by the grid's object and the cell.
enum class InputKind {
  PointerDown,
  PointerMove,
  PointerUp,
  Back,
  KeyDown,
  AccessiblePress,
  AccessibleFocus,
  AccessibleCellActivate,
  AccessibleCellFocus,
};

// The mouse button or touch that made a pointer event: a touch is always Primary; a right click is
// Secondary, a click of the wheel Middle.
enum class PointerButton { Primary, Secondary, Middle };

// The keys the game listens to, beside the back key. Letters are named for what the game uses them for
// only where a backend maps them (Z, Y, U, R, N, L). New keys go at the end: the web page sends them
// by number.
enum class Key { None, Left, Right, Up, Down, Space, Return, Tab, Z, Y, U, R, N, L };

struct KeyModifiers {
  bool shift = false;
  bool control = false;
};

// A pointer event carries the modifiers held when it happened (Shift with a click marks a piece).
struct InputEvent {
  InputKind kind = InputKind::PointerMove;
  Vec2 position{};
  PointerButton button = PointerButton::Primary;
  Key key = Key::None;
  KeyModifiers modifiers{};
  std::uint64_t target = 0;  // the Accessible kinds: the serial of the object meant
  std::int32_t column = 0;   // the cell kinds: columns from the left, rows from the top
  std::int32_t row = 0;
  // Which pointer: the mouse is 0; each finger on a touch screen has its own number while it touches.
  int pointer = 0;
};

// The input state that components read during a frame.
class Input {
 public:
  // The back key (Escape on the desktop, the phone's back button) went down in this frame.
  bool backKeyPressed() const { return backPressed_; }
  // The primary pointer is held: the mouse button is down or a finger touches the screen.
  bool pointerHeld() const { return pointerHeld_; }
  Vec2 pointerPosition() const { return pointerPosition_; }
  // The mouse or a finger did something (moved, went down or up) in this frame.
  bool pointerUsed() const { return pointerUsed_; }

  struct KeyPress {
    Key key = Key::None;
    KeyModifiers modifiers{};
    bool taken = false;  // a component acted on it (takeKey)
  };
  // The frame's first press of `key` that nobody has taken yet, now taken; null when there is none. A
  // component that acts on a key takes it, so that the interface's keyboard focus, which moves after
  // the per-frame steps, leaves that press alone.
  const KeyPress* takeKey(Key key) {
    for (KeyPress& press : keysPressed_) {
      if (press.key == key && !press.taken) {
        press.taken = true;
        return &press;
      }
    }
    return nullptr;
  }

  // Backends queue what happened since the last frame; the runtime applies it at the frame's start.
  void queue(InputEvent event) { queued_.push_back(event); }
  // Whether input waits for the next frame.
  bool hasQueued() const { return !queued_.empty(); }

 private:
  friend class Runtime;
  std::vector<InputEvent> queued_;
  std::vector<KeyPress> keysPressed_;
  bool backPressed_ = false;
  bool pointerHeld_ = false;
  bool pointerUsed_ = false;
  Vec2 pointerPosition_{};
};

}  // namespace tessarine
