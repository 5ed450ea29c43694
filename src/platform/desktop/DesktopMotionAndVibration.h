#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/facilities/MotionAndVibration.h"
#include "platform/storage/Folders.h"

namespace tessarine {

// The desktop has no motor; whether it asks for less motion is GTK's "gtk-enable-animations" setting,
// read from the settings files GTK itself reads, without starting GTK (which costs the game tens of
// megabytes until a page is shown). A setting that a running settings daemon hands GTK directly is
// out of reach: animations then count as on.
class DesktopMotionAndVibration : public StillDevice {
 public:
  explicit DesktopMotionAndVibration(const Folders::Environment& environment);
  bool systemReducesMotion() const override { return !animationsEnabled_; }

  // The GTK settings files in the order GTK reads them, each later one overriding the ones before it:
  // the system's, the configuration folders' ($XDG_CONFIG_DIRS, last to first) and the user's
  // ($XDG_CONFIG_HOME, or ~/.config).
  static std::vector<std::string> settingsFiles(const Folders::Environment& environment);
  // The value of gtk-enable-animations in the [Settings] group of such a file; nothing when the file
  // does not set it or sets it to something that is not a truth value.
  static std::optional<bool> enableAnimationsIn(std::string_view keyFile);

 private:
  bool animationsEnabled_ = true;
};

}  // namespace tessarine
