// Tessarine. Until the desktop window exists, this runs the demo scene on the headless backend for a few
// frames and prints what the last frame drew.
#include <cstdio>
#include <string>
#include <vector>

#include "platform/Folders.h"
#include "platform/headless/HeadlessRunner.h"
#include "scenes/DemoScene.h"

int main(int argc, char** argv) {
  using namespace tessarine;
  std::vector<std::string> arguments(argv + 1, argv + argc);
  HeadlessOptions options;
  options.folders = Folders::resolve(Folders::takeOverrides(arguments), Folders::processEnvironment(), Folders::executablePath());
  options.registerScenes = registerDemoScene;
  options.echoLog = true;
  HeadlessRunner runner(options);
  runner.start("Demo");
  runner.frames(3);

  const FrameRecord& frame = runner.lastFrame();
  std::printf("Tessarine: frame %llu of the demo scene, %d x %d pixels\n", static_cast<unsigned long long>(frame.frame), frame.width, frame.height);
  for (const RecordedSprite& sprite : frame.sprites) {
    std::printf("  sprite %-8s %-10s at (%5.2f, %5.2f) tint (%.2f, %.2f, %.2f, %.2f)\n", sprite.object.c_str(), sprite.sprite.c_str(),
                static_cast<double>(sprite.position.x), static_cast<double>(sprite.position.y), static_cast<double>(sprite.tint.r),
                static_cast<double>(sprite.tint.g), static_cast<double>(sprite.tint.b), static_cast<double>(sprite.tint.a));
  }
  for (const RecordedUi& element : frame.ui) {
    if (element.kind == UiDraw::Kind::Text) std::printf("  text   \"%s\"\n", element.text.c_str());
  }
  runner.quit();
  return 0;
}
