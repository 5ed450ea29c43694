/*
 * Keeps the last presented frame as a record, sketches it on demand, and stands in for sound,
 * banners and web pages by remembering the calls. present copies the marked fields of each draw
 * into the record slot of the same index; accessible nodes are copied whole. capture paints from
 * that record and not from the draw list. Banners and web views belong to the caller, while the
 * lists here keep plain pointers, valid only as long as the caller keeps the object.
 */
#include "platform/headless/HeadlessPlatform.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/runtime/DrawList.h"
#include "platform/runtime/SceneObject.h"
#include "platform/storage/FileSystem.h"

namespace tessarine {

namespace {

std::string nameOf(const SceneObject* object) { return object ? object->name() : std::string(); }

// A field whose mark is not set keeps what an earlier frame wrote into this slot. The world and
// pixel boxes share one mark, so they are renewed together.
void recordSprite(const SpriteDraw& sprite, std::uint8_t marks, RecordedSprite& kept) {
  if (marks & kReassigned) {
    kept.object = nameOf(sprite.object);
    kept.order = sprite.order;
  }
  if (marks & kSwapped) kept.sprite = sprite.sprite.name();
  if (marks & kTinted) kept.tint = sprite.tint;
  if (marks & kTurned) kept.rotation = sprite.rotation;
  if (marks & kMoved) {
    kept.position = sprite.position;
    kept.size = sprite.size;
    kept.pixelCenter = sprite.pixelCenter;
    kept.pixelSize = sprite.pixelSize;
  }
}

void recordElement(const UiDraw& element, std::uint8_t marks, RecordedUi& kept) {
  if (marks & kReassigned) kept.object = nameOf(element.object);
  if (marks & kSwapped) {
    kept.kind = element.kind;
    kept.sprite = element.sprite.name();
  }
  if (marks & kReworded) {
    // The draw only points to its text, so the string is copied; a null pointer clears the text
    // kept before.
    kept.text = element.text ? *element.text : std::string();
    kept.counting = element.counting;
  }
  if (marks & kTinted) kept.color = element.color;
  if (marks & kMoved) kept.rect = element.rect;
  if (marks & kRestyled) kept.fontSize = element.fontSize;
}

}  // namespace

void HeadlessDisplay::present(const DrawList& frame) {
  // The count and the background are kept even without recording, since capture needs the
  // background then too.
  ++framesPresented_;
  lastBackground_ = frame.background;
  if (!recording_) return;
  FrameRecord& record = lastFrame_;
  record.frame = framesPresented_;
  record.width = frame.width;
  record.height = frame.height;
  record.background = frame.background;
  record.camera = frame.camera;
  record.marks = frame.marks;
  // Resizing keeps the slots that remain, on which unmarked fields rely; clearing first would lose
  // them. Slots added by growth start blank.
  record.sprites.resize(frame.sprites.size());
  for (std::size_t i = 0; i < frame.sprites.size(); ++i) recordSprite(frame.sprites[i], frame.marks.sprite(i), record.sprites[i]);
  record.ui.resize(frame.ui.size());
  for (std::size_t i = 0; i < frame.ui.size(); ++i) {
    // An element that now is another kind holds nothing of what the slot held.
    const std::uint8_t marks = frame.marks.element(i);
    if (marks & kSwapped) record.ui[i] = {};
    // The slot was just blanked, so every field must be copied, also those whose own mark is not
    // set.
    recordElement(frame.ui[i], marks & kSwapped ? static_cast<std::uint8_t>(kEverything) : marks, record.ui[i]);
  }
  record.accessible.resize(frame.accessible.nodes.size());
  for (std::size_t i = 0; i < frame.accessible.nodes.size(); ++i) {
    const AccessibleNode& node = frame.accessible.nodes[i];
    RecordedAccessible& kept = record.accessible[i];
    kept.object = nameOf(node.object);
    kept.node = node;
    kept.node.object = nullptr;
  }
  record.announced = frame.accessible.announcements;
  // Only the annotator fills this list again; without one it stays empty.
  record.activeObjects.clear();
  if (annotator_) annotator_(record);
}

// The size after the push is the id, so ids start at 1, and loading the same file twice gives two
// ids.
int HeadlessSoundPlayer::load(const std::string& fileName) {
  loaded.push_back(fileName);
  return static_cast<int>(loaded.size());
}

std::vector<std::string> HeadlessSoundPlayer::playedNames() const {
  std::vector<std::string> names;
  // An id that load never gave out shows as "?", so the list keeps one name for each play.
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
  // Both sizes must be positive, which capture checks first; a negative one would turn into a huge
  // number in the casts.
  Sketch(int width, int height, Color background) : image_{width, height, {}} {
    image_.pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3);
    const std::uint8_t rgb[3] = {channel(background.r), channel(background.g), channel(background.b)};
    for (std::size_t i = 0; i < image_.pixels.size(); ++i) image_.pixels[i] = rgb[i % 3];
  }

