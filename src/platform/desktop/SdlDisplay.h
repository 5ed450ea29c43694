#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/desktop/ShownFrame.h"
#include "platform/facilities/Display.h"

struct SDL_Rect;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Window;
union SDL_Event;

namespace tessarine {

class Log;
class FrameCanvas;
class PlaceholderAdService;
class SpriteTextures;
struct SpriteTexture;
class TextRenderer;

// The desktop screen: an SDL2 window and renderer. Sprite nodes are drawn with their tint as SDL's colour
// and alpha modulation; the user-interface layer on top; labels through SDL_ttf. Frames are drawn straight
// into the window and only when they look different from the one shown (see ShownFrame); a capture
// draws the shown frame again into a texture to read it. With SDL's software renderer the game
// composes its frames itself (see FrameCanvas): each scaled or turned picture in one pass where that
// renderer would take three, the frame from the still layer down, one copy into the window.
class SdlDisplay : public Display {
 public:
  SdlDisplay(SDL_Window& window, SDL_Renderer& renderer, const std::string& spritesFolder, Log& log);
  ~SdlDisplay() override;

  ScreenSize size() const override;
  void setFullScreen(bool fullScreen) override;
  bool fullScreen() const override;
  void setTargetFrameRate(int framesPerSecond) override { targetFrameRate_ = framesPerSecond; }
  int targetFrameRate() const override { return targetFrameRate_; }
  void present(const DrawList& frame) override;
  std::optional<RgbImage> capture() override;
  // The placeholder banner is drawn over the game while the ad service shows one.
  void showAdvertsOf(const PlaceholderAdService& ads) { ads_ = &ads; }

  // Saves the next presented frame to a PNG file, read back after it is drawn and before it is shown.
  void requestScreenshot(const std::string& path) { screenshotPath_ = path; }
  // Shows the last frame again (the window was uncovered while no frames run).
  void redraw(const DrawList& frame) {
    shown_.forget();
    present(frame);
  }
  // How many frames were drawn and shown; frames that look like the one shown are skipped.
  std::uint64_t presentedFrames() const { return presentedFrames_; }

 private:
  enum class Order { BottomFirst, TopFirst };
  void drawSprites(const DrawList& frame, std::size_t from, std::size_t to, Order order = Order::BottomFirst);
  void drawInterface(const DrawList& frame);
  void drawAdvertPlaceholder(int width, int height);
  void drawFrame(const DrawList& frame, std::size_t stillFrom);
  static float rasterScale(float w, float h);
  std::size_t prepareStillLayer(const DrawList& frame, std::size_t stillFrom);
  void findLayerParts(const DrawList& frame, std::size_t from);
  bool coveredByFirstSprite(const DrawList& frame);
  void copy(const SpriteTexture& picture, Color tint, float centerX, float centerY, float w, float h, double clockwiseDegrees);
  void drawByProcessor(const SpriteTexture& picture, Color tint, float centerX, float centerY, float w, float h, double clockwiseDegrees, bool oneForOne);
  bool composeBeneathLayer(const DrawList& frame, std::size_t layerFrom);
  bool keepLayerPixels();
  bool saveScreenshot(const std::string& path);
  static int watchWindow(void* self, SDL_Event* event);

  SDL_Window& window_;
  SDL_Renderer& renderer_;
  Log& log_;
  // With SDL's software renderer the processor composes the frames (see composeBeneathLayer).
  bool processorDraws_ = false;
  std::unique_ptr<SpriteTextures> textures_;
  std::unique_ptr<TextRenderer> text_;
  const PlaceholderAdService* ads_ = nullptr;
  int targetFrameRate_ = 60;
  std::optional<std::string> screenshotPath_;
  ShownFrame shown_;
  // The still layer: the pictures from layerFrom_ on and the interface layer, as layerContent_ holds them.
  SDL_Texture* layer_ = nullptr;
  int layerWidth_ = 0;
  int layerHeight_ = 0;
  std::size_t layerFrom_ = ShownFrame::kNothingUnchanged;
  ShownFrame layerContent_;
  std::vector<SDL_Rect> layerParts_;  // where the layer holds something
  std::array<std::size_t, 8> recentStillFrom_{};  // the first still sprite of each of the last frames shown
  std::uint64_t recentFrames_ = 0;
  bool layersWork_ = true;
  std::vector<std::uint32_t> premultipliedLayer_;  // the still layer's pixels, for the processor
  std::unique_ptr<FrameCanvas> canvas_;
  bool bannerShown_ = false;
  std::uint64_t presentedFrames_ = 0;
};

}  // namespace tessarine
