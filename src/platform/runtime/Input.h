#pragma once

#include <vector>

#include "platform/runtime/Math.h"

namespace tessarine {

// What a backend reports between frames. Positions are screen pixels, y from the bottom edge.
enum class InputKind { PointerDown, PointerMove, PointerUp, Back };

struct InputEvent {
  InputKind kind = InputKind::PointerMove;
  Vec2 position{};
};

// The input state that components read during a frame.
class Input {
 public:
  // The back key (Escape on the desktop, the phone's back button) went down in this frame.
  bool backKeyPressed() const { return backPressed_; }
  // The primary pointer is held: the mouse button is down or a finger touches the screen.
  bool pointerHeld() const { return pointerHeld_; }
  Vec2 pointerPosition() const { return pointerPosition_; }

  // Backends queue what happened since the last frame; the runtime applies it at the frame's start.
  void queue(InputEvent event) { queued_.push_back(event); }

 private:
  friend class Runtime;
  std::vector<InputEvent> queued_;
  bool backPressed_ = false;
  bool pointerHeld_ = false;
  Vec2 pointerPosition_{};
};

}  // namespace tessarine