  // Flips y and clips to the picture: at a height of 100, a rectangle from bottom 10 to top 30
  // fills rows 70 to 89. A rectangle wholly outside leaves the loops nothing to do.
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
        std::uint8_t* pixel =
            &image_.pixels[(static_cast<std::size_t>(y) * static_cast<std::size_t>(image_.width) + static_cast<std::size_t>(x)) * 3];
        for (int c = 0; c < 3; ++c) {
          const float under = static_cast<float>(pixel[c]) / 255.0F;
          // Blends over what is there: black at alpha 0.25 on white gives 0.75, stored as 191.
          pixel[c] = channel(under + (rgb[c] - under) * alpha);
        }
      }
    }
  }

  // Moves the picture out, so it must be the last call on a sketch.
  RgbImage take() { return std::move(image_); }

 private:
  // The cast cuts off the fraction, so the added half rounds to nearest: 0.5 becomes 128, and 1.0
  // stays at 255.
  static std::uint8_t channel(float value) { return static_cast<std::uint8_t>(std::clamp(value, 0.0F, 1.0F) * 255.0F + 0.5F); }
  RgbImage image_;
};

// A sprite's box on the screen, where the camera put it.
PixelRect onScreen(const RecordedSprite& sprite) {
  // A centre of (50, 40) and a size of 20 by 10 give left 40, bottom 35, right 60, top 45.
  const Vec2 half{sprite.pixelSize.x * 0.5F, sprite.pixelSize.y * 0.5F};
  return {sprite.pixelCenter.x - half.x, sprite.pixelCenter.y - half.y, sprite.pixelCenter.x + half.x, sprite.pixelCenter.y + half.y};
}

// A label shows as a bar a third of its box high, across the middle.
PixelRect textBar(const PixelRect& box) {
  // A box from 30 to 60 gets a bar from 40 to 50.
  const float third = box.height() / 3.0F;
  return {box.left, box.bottom + third, box.right, box.top - third};
}

}  // namespace

std::optional<RgbImage> HeadlessDisplay::capture() {
  if (size_.width <= 0 || size_.height <= 0) return std::nullopt;
  // After a resize the record's positions belong to the old size until the next present, so only
  // the background is painted. The same holds before the first recorded frame, whose size is still
  // 0.
  const bool sketchable = recording_ && lastFrame_.width == size_.width && lastFrame_.height == size_.height;
  Sketch sketch(size_.width, size_.height, lastBackground_);
  if (sketchable) {
    // Sprites go first, so that the interface covers them.
    for (const RecordedSprite& sprite : lastFrame_.sprites) sketch.fill(onScreen(sprite), sprite.tint);
    for (const RecordedUi& element : lastFrame_.ui) {
      if (element.kind == UiDraw::Kind::Image) {
        sketch.fill(element.rect, element.color);
      } else if (!element.text.empty()) {
        sketch.fill(textBar(element.rect), element.color);
      }
    }
  }
  RgbImage image = sketch.take();
  // Keeps a blank record when the frame was not used, so that the stored frame and picture agree.
  lastCapture_ = Capture{sketchable ? lastFrame_ : FrameRecord{}, image};
  return image;
}

std::unique_ptr<AdBanner> HeadlessAdService::createBanner(const std::string& adUnitId, AdSize, AdPosition) {
  auto banner = std::make_unique<Banner>();
  banner->adUnitId = adUnitId;
  banners.push_back(banner.get());
  return banner;
}

// The address is remembered even if loading fails, and the callback runs before this returns, with
// the address as given. An address with another scheme is looked up as a plain path, so a web page
// normally ends in onError.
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
  // "tessarine-app:close" hands "close" to onMessage and is not added to the loaded addresses.
  if (address.rfind(prefix, 0) == 0) {
    if (callbacks_.onMessage) callbacks_.onMessage(address.substr(prefix.size()));
    return;
  }
  load(address);
}

std::unique_ptr<EmbeddedWebView> HeadlessWebViewFactory::create(WebViewCallbacks callbacks, const WebViewSettings& chosen) {
  auto view = std::make_unique<HeadlessWebView>(std::move(callbacks));
  // Both lists grow together, so settings[i] belongs to views[i].
  views.push_back(view.get());
  settings.push_back(chosen);
  return view;
}

}  // namespace tessarine
