#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/facilities/Display.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Window;

namespace tessarine {

class Log;
class PlaceholderAdService;
class SpriteTextures;
class TextRenderer;

// The desktop screen: an SDL2 window and renderer. Sprite nodes are drawn with their tint as SDL's colour
// and alpha modulation; the user-interface layer on top; labels through SDL_ttf.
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
  void redraw(const DrawList& frame) { present(frame); }

 private:
  void drawSprites(const DrawList& frame);
  void drawInterface(const DrawList& frame);
  void drawAdvertPlaceholder(int width, int height);
  bool prepareFrameTexture(int width, int height);
  bool saveScreenshot(const std::string& path);

  SDL_Window& window_;
  SDL_Renderer& renderer_;
  Log& log_;
  std::unique_ptr<SpriteTextures> textures_;
  std::unique_ptr<TextRenderer> text_;
  const PlaceholderAdService* ads_ = nullptr;
  // Frames are drawn into this texture and then copied to the window, so that the last frame's pixels
  // can be read back at any time (for sharing a screenshot).
  SDL_Texture* frameTexture_ = nullptr;
  int frameWidth_ = 0;
  int frameHeight_ = 0;
  int targetFrameRate_ = 60;
  std::optional<std::string> screenshotPath_;
};

}  // namespace tessarine
