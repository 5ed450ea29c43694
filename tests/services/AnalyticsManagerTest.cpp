// The analytics events on the headless backend: each event's name, its parameters in order with their
// types (events compare with the type of every value), and values read from the game manager and the
// sound service at the moment of sending.
#include "services/AnalyticsManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/headless/HeadlessRunner.h"
#include "platform/runtime/SceneObject.h"
#include "services/AudioManager.h"
#include "state/GameManager.h"
#include "support/TempDir.h"

namespace tessarine {
namespace {

// An event as the analytics service received it, comparable as a whole.
struct Event {
  std::string name;
  AnalyticsParameters parameters;
  // Comparing the variants compares the held type first, so an int 1 does not equal true.
  friend bool operator==(const Event&, const Event&) = default;
  // GoogleTest finds this function by argument-dependent lookup and uses it to print both sides of
  // a failed comparison.
  friend void PrintTo(const Event& event, std::ostream* out) {
    *out << event.name << " {";
    for (const auto& [key, value] : event.parameters) {
      *out << ' ' << key << '=';
      // Prints whichever type the value holds. The index written after the slash tells apart
      // values that look the same: true and the int 1 both print as 1.
      std::visit([out](const auto& v) { *out << v; }, value);
      *out << '/' << value.index();
    }
    *out << " }";
  }
};

// Fills a new record while it can still be changed and returns it as const, so no two cases share
// one.
std::shared_ptr<const GameData> recordAt(std::int32_t level, float time = 0.0F) {
  auto data = std::make_shared<GameData>();
  data->level = level;
  data->time = time;
  return data;
}

// A menu scene with the three services the events read from, after its first frame.
class Analytics : public ::testing::Test {
 protected:
  Analytics() {
    HeadlessOptions options;
    options.folders = dir.gameFolders();
    options.registerScenes = [](SceneCatalog& catalog) {
      // Runs at the start and again whenever a test reloads the scene, and each run creates
      // another set of the three services.
      catalog.add("Menu", [](Runtime& rt) {
        rt.createObject("GameManager").add<GameManager>();
        rt.createObject("AudioManager").add<AudioManager>();
        rt.createObject("AnalyticsManager").add<AnalyticsManager>();
      });
    };
    runner = std::make_unique<HeadlessRunner>(options);
    runner->start("Menu");
    runner->frame();
    forgetSent();  // only the events of the test itself
  }

  // Returns a copy in sending order, so events sent later do not change a list already taken.
  std::vector<Event> sent() const {
    std::vector<Event> events;
    for (const auto& [name, parameters] : runner->platform().analytics.events) events.push_back({name, parameters});
    return events;
  }
  void forgetSent() { runner->platform().analytics.events.clear(); }
  // Needs a living game manager, as the pointer is not checked. The test that destroys the manager
  // must not call this afterwards.
  GameManager& game() { return *GameManager::Instance; }
  AnalyticsManager& analytics() { return *AnalyticsManager::Instance; }

