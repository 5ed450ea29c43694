#pragma once

#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>

namespace tessarine {

// One picture of the game, known by its asset name (for example "tiles/ne"). Backends load the file
// behind the name once and find it again by the asset's id.
struct SpriteAsset {
  std::string name;
  int id = 0;
};

// A cheap handle to a picture; copies share the asset. An empty sprite draws nothing.
class Sprite {
 public:
  Sprite() = default;
  explicit Sprite(const SpriteAsset* asset) : asset_(asset) {}

  bool valid() const { return asset_ != nullptr; }
  const std::string& name() const;
  int id() const { return asset_ ? asset_->id : -1; }
  const SpriteAsset* asset() const { return asset_; }
  friend bool operator==(const Sprite&, const Sprite&) = default;

 private:
  const SpriteAsset* asset_ = nullptr;
};

// Interns sprite names for the life of the runtime, so that handles stay valid across scenes.
class SpriteLibrary {
 public:
  Sprite get(std::string_view name);
  std::size_t size() const { return assets_.size(); }

 private:
  std::deque<SpriteAsset> assets_;
  std::unordered_map<std::string, const SpriteAsset*> byName_;
};

}  // namespace tessarine
