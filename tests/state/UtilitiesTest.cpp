// The shared operations of the saved progress over the running game, and the desktop's device facilities.
#include "state/Utilities.h"

#include <gtest/gtest.h>

#include <sstream>

#include "FakeDeviceServices.h"
#include "platform/headless/HeadlessRunner.h"
#include "platform/storage/FileSystem.h"
#include "state/Constants.h"
#include "state/DeviceServices.h"
#include "state/RC4.h"
#include "state/SaveFormat.h"
#include "support/TempDir.h"

namespace tessarine {
namespace {

// The grid is not square and its one distinct cell lies off the diagonal, at (2, 3), so a record
// read back with its axes exchanged would not compare equal.
GameData mediumBoard() {
  GameData data;
  data.level = 8;
  data.rotations = Grid<std::int32_t>(5, 7);
  data.rotations->at(2, 3) = 6;
  data.moves = 3;
  data.time = 2.5F;
  return data;
}

TEST(UtilitiesWithoutAGame, TouchNoFileAndFindNothing) {
  // The calls below find the game through the current runtime. If another test had left one
  // running, the results would say nothing, so the test stops here.
  ASSERT_EQ(Runtime::current(), nullptr);
  const GameData board = mediumBoard();
  EXPECT_FALSE(Utilities::SaveData(&board, "medium.dat"));
  EXPECT_FALSE(Utilities::SaveData(&board, "medium.dat", "phrase"));
  EXPECT_EQ(Utilities::LoadData("medium.dat"), std::nullopt);
  EXPECT_EQ(Utilities::LoadData("medium.dat", "phrase"), std::nullopt);
  EXPECT_EQ(Utilities::GetInternalPath(), "");
}

class UtilitiesInAGame : public ::testing::Test {
 protected:
  // The default argument lets the framework construct the fixture without arguments; the class
  // without a data folder passes false and leaves the folders of the options unset.
  explicit UtilitiesInAGame(bool withDataFolder = true) {
    HeadlessOptions options;
    if (withDataFolder) options.folders = {dataFolder, dir.subdirectory("cache"), dir.subdirectory("assets")};
    runner = std::make_unique<HeadlessRunner>(options);
  }

