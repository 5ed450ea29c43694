#pragma once

#include <cstdint>

#include "platform/runtime/Component.h"

namespace tessarine {

// Builds and sends the gameplay and menu events to the analytics service. It keeps no state: every value
// is read from the game manager, the sound service or the caller when the event is sent. It survives
// every scene change.
class AnalyticsManager : public Component {
 public:
  static inline AnalyticsManager* Instance = nullptr;

  void OnShareButton(bool succeed);
  void OnFacebookLikeButton();
  void OnTwitterFollowButton();
  void OnRateRequest(bool rated);
  void OnTutorialFinish(std::int32_t page);
  void OnTutorialReRead();
  // "levelCompleteCombined", then "levelComplete" + the difficulty's name, then "Audio".
  void OnLevelComplete();
  void OnResetProgress();

 protected:
  void onCreate() override;
  void onDestroy() override;
};

}  // namespace tessarine
