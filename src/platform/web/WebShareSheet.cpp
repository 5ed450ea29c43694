/*
 * Shares a text, link and subject through the page, with a picture or without: an empty image path
 * sends a null pointer and length 0, while a path that yields no bytes logs a warning and shares
 * nothing, not even the text.
 */
#include "platform/web/WebShareSheet.h"

#include "platform/base/Log.h"
#include "platform/storage/FileSystem.h"
#include "platform/web/WebBridge.h"

namespace tessarine {

void WebShareSheet::share(const std::string& text, const std::string& imagePath, const std::string& link, const std::string& subject) {
  if (imagePath.empty()) {
    if (log_) log_->info("Shared: \"" + text + (link.empty() ? "" : " " + link) + "\"");
    tsr_share(text.c_str(), nullptr, 0, "", link.c_str(), subject.c_str());
    return;
  }
  const std::optional<files::Bytes> png = files::readAll(imagePath);
  if (!png || png->empty()) {
    if (log_) log_->warning("Nothing to share: the picture '" + imagePath + "' cannot be read");
    return;
  }
  const std::size_t slash = imagePath.find_last_of('/');
  const std::string fileName = slash == std::string::npos ? imagePath : imagePath.substr(slash + 1);
  if (log_) log_->info("Shared: \"" + text + (link.empty() ? "" : " " + link) + "\", picture " + fileName);
  // The page gets only the name after the last slash, and pointers that hold until this function
  // returns.
  tsr_share(text.c_str(), png->data(), static_cast<int>(png->size()), fileName.c_str(), link.c_str(), subject.c_str());
}

}  // namespace tessarine
