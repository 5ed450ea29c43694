#pragma once

#include "platform/facilities/ShareSheet.h"

namespace tessarine {

class Log;
class UrlOpener;

// The desktop has no share sheet: the text and the link go to the clipboard, and the picture opens in
// the system's image viewer, from where the player can pass it on.
class DesktopShareSheet : public ShareSheet {
 public:
  explicit DesktopShareSheet(UrlOpener& opener) : opener_(opener) {}
  void attach(Log& log) { log_ = &log; }
  void share(const std::string& text, const std::string& imagePath, const std::string& link, const std::string& subject) override;

 private:
  UrlOpener& opener_;
  Log* log_ = nullptr;
};

}  // namespace tessarine
