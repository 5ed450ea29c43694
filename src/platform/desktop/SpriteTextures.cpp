/*
 * Finds a sprite's picture file the first time the sprite is asked for, draws it to a texture at
 * the wanted size and keeps that for later calls. get() leads the way: discover() runs once per
 * sprite id and settles whether the picture is a vector or a bitmap, then the kept sizes are
 * searched, and rasterise() makes the size that is lacking. A returned pointer leads into the
 * sprite's own list of sizes, which a later get() for the same sprite may rearrange, so it should
 * not be held across such a call.
 */
#include "platform/desktop/SpriteTextures.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "platform/base/Log.h"
#include "platform/storage/FileSystem.h"

namespace tessarine {

namespace {

// A picture shown at more sizes than this (a window being resized) gives up its least used one.
constexpr std::size_t kSizesPerPicture = 4;

// At least one pixel, so that a picture shrunk to 0.3 is still asked for at size 1, and at most
// 4096, which bounds the size asked for.
int wholePixels(float pixels) { return std::clamp(static_cast<int>(std::lround(pixels)), 1, 4096); }

// A width and height of 0 ask SDL_image for the picture's natural size. The loader leaves the
// stream open, so it is closed here; the surface is the caller's to free, null if the file did not
// open or could not be drawn.
SDL_Surface* loadSvg(const std::string& path, int width, int height) {
  SDL_RWops* stream = SDL_RWFromFile(path.c_str(), "rb");
  SDL_Surface* surface = stream ? IMG_LoadSizedSVG_RW(stream, width, height) : nullptr;
  if (stream) SDL_RWclose(stream);
  return surface;
}

bool everyPixelOpaque(SDL_Surface* surface) {
  if (!surface->format->Amask) return true;
  // The loop reads pixels as 32-bit words, so other depths with alpha answer false, as does a
  // surface that cannot be locked. False is the cautious answer: the picture is then not taken as
  // fit for drawing without blending.
  if (surface->format->BytesPerPixel != 4 || SDL_LockSurface(surface) != 0) return false;
  const Uint32 mask = surface->format->Amask;
  bool opaque = true;
  for (int y = 0; y < surface->h && opaque; ++y) {
    // Rows are stepped by the pitch in bytes, since a row may be longer than its pixels.
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) +
                                                      static_cast<std::ptrdiff_t>(y) * surface->pitch);
    for (int x = 0; x < surface->w; ++x) {
      if ((row[x] & mask) != mask) {
        opaque = false;
        break;
      }
    }
  }
  SDL_UnlockSurface(surface);
  return opaque;
}

// Works on a converted copy, so the caller's surface stays as it was; the result is empty if
// converting or locking fails.
PremultipliedPicture pixelsOf(SDL_Surface* surface) {
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
  if (!argb) return {};
  PremultipliedPicture picture;
  if (SDL_LockSurface(argb) == 0) {
    picture = premultiply(static_cast<const std::uint32_t*>(argb->pixels), argb->w, argb->h, argb->pitch);
    SDL_UnlockSurface(argb);
  }
  SDL_FreeSurface(argb);
  return picture;
}

}  // namespace

SpriteTextures::SpriteTextures(SDL_Renderer& renderer, std::string spritesFolder, Log& log, bool keepPixels)
    : renderer_(renderer), folder_(std::move(spritesFolder)), log_(log), keepPixels_(keepPixels) {}

// SDL destroys a renderer's textures along with it, so this object must go before the renderer
// does.
SpriteTextures::~SpriteTextures() {
  for (auto& [id, entry] : entries_) {
    for (Sized& sized : entry.sizes) SDL_DestroyTexture(sized.picture.texture);
  }
}

