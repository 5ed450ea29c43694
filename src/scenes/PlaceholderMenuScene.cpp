/*
 * Builds a plain menu scene in code and registers its builder with the scene catalog under
 * "MainMenu". The builder makes the camera and the two managers first, then the title and a column
 * of difficulty buttons. A press stores the chosen difficulty in the shared game manager, plays
 * the click and loads "Game".
 */
#include "scenes/PlaceholderMenuScene.h"

#include <array>

#include "platform/OrthographicCamera.h"
#include "platform/Runtime.h"
#include "platform/SceneCatalog.h"
#include "platform/SceneObject.h"
#include "platform/UiButton.h"
#include "platform/UiImage.h"
#include "platform/UiRect.h"
#include "platform/UiText.h"
#include "puzzle/Difficulty.h"
#include "services/AudioManager.h"
#include "state/GameManager.h"

namespace tessarine {

namespace {

constexpr Color kMenuBackgroundColor{0.07F, 0.08F, 0.12F, 1.0F};
constexpr Color kButtonColor{0.25F, 0.35F, 0.65F, 1.0F};

// Uses both manager instances without a null check, so it relies on buildMenu adding them before
// the buttons that call it.
void startGame(Runtime& runtime, GameDifficulty difficulty) {
  GameManager& manager = *GameManager::Instance;
  manager.SetGameDifficulty(difficulty);
  // The game opens on the saved board of the difficulty, never halfway through a slide.
  manager.SetTransitionState(TransitionState::NotSet);
  AudioManager::Instance->OnButtonClick();
  runtime.loadScene("Game");
}

void addDifficultyButton(Runtime& runtime, GameDifficulty difficulty, float offsetY) {
  const std::string name(difficultyName(difficulty));
  SceneObject& button = runtime.createObject(name);
  button.add<UiRect>().place({0.5F, 0.5F}, {320.0F, 96.0F}, {0.0F, offsetY});
  button.add<UiImage>(Sprite{}, kButtonColor);
  // The handler outlives this call, so the difficulty is captured by value; the runtime is held by
  // reference and must outlive the button.
  button.add<UiButton>().onPress([&runtime, difficulty] { startGame(runtime, difficulty); });
  SceneObject& label = runtime.createObject(name + " Label", &button);
  label.add<UiRect>().stretch();
  label.add<UiText>(name, 44.0F);
}

void buildMenu(Runtime& runtime) {
  runtime.createObject("Main Camera").add<OrthographicCamera>(5.0F).background = kMenuBackgroundColor;
  runtime.createObject("GameManager").add<GameManager>();
  runtime.createObject("AudioManager").add<AudioManager>();

  SceneObject& title = runtime.createObject("Title");
  title.add<UiRect>().place({0.5F, 1.0F}, {480.0F, 100.0F}, {0.0F, -180.0F});
  title.add<UiText>("Tessarine", 72.0F).bold = true;

  const std::array<GameDifficulty, 3> difficulties = {GameDifficulty::Easy, GameDifficulty::Medium, GameDifficulty::Hard};
  // The offsets run 140, 0 and -140 from the middle of the screen; with buttons 96 high that
  // leaves gaps of 44.
  float offsetY = 140.0F;
  for (GameDifficulty difficulty : difficulties) {
    addDifficultyButton(runtime, difficulty, offsetY);
    offsetY -= 140.0F;
  }
}

}  // namespace

void registerPlaceholderMenuScene(SceneCatalog& catalog) { catalog.add("MainMenu", buildMenu); }

}  // namespace tessarine
