#pragma once

#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "platform/facilities/Display.h"
#include "platform/runtime/AccessibleTree.h"

namespace tessarine {

class PlaceholderAdService;
struct AccessibleNode;
struct AccessibleTree;
struct UiDraw;

// The browser's screen. Each sprite and interface element of the frame is one element of the page in
// a slot by draw order, placed where the draw list's pixel places put it. Only the slots that the draw
// marks name are told, with their marks, and the page changes only what the marks say changed (the
// picture, place, turn, tint, words), so that an idle board costs the browser next to nothing and
// turning pieces are moved by the compositor. Pictures are the packaged SVG files, drawn by the
// browser at the device's pixel ratio.
class WebDisplay : public Display {
 public:
  ScreenSize size() const override;
  void setFullScreen(bool fullScreen) override { fullScreen_ = fullScreen; }
  bool fullScreen() const override { return fullScreen_; }
  void setTargetFrameRate(int framesPerSecond) override { targetFrameRate_ = framesPerSecond; }
  int targetFrameRate() const override { return targetFrameRate_; }
  void present(const DrawList& frame) override;
  std::optional<RgbImage> capture() override;
  // The page mirrors the interface and the board for screen readers.
  bool wantsAccessibleTree() const override { return true; }
  // The placeholder banner is shown over the game while the ad service shows one.
  void showAdvertsOf(const PlaceholderAdService& ads) { ads_ = &ads; }

  // While one call from the page into the game runs (a frame, a timer's wake of sixty steps), the
  // screen's size is read from the page once: the game asks for it several times a step, each question
  // a crossing into the page, and the page measures its screen anew only in its resize handlers, which
  // run between such calls. Outside a hold every question reads the page.
  class SizeHeld {
   public:
    explicit SizeHeld(const WebDisplay& display);
    ~SizeHeld();
    SizeHeld(const SizeHeld&) = delete;
    SizeHeld& operator=(const SizeHeld&) = delete;

   private:
    const WebDisplay& display_;
  };

 private:
  ScreenSize pageSize() const;
  void defineOnce(int spriteId, const std::string& name);
  void drawSprites(const DrawList& frame);
  void drawInterface(const DrawList& frame);

  // The accessible tree goes to the page node by node, and cell by cell, only where it changed.
  void tellAccessible(const AccessibleTree& tree, float screenHeight);
  bool tellNode(std::size_t slot, const AccessibleNode& node, float screenHeight);
  void tellCells(std::size_t slot, const AccessibleNode& node, bool anew, float screenHeight);

  bool fullScreen_ = true;
  int targetFrameRate_ = 60;
  int lastWidth_ = 0;
  int lastHeight_ = 0;
  const PlaceholderAdService* ads_ = nullptr;
  std::unordered_set<int> definedSprites_;
  std::vector<AccessibleNode> toldAccessible_;  // per accessible slot, as the page last heard it
  bool accessibleTold_ = false;
  mutable int sizeHolds_ = 0;  // holds may nest: a call back into the game from the page
  mutable std::optional<ScreenSize> heldSize_;
};

}  // namespace tessarine
