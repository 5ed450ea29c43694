// The rating request's day arithmetic: day numbers are 32-bit floats and their differences are taken in
// 32-bit floats, and the day clock counts days since 1970-01-01 00:00 UTC.
#include <gtest/gtest.h>

#include <ctime>
#include <memory>
#include <optional>

#include "FakeDeviceServices.h"
#include "platform/headless/HeadlessRunner.h"
#include "platform/runtime/SceneObject.h"
#include "state/DayClock.h"
#include "state/GameManager.h"
#include "state/PreferenceKeys.h"
#include "state/Utilities.h"
#include "support/TempDir.h"

namespace tessarine {
namespace {

// A game whose only scene holds a game manager, with an Easy record that makes the player eligible.
class RatingPolicy : public ::testing::Test {
 protected:
  RatingPolicy() {
    device.internalFolder = dir.subdirectory("internal");
    Utilities::setDeviceServices(&device);
    HeadlessOptions options;
    options.folders = dir.gameFolders();
    options.registerScenes = [](SceneCatalog& catalog) {
      catalog.add("Menu", [](Runtime& rt) { rt.createObject("GameManager").add<GameManager>(); });
    };
    runner = std::make_unique<HeadlessRunner>(options);
    runner->start("Menu");
    auto record = std::make_shared<GameData>();
    record->level = 31;  // a score of 30
    GameManager::Instance->easyGameData = record;
  }
  ~RatingPolicy() override {
    runner.reset();
    Utilities::setDeviceServices(nullptr);
    DayClock::setSource(nullptr);
  }

  void setToday(double days) {
    DayClock::setSource([days] { return days; });
  }
  PreferenceStore& preferences() { return runner->runtime().preferences(); }
  GameManager& manager() const { return *GameManager::Instance; }

  testsupport::TempDir dir;
  testsupport::FakeDeviceServices device;
  std::unique_ptr<HeadlessRunner> runner;
};

// Near day 20000 a float's step is 1/512 day: these clocks round to a whole day in float, while in
// double they stay just short of it or just past it.
TEST_F(RatingPolicy, DayDifferencesAreTakenInThirtyTwoBitFloats) {
  struct Case {
    const char* name;
    double today;
    std::optional<float> lastRequest;
    bool ask;
  };
  const Case cases[] = {
      // 0.9995 days after the first run in double, a full day in float: the first day is over.
      {"FirstDayOverInFloat", 20000.9995, std::nullopt, true},
      // 6.0005 days after the refusal in double, exactly 6 in float: not yet more than six days.
      {"SixDaysExactlyInFloat", 20106.0005, 20100.0F, false},
  };
  // In this order: the first case is asked before any refusal is stored.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    preferences().setFloat(PreferenceKeys::FirstRun, 20000.0F);
    if (c.lastRequest) preferences().setFloat(PreferenceKeys::LastRatingRequest, *c.lastRequest);
    ASSERT_EQ(preferences().hasKey(PreferenceKeys::LastRatingRequest), c.lastRequest.has_value());
    setToday(c.today);
    EXPECT_EQ(manager().AskForRating(), c.ask);
  }
}

TEST_F(RatingPolicy, APostponementStoresTheDayNumberAsAFloat) {
  setToday(20050.0005);
  manager().PostponeRating();
  EXPECT_EQ(preferences().getFloat(PreferenceKeys::LastRatingRequest), 20050.0F);
}

TEST(DayClock, CountsDaysSinceTheStartOf1970InUtc) {
  DayClock::setSource(nullptr);
  const double before = static_cast<double>(std::time(nullptr));
  const double days = DayClock::systemDays();
  const double after = static_cast<double>(std::time(nullptr));
  // The C clock counts seconds since 1970-01-01 00:00 UTC. It may be read from a coarser clock than the
  // system clock, so a minute either way is allowed: a wrong epoch or unit is off by far more.
  constexpr double kSlackSeconds = 60.0;
  EXPECT_GE(days, (before - kSlackSeconds) / 86400.0);
  EXPECT_LE(days, (after + kSlackSeconds) / 86400.0);
  // Without a replacement source the current day number is the system clock's, narrowed to a float.
  EXPECT_NEAR(DayClock::currentDayNumber(), static_cast<float>(DayClock::systemDays()), 1.0F / 256.0F);
}

// The whole chain on the real clock: a first run half a day ago still blocks the request, two days ago
// no longer does.
TEST_F(RatingPolicy, TheRealClockDecidesTheFirstDay) {
  DayClock::setSource(nullptr);
  const auto now = static_cast<float>(static_cast<double>(std::time(nullptr)) / 86400.0);
  preferences().setFloat(PreferenceKeys::FirstRun, now - 0.5F);
  EXPECT_FALSE(manager().AskForRating());
  preferences().setFloat(PreferenceKeys::FirstRun, now - 2.0F);
  EXPECT_TRUE(manager().AskForRating());
}

}  // namespace
}  // namespace tessarine
