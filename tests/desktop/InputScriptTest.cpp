/*
 * Checks the text scripts that play timed input into the game, and the test that decides which
 * strings may be opened as addresses. Scripts are parsed from strings for the grammar and the
 * error texts, and loaded from real files for the refusals that depend on the file itself. A
 * parsed script holds its events sorted by time and hands them out through takeDue as the clock
 * passes them. On failure the result is empty and the reason is in the error string.
 */
#include "platform/desktop/InputScript.h"

#include <gtest/gtest.h>

#include "platform/desktop/SystemUrlOpener.h"
#include "platform/storage/FileSystem.h"
#include "support/TempDir.h"

namespace tessarine {
namespace {

// The quit comes first in the text but last in the events, so the order is that of the times. The
// comment line, the blank line and the comment after the tap leave no event, which makes eight.
TEST(InputScript, ParsesEveryEventInTimeOrder) {
  std::string error;
  auto script = InputScript::parse(
      "# a play-through\n"
      "2.0 quit\n"
      "0.5 tap 270 480   # the middle\n"
      "\n"
      "1 back\n"
      "1.5 screenshot /tmp/shot.png\n"
      "1.2 pause\n1.3 resume\n1.4 press 1 2\n1.45 release 3 4\n",
      &error);
  ASSERT_TRUE(script) << error;
  const auto& events = script->events();
  ASSERT_EQ(events.size(), 8U);
  EXPECT_EQ(events[0].kind, ScriptEvent::Kind::Tap);
  EXPECT_EQ(events[0].point, (Vec2{270, 480}));
  EXPECT_EQ(events[1].kind, ScriptEvent::Kind::Back);
  EXPECT_EQ(events[6].path, "/tmp/shot.png");
  EXPECT_EQ(events[7].kind, ScriptEvent::Kind::Quit);

  // Each event is handed out once. By 1.25 the events at 0.5, 1 and 1.2 are due; asking again at
  // the same time gives none, and the last call takes the five from 1.3 to 2.
  EXPECT_EQ(script->takeDue(0.4).size(), 0U);
  EXPECT_EQ(script->takeDue(1.25).size(), 3U);
  EXPECT_EQ(script->takeDue(1.25).size(), 0U);
  EXPECT_EQ(script->takeDue(10).size(), 5U);
  EXPECT_TRUE(script->finished());
}

TEST(InputScript, ParsesRightClicksAndKeysWithTheirModifiers) {
  std::string error;
  auto script = InputScript::parse("0.1 rightclick 10 20\n0.2 key ctrl+shift+z\n0.3 key return\n0.4 key shift+space\n", &error);
  ASSERT_TRUE(script) << error;
  const auto& events = script->events();
  ASSERT_EQ(events.size(), 4U);
  EXPECT_EQ(events[0].kind, ScriptEvent::Kind::RightClick);
  EXPECT_EQ(events[0].point, (Vec2{10, 20}));
  EXPECT_EQ(events[1].kind, ScriptEvent::Kind::KeyDown);
  EXPECT_EQ(events[1].key, Key::Z);
  EXPECT_TRUE(events[1].modifiers.control && events[1].modifiers.shift);
  EXPECT_EQ(events[2].key, Key::Return);
  // Modifiers belong to a single line; those of the event before must not carry over.
  EXPECT_FALSE(events[2].modifiers.control || events[2].modifiers.shift);
  EXPECT_EQ(events[3].key, Key::Space);
  EXPECT_TRUE(events[3].modifiers.shift);
  // In turn: no key, a key name the script does not know, modifiers with no key after them, a
  // missing y, and two clicks short of coordinates.
  for (const char* bad : {"1 key\n", "1 key escape\n", "1 key ctrl+\n", "1 rightclick 5\n", "1 middleclick 5\n", "1 shiftclick\n"}) {
    EXPECT_FALSE(InputScript::parse(bad, &error)) << bad;
    // Searching backwards from position 0 can match only at the very start, so this asks whether
    // the message begins with the line number.
    EXPECT_EQ(error.rfind("line 1: ", 0), 0U) << bad;
  }
}

TEST(InputScript, ParsesTheClicksThatLockAPieceAndTheLockKey) {
  std::string error;
  auto script = InputScript::parse("0.1 middleclick 10 20\n0.2 shiftclick 30 40\n0.3 key l\n", &error);
  ASSERT_TRUE(script) << error;
  const auto& events = script->events();
  ASSERT_EQ(events.size(), 3U);
  EXPECT_EQ(events[0].kind, ScriptEvent::Kind::MiddleClick);
  EXPECT_EQ(events[0].point, (Vec2{10, 20}));
  EXPECT_EQ(events[1].kind, ScriptEvent::Kind::ShiftClick);
  EXPECT_EQ(events[1].point, (Vec2{30, 40}));
  // The key is written in lower case in the script.
  EXPECT_EQ(events[2].key, Key::L);
}

TEST(InputScript, RejectsMalformedLinesNamingTheLine) {
  struct Case {
    const char* text;
    const char* error;
  };
  const Case cases[] = {
      {"tap 1 2\n", "line 1: a time in seconds comes first"}, {"0.5 tap 1\n", "line 1: tap needs x and y"},
      {"\n0.5 jump\n", "line 2: unknown event 'jump'"},       {"-1 back\n", "line 1: a time in seconds comes first"},
      {"1 back now\n", "line 1: unexpected 'now'"},           {"1 screenshot\n", "line 1: screenshot needs a file"},
      {"1x back\n", "line 1: a time in seconds comes first"},
  };
  for (const Case& c : cases) {
    // A fresh string for each case, so a message left by the case before cannot pass for this one.
    std::string error;
    EXPECT_FALSE(InputScript::parse(c.text, &error)) << c.text;
    EXPECT_EQ(error, c.error) << c.text;
  }
}

// A folder or a missing file named as the script is an error the game reports, never a crash.
TEST(InputScript, AFolderOrAMissingFileIsAnErrorWithItsReason) {
  testsupport::TempDir dir;
  std::string error;
  EXPECT_FALSE(InputScript::load(dir.path(), &error).has_value());
  EXPECT_NE(error.find("is a folder"), std::string::npos) << error;
  EXPECT_FALSE(InputScript::load(dir.file("missing"), &error).has_value());
  EXPECT_NE(error.find("cannot open"), std::string::npos) << error;
  // A good file in the same folder loads, so the refusals above come from what was named and not
  // from the folder.
  ASSERT_TRUE(files::writeAtomically(dir.file("script"), std::string_view("0.5 quit\n")));
  EXPECT_TRUE(InputScript::load(dir.file("script"), &error).has_value()) << error;
}

// A script is bounded like the save files: /dev/zero or a huge file is refused, not read until memory
// runs out.
TEST(InputScript, AScriptLargerThan1MiBOrADeviceIsRefusedWithItsReason) {
  testsupport::TempDir dir;
  // Filled with valid seven-byte lines up to just under the limit: for 1 MiB, 1048576 bytes, that
  // is 149796 lines or 1048572 bytes. The file must load, which shows the bound does not refuse
  // scripts that still fit.
  std::string largest;
  while (largest.size() + 8 <= InputScript::kLargestScript) largest += "0 back\n";
  ASSERT_TRUE(files::writeAtomically(dir.file("largest"), std::string_view(largest)));
  std::string error;
  EXPECT_TRUE(InputScript::load(dir.file("largest"), &error).has_value()) << error;
  // The added bytes are empty lines, which the parser accepts, so size is the one reason left to
  // refuse this file.
  ASSERT_TRUE(files::writeAtomically(dir.file("larger"), largest + std::string(InputScript::kLargestScript, '\n')));
  EXPECT_FALSE(InputScript::load(dir.file("larger"), &error).has_value());
  EXPECT_NE(error.find("is larger than 1 MiB"), std::string::npos) << error;
  // The device never reports an end, so it has to be refused for its kind and not for its length.
  EXPECT_FALSE(InputScript::load("/dev/zero", &error).has_value());
  EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;
}

TEST(SystemUrlOpener, OpensOnlyWhatLooksLikeAnAddress) {
  EXPECT_TRUE(SystemUrlOpener::looksLikeAnAddress("https://example.org/page?x=1"));
  EXPECT_TRUE(SystemUrlOpener::looksLikeAnAddress("market://details?id=com.tessarine.game"));
  // A scheme and a colon are enough; the two slashes are not required.
  EXPECT_TRUE(SystemUrlOpener::looksLikeAnAddress("mailto:hello@example.org"));
  EXPECT_FALSE(SystemUrlOpener::looksLikeAnAddress("--help"));
  // A leading dash is refused even when a colon follows, since such a string can be taken for a
  // command-line option.
  EXPECT_FALSE(SystemUrlOpener::looksLikeAnAddress("-x:y"));
  EXPECT_FALSE(SystemUrlOpener::looksLikeAnAddress("no scheme here"));
  // A scheme with nothing after it is not an address.
  EXPECT_FALSE(SystemUrlOpener::looksLikeAnAddress("http:"));
  // A line break spoils an otherwise well-formed address.
  EXPECT_FALSE(SystemUrlOpener::looksLikeAnAddress("https://a\nb"));
  EXPECT_FALSE(SystemUrlOpener::looksLikeAnAddress(""));
}

}  // namespace
}  // namespace tessarine
