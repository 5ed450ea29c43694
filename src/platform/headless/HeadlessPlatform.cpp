#include "platform/headless/HeadlessPlatform.h"

#include <algorithm>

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

std::optional<RgbImage> HeadlessDisplay::capture() {
  if (size_.width <= 0 || size_.height <= 0) return std::nullopt;
  RgbImage image{size_.width, size_.height, {}};
  auto channel = [](float value) { return static_cast<std::uint8_t>(std::clamp(value, 0.0F, 1.0F) * 255.0F + 0.5F); };
  const std::uint8_t rgb[3] = {channel(lastBackground_.r), channel(lastBackground_.g), channel(lastBackground_.b)};
  image.pixels.resize(static_cast<std::size_t>(size_.width) * static_cast<std::size_t>(size_.height) * 3);
  for (std::size_t i = 0; i < image.pixels.size(); ++i) image.pixels[i] = rgb[i % 3];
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
