#pragma once

#include <string>
#include <unordered_map>

#include "platform/runtime/Sprite.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace tessarine {

class Log;

// Turns sprite names into textures: "tiles/ne" is assets/sprites/tiles/ne.svg (or .png). Vector pictures
// are rasterised at the size they are shown, and again when they are shown much larger, so they stay
// crisp at any window size. A missing or broken picture is reported once and then drawn as nothing.
class SpriteTextures {
 public:
  SpriteTextures(SDL_Renderer& renderer, std::string spritesFolder, Log& log);
  ~SpriteTextures();
  SpriteTextures(const SpriteTextures&) = delete;
  SpriteTextures& operator=(const SpriteTextures&) = delete;

  // The texture for a sprite shown `pixelWidth` x `pixelHeight` on screen; null when there is none.
  SDL_Texture* get(const Sprite& sprite, float pixelWidth, float pixelHeight);

 private:
  struct Entry {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
    bool vector = false;
    bool failed = false;
  };
  void load(Entry& entry, const std::string& name, int wantWidth, int wantHeight);

  SDL_Renderer& renderer_;
  std::string folder_;
  Log& log_;
  std::unordered_map<int, Entry> entries_;
};

}  // namespace tessarine
