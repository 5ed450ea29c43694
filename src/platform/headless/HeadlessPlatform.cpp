#include "platform/headless/HeadlessPlatform.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/runtime/DrawList.h"
#include "platform/runtime/SceneObject.h"
#include "platform/storage/FileSystem.h"

namespace tessarine {

void HeadlessDisplay::present(const DrawList& frame) {
  ++framesPresented_;
  lastBackground_ = frame.background;
  if (!recording_) return;
  FrameRecord record;
  record.frame = framesPresented_;
  record.width = frame.width;
  record.height = frame.height;
  record.background = frame.background;
  record.camera = frame.camera;
  record.sprites.reserve(frame.sprites.size());
  for (const SpriteDraw& sprite : frame.sprites) {
    record.sprites.push_back({sprite.object ? sprite.object->name() : std::string(), sprite.sprite.name(), sprite.tint, sprite.position,
                              sprite.rotation, sprite.size, sprite.order});
  }
  record.ui.reserve(frame.ui.size());
  for (const UiDraw& element : frame.ui) {
    record.ui.push_back({element.object ? element.object->name() : std::string(), element.kind, element.sprite.name(),
                         element.text ? *element.text : std::string(), element.color, element.rect, element.fontSize});
  }
  record.accessible.reserve(frame.accessible.nodes.size());
  for (const AccessibleNode& node : frame.accessible.nodes) {
    RecordedAccessible& kept = record.accessible.emplace_back();
    kept.object = node.object ? node.object->name() : std::string();
    kept.node = node;
    kept.node.object = nullptr;
  }
  record.announced = frame.accessible.announcements;
  if (annotator_) annotator_(record);
  lastFrame_ = std::move(record);
}

int HeadlessSoundPlayer::load(const std::string& fileName) {
  loaded.push_back(fileName);
  return static_cast<int>(loaded.size());
}

std::vector<std::string> HeadlessSoundPlayer::playedNames() const {
  std::vector<std::string> names;
  for (int id : played) names.push_back(id >= 1 && id <= static_cast<int>(loaded.size()) ? loaded[static_cast<std::size_t>(id - 1)] : "?");
  return names;
}

}  // namespace tessarine

namespace tessarine {

namespace {

// A picture being sketched: rows from the top, as RgbImage keeps them; rectangles in screen pixels with
// y from the bottom edge, as the frame gives them.
class Sketch {
 public:
  Sketch(int width, int height, Color background) : image_{width, height, {}} {
    image_.pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3);
    const std::uint8_t rgb[3] = {channel(background.r), channel(background.g), channel(background.b)};
    for (std::size_t i = 0; i < image_.pixels.size(); ++i) image_.pixels[i] = rgb[i % 3];
  }

  void fill(const PixelRect& rect, Color color) {
    const float alpha = std::clamp(color.a, 0.0F, 1.0F);
    if (alpha <= 0.0F) return;
    const int left = std::max(0, static_cast<int>(std::lround(rect.left)));
    const int right = std::min(image_.width, static_cast<int>(std::lround(rect.right)));
    const int top = std::max(0, image_.height - static_cast<int>(std::lround(rect.top)));
    const int bottom = std::min(image_.height, image_.height - static_cast<int>(std::lround(rect.bottom)));
    const float rgb[3] = {color.r, color.g, color.b};
    for (int y = top; y < bottom; ++y) {
      for (int x = left; x < right; ++x) {
        std::uint8_t* pixel = &image_.pixels[(static_cast<std::size_t>(y) * static_cast<std::size_t>(image_.width) + static_cast<std::size_t>(x)) * 3];
        for (int c = 0; c < 3; ++c) {
          const float under = static_cast<float>(pixel[c]) / 255.0F;
          pixel[c] = channel(under + (rgb[c] - under) * alpha);
        }
      }
    }
  }

  RgbImage take() { return std::move(image_); }

 private:
  static std::uint8_t channel(float value) { return static_cast<std::uint8_t>(std::clamp(value, 0.0F, 1.0F) * 255.0F + 0.5F); }
  RgbImage image_;
};

// A sprite's box on the screen: the camera's centre is the screen's centre, its half-height half the
// screen's height.
PixelRect onScreen(const RecordedSprite& sprite, const FrameRecord& frame) {
  const float pixelsPerUnit = frame.camera.pixelsPerUnit(frame.height);
  const float x = static_cast<float>(frame.width) * 0.5F + (sprite.position.x - frame.camera.center.x) * pixelsPerUnit;
  const float y = static_cast<float>(frame.height) * 0.5F + (sprite.position.y - frame.camera.center.y) * pixelsPerUnit;
  const float halfWidth = std::fabs(sprite.size.x) * pixelsPerUnit * 0.5F;
  const float halfHeight = std::fabs(sprite.size.y) * pixelsPerUnit * 0.5F;
  return {x - halfWidth, y - halfHeight, x + halfWidth, y + halfHeight};
}

// A label shows as a bar a third of its box high, across the middle.
PixelRect textBar(const PixelRect& box) {
  const float third = box.height() / 3.0F;
  return {box.left, box.bottom + third, box.right, box.top - third};
}

}  // namespace

std::optional<RgbImage> HeadlessDisplay::capture() {
  if (size_.width <= 0 || size_.height <= 0) return std::nullopt;
  const bool sketchable = recording_ && lastFrame_.width == size_.width && lastFrame_.height == size_.height;
  Sketch sketch(size_.width, size_.height, lastBackground_);
  if (sketchable) {
    for (const RecordedSprite& sprite : lastFrame_.sprites) sketch.fill(onScreen(sprite, lastFrame_), sprite.tint);
    for (const RecordedUi& element : lastFrame_.ui) {
      if (element.kind == UiDraw::Kind::Image) {
        sketch.fill(element.rect, element.color);
      } else if (!element.text.empty()) {
        sketch.fill(textBar(element.rect), element.color);
      }
    }
  }
  RgbImage image = sketch.take();
  lastCapture_ = Capture{sketchable ? lastFrame_ : FrameRecord{}, image};
  return image;
}

std::unique_ptr<AdBanner> HeadlessAdService::createBanner(const std::string& adUnitId, AdSize, AdPosition) {
  auto banner = std::make_unique<Banner>();
  banner->adUnitId = adUnitId;
  banners.push_back(banner.get());
  return banner;
}

void HeadlessWebView::load(const std::string& address) {
  loaded.push_back(address);
  const std::string path = address.rfind("file://", 0) == 0 ? address.substr(7) : address;
  if (files::exists(path)) {
    if (callbacks_.onLoaded) callbacks_.onLoaded(address);
  } else if (callbacks_.onError) {
    callbacks_.onError("cannot load " + address);
  }
}

void HeadlessWebView::navigate(const std::string& address) {
  const std::string prefix = interceptionPrefix();
  if (address.rfind(prefix, 0) == 0) {
    if (callbacks_.onMessage) callbacks_.onMessage(address.substr(prefix.size()));
    return;
  }
  load(address);
}

std::unique_ptr<EmbeddedWebView> HeadlessWebViewFactory::create(WebViewCallbacks callbacks, const WebViewSettings& chosen) {
  auto view = std::make_unique<HeadlessWebView>(std::move(callbacks));
  views.push_back(view.get());
  settings.push_back(chosen);
  return view;
}

}  // namespace tessarine
