#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/facilities/WebView.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Routine.h"

namespace tessarine {

class EmbeddedWebViewHolder;
class SceneObject;

// Hosts the about and credits pages: copies the packaged pages into the data folder every time the menu
// scene starts and shows them in the platform's embedded web view, whose links open with the system.
//
// The view is made in the first step of the start routine, at the start of the host's first frame. The
// menu is created after the host and so starts after it; should anything call SetMargins, ShowFile,
// Show or Hide before the view exists all the same, the host remembers the margins, the page and the
// visibility asked for last, and gives them to the view as soon as it is made.
class WebView : public Component {
 public:
  WebView();

  // The object that carries the embedded web view, made by the host's start routine.
  SceneObject* webViewObject = nullptr;

  // Pixels from each edge of the screen.
  void SetMargins(int left, int top, int right, int bottom);
  // Loads "file://" + the data folder's "html" folder + path, and shows the view.
  void ShowFile(const std::string& path);
  void Show();
  void Hide();

  // The embedded view, or null before the start routine made it (or when the platform gave none).
  EmbeddedWebView* embeddedView() const;

  // The page files, in the order they are copied.
  static const std::array<const char*, 5> kPageFiles;
  // Settings the view is made with: a transparent background over the menu, a phone's user agent, and
  // the newer of two system views where a platform has two.
  static WebViewSettings viewSettings();
  // A script that points every link of the page at `prefix` + its former address, so that a tap hands
  // the address back to the game instead of leaving the page.
  static std::string linkRewritingScript(const std::string& prefix);

 protected:
  void onStart() override;

 private:
  void createEmbeddedView();
  bool prepareDestination();
  Routine copyPagesThroughRequests(std::string source);
  void applyRememberedRequests();
  void storePage(const std::string& name, const std::optional<std::vector<std::uint8_t>>& content);
  std::string pagesFolder() const;

  EmbeddedWebViewHolder* holder_ = nullptr;
  // What was asked of the view before it existed.
  std::optional<std::array<int, 4>> rememberedMargins_;
  std::optional<std::string> rememberedAddress_;
  std::optional<bool> rememberedVisible_;
};

}  // namespace tessarine
