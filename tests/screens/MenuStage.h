#pragma once

// The real "Splash" and "MainMenu" scenes on the headless backend, over temporary folders that outlive
// restarts, with a stand-in "Game" scene so that entering the game shows as a scene change.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/headless/HeadlessRunner.h"
#include "platform/runtime/OrthographicCamera.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/UiButton.h"
#include "platform/runtime/UiText.h"
#include "platform/storage/PreferenceStore.h"
#include "scenes/MainMenuScene.h"
#include "scenes/SplashScene.h"
#include "screens/MainMenu.h"
#include "screens/Tutorial.h"
#include "state/GameManager.h"
#include "support/TempDir.h"

namespace tessarine::testsupport {

class MenuStage : public ::testing::Test {
 protected:
  MenuStage() : data(dir.subdirectory("data")) {}
  ~MenuStage() override { runner.reset(); }

  // Builds the scene; its first frame has not run yet.
  void open(const std::string& scene, int width = 540, int height = 960) {
    runner.reset();
    HeadlessOptions options;
    options.width = width;
    options.height = height;
    options.folders = {data, dir.subdirectory("cache"), std::string(TESSARINE_SOURCE_DIR) + "/assets"};
    options.registerScenes = [](SceneCatalog& catalog) {
      registerSplashScene(catalog);
      registerMainMenuScene(catalog);
      catalog.add("Game", [](Runtime& rt) { rt.createObject("Main Camera").add<OrthographicCamera>(); });
    };
    runner = std::make_unique<HeadlessRunner>(options);
    runner->start(scene);
  }
  // The menu after its first frame, as the splash leaves it: the services come from the splash.
  void startMenu(int width = 540, int height = 960) {
    open("Splash", width, height);
    runner->frame();
    runtime().loadScene("MainMenu");
    runner->frame();
    runner->frame();
    ASSERT_EQ(runtime().sceneName(), "MainMenu");
  }
  // Preferences written before the game starts, as an earlier run would have left them.
  PreferenceStore storedPreferences() { return PreferenceStore(data + "/preferences.json", scratchLog); }

  Runtime& runtime() { return runner->runtime(); }
  HeadlessPlatform& platform() { return runner->platform(); }
  PreferenceStore& preferences() { return runtime().preferences(); }
  GameManager& manager() { return *GameManager::Instance; }
  MainMenu& menu() { return *runtime().find("MainMenu")->get<MainMenu>(); }
  Tutorial& tutorial() { return *menu().tutorial->get<Tutorial>(); }
  HeadlessWebView& webView() { return *platform().webViews.views.back(); }

  // Active in the hierarchy: its own flag and all its parents'.
  bool shows(const std::string& name) { return runtime().find(name) != nullptr; }
  // A tap on the named element; the press runs in the next frame, which this runs.
  void press(const std::string& name) {
    ASSERT_TRUE(runner->tapUi(name)) << name << " is not on the screen";
    runner->frame();
  }
  void back() {
    runner->back();
    runner->frame();
  }
  UiButton& button(const std::vector<SceneObject*>& buttons, int index) {
    return *buttons.at(static_cast<std::size_t>(index))->get<UiButton>();
  }
  std::string skipLabel(int page) { return tutorial().skipButtons.at(static_cast<std::size_t>(page))->findInChildren<UiText>()->text; }

  std::vector<std::string> eventNames() const {
    std::vector<std::string> names;
    for (const auto& event : runner->platform().analytics.events) names.push_back(event.name);
    return names;
  }
  const RecordingAnalyticsSink::Event* lastEvent(const std::string& name) const { return runner->platform().analytics.last(name); }
  template <typename T>
  static T parameter(const RecordingAnalyticsSink::Event& event, const std::string& name) {
    for (const auto& [key, value] : event.parameters) {
      if (key == name) return std::get<T>(value);
    }
    ADD_FAILURE() << "no parameter " << name << " in " << event.name;
    return T{};
  }

  TempDir dir;
  std::string data;
  Log scratchLog;
  std::unique_ptr<HeadlessRunner> runner;
};

}  // namespace tessarine::testsupport
