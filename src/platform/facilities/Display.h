#pragma once

#include <optional>

#include "platform/facilities/RgbImage.h"

namespace tessarine {

struct DrawList;

struct ScreenSize {
  int width = 0;
  int height = 0;
};

// The screen a backend draws on.
class Display {
 public:
  virtual ~Display() = default;
  virtual ScreenSize size() const = 0;
  virtual void setFullScreen(bool fullScreen) = 0;
  virtual bool fullScreen() const = 0;
  virtual void setTargetFrameRate(int framesPerSecond) = 0;
  virtual int targetFrameRate() const = 0;
  // Shows one frame.
  virtual void present(const DrawList& frame) = 0;
  // False when nothing would look at the frame (a headless run that records nothing): the runtime then
  // skips building it.
  virtual bool wantsFrames() const { return true; }
  // True when the backend serves assistive technology (or records for tests): the runtime then adds
  // the frame's accessible tree to what it presents.
  virtual bool wantsAccessibleTree() const { return false; }
  // True when the backend keeps turning a picture that turns at a steady rate without being told each
  // frame (the browser hands it to the compositor): the loop then sleeps through such a turn.
  virtual bool turnsSteadyPicturesItself() const { return false; }
  // True when the backend counts a label's counting digit on by itself between the frames that write
  // its words (the browser hands it to the compositor): the loop then sleeps through a clock's seconds.
  virtual bool countsSecondsItself() const { return false; }
  // The pixels of the last presented frame, the whole screen; nothing when they cannot be read.
  virtual std::optional<RgbImage> capture() = 0;
};

}  // namespace tessarine
