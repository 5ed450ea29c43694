#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "puzzle/GameData.h"

namespace tessarine {

class ClockRandom;
class DeviceServices;
class SpriteNode;
class UiImage;
class UiText;

// The game's shared operations. The save-file operations work in the persistent data folder of the
// running game (Runtime::current()) and log to its debug log; while no game runs, or the game has no
// persistent data folder, they touch no file, log nothing, and save reports false, load nothing.
class Utilities {
 public:
  // Save files (SaveFiles.h): an absent record writes nothing and leaves the file alone. A missing
  // file loads as nothing, silently; a file that does not decode loads as nothing and logs
  // "Failed to load: '<name>'". Saving reports false when the file could not be written.
  static bool SaveData(const GameData* data, const std::string& name);
  static bool SaveData(const GameData* data, const std::string& name, const std::string& key);
  static std::optional<GameData> LoadData(const std::string& name);
  static std::optional<GameData> LoadData(const std::string& name, const std::string& key);
  static std::optional<std::vector<std::uint8_t>> RC4(std::string_view pwd, std::span<const std::uint8_t> data);
  static std::int64_t CopyTo(std::istream& source, std::ostream& destination);
  // The phone's internal files folder; on the desktop, where there is none, the persistent data folder
  // (empty while no game runs).
  static std::string GetInternalPath();

  // The identifier that encrypted the save files of the oldest releases, and MD5 as lower-case hex.
  static std::string generateDeviceUniqueIdentifier(bool oldBehavior);
  static std::string getMd5Hash(std::string_view input);

  // The device facilities behind GetInternalPath, the device identifiers and the save-file migration:
  // the desktop's, unless a test has set its own. Setting null restores the desktop's. The caller keeps
  // what it sets alive while it is set.
  static DeviceServices& deviceServices();
  static void setDeviceServices(DeviceServices* services);

  // Sets the alpha of a picture, a label or a sprite node, keeping its red, green and blue; an absent
  // target is ignored.
  static void SetTransparency(UiImage* p_image, float p_transparency);
  static void SetTransparency(UiText* p_image, float p_transparency);
  static void SetTransparency(SpriteNode* p_image, float p_transparency);

  // `length` characters, each drawn independently from a-z and 0-9.
  static std::string RandomString(int length);
  // The clock-seeded generator behind RandomString, made on first use and kept to the end.
  static ClockRandom& random();
};

}  // namespace tessarine
