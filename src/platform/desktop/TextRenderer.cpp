/*
 * Draws text labels through two caches: opened fonts by size and weight, and rendered textures by
 * text and layout. draw() looks for a texture, and on a miss takes a font from font(), renders the
 * text in white and keeps the result; colour and position are applied afresh at each call.
 * endFrame() advances the frame count that draw() stamps on labels, and drops those left unused,
 * so it has to be called once per frame. If SDL_ttf or the font lookup fails, the file names stay
 * empty and draw() quietly does nothing.
 */
#include "platform/desktop/TextRenderer.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>

#include "platform/base/Log.h"

namespace tessarine {

namespace {
constexpr std::uint64_t kForgetAfterFrames = 120;
}  // namespace

std::string TextRenderer::findFontFile(const std::string& pattern) {
  if (!FcInit()) return {};
  std::string file;
  FcPattern* wanted = FcNameParse(reinterpret_cast<const FcChar8*>(pattern.c_str()));
  if (!wanted) return {};
  // Both substitutions have to run before FcFontMatch, which expects a pattern completed by the
  // configuration and the defaults.
  FcConfigSubstitute(nullptr, wanted, FcMatchPattern);
  FcDefaultSubstitute(wanted);
  FcResult result = FcResultNoMatch;
  if (FcPattern* match = FcFontMatch(nullptr, wanted, &result)) {
    FcChar8* path = nullptr;
    // The path belongs to the matched pattern, so it is copied into the string before that pattern
    // is destroyed.
    if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch && path) file = reinterpret_cast<const char*>(path);
    FcPatternDestroy(match);
  }
  FcPatternDestroy(wanted);
  return file;
}

TextRenderer::TextRenderer(SDL_Renderer& renderer, Log& log) : renderer_(renderer), log_(log) {
  if (TTF_Init() != 0) {
    log_.warning(std::string("Text cannot be drawn: ") + TTF_GetError());
    return;
  }
  regularFile_ = findFontFile("DejaVu Sans:style=Book");
  boldFile_ = findFontFile("DejaVu Sans:style=Bold");
  if (boldFile_.empty()) boldFile_ = regularFile_;
  if (regularFile_.empty()) log_.warning("No font found by fontconfig: labels will not be drawn");
}

TextRenderer::~TextRenderer() {
  for (auto& [key, label] : labels_) SDL_DestroyTexture(label.texture);
  for (auto& [key, font] : fonts_) {
    if (font) TTF_CloseFont(font);
  }
  // Comes after the fonts are closed, since they need the library still running.
  if (TTF_WasInit()) TTF_Quit();
}

TTF_Font* TextRenderer::font(int pixelSize, bool bold) {
  const auto key = std::make_pair(pixelSize, bold);
  if (auto found = fonts_.find(key); found != fonts_.end()) return found->second;
  const std::string& file = bold ? boldFile_ : regularFile_;
  TTF_Font* opened = file.empty() ? nullptr : TTF_OpenFont(file.c_str(), pixelSize);
  if (!opened && !warned_ && !file.empty()) {
    warned_ = true;
    log_.warning("Cannot open the font '" + file + "': " + TTF_GetError());
  }
  // A failed opening is stored as null too, so the same size and weight are not tried again at
  // every draw.
  fonts_[key] = opened;
  return opened;
}

void TextRenderer::draw(const std::string& text, float pixelSize, bool bold, TextAlign align, Color color, float left, float top,
                        float width, float height) {
  if (text.empty()) return;
  const int size = std::max(4, static_cast<int>(std::lround(pixelSize)));
  // SDL_ttf takes a wrap width of 0 as "break at newlines only", so a rectangle narrower than one
  // pixel wraps at 1 instead.
  const int wrap = std::max(1, static_cast<int>(width));
  // Colour is left out of the key because tinting happens at drawing time: a label that fades or
  // changes colour keeps its texture. Alignment is in it because it shifts the wrapped lines
  // inside the texture.
  const LabelKey key{text, size, bold, wrap, static_cast<int>(align)};
  auto found = labels_.find(key);
  if (found == labels_.end()) {
    TTF_Font* chosen = font(size, bold);
    if (!chosen) return;
    TTF_SetFontWrappedAlign(chosen, align == TextAlign::Left    ? TTF_WRAPPED_ALIGN_LEFT
                                    : align == TextAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                                : TTF_WRAPPED_ALIGN_CENTER);
    SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(chosen, text.c_str(), SDL_Color{255, 255, 255, 255}, static_cast<Uint32>(wrap));
    if (!surface) return;
    Label label;
    label.texture = SDL_CreateTextureFromSurface(&renderer_, surface);
    label.width = surface->w;
    label.height = surface->h;
    SDL_FreeSurface(surface);
    if (!label.texture) return;
    SDL_SetTextureBlendMode(label.texture, SDL_BLENDMODE_BLEND);
    // Labels are drawn at the size they were rendered, onto whole pixels: no filtering blurs them.
    SDL_SetTextureScaleMode(label.texture, SDL_ScaleModeNearest);
    found = labels_.emplace(key, label).first;
  }
  Label& label = found->second;
  label.lastUsed = frame_;
  // Clamping comes before the cast so that values outside 0 to 1 cannot wrap round in a byte; 0.5
  // becomes 128.
  auto channel = [](float value) { return static_cast<Uint8>(std::lround(std::clamp(value, 0.0F, 1.0F) * 255.0F)); };
  SDL_SetTextureColorMod(label.texture, channel(color.r), channel(color.g), channel(color.b));
  SDL_SetTextureAlphaMod(label.texture, channel(color.a));
  const float w = static_cast<float>(label.width);
  const float h = static_cast<float>(label.height);
  // With left 10, width 100 and a label 40 wide, x is 10 for left, 70 for right and 40 for centre.
  // A label larger than its rectangle is not clipped.
  const float x = align == TextAlign::Left ? left : align == TextAlign::Right ? left + width - w : left + (width - w) * 0.5F;
  const SDL_Rect target{static_cast<int>(std::lround(x)), static_cast<int>(std::lround(top + (height - h) * 0.5F)), label.width,
                        label.height};
  SDL_RenderCopy(&renderer_, label.texture, nullptr, &target);
}

void TextRenderer::endFrame() {
  ++frame_;
  for (auto it = labels_.begin(); it != labels_.end();) {
    // A label last drawn at frame 10 stays while the count is 130 (a difference of 120) and goes
    // at 131.
    if (frame_ - it->second.lastUsed > kForgetAfterFrames) {
      SDL_DestroyTexture(it->second.texture);
      it = labels_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace tessarine
