#include "services/AnalyticsManager.h"

#include <string>
#include <utility>

#include "platform/facilities/AnalyticsSink.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"
#include "puzzle/Difficulty.h"
#include "services/AudioManager.h"
#include "services/SingleInstance.h"
#include "state/Constants.h"
#include "state/GameManager.h"

namespace tessarine {

namespace {

// The services every event reads from. They are made with the first scene, so a missing one is a
// broken scene: the event is dropped with a warning rather than read through nothing.
GameManager* gameManagerFor(Runtime& runtime, const char* event) {
  if (!GameManager::Instance) runtime.log().warning(std::string("Analytics event not sent, no game manager: ") + event);
  return GameManager::Instance;
}

// The three difficulties' levels, easy, medium, hard: 1 for one never played, 0 after a reset.
AnalyticsParameters difficultyLevels(const GameManager& game) {
  return {{"easy", game.GetEasyLevel()}, {"medium", game.GetMediumLevel()}, {"hard", game.GetHardLevel()}};
}

// Seconds spent unsolved on the current record; a missing record has spent none.
float currentRecordTime(const GameManager& game) {
  const auto record = game.GetGameData();
  return record ? record->time : 0.0F;
}

}  // namespace

// The first analytics service becomes Instance and keeps its object across scene changes; a later copy
// removes its own object at once.
void AnalyticsManager::onCreate() { becomeTheInstance(Instance, *this); }

void AnalyticsManager::onDestroy() { leaveTheInstance(Instance, *this); }

void AnalyticsManager::OnShareButton(bool succeed) {
  const GameManager* game = gameManagerFor(runtime(), "NativeShareButton");
  if (!game) return;
  runtime().analytics().send(
      "NativeShareButton",
      {{"succeed", succeed}, {"difficulty", std::string(difficultyName(game->gameDifficulty))}, {"level", game->GetGameLevel()}});
}

void AnalyticsManager::OnFacebookLikeButton() {
  const GameManager* game = gameManagerFor(runtime(), "FacebookLikeButton");
  if (!game) return;
  // "engagment" is the parameter's name as the reports know it.
  runtime().analytics().send("FacebookLikeButton", {{"engagment", game->GetEngagementScore()}});
}

void AnalyticsManager::OnTwitterFollowButton() {
  const GameManager* game = gameManagerFor(runtime(), "TwitterFollowButton");
  if (!game) return;
  runtime().analytics().send("TwitterFollowButton", {{"engagment", game->GetEngagementScore()}});
}

void AnalyticsManager::OnRateRequest(bool rated) {
  runtime().analytics().send("RateRequest", {{"rated", rated}, {"store", std::string(Constants::ShareApplication)}});
}

void AnalyticsManager::OnTutorialFinish(std::int32_t page) { runtime().analytics().send("Tutorial", {{"page", page}}); }

void AnalyticsManager::OnTutorialReRead() {
  const GameManager* game = gameManagerFor(runtime(), "TutorialReRead");
  if (!game) return;
  runtime().analytics().send("TutorialReRead", difficultyLevels(*game));
}

void AnalyticsManager::OnLevelComplete() {
  const GameManager* game = gameManagerFor(runtime(), "levelCompleteCombined");
  if (!game) return;
  const std::string difficulty(difficultyName(game->gameDifficulty));
  AnalyticsSink& analytics = runtime().analytics();
  analytics.send("levelCompleteCombined",
                 {{"difficulty", difficulty}, {"level", game->GetGameLevel()}, {"moves", game->moves}, {"time", currentRecordTime(*game)}});
  analytics.send("levelComplete" + difficulty,
                 {{"level", game->GetGameLevel()}, {"moves", game->moves}, {"time", currentRecordTime(*game)}});
  if (!AudioManager::Instance) {
    runtime().log().warning("Analytics event not sent, no sound service: Audio");
    return;
  }
  analytics.send("Audio", {{"muted", AudioManager::Instance->GetMuted()}});
}

void AnalyticsManager::OnResetProgress() {
  const GameManager* game = gameManagerFor(runtime(), "resetProgress");
  if (!game) return;
  runtime().analytics().send("resetProgress", difficultyLevels(*game));
}

}  // namespace tessarine
