#pragma once

#include <string>

#include "platform/facilities/ShareSheet.h"

namespace tessarine {

class Log;

// The picture goes to the browser's share sheet where it can share files, otherwise it is downloaded
// and the text with the link is copied to the clipboard.
class WebShareSheet : public ShareSheet {
 public:
  void attach(Log& log) { log_ = &log; }
  void share(const std::string& text, const std::string& imagePath, const std::string& link, const std::string& subject) override;

 private:
  Log* log_ = nullptr;
};

}  // namespace tessarine
