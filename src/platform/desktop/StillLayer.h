#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/desktop/ShownFrame.h"

struct SDL_Rect;
struct SDL_Renderer;
struct SDL_Texture;

namespace tessarine {

class Log;

// The sprites that stood still since the last frame shown, with the interface layer over them, drawn
// once into a texture of their own, which then stands in for them while they stay the same: a turning
// background under a still board costs two copies of the window, not a hundred pictures. The layer
// holds premultiplied colours, so that laying it over what is below gives what drawing each picture
// would. Which sprites changed comes from the frame's draw marks, gathered since the layer was drawn.
//
// The display draws the pictures into it: begin() makes the layer the renderer's target, finish()
// keeps what was drawn.
class StillLayer {
 public:
  // With `readBack` the layer's pixels are read back after each drawing, for the processor to compose
  // the frame beneath them.
  StillLayer(SDL_Renderer& renderer, Log& log, bool readBack);
  ~StillLayer();
  StillLayer(const StillLayer&) = delete;
  StillLayer& operator=(const StillLayer&) = delete;

  // Gathers the marks of every frame that goes by.
  void note(const DrawList& frame) { content_.note(frame); }
  // The first sprite of the layer to lay over `frame`: the layer as it stands while nothing in it
  // changed (then holds() is true), or else the first sprite of a layer to draw now, or
  // ShownFrame::kNothingUnchanged when the frame is best drawn without one. `stillSpritesFrom` is the
  // first sprite from which the frame's sprites look like those shown.
  std::size_t firstSprite(const DrawList& frame, std::size_t stillSpritesFrom);
  // Whether the layer, as it stands, holds what the frame shows from firstSprite() on.
  bool holds() const { return holds_; }
  // Makes the cleared layer the renderer's target; false when no layer can be made (never again then).
  bool begin(const DrawList& frame);
  // Ends the drawing of the sprites from `from` on and the interface layer into it; false when it
  // failed (no layer again then).
  bool finish(const DrawList& frame, std::size_t from);
  // Lays the parts of the layer that hold something over the renderer's target.
  void layOver();
  // The layer's pixels, premultiplied, as read back.
  const std::vector<std::uint32_t>& pixels() const { return premultiplied_; }

  bool works() const { return works_; }
  // Frames are drawn picture by picture from here on (the processor cannot compose them).
  void stop() { works_ = false; }
  // While a frame is drawn picture by picture (for a capture), the layer is left alone.
  void pause(bool paused) { paused_ = paused; }

 private:
  void findParts(const DrawList& frame, std::size_t from);
  bool readBack();
  void fail();

  SDL_Renderer& renderer_;
  Log& log_;
  bool readBack_;
  SDL_Texture* texture_ = nullptr;
  int width_ = 0;
  int height_ = 0;
  std::size_t from_ = ShownFrame::kNothingUnchanged;
  ShownFrame content_;                            // what the layer holds
  std::vector<SDL_Rect> parts_;                   // where the layer holds something
  std::array<std::size_t, 8> recentStillFrom_{};  // the first still sprite of each of the last frames shown
  std::uint64_t recentFrames_ = 0;
  bool holds_ = false;
  bool works_ = true;
  bool paused_ = false;
  std::vector<std::uint32_t> premultiplied_;
};

}  // namespace tessarine