  // Declared before the runner and so destroyed after it: the folder exists for as long as the
  // runner may use it.
  testsupport::TempDir dir;
  std::unique_ptr<HeadlessRunner> runner;
};

TEST_F(Analytics, ACompletedLevelSendsTheCombinedThePerDifficultyAndTheSoundEvents) {
  struct Case {
    GameDifficulty difficulty;
    std::int32_t level, moves;
    float time;
    bool muted;
    const char* perDifficulty;
  };
  const Case cases[] = {
      {GameDifficulty::Easy, 7, 23, 41.5F, false, "levelCompleteEasy"},
      {GameDifficulty::Hard, 120, 4, 0.25F, true, "levelCompleteHard"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.perDifficulty);
    forgetSent();
    game().SetGameDifficulty(c.difficulty);
    game().SetGameData(recordAt(c.level, c.time));
    game().moves = c.moves;
    // Set directly instead of toggled, so the value does not depend on the case before.
    AudioManager::Instance->muted = c.muted;

    analytics().OnLevelComplete();

    // One call sends three events in this order. The second leaves out the difficulty because its
    // name already carries it.
    const std::vector<Event> expected = {
        {"levelCompleteCombined",
         {{"difficulty", std::string(difficultyName(c.difficulty))}, {"level", c.level}, {"moves", c.moves}, {"time", c.time}}},
        {c.perDifficulty, {{"level", c.level}, {"moves", c.moves}, {"time", c.time}}},
        {"Audio", {{"muted", c.muted}}},
    };
    EXPECT_EQ(sent(), expected);
  }
}

TEST_F(Analytics, AShareReportsItsOutcomeWithTheDifficultyAndLevelOrMinusOneWithoutARecord) {
  struct Case {
    GameDifficulty difficulty;
    std::shared_ptr<const GameData> record;
    bool succeed;
    std::int32_t level;
  };
  const Case cases[] = {
      {GameDifficulty::NotSet, recordAt(5), true, -1},  // no difficulty chosen
      {GameDifficulty::Medium, nullptr, false, -1},     // chosen, but nothing played
      {GameDifficulty::Medium, recordAt(5), true, 5},
  };
  for (const Case& c : cases) {
    forgetSent();
    // Clears all three records so that none from an earlier case can supply a level.
    game().easyGameData = game().mediumGameData = game().hardGameData = nullptr;
    game().SetGameDifficulty(GameDifficulty::Medium);
    game().SetGameData(c.record);
    // The record goes in while Medium is chosen, and the difficulty of the case follows. In the
    // first case a record at level 5 therefore exists, yet -1 is expected because no difficulty is
    // chosen.
    game().SetGameDifficulty(c.difficulty);

    analytics().OnShareButton(c.succeed);

    // Text values are built as std::string so that the variant holds its string type, which is
    // part of the comparison.
    const std::vector<Event> expected = {
        {"NativeShareButton", {{"succeed", c.succeed}, {"difficulty", std::string(difficultyName(c.difficulty))}, {"level", c.level}}}};
    EXPECT_EQ(sent(), expected) << difficultyName(c.difficulty);
  }
}

TEST_F(Analytics, LevelsReportOneForANeverPlayedDifficultyAndZeroAfterAReset) {
  game().easyGameData = nullptr;  // never played
  game().mediumGameData = recordAt(9);
  game().hardGameData = recordAt(3);

  analytics().OnTutorialReRead();
  // The reset is reported with the levels from before it; everything after it counts as reset.
  analytics().OnResetProgress();
  // Easy had no record before this call and still changes from 1 to 0, so a reset is told apart
  // from a difficulty that was never played.
  game().ResetProgress();
  analytics().OnTutorialReRead();
  analytics().OnResetProgress();

  const std::vector<Event> expected = {
      {"TutorialReRead", {{"easy", 1}, {"medium", 9}, {"hard", 3}}},
      {"resetProgress", {{"easy", 1}, {"medium", 9}, {"hard", 3}}},
      {"TutorialReRead", {{"easy", 0}, {"medium", 0}, {"hard", 0}}},
      {"resetProgress", {{"easy", 0}, {"medium", 0}, {"hard", 0}}},
  };
  EXPECT_EQ(sent(), expected);
}

TEST_F(Analytics, MenuAndTutorialEventsCarryTheirValues) {
  // Medium and hard have no record and count as level 1 each, which gives 31 + 2 + 3 - 6 = 30. The
  // 6 cancels the sum for three unplayed difficulties, 1 + 2 + 3, so that such a player would
  // score 0.
  game().easyGameData = recordAt(31);  // 31 + 2 x 1 + 3 x 1 - 6
  analytics().OnFacebookLikeButton();
  analytics().OnTwitterFollowButton();
  analytics().OnRateRequest(false);
  analytics().OnRateRequest(true);
  analytics().OnTutorialFinish(3);

  const std::vector<Event> expected = {
      {"FacebookLikeButton", {{"engagment", 30}}},
      {"TwitterFollowButton", {{"engagment", 30}}},
      {"RateRequest", {{"rated", false}, {"store", std::string("Google Play")}}},
      {"RateRequest", {{"rated", true}, {"store", std::string("Google Play")}}},
      {"Tutorial", {{"page", 3}}},
  };
  EXPECT_EQ(sent(), expected);
}

TEST_F(Analytics, ACopyFromAReloadedSceneRemovesItselfAndTheFirstKeepsSending) {
  AnalyticsManager* first = &analytics();
  runner->runtime().loadScene("Menu");
  runner->frames(2);
  EXPECT_EQ(AnalyticsManager::Instance, first);
  // The three first services outlive the reload and the three copies are gone; without their
  // removal there would be six objects.
  EXPECT_EQ(runner->runtime().rootObjects().size(), 3U);
  forgetSent();
  first->OnTutorialFinish(0);
  // Exactly one event: the first service still sends, and no copy sends a second.
  EXPECT_EQ(sent().size(), 1U);
}

TEST_F(Analytics, WithoutAGameManagerEventsAreDroppedWithAWarning) {
  GameManager::Instance->object().destroy();
  // The destroyed manager has to be gone before the calls below, so a frame runs first and the
  // assertion confirms it.
  runner->frame();
  ASSERT_EQ(GameManager::Instance, nullptr);
  analytics().OnLevelComplete();
  analytics().OnShareButton(true);
  // The sound event of a completed level is dropped as well, although the sound service it reads
  // is still there.
  EXPECT_TRUE(sent().empty());
  EXPECT_TRUE(runner->log().contains("Analytics event not sent, no game manager: levelCompleteCombined"));
  EXPECT_TRUE(runner->log().contains("Analytics event not sent, no game manager: NativeShareButton"));
}

}  // namespace
}  // namespace tessarine
