#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/desktop/PictureTransform.h"
#include "platform/runtime/Sprite.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace tessarine {

class Log;

// A sprite's picture as a texture, with what drawing it needs to know.
struct SpriteTexture {
  SDL_Texture* texture = nullptr;
  int width = 0;
  int height = 0;
  bool opaque = false;          // every pixel fully covered: it can be drawn without blending
  PremultipliedPicture pixels;  // kept for drawing by the processor only
};

// Turns sprite names into textures: "tiles/ne" is assets/sprites/tiles/ne.svg (or .png). Vector pictures
// are rasterised at the very size they are shown (a few sizes per picture are kept), so that drawing
// them unturned copies pixels one for one, with no filtering, and they stay crisp at any window size. A
// missing or broken picture is reported once and then drawn as nothing.
class SpriteTextures {
 public:
  // With `keepPixels` each picture's pixels are kept beside its texture, for drawing by the processor.
  SpriteTextures(SDL_Renderer& renderer, std::string spritesFolder, Log& log, bool keepPixels);
  ~SpriteTextures();
  SpriteTextures(const SpriteTextures&) = delete;
  SpriteTextures& operator=(const SpriteTextures&) = delete;

  // The texture for a sprite shown `pixelWidth` x `pixelHeight` on screen; null when there is none.
  const SpriteTexture* get(const Sprite& sprite, float pixelWidth, float pixelHeight);

 private:
  struct Sized {
    SpriteTexture picture;
    int wantWidth = 0;
    int wantHeight = 0;
    std::uint64_t lastUsed = 0;
  };
  struct Entry {
    std::vector<Sized> sizes;
    bool vector = false;
    bool known = false;  // the file has been looked for
    bool failed = false;
    float aspect = 1.0F;  // width over height of the picture as drawn
  };
  bool discover(Entry& entry, const std::string& name);
  const SpriteTexture* rasterise(Entry& entry, const std::string& name, int wantWidth, int wantHeight);

  SDL_Renderer& renderer_;
  std::string folder_;
  Log& log_;
  bool keepPixels_;
  std::unordered_map<int, Entry> entries_;
  std::uint64_t uses_ = 0;
};

}  // namespace tessarine