const SpriteTexture* SpriteTextures::get(const Sprite& sprite, float pixelWidth, float pixelHeight) {
  if (!sprite.valid()) return nullptr;
  Entry& entry = entries_[sprite.id()];
  // A failed search sets both known and failed, so later calls stop at the next line without
  // searching or logging again.
  if (!entry.known && !discover(entry, sprite.name())) return nullptr;
  if (entry.failed) return nullptr;
  ++uses_;
  // A bitmap has one size; a vector picture is kept at each size it is shown.
  const int wantWidth = entry.vector ? wholePixels(pixelWidth) : 0;
  // Bitmaps are filed under 0 by 0, so whatever size is asked for finds the same entry. Vector
  // sizes are compared after rounding: 47.6 and 48.3 share the picture made for 48.
  const int wantHeight = entry.vector ? wholePixels(pixelHeight) : 0;
  for (Sized& sized : entry.sizes) {
    if (sized.wantWidth == wantWidth && sized.wantHeight == wantHeight) {
      sized.lastUsed = uses_;
      return &sized.picture;
    }
  }
  const SpriteTexture* made = rasterise(entry, sprite.name(), wantWidth, wantHeight);
  if (made) return made;
  // No picture at this size: any other size of it is better than none.
  return entry.sizes.empty() ? nullptr : &entry.sizes.front().picture;
}

bool SpriteTextures::discover(Entry& entry, const std::string& name) {
  entry.known = true;
  const std::string svg = folder_ + "/" + name + ".svg";
  if (files::exists(svg)) {
    entry.vector = true;
    if (SDL_Surface* natural = loadSvg(svg, 0, 0)) {
      // A natural size of 300 by 200 gives 1.5. This surface serves only to measure the
      // proportions; rasterise() loads the file again at the size needed.
      entry.aspect = static_cast<float>(natural->w) / static_cast<float>(std::max(1, natural->h));
      SDL_FreeSurface(natural);
      return true;
    }
  } else if (files::exists(folder_ + "/" + name + ".png")) {
    return true;
  }
  entry.failed = true;
  log_.warning("Missing picture '" + name + "' (looked for " + svg + ")");
  return false;
}

const SpriteTexture* SpriteTextures::rasterise(Entry& entry, const std::string& name, int wantWidth, int wantHeight) {
  SDL_Surface* surface = nullptr;
  if (entry.vector) {
    // Keep the picture's own proportions: the smallest size that covers the wanted box.
    int width = std::max(wantWidth, static_cast<int>(std::lround(static_cast<float>(wantHeight) * entry.aspect)));
    // With an aspect of 1.5, a wanted 100 by 100 becomes 150 by 100, and a wanted 200 by 100
    // becomes 200 by 133.
    surface = loadSvg(folder_ + "/" + name + ".svg", width, static_cast<int>(std::lround(static_cast<float>(width) / entry.aspect)));
  } else {
    surface = IMG_Load((folder_ + "/" + name + ".png").c_str());
  }
  if (!surface) {
    // The sprite is given up only when it has no other size; otherwise get() falls back on one
    // already kept.
    if (entry.sizes.empty()) entry.failed = true;
    log_.warning("Cannot draw the picture '" + name + "': " + SDL_GetError());
    return nullptr;
  }
  SpriteTexture picture;
  // This and the copy of the pixels read the surface, so both come before it is freed.
  picture.opaque = everyPixelOpaque(surface);
  if (keepPixels_) picture.pixels = pixelsOf(surface);
  picture.texture = SDL_CreateTextureFromSurface(&renderer_, surface);
  SDL_FreeSurface(surface);
  if (!picture.texture) {
    if (entry.sizes.empty()) entry.failed = true;
    log_.warning("Cannot make a texture of '" + name + "': " + SDL_GetError());
    return nullptr;
  }
  SDL_SetTextureBlendMode(picture.texture, SDL_BLENDMODE_BLEND);
  SDL_QueryTexture(picture.texture, nullptr, nullptr, &picture.width, &picture.height);
  // Room is made only once the new texture exists, so a failed attempt costs no kept size. With
  // last uses 12, 7, 30 and 9 the one at 7 goes; its texture is destroyed by hand because erasing
  // the entry does not do it.
  if (entry.sizes.size() >= kSizesPerPicture) {
    auto oldest = std::min_element(entry.sizes.begin(), entry.sizes.end(),
                                   [](const Sized& a, const Sized& b) { return a.lastUsed < b.lastUsed; });
    SDL_DestroyTexture(oldest->picture.texture);
    entry.sizes.erase(oldest);
  }
  // Filed under the size wanted, not the size drawn: the 200 by 133 picture must be found again
  // when 200 by 100 is asked for.
  entry.sizes.push_back({std::move(picture), wantWidth, wantHeight, uses_});
  return &entry.sizes.back().picture;
}

}  // namespace tessarine
