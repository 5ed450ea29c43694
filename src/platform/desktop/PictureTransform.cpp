#include "platform/desktop/PictureTransform.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tessarine {

namespace {

constexpr std::uint32_t kAlphaMask = 0xFF000000U;

// x * y / 255, rounded, for two 8-bit values.
constexpr std::uint32_t times8(std::uint32_t x, std::uint32_t y) {
  const std::uint32_t product = x * y + 128U;
  return (product + (product >> 8)) >> 8;
}

std::uint32_t premultiplied(std::uint32_t argb) {
  const std::uint32_t a = argb >> 24;
  if (a == 255) return argb;
  if (a == 0) return 0;
  return (a << 24) | (times8((argb >> 16) & 0xFF, a) << 16) | (times8((argb >> 8) & 0xFF, a) << 8) | times8(argb & 0xFF, a);
}

// 255 * 65536 / a, rounded: a premultiplied channel times this, shifted down 16 bits, is straight.
const std::array<std::uint32_t, 256>& straighteners() {
  static const std::array<std::uint32_t, 256> table = [] {
    std::array<std::uint32_t, 256> made{};
    for (std::uint32_t a = 1; a < 256; ++a) made[a] = (255U * 65536U + a / 2) / a;
    return made;
  }();
  return table;
}

std::uint32_t straight(std::uint32_t argb, const std::array<std::uint32_t, 256>& table) {
  const std::uint32_t a = argb >> 24;
  if (a == 255) return argb;
  if (a == 0) return 0;
  const std::uint32_t scale = table[a];
  const auto channel = [scale](std::uint32_t c) { return std::min<std::uint32_t>(255U, (c * scale + 32768U) >> 16); };
  return (a << 24) | (channel((argb >> 16) & 0xFF) << 16) | (channel((argb >> 8) & 0xFF) << 8) | channel(argb & 0xFF);
}

// The blend of two premultiplied pixels, `weight` (0 to 256) parts in 256 of the second. Two channels
// are blended at once: each product fits in the 16 bits between them.
std::uint32_t mix(std::uint32_t first, std::uint32_t second, std::uint32_t weight) {
  const std::uint32_t keep = 256U - weight;
  const std::uint32_t redBlue = (((first & 0x00FF00FFU) * keep + (second & 0x00FF00FFU) * weight) >> 8) & 0x00FF00FFU;
  const std::uint32_t alphaGreen = (((first >> 8) & 0x00FF00FFU) * keep + ((second >> 8) & 0x00FF00FFU) * weight) & 0xFF00FF00U;
  return redBlue | alphaGreen;
}

// A tint as four factors out of 256 for the premultiplied channels: a colour channel carries the alpha
// already, so it is scaled by its colour and by the alpha tint.
struct TintFactors {
  explicit TintFactors(Tint8 tint)
      : red(factor(tint.r, tint.a)), green(factor(tint.g, tint.a)), blue(factor(tint.b, tint.a)), alpha(factor(255, tint.a)) {}
  static std::uint32_t factor(std::uint32_t colour, std::uint32_t alphaTint) {
    return (colour * alphaTint * 256U + 255U * 255U / 2U) / (255U * 255U);
  }

  std::uint32_t apply(std::uint32_t premultipliedArgb) const {
    const auto scaled = [premultipliedArgb](int shift, std::uint32_t by) {
      return ((((premultipliedArgb >> shift) & 0xFF) * by + 128U) >> 8) << shift;
    };
    return scaled(24, alpha) | scaled(16, red) | scaled(8, green) | scaled(0, blue);
  }

  std::uint32_t red;
  std::uint32_t green;
  std::uint32_t blue;
  std::uint32_t alpha;
};

// Fixed point with 16 bits of fraction; 64 bits wide, so that window pixels far outside a small picture
// cannot overflow.
using Fixed = std::int64_t;
constexpr int kFractionBits = 16;
constexpr double kOne = 1 << kFractionBits;

Fixed toFixed(double value) { return static_cast<Fixed>(std::llround(value * kOne)); }

#if defined(__SSE2__)
// The blending weights as 16-bit lanes, looked up rather than shuffled into place for every pixel: for
// a fraction f, `down` is f in every lane and `across` is 256 - f for the left pixel's four channels
// and f for the right one's.
struct Weights {
  __m128i whole;
  __m128i down[256];
  __m128i across[256];
};

const Weights& weightsTable() {
  static const Weights table = [] {
    Weights made{};
    made.whole = _mm_set1_epi16(256);
    for (int f = 0; f < 256; ++f) {
      const auto part = static_cast<short>(f);
      const auto rest = static_cast<short>(256 - f);
      made.down[f] = _mm_set1_epi16(part);
      made.across[f] = _mm_set_epi16(part, part, part, part, rest, rest, rest, rest);
    }
    return made;
  }();
  return table;
}
#endif

// The picture's pixel under the point (x, y) of it, in 16.16 fixed point with pixel centres on whole
// numbers: the four nearest pixels blended, those beyond the picture counted as transparent.
class Sampler {
 public:
  explicit Sampler(const PremultipliedPicture& picture) : picture_(picture) {}

