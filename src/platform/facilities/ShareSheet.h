#pragma once

#include <string>

namespace tessarine {

// The system's share sheet: offers a picture and a text to the player's other applications. It returns
// at once. A sheet that learns later that the player cancelled or the system refused (a browser's)
// keeps that news until the game takes it.
class ShareSheet {
 public:
  virtual ~ShareSheet() = default;
  virtual void share(const std::string& text, const std::string& imagePath, const std::string& link, const std::string& subject) = 0;
  // True once for each share that was cancelled or refused after share() returned.
  virtual bool takeLateFailure() { return false; }
};

}  // namespace tessarine
