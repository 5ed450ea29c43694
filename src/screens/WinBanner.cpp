#include "screens/WinBanner.h"

#include <string>

#include "platform/runtime/Math.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/SpriteNode.h"
#include "platform/runtime/UiButton.h"
#include "platform/runtime/UiImage.h"
#include "platform/runtime/UiText.h"
#include "state/Constants.h"
#include "state/GameManager.h"
#include "state/Utilities.h"

namespace tessarine {

namespace {

// The level of the current difficulty; -1 (no milestone) when there is no game manager to ask.
std::int32_t currentLevel() { return GameManager::Instance ? GameManager::Instance->GetGameLevel() : -1; }

}  // namespace

std::optional<std::size_t> winMessageIndex(std::int32_t level) {
  // The order matters only for the named levels, which are no multiples of 100.
  if (level == 50) return 2;
  if (level == 20) return 1;
  if (level == 10) return 0;
  if (level % 1000 == 0) return 4;
  if (level % 100 == 0) return 3;
  return std::nullopt;
}

void WinBanner::Show() {
  const std::optional<std::size_t> message = winMessageIndex(currentLevel());
  if (!message) return;
  if (topText) topText->text = std::string(Constants::WinMessages[*message]);
  celebratedLevel_ = currentLevel();
  SetPlateTakesTaps(true);
  hidden = true;
  SetBannerObjectsActive(true);
  if (levelText) levelText->text = std::to_string(currentLevel());
  // A fade-out that is still running is turned round from where it stands.
  fading = true;
}

void WinBanner::OnPress() {
  if (!hidden) fading = true;
}

void WinBanner::Hide() {
  hidden = false;
  fading = true;
}

void WinBanner::SetAlpha(float alpha) {
  Utilities::SetTransparency(banner ? banner->get<UiImage>() : nullptr, alpha);
  Utilities::SetTransparency(starburst ? starburst->get<SpriteNode>() : nullptr, alpha);
  Utilities::SetTransparency(levelText, alpha);
  Utilities::SetTransparency(topText, alpha);
  Utilities::SetTransparency(bottomText, alpha);
}

void WinBanner::FadeStep() {
  if (!fading) return;
  if (fadeTimer < 1.0F) {
    // A fade time of zero or less would never finish: such a fade completes in one step.
    fadeTimer = fadeTime > 0.0F ? fadeTimer + runtime().frameTime() / fadeTime : 1.0F;
    // The clamped weight makes the last step land exactly on 1 or 0.
    SetAlpha(hidden ? lerp(0.0F, 1.0F, clamp01(fadeTimer)) : lerp(1.0F, 0.0F, clamp01(fadeTimer)));
    return;
  }
  // The frame after the fade reached its end.
  fadeTimer = 0.0F;
  fading = false;
  hidden = !hidden;
  if (hidden) SetBannerObjectsActive(false);
}

void WinBanner::FollowTheBoard() {
  const GameManager* game = GameManager::Instance;
  SetPlateTakesTaps(game && game->GetGameState() == GameState::Solved && game->GetGameLevel() == celebratedLevel_);
}

void WinBanner::SetPlateTakesTaps(bool takes) {
  if (!banner || takes == plateTakesTaps_) return;
  plateTakesTaps_ = takes;
  if (auto* button = banner->get<UiButton>()) button->setEnabled(takes);
  if (auto* picture = banner->get<UiImage>()) {
    if (!plateBlocksPointer_) plateBlocksPointer_ = picture->blocksPointer;
    picture->blocksPointer = takes && *plateBlocksPointer_;
  }
}

void WinBanner::SetBannerObjectsActive(bool active) {
  if (banner) banner->setActive(active);
  if (starburst) starburst->setActive(active);
}

}  // namespace tessarine
