#pragma once

#include <array>
#include <string_view>

namespace tessarine {

// The fixed values of the game. They are constants of the build, ready before any code runs.
class Constants {
 public:
  Constants() = delete;

  // The pass phrase of the save files (the build setting TESSARINE_SAVE_KEY). It is a secret: it is
  // never logged, printed or shown.
  static const std::string_view key;
  // The lines the win banner picks from.
  static const std::array<std::string_view, 5> WinMessages;
  // The store page of the game: "market://details?id=" followed by the package identifier.
  static const std::string_view ShareURL;
  // The same listing as a web page, for a platform that cannot open the store's own address.
  static const std::string_view StoreWebPage;
  // The name of the store, as reported with the rating events.
  static const std::string_view ShareApplication;
  // The game's web address (the build setting TESSARINE_WEBSITE_URL), passed as the link of a share.
  static const std::string_view GameWebsite;
};

}  // namespace tessarine
