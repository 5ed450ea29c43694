#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <tuple>

#include "platform/runtime/DrawList.h"

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace tessarine {

class Log;

// Draws labels with SDL_ttf in a font that fontconfig finds (DejaVu Sans by default). Rendered labels
// are kept as textures while they are shown, so an unchanged label costs nothing to draw again.
class TextRenderer {
 public:
  TextRenderer(SDL_Renderer& renderer, Log& log);
  ~TextRenderer();
  TextRenderer(const TextRenderer&) = delete;
  TextRenderer& operator=(const TextRenderer&) = delete;

  // Draws white text tinted with `color` inside the rectangle (SDL coordinates, y down).
  void draw(const std::string& text, float pixelSize, bool bold, TextAlign align, Color color, float left, float top, float width,
            float height);
  // Forgets labels that have not been drawn for a while.
  void endFrame();

  // The font file fontconfig picks for a family and style, or empty.
  static std::string findFontFile(const std::string& pattern);

 private:
  struct Label {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
    std::uint64_t lastUsed = 0;
  };
  using LabelKey = std::tuple<std::string, int, bool, int, int>;
  TTF_Font* font(int pixelSize, bool bold);

  SDL_Renderer& renderer_;
  Log& log_;
  std::string regularFile_;
  std::string boldFile_;
  std::map<std::pair<int, bool>, TTF_Font*> fonts_;
  std::map<LabelKey, Label> labels_;
  std::uint64_t frame_ = 0;
  bool warned_ = false;
};

}  // namespace tessarine