  // Anywhere: pixels beyond the picture count as transparent.
  std::uint32_t at(Fixed x, Fixed y) const {
    const Fixed column = x >> kFractionBits;  // rounds towards minus infinity
    const Fixed row = y >> kFractionBits;
    if (column < -1 || row < -1 || column >= picture_.width || row >= picture_.height) return 0;
    const int c = static_cast<int>(column);
    const int r = static_cast<int>(row);
    return blend(pixel(c, r), pixel(c + 1, r), pixel(c, r + 1), pixel(c + 1, r + 1), x, y);
  }

  // Where all four pixels are within the picture (see Span).
  std::uint32_t inside(Fixed x, Fixed y) const {
    const std::uint32_t* top = picture_.pixels.data() + (y >> kFractionBits) * picture_.width + (x >> kFractionBits);
    const std::uint32_t* bottom = top + picture_.width;
#if defined(__SSE2__)
    // The four pixels' channels as 16-bit numbers, blended down the column pair and then across, all
    // channels at once: the products stay below 65536, as in mix().
    const __m128i zero = _mm_setzero_si128();
    const __m128i upper = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(top)), zero);
    const __m128i lower = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(bottom)), zero);
    const Weights& weights = weightsTable();
    const __m128i& down = weights.down[(y >> 8) & 0xFF];
    const __m128i columns = _mm_srli_epi16(
        _mm_add_epi16(_mm_mullo_epi16(upper, _mm_sub_epi16(weights.whole, down)), _mm_mullo_epi16(lower, down)), 8);
    const __m128i weighed = _mm_mullo_epi16(columns, weights.across[(x >> 8) & 0xFF]);
    const __m128i blended = _mm_srli_epi16(_mm_add_epi16(weighed, _mm_srli_si128(weighed, 8)), 8);
    return static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(blended, blended)));
#else
    return blend(top[0], top[1], bottom[0], bottom[1], x, y);
#endif
  }

 private:
  static std::uint32_t blend(std::uint32_t topLeft, std::uint32_t topRight, std::uint32_t bottomLeft, std::uint32_t bottomRight, Fixed x,
                             Fixed y) {
    const auto across = static_cast<std::uint32_t>((x >> 8) & 0xFF);
    const auto down = static_cast<std::uint32_t>((y >> 8) & 0xFF);
    return mix(mix(topLeft, topRight, across), mix(bottomLeft, bottomRight, across), down);
  }

  std::uint32_t pixel(int column, int row) const {
    if (column < 0 || row < 0 || column >= picture_.width || row >= picture_.height) return 0;
    return picture_.pixels[static_cast<std::size_t>(row) * static_cast<std::size_t>(picture_.width) + static_cast<std::size_t>(column)];
  }

  const PremultipliedPicture& picture_;
};

// The columns [first, last) of a row, along which a coordinate start + column * step stays within
// [low, high). The coordinate moves in a straight line, so the columns where it does are one run.
struct Span {
  int first = 0;
  int last = 0;
};

Span spanWithin(Fixed start, Fixed step, Fixed low, Fixed high, int columns) {
  const auto holds = [&](int column) {
    const Fixed value = start + step * column;
    return value >= low && value < high;
  };
  if (step == 0) return holds(0) ? Span{0, columns} : Span{0, 0};
  // Where the line crosses the two bounds, then moved a column or two to where the test says.
  double enter = (static_cast<double>(step > 0 ? low : high) - static_cast<double>(start)) / static_cast<double>(step);
  double leave = (static_cast<double>(step > 0 ? high : low) - static_cast<double>(start)) / static_cast<double>(step);
  int first = static_cast<int>(std::clamp(std::ceil(enter), 0.0, static_cast<double>(columns)));
  int last = static_cast<int>(std::clamp(std::ceil(leave), 0.0, static_cast<double>(columns)));
  while (first > 0 && holds(first - 1)) --first;
  while (first < last && !holds(first)) ++first;
  while (last < columns && last > first && holds(last)) ++last;
  while (last > first && !holds(last - 1)) --last;
  return first < last ? Span{first, last} : Span{0, 0};
}

