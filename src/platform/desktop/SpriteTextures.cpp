#include "platform/desktop/SpriteTextures.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "platform/runtime/Log.h"
#include "platform/storage/FileSystem.h"

namespace tessarine {

namespace {

// Rasterised sizes grow in steps, so that a slowly growing window does not rasterise every frame.
int stepUp(float pixels) { return std::clamp(static_cast<int>(std::ceil(pixels / 64.0F)) * 64, 64, 4096); }

}  // namespace

SpriteTextures::SpriteTextures(SDL_Renderer& renderer, std::string spritesFolder, Log& log)
    : renderer_(renderer), folder_(std::move(spritesFolder)), log_(log) {}

SpriteTextures::~SpriteTextures() {
  for (auto& [id, entry] : entries_) {
    if (entry.texture) SDL_DestroyTexture(entry.texture);
  }
}

SDL_Texture* SpriteTextures::get(const Sprite& sprite, float pixelWidth, float pixelHeight) {
  if (!sprite.valid()) return nullptr;
  Entry& entry = entries_[sprite.id()];
  if (entry.failed) return nullptr;
  const bool tooSmall = entry.vector && (pixelWidth > static_cast<float>(entry.width) * 1.25F || pixelHeight > static_cast<float>(entry.height) * 1.25F);
  if (!entry.texture || tooSmall) load(entry, sprite.name(), stepUp(pixelWidth), stepUp(pixelHeight));
  return entry.texture;
}

void SpriteTextures::load(Entry& entry, const std::string& name, int wantWidth, int wantHeight) {
  const std::string svg = folder_ + "/" + name + ".svg";
  const std::string png = folder_ + "/" + name + ".png";
  SDL_Surface* surface = nullptr;
  if (files::exists(svg)) {
    entry.vector = true;
    SDL_RWops* stream = SDL_RWFromFile(svg.c_str(), "rb");
    // Keep the picture's own proportions: fit the wanted box.
    SDL_Surface* natural = stream ? IMG_LoadSizedSVG_RW(stream, 0, 0) : nullptr;
    if (stream) SDL_RWclose(stream);
    int width = wantWidth;
    int height = wantHeight;
    if (natural) {
      const float aspect = static_cast<float>(natural->w) / static_cast<float>(std::max(1, natural->h));
      width = std::max(wantWidth, static_cast<int>(static_cast<float>(wantHeight) * aspect));
      height = static_cast<int>(static_cast<float>(width) / aspect);
      SDL_FreeSurface(natural);
    }
    stream = SDL_RWFromFile(svg.c_str(), "rb");
    surface = stream ? IMG_LoadSizedSVG_RW(stream, width, height) : nullptr;
    if (stream) SDL_RWclose(stream);
  } else if (files::exists(png)) {
    surface = IMG_Load(png.c_str());
  }
  if (!surface) {
    if (!entry.texture) {
      entry.failed = true;
      log_.warning("Missing picture '" + name + "' (looked for " + svg + ")");
    }
    return;
  }
  SDL_Texture* texture = SDL_CreateTextureFromSurface(&renderer_, surface);
  SDL_FreeSurface(surface);
  if (!texture) {
    if (!entry.texture) entry.failed = true;
    log_.warning("Cannot make a texture of '" + name + "': " + SDL_GetError());
    return;
  }
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  if (entry.texture) SDL_DestroyTexture(entry.texture);
  entry.texture = texture;
  SDL_QueryTexture(texture, nullptr, nullptr, &entry.width, &entry.height);
}

}  // namespace tessarine
