#include "board/BoardSlides.h"

#include "board/Game.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"
#include "state/GameManager.h"
#include "state/PlayerSettings.h"

namespace tessarine {

void BoardSlides::out() {
  Transform& place = game_.object().transform();
  if (place.position().y < distance()) {
    place.translate(Vec3{0.0F, 1.0F, 0.0F} * (game_.runtime().frameTime() * speed()));
    return;
  }
  // At the end of its slide (one visible height above its place, or the short nudge of "Reduce
  // motion"): the board has left.
  GameManager::Instance->SetTransitionState(TransitionState::TransitionIn);
  game_.lifecycle_.reportLevelComplete();
  if (game_.callback) game_.callback(game_.object());
}

float BoardSlides::distance() const {
  return PlayerSettings::current().reduceMotion ? Game::kReducedSlideShare * 2.0F * game_.halfHeight : 2.0F * game_.halfHeight;
}

float BoardSlides::speed() const {
  return PlayerSettings::current().reduceMotion ? Game::kReducedSlideSpeedShare * game_.transitionSpeed : game_.transitionSpeed;
}

void BoardSlides::in() {
  Transform& place = game_.object().transform();
  if (place.position().y < 0.0F) {
    place.translate(Vec3{0.0F, 1.0F, 0.0F} * (game_.runtime().frameTime() * speed()));
  } else {
    GameManager::Instance->SetTransitionState(TransitionState::NotSet);
  }
  // A long frame may carry the board past its place: it stops exactly there.
  if (place.position().y > 0.0F) place.setPosition({0.0F, 0.0F, 0.0F});
}

}  // namespace tessarine
