/*
 * Checks how the desktop learns from GTK's settings files whether to reduce motion. The first test
 * hands file text straight to the parser, which answers on, off or nothing said. The second puts
 * files in a system and a user folder and asks the whole class, which has to combine those
 * answers.
 */
#include "platform/desktop/DesktopMotionAndVibration.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "platform/storage/FileSystem.h"
#include "support/TempDir.h"

namespace tessarine {
namespace {

TEST(GtkAnimationSetting, ReadsTheKeyOfTheSettingsGroupOnly) {
  struct Case {
    const char* file;
    std::optional<bool> enabled;
  };
  // No value means the file says nothing, which differs from off because another file may then
  // decide. An unknown word such as maybe counts as nothing said, and of two entries the later one
  // wins.
  const Case cases[] = {
      {"[Settings]\ngtk-enable-animations=false\n", false},
      {"[Settings]\n  gtk-enable-animations = 0  \n", false},
      {"[Settings]\ngtk-enable-animations=TRUE\n", true},
      {"[Settings]\ngtk-theme-name=Adwaita\n", std::nullopt},
      {"[Other]\ngtk-enable-animations=false\n", std::nullopt},
      {"# gtk-enable-animations=false\n[Settings]\n", std::nullopt},
      {"[Settings]\ngtk-enable-animations=maybe\n", std::nullopt},
      {"[Settings]\ngtk-enable-animations=true\ngtk-enable-animations=false\n", false},
      {"", std::nullopt},
  };
  for (const Case& file : cases) {
    SCOPED_TRACE(file.file);
    EXPECT_EQ(DesktopMotionAndVibration::enableAnimationsIn(file.file), file.enabled);
  }
}

// The user's file overrides the system's; where none says anything, animations are on. The desktop
// never has a motor.
TEST(GtkAnimationSetting, TheUsersFileWinsAndWithoutOneAnimationsAreOn) {
  testsupport::TempDir dir;
  const std::string system = dir.subdirectory("xdg");
  const std::string user = dir.subdirectory("config");
  std::map<std::string, std::string> variables{{"XDG_CONFIG_DIRS", system}, {"XDG_CONFIG_HOME", user}};
  const Folders::Environment environment = [&variables](const std::string& name) -> std::optional<std::string> {
    auto found = variables.find(name);
    // The explicit optional is needed because nullopt and a plain string have no common type for
    // the conditional.
    return found == variables.end() ? std::nullopt : std::optional<std::string>(found->second);
  };
  // A new object is built after each change to the files, so the test does not depend on when they
  // are read.
  EXPECT_FALSE(DesktopMotionAndVibration(environment).systemReducesMotion());

  files::createDirectories(system + "/gtk-3.0");
  ASSERT_TRUE(files::writeAtomically(system + "/gtk-3.0/settings.ini", std::string_view("[Settings]\ngtk-enable-animations=false\n")));
  EXPECT_TRUE(DesktopMotionAndVibration(environment).systemReducesMotion());

  // The system file still turns animations off, so the changed answer can come only from the
  // user's file.
  files::createDirectories(user + "/gtk-3.0");
  ASSERT_TRUE(files::writeAtomically(user + "/gtk-3.0/settings.ini", std::string_view("[Settings]\ngtk-enable-animations=true\n")));
  const DesktopMotionAndVibration desktop(environment);
  EXPECT_FALSE(desktop.systemReducesMotion());
  EXPECT_FALSE(desktop.canVibrate());
}

}  // namespace
}  // namespace tessarine
