/*
 * Puts the text and link on the clipboard through SDL, then has the URL opener show the picture if
 * there is one; messages are logged only once a log is attached.
 */
#include "platform/desktop/DesktopShareSheet.h"

#include <SDL.h>

#include "platform/base/Log.h"
#include "platform/facilities/UrlOpener.h"

namespace tessarine {

void DesktopShareSheet::share(const std::string& text, const std::string& imagePath, const std::string& link, const std::string&) {
  const std::string clipboard = link.empty() ? text : text + " " + link;
  if (SDL_SetClipboardText(clipboard.c_str()) != 0 && log_)
    log_->warning(std::string("Could not copy to the clipboard: ") + SDL_GetError());
  if (imagePath.empty()) {
    if (log_) log_->info("Shared: \"" + clipboard + "\" copied to the clipboard");
    return;
  }
  if (log_) log_->info("Shared: \"" + clipboard + "\" copied to the clipboard, picture " + imagePath);
  opener_.open("file://" + imagePath);
}

}  // namespace tessarine