  testsupport::TempDir dir;
  const std::string dataFolder = dir.subdirectory("data");
  // Declared last and so destroyed first: the game ends while its folders still exist.
  std::unique_ptr<HeadlessRunner> runner;
};

TEST_F(UtilitiesInAGame, SaveFilesLieInTheDataFolderUnderTheSaveKeyOrTheGivenOne) {
  const GameData board = mediumBoard();
  ASSERT_TRUE(Utilities::SaveData(&board, "medium.dat"));
  // Reads the raw file, which pins the place, the key and the format at once; a round trip through
  // LoadData alone would not.
  EXPECT_EQ(files::readAll(files::join(dataFolder, "medium.dat")), RC4(Constants::key, serializeGameData(board)));
  EXPECT_EQ(Utilities::LoadData("medium.dat"), board);

  ASSERT_TRUE(Utilities::SaveData(&board, "old.dat", "an old phrase"));
  EXPECT_EQ(Utilities::LoadData("old.dat", "an old phrase"), board);
  // The default key doesn't open a file written under another phrase. The load gives nothing and
  // logs one line, while the successful load before it logs none, hence the count of 1.
  EXPECT_EQ(Utilities::LoadData("old.dat"), std::nullopt);
  EXPECT_EQ(runner->log().count("Failed to load: 'old.dat'"), 1U);

  // An absent record leaves the file alone.
  EXPECT_TRUE(Utilities::SaveData(nullptr, "medium.dat"));
  EXPECT_EQ(Utilities::LoadData("medium.dat"), board);
  EXPECT_EQ(Utilities::LoadData("hard.dat"), std::nullopt);
}

TEST_F(UtilitiesInAGame, OnTheDesktopTheInternalFolderIsTheDataFolder) { EXPECT_EQ(Utilities::GetInternalPath(), dataFolder); }

// TEST_F constructs its fixture without arguments, so the variant needs a class of its own.
class UtilitiesInAGameWithoutADataFolder : public UtilitiesInAGame {
 protected:
  UtilitiesInAGameWithoutADataFolder() : UtilitiesInAGame(false) {}
};

// A game kept in memory must not write its files beside the root of the file system.
TEST_F(UtilitiesInAGameWithoutADataFolder, TouchNoFile) {
  const GameData board = mediumBoard();
  EXPECT_FALSE(Utilities::SaveData(&board, "tessarine-never-written.dat"));
  EXPECT_FALSE(files::exists("/tessarine-never-written.dat"));
  EXPECT_EQ(Utilities::LoadData("tessarine-never-written.dat"), std::nullopt);
}

TEST(UtilitiesDevice, TheIdentifiersComeFromTheDeviceServicesInUse) {
  testsupport::FakeDeviceServices phone;
  phone.internalFolder = "/data/user/0/com.tessarine.game/files";
  // Utilities keeps the address of this local object, as the comparison below shows. It must be
  // withdrawn before the test returns, or later calls would reach a destroyed object.
  Utilities::setDeviceServices(&phone);
  EXPECT_EQ(Utilities::GetInternalPath(), phone.internalFolder);
  EXPECT_EQ(Utilities::generateDeviceUniqueIdentifier(true), phone.oldVariantPassPhrase());
  EXPECT_EQ(Utilities::generateDeviceUniqueIdentifier(false), phone.newVariantPassPhrase());
  EXPECT_EQ(&Utilities::deviceServices(), &phone);
  // Null brings back the desktop's services rather than leaving none.
  Utilities::setDeviceServices(nullptr);
  EXPECT_NE(dynamic_cast<DesktopDeviceServices*>(&Utilities::deviceServices()), nullptr);
}

TEST(UtilitiesPassThrough, CipherCopyAndDigestAreTheSaveFileLayers) {
  const std::vector<std::uint8_t> data = {1, 2, 3, 250};
  EXPECT_EQ(Utilities::RC4("Key", data), RC4("Key", data));
  std::istringstream source(std::string(5000, 'x'));
  std::ostringstream destination;
  EXPECT_EQ(Utilities::CopyTo(source, destination), 5000);
  // The published MD5 test value for "abc", so the digest is checked against the standard and not
  // only against itself.
  EXPECT_EQ(Utilities::getMd5Hash("abc"), "900150983cd24fb0d6963f7d28e17f72");
  EXPECT_EQ(Utilities::getMd5Hash(""), "");
}

TEST(DesktopDeviceServices, TheDeviceIdentifierIsTheDigestOfTheMachineIdentifier) {
  testsupport::TempDir dir;
  const std::string path = dir.file("machine-id");
  struct Case {
    const char* content;
    std::string identifier;
  };
  // Only the first line counts, with the blanks around it removed: in the second case the leading
  // spaces, the trailing ones, the carriage return and "more" all go, leaving the same identifier
  // as the first.
  const Case cases[] = {
      {"4c4c4544004d3510804ec4c04f4b3732\n", "4c4c4544004d3510804ec4c04f4b3732"},
      {"  4c4c4544004d3510804ec4c04f4b3732  \r\nmore", "4c4c4544004d3510804ec4c04f4b3732"},
      {"", ""},
      {" \n", ""},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(files::writeAtomically(path, std::string_view(c.content)));
    // Without an identifier the expected answer is empty, not the digest of an empty text.
    const std::string expected = c.identifier.empty() ? std::string() : Utilities::getMd5Hash(c.identifier);
    EXPECT_EQ(DesktopDeviceServices(path).runtimeDeviceIdentifier(), expected) << c.content;
  }
  EXPECT_EQ(DesktopDeviceServices(dir.file("missing")).runtimeDeviceIdentifier(), "");
  // A folder in the file's place is treated like a missing file: an empty answer and no exception.
  EXPECT_EQ(DesktopDeviceServices(dir.path()).runtimeDeviceIdentifier(), "");
}

TEST(DesktopDeviceServices, AnswersAsAPhoneWithoutTelephonyReadingTheGivenAddressFile) {
  DesktopDeviceServices desktop("/nonexistent/machine-id", "/nonexistent/address");
  EXPECT_TRUE(desktop.facilities().telephonyDeviceId().failed);
  // The address path is handed back as given, without a check that the file exists.
  EXPECT_EQ(desktop.facilities().wirelessAddressPath(), "/nonexistent/address");
  EXPECT_EQ(desktop.internalFilesPath(), "");
}

}  // namespace
}  // namespace tessarine
