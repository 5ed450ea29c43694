#pragma once

#include <memory>
#include <string>

#include "platform/Component.h"
#include "platform/Routine.h"

namespace tessarine {

class EmbeddedWebView;
class SceneObject;

// Hosts the about and credits pages: copies the packaged pages into the data folder every time the menu
// scene starts and shows them in the platform's embedded web view, whose links open with the system.
class WebView : public Component {
 public:
  // The object that carries the embedded web view, made by the host's start routine.
  SceneObject* webViewObject = nullptr;

  void SetMargins(int left, int top, int right, int bottom);
  // Loads "file://" + the data folder's "html" folder + path, and shows the view.
  void ShowFile(const std::string& path);
  void Show();
  void Hide();

  // The embedded view, or null before the start routine made it.
  EmbeddedWebView* embeddedView() const;

 protected:
  void onStart() override;

 private:
  Routine copyPagesAndStart();
};

}  // namespace tessarine