Span overlap(Span a, Span b) {
  const Span both{std::max(a.first, b.first), std::min(a.last, b.last)};
  return both.first < both.last ? both : Span{0, 0};
}

}  // namespace

PremultipliedPicture premultiply(const std::uint32_t* argb, int width, int height, int pitchBytes) {
  PremultipliedPicture picture;
  picture.width = std::max(0, width);
  picture.height = std::max(0, height);
  picture.pixels.resize(static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height));
  for (int y = 0; y < picture.height; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(reinterpret_cast<const std::uint8_t*>(argb) +
                                                             static_cast<std::ptrdiff_t>(y) * pitchBytes);
    std::uint32_t* out = picture.pixels.data() + static_cast<std::ptrdiff_t>(y) * picture.width;
    for (int x = 0; x < picture.width; ++x) out[x] = premultiplied(row[x]);
  }
  return picture;
}

namespace {

// The premultiplied pixel `above` laid over `below`.
std::uint32_t over(std::uint32_t above, std::uint32_t below) {
  const std::uint32_t coverage = above >> 24;
  if (coverage == 255) return above;
  if (coverage == 0) return below;
  const std::uint32_t left = 255U - coverage;
  std::uint32_t redBlue = (below & 0x00FF00FFU) * left + 0x00800080U;
  redBlue = ((redBlue + ((redBlue >> 8) & 0x00FF00FFU)) >> 8) & 0x00FF00FFU;
  std::uint32_t alphaGreen = ((below >> 8) & 0x00FF00FFU) * left + 0x00800080U;
  alphaGreen = (alphaGreen + ((alphaGreen >> 8) & 0x00FF00FFU)) & 0xFF00FF00U;
  return above + (redBlue | alphaGreen);
}

// Replace fills the block; Over lays the picture over it; Under slips it beneath, where the block is not
// yet opaque, so that pixels already covered (under the still board) are not even sampled.
enum class Compose { Replace, Over, Under };

// Walks the block's pixels, taking each back through the turn and the scaling to a point of the
// picture, and puts what it finds there into the block. True when every pixel put is fully opaque and
// the picture reaches every pixel of the block.
template <Compose compose>
bool walk(const PremultipliedPicture& picture, const PicturePlacement& placement, Tint8 tint, const PixelBlock& block) {
  if (block.width <= 0 || block.height <= 0) return true;
  const bool drawable = picture.width > 0 && picture.height > 0 && placement.width > 0.0F && placement.height > 0.0F && tint.a > 0;
  if (!drawable) {
    if (compose == Compose::Replace) {
      for (int y = 0; y < block.height; ++y)
        std::fill_n(block.pixels + static_cast<std::ptrdiff_t>(y) * block.pitchPixels, block.width, 0U);
    }
    return false;
  }
  const double radians = placement.clockwiseDegrees * std::numbers::pi / 180.0;
  const double cosine = std::cos(radians);
  const double sine = std::sin(radians);
  const double scaleX = picture.width / static_cast<double>(placement.width);
  const double scaleY = picture.height / static_cast<double>(placement.height);
  const Fixed stepAcrossX = toFixed(cosine * scaleX);
  const Fixed stepAcrossY = toFixed(-sine * scaleY);
  const Fixed stepDownX = toFixed(sine * scaleX);
  const Fixed stepDownY = toFixed(cosine * scaleY);
  const double firstDx = block.left + 0.5 - placement.centerX;
  const double firstDy = block.top + 0.5 - placement.centerY;
  // Pixel centres of the picture lie on whole numbers: half a pixel is taken off.
  Fixed rowX = toFixed((firstDx * cosine + firstDy * sine) * scaleX + picture.width * 0.5 - 0.5);
  Fixed rowY = toFixed((-firstDx * sine + firstDy * cosine) * scaleY + picture.height * 0.5 - 0.5);

  const Sampler sampler(picture);
  const bool plainTint = tint.r == 255 && tint.g == 255 && tint.b == 255 && tint.a == 255;
  const TintFactors factors(tint);
  std::uint32_t opaque = kAlphaMask;
  // `sample` is only called where the pixel can still change.
  const auto put = [&](std::uint32_t* out, auto sample) {
    if constexpr (compose == Compose::Under) {
      if ((*out >> 24) == 255) return;
    }
    std::uint32_t pixel = sample();
    if (!plainTint) pixel = factors.apply(pixel);
    if constexpr (compose == Compose::Over) pixel = over(pixel, *out);
    if constexpr (compose == Compose::Under) pixel = over(*out, pixel);
    opaque &= pixel;
    *out = pixel;
  };
  // Along each row: nothing beyond the picture's reach, the careful sampler near its edges, the quick
  // one within.
  const Fixed reachX = static_cast<Fixed>(picture.width) << kFractionBits;
  const Fixed reachY = static_cast<Fixed>(picture.height) << kFractionBits;
  const Fixed before = -(Fixed{1} << kFractionBits);
  for (int y = 0; y < block.height; ++y, rowX += stepDownX, rowY += stepDownY) {
    std::uint32_t* out = block.pixels + static_cast<std::ptrdiff_t>(y) * block.pitchPixels;
    const Span reached = overlap(spanWithin(rowX, stepAcrossX, before, reachX, block.width),
                                 spanWithin(rowY, stepAcrossY, before, reachY, block.width));
    Span within = overlap(spanWithin(rowX, stepAcrossX, 0, reachX - (Fixed{1} << kFractionBits), block.width),
                          spanWithin(rowY, stepAcrossY, 0, reachY - (Fixed{1} << kFractionBits), block.width));
    if (within.first == within.last) within = {reached.last, reached.last};
    if constexpr (compose == Compose::Replace) {
      std::fill(out, out + reached.first, 0U);
      std::fill(out + reached.last, out + block.width, 0U);
    }
    if (reached.first > 0 || reached.last < block.width) opaque = 0;
    const auto edge = [&](int column) {
      put(out + column, [&] { return sampler.at(rowX + stepAcrossX * column, rowY + stepAcrossY * column); });
    };
    for (int column = reached.first; column < within.first; ++column) edge(column);
    Fixed x = rowX + stepAcrossX * within.first;
    Fixed sy = rowY + stepAcrossY * within.first;
    for (int column = within.first; column < within.last; ++column, x += stepAcrossX, sy += stepAcrossY) {
      put(out + column, [&] { return sampler.inside(x, sy); });
    }
    for (int column = within.last; column < reached.last; ++column) edge(column);
  }
  return (opaque & kAlphaMask) == kAlphaMask;
}

}  // namespace

