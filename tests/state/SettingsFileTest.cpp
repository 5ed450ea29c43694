/*
 * Checks how the player's choices are kept as JSON in the data folder and how they combine with
 * what the device reports. The disk tests write or damage the file in a temporary folder, open a
 * SettingsFile on it, and compare its choices, the text on disk and the log. Opening a second
 * SettingsFile on the same folder stands for a restart. The SettingsDefaults tests touch no file
 * and work on the values directly.
 */
#include "state/SettingsFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "platform/base/Log.h"
#include "platform/storage/FileSystem.h"
#include "state/Settings.h"
#include "support/TempDir.h"

namespace tessarine {
namespace {

// The members are public because the damage functions below reach them through a reference to this
// class, which protected access would not allow from a derived test.
class SettingsOnDisk : public ::testing::Test {
 public:
  std::string path() const { return dir.file("data/settings.json"); }
  std::string folder() const { return dir.subdirectory("data"); }
  void writeFile(const std::string& text) const {
    // Called for its effect, with the result dropped: the folder has to be there before the file
    // is written, and one test deletes it between rounds.
    folder();
    ASSERT_TRUE(files::writeAtomically(path(), text));
  }
  std::string fileText() const { return files::readText(path()).value_or("<missing>"); }
  testsupport::TempDir dir;
  Log log;
};

TEST_F(SettingsOnDisk, ChoicesSurviveARestart) {
  SettingsChoices chosen;
  chosen.animateTurns = true;
  chosen.reduceMotion = false;
  chosen.colours = ColourLook::HighContrast;
  chosen.leftHanded = true;
  chosen.swapTurns = true;
  chosen.vibration = false;
  {
    // The inner scope ends this object before the next one opens, so the values can only come back
    // from disk.
    SettingsFile file(folder(), log);
    ASSERT_TRUE(file.store(chosen));
  }
  SettingsFile again(folder(), log);
  EXPECT_EQ(again.choices(), chosen);
  EXPECT_TRUE(log.lines().empty());
  // The file reads as what it is.
  EXPECT_NE(fileText().find("\"colours\": \"high contrast\""), std::string::npos) << fileText();
}

TEST_F(SettingsOnDisk, WithoutAFileNothingIsChosenAndNothingIsWritten) {
  SettingsFile file(folder(), log);
  EXPECT_EQ(file.choices(), SettingsChoices{});
  EXPECT_FALSE(files::exists(path()));
  EXPECT_TRUE(log.lines().empty());
}

// Whatever stands in the file's place, the defaults apply, the log says so, and the file is kept aside
// before the first write replaces it.
TEST_F(SettingsOnDisk, AnUnreadableFileIsKeptAsideAndTheDefaultsApply) {
  struct Case {
    const char* what;
    std::function<void(const SettingsOnDisk&)> damage;
  };
  // The last case is valid JSON, since leading spaces are allowed before "{}". At kSmallFileLimit
  // + 3 bytes only its size can be the reason for refusing it.
  const Case cases[] = {
      {"text that is not JSON", [](const SettingsOnDisk& t) { t.writeFile("{\"colours\": \"high contr"); }},
      {"JSON that is not an object", [](const SettingsOnDisk& t) { t.writeFile("[true, false]"); }},
      {"an empty file", [](const SettingsOnDisk& t) { t.writeFile(""); }},
      {"a folder", [](const SettingsOnDisk& t) { std::filesystem::create_directories(t.path()); }},
      {"more than 1 MiB", [](const SettingsOnDisk& t) { t.writeFile(std::string(files::kSmallFileLimit + 1, ' ') + "{}"); }},
  };
  for (const Case& damaged : cases) {
    SCOPED_TRACE(damaged.what);
    // Also removes the ".unreadable" copy of the previous round, which would otherwise satisfy the
    // check below without anything having been set aside.
    std::filesystem::remove_all(dir.path() + "/data");
    log.clear();
    damaged.damage(*this);
    SettingsFile file(folder(), log);
    EXPECT_EQ(file.choices(), SettingsChoices{});
    EXPECT_TRUE(log.contains("Settings unreadable, the defaults apply")) << (log.lines().empty() ? "" : log.lines().back().text);
    // Checked before any store(), so opening alone has moved the file aside.
    // std::filesystem::exists also accepts the folder that one case leaves here.
    EXPECT_TRUE(std::filesystem::exists(path() + ".unreadable"));
    // The next change writes a good file in its place.
    SettingsChoices chosen;
    chosen.leftHanded = true;
    ASSERT_TRUE(file.store(chosen));
    EXPECT_EQ(SettingsFile(folder(), log).choices(), chosen);
  }
}

// A value that does not fit its key is left out, with a line naming it; the others still count.
TEST_F(SettingsOnDisk, AValueThatDoesNotFitItsKeyIsLeftOutAndTheOthersCount) {
  // Two kinds of misfit: a wrong type, where neither "yes" nor 1 passes for true, and a string of
  // the right type that is no known look.
  writeFile(R"({"animate turns": "yes", "colours": "sepia", "left-handed": true, "swap turns": 1})");
  SettingsFile file(folder(), log);
  EXPECT_FALSE(file.choices().animateTurns.has_value());
  EXPECT_FALSE(file.choices().colours.has_value());
  EXPECT_FALSE(file.choices().swapTurns.has_value());
  EXPECT_EQ(file.choices().leftHanded, true);
  EXPECT_TRUE(log.contains("'animate turns' is not true or false"));
  EXPECT_TRUE(log.contains("'swap turns' is not true or false"));
  EXPECT_TRUE(log.contains("'colours' names no look (\"sepia\")"));
  // A misfit in single values does not make the file unreadable, so it stays in place.
  EXPECT_FALSE(std::filesystem::exists(path() + ".unreadable"));
}

// A later version's keys stay in the file when this one writes it again.
TEST_F(SettingsOnDisk, KeysOfALaterVersionAreKept) {
  writeFile(R"({"text size": "large", "reduce motion": true})");
  SettingsFile file(folder(), log);
  // Starting from the loaded choices carries "reduce motion" over. "text size" has no field in
  // SettingsChoices, so it can only survive because the SettingsFile keeps it.
  SettingsChoices chosen = file.choices();
  chosen.swapTurns = true;
  ASSERT_TRUE(file.store(chosen));
  EXPECT_NE(fileText().find("\"text size\": \"large\""), std::string::npos) << fileText();
  EXPECT_EQ(SettingsFile(folder(), log).choices().reduceMotion, true);
}

TEST_F(SettingsOnDisk, AFailedWriteKeepsThePreviousFileAndSaysSo) {
  SettingsFile file(folder(), log);
  SettingsChoices first;
  first.leftHanded = true;
  ASSERT_TRUE(file.store(first));
  const std::string before = fileText();
  for (files::WriteStage stage :
       {files::WriteStage::Create, files::WriteStage::Write, files::WriteStage::Flush, files::WriteStage::Rename}) {
    log.clear();
    files::testing::failWritesAt(stage);
    SettingsChoices second = first;
    second.colours = ColourLook::ColourBlindSafe;
    // EXPECT, not ASSERT: the test must reach the line that clears the injected failure, as this
    // fixture has no destructor to do so.
    EXPECT_FALSE(file.store(second));
    files::testing::failWritesAt(std::nullopt);
    EXPECT_EQ(fileText(), before);
    EXPECT_TRUE(log.contains("Settings not saved"));
  }
}

// With nowhere to write, store() still reports success and the object holds the choices for as
// long as it lives.
TEST_F(SettingsOnDisk, WithoutADataFolderTheSettingsLiveInMemory) {
  SettingsFile file("", log);
  SettingsChoices chosen;
  chosen.animateTurns = true;
  EXPECT_TRUE(file.store(chosen));
  EXPECT_EQ(file.choices(), chosen);
  EXPECT_TRUE(log.lines().empty());
}

// The two settings that follow the device, and what a choice does to them.
TEST(SettingsDefaults, FollowTheDeviceUntilThePlayerChooses) {
  struct Case {
    const char* what;
    DeviceDefaults device;
    SettingsChoices choices;
    bool reduceMotion;
    bool vibration;
  };
  SettingsChoices motionOff;
  motionOff.reduceMotion = false;
  SettingsChoices vibrationOff;
  vibrationOff.vibration = false;
  SettingsChoices vibrationOn;
  vibrationOn.vibration = true;
  // Each row gives the device's wish for less motion and its vibration motor, the choices, then
  // the two expected results. A choice about motion overrides the device in the third row. A
  // choice about vibration can only switch it off: in the last row true without a motor still
  // gives false.
  const Case cases[] = {
      {"a desktop", {false, false}, {}, false, false},
      {"a system that asks for less motion", {true, false}, {}, true, false},
      {"less motion switched off by the player", {true, false}, motionOff, false, false},
      {"a phone", {false, true}, {}, false, true},
      {"a phone whose player switched vibration off", {false, true}, vibrationOff, false, false},
      {"a file that switches vibration on where there is no motor", {false, false}, vibrationOn, false, false},
  };
  for (const Case& device : cases) {
    SCOPED_TRACE(device.what);
    const Settings settings = device.choices.applied(device.device);
    EXPECT_EQ(settings.reduceMotion, device.reduceMotion);
    EXPECT_EQ(settings.vibration, device.vibration);
    // The remaining settings don't depend on the device, and no row chooses them, so they keep
    // their fixed defaults.
    EXPECT_FALSE(settings.animateTurns);
    EXPECT_EQ(settings.colours, ColourLook::Standard);
    EXPECT_FALSE(settings.leftHanded);
    EXPECT_FALSE(settings.swapTurns);
  }
}

TEST(SettingsDefaults, TurnsEaseOnlyWhenAnimatedAndMotionIsNotReduced) {
  Settings settings;
  EXPECT_FALSE(settings.easesTurns());
  settings.animateTurns = true;
  EXPECT_TRUE(settings.easesTurns());
  settings.reduceMotion = true;
  EXPECT_FALSE(settings.easesTurns());
}

}  // namespace
}  // namespace tessarine
