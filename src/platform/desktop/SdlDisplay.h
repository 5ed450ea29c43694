#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/desktop/FrameSkipTest.h"
#include "platform/facilities/Display.h"

struct SDL_Rect;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Window;
union SDL_Event;

namespace tessarine {

class Log;
class PlaceholderAdService;
class ProcessorCompositor;
class SpriteTextures;
class StillLayer;
struct SpriteTexture;
class TextRenderer;

// The desktop screen: an SDL2 window and renderer. Sprite nodes are drawn with their tint as SDL's colour
// and alpha modulation, where the draw list's pixel places put them; the user-interface layer on top;
// labels through SDL_ttf. Frames are drawn straight into the window and only when they look different
// from the one shown (FrameSkipTest), the sprites that stood still and the interface from a layer of
// their own (StillLayer); a capture draws the shown frame again into a texture to read it. With SDL's
// software renderer the game composes its frames itself (ProcessorCompositor).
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
    skipTest_.forget();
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
  bool coveredByFirstSprite(const DrawList& frame);
  void copy(const SpriteTexture& picture, Color tint, float centerX, float centerY, float w, float h, double clockwiseDegrees);
  bool saveScreenshot(const std::string& path);
  static int watchWindow(void* self, SDL_Event* event);

  SDL_Window& window_;
  SDL_Renderer& renderer_;
  Log& log_;
  std::unique_ptr<SpriteTextures> textures_;
  std::unique_ptr<TextRenderer> text_;
  const PlaceholderAdService* ads_ = nullptr;
  int targetFrameRate_ = 60;
  std::optional<std::string> screenshotPath_;
  FrameSkipTest skipTest_;
  // With SDL's software renderer the processor composes the frames.
  std::unique_ptr<ProcessorCompositor> compositor_;
  std::unique_ptr<StillLayer> layer_;
  std::uint64_t presentedFrames_ = 0;
};

}  // namespace tessarine