PixelArea reachOf(float centerX, float centerY, float w, float h) {
  const float reach = std::hypot(w, h) * 0.5F + 1.0F;
  const int left = static_cast<int>(std::floor(centerX - reach));
  const int top = static_cast<int>(std::floor(centerY - reach));
  return {left, top, static_cast<int>(std::ceil(centerX + reach)) - left, static_cast<int>(std::ceil(centerY + reach)) - top};
}

bool drawTransformed(const PremultipliedPicture& picture, const PicturePlacement& placement, Tint8 tint, const PixelBlock& block) {
  return walk<Compose::Replace>(picture, placement, tint, block);
}

void drawTransformedOver(const PremultipliedPicture& picture, const PicturePlacement& placement, Tint8 tint, const PixelBlock& block) {
  walk<Compose::Over>(picture, placement, tint, block);
}

bool drawTransformedUnder(const PremultipliedPicture& picture, const PicturePlacement& placement, Tint8 tint, const PixelBlock& block) {
  return walk<Compose::Under>(picture, placement, tint, block);
}

void fillUnder(std::uint32_t opaqueArgb, const PixelBlock& block) {
  for (int y = 0; y < block.height; ++y) {
    std::uint32_t* row = block.pixels + static_cast<std::ptrdiff_t>(y) * block.pitchPixels;
    for (int x = 0; x < block.width; ++x) {
      if ((row[x] >> 24) != 255) row[x] = over(row[x], opaqueArgb);
    }
  }
}

void unpremultiply(std::uint32_t* argb, int width, int height, int pitchPixels) {
  const auto& table = straighteners();
  for (int y = 0; y < height; ++y) {
    std::uint32_t* row = argb + static_cast<std::ptrdiff_t>(y) * pitchPixels;
    for (int x = 0; x < width; ++x) row[x] = straight(row[x], table);
  }
}

}  // namespace tessarine
