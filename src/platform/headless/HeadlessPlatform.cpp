#include "platform/headless/HeadlessPlatform.h"

#include "platform/DrawList.h"
#include "platform/SceneObject.h"

namespace tessarine {

void HeadlessDisplay::present(const DrawList& frame) {
  ++framesPresented_;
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
