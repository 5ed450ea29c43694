#pragma once

#include <string>

namespace tessarine {

// The system's share sheet: offers a picture and a text to the player's other applications (an empty
// image path offers the text alone). It returns at once; the game learns nothing of the outcome.
class ShareSheet {
 public:
  virtual ~ShareSheet() = default;
  virtual void share(const std::string& text, const std::string& imagePath, const std::string& link, const std::string& subject) = 0;
};

}  // namespace tessarine
