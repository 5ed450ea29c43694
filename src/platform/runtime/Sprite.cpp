/*
 * Turns picture names into handles that share one asset per name.
 */
#include "platform/runtime/Sprite.h"

namespace tessarine {

const std::string& Sprite::name() const {
  static const std::string none;
  return asset_ ? asset_->name : none;
}

Sprite SpriteLibrary::get(std::string_view name) {
  std::string key(name);
  if (auto found = byName_.find(key); found != byName_.end()) return Sprite(found->second);
  // The id is the size before the push, so ids run 0, 1, 2. A deque's push_back moves no earlier
  // asset, so pointers already handed out stay valid.
  assets_.push_back({key, static_cast<int>(assets_.size())});
  const SpriteAsset* asset = &assets_.back();
  byName_.emplace(std::move(key), asset);
  return Sprite(asset);
}

}  // namespace tessarine
