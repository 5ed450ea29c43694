#pragma once

#include <cstdint>

#include "platform/runtime/Component.h"

namespace tessarine {

// The sound service: loads the three effects once, plays them unless the player has muted sound, and
// keeps the mute switch in the preference "mute". It survives every scene change.
class AudioManager : public Component {
 public:
  static inline AudioManager* Instance = nullptr;

  std::int32_t buttonClickID = 0;
  std::int32_t clickID = 0;
  std::int32_t winID = 0;
  bool muted = false;

  void PlaySound(std::int32_t id);
  void ToggleMute();
  bool GetMuted() const { return muted; }
  void OnTileRotate() { PlaySound(clickID); }
  void OnWin() { PlaySound(winID); }
  void OnButtonClick() { PlaySound(buttonClickID); }

 protected:
  void onCreate() override;
  void onStart() override { LoadSounds(); }
  void onDestroy() override;

 private:
  void LoadSounds();
};

}  // namespace tessarine
