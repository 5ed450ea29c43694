#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "platform/runtime/Component.h"

namespace tessarine {

class SceneObject;
class UiText;

// Which win message a solved level earns, as an index into Constants::WinMessages: 10, 20 and 50 have
// their own, every multiple of 1000 "Piping Hot!" and every other multiple of 100 "Amazing!". Other
// levels earn none. The remainders are signed, so level 0 counts as a multiple of 1000 and the -1 of a
// missing progress record matches nothing.
std::optional<std::size_t> winMessageIndex(std::int32_t level);

// The celebration banner of the game screen: on milestone levels it fades in over a starburst with a
// message, the level number and a fixed line, and it fades out when the player moves on.
//
// Its state is the pair (hidden, fading): Invisible (true, false), Fading in (true, true), Visible
// (false, false) and Fading out (false, true). An interrupted fade keeps its progress and runs on in
// the other direction. The component must sit on an object that stays active: it deactivates the
// banner and the starburst after every fade-out.
class WinBanner : public Component {
 public:
  // Seconds of one fade, in or out.
  float fadeTime = 0.5F;
  // The banner plate: an object with a picture of the interface layer.
  SceneObject* banner = nullptr;
  // The starburst behind the plate: an object drawn as a sprite node.
  SceneObject* starburst = nullptr;
  UiText* levelText = nullptr;
  UiText* topText = nullptr;
  // A fixed line from the scene; the banner only fades it.
  UiText* bottomText = nullptr;
  // Progress of the running fade, 0 to 1 (a fraction, not seconds).
  float fadeTimer = 0.0F;
  // Whether the banner was invisible when the running fade began: true fades in, false fades out.
  bool hidden = true;
  bool fading = false;

  // Shows the banner for the level just solved, when it is a milestone; does nothing otherwise.
  void Show();
  // Fades a fully shown banner out; ignored while the banner is invisible or still fading in.
  void OnPress();
  // Fades out from full opacity, whatever the banner was doing.
  void Hide();
  // The opacity of the plate, the starburst and the three lines; their colours stay.
  void SetAlpha(float alpha);

 protected:
  // Every element starts transparent.
  void onCreate() override { SetAlpha(0.0F); }
  // Busy while it fades; else it follows the board.
  FrameDemand frameDemand() const override { return fading ? FrameDemand::nextFrame() : FrameDemand::followsOthers(); }
  void onFrame() override {
    FadeStep();
    FollowTheBoard();
  }

 private:
  void FadeStep();
  void SetBannerObjectsActive(bool active);
  // A banner still shown when the next board has come (a quick Next during its fade-in) stays as it
  // is, but lets the taps through to that board: the plate takes taps only while the solved board it
  // celebrates is the one in play.
  void FollowTheBoard();
  void SetPlateTakesTaps(bool takes);

  std::int32_t celebratedLevel_ = -1;
  bool plateTakesTaps_ = true;
  std::optional<bool> plateBlocksPointer_;  // the scene's own choice for the plate's picture
};

}  // namespace tessarine
