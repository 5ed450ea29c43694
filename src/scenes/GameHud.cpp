#include "scenes/GameHud.h"

#include <algorithm>
#include <functional>
#include <string>

#include "board/BoardTools.h"
#include "board/SideColumns.h"
#include "board/WideScreenLayout.h"
#include "platform/facilities/AdService.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/SpriteNode.h"
#include "platform/runtime/UiButton.h"
#include "platform/runtime/UiImage.h"
#include "platform/runtime/UiRect.h"
#include "platform/runtime/UiText.h"
#include "puzzle/BoardGeometry.h"
#include "screens/GameAnnouncer.h"
#include "screens/GameUserInterface.h"
#include "screens/LeftHandMirror.h"
#include "screens/WinBanner.h"

namespace tessarine {

namespace {

// The display is laid out for a 540 x 960 portrait screen and scales with it. The board fills at most
// the middle 75 % of the height, so a header and a bottom bar of about a seventh of the height each stay
// clear of it; the main pipes run on under both bars, as if into the wall.
constexpr float kHeaderHeight = 132.0F;
// The top of the screen where the banner advertisement shows during play (a smart banner of 50
// density-independent pixels is 75 reference pixels high).
constexpr float kAdvertBand = 76.0F;
constexpr float kBottomBarHeight = 136.0F;
constexpr float kBarEdgeHeight = 2.0F;
constexpr float kRoundButtonSize = 92.0F;
constexpr float kIconInset = 18.0F;
constexpr float kBarMargin = 16.0F;
constexpr float kButtonGap = 12.0F;
constexpr Vec2 kNextButtonSize{196.0F, 92.0F};
// The banner keeps close to its picture's 1024 x 360, a little taller for its three lines.
constexpr Vec2 kBannerSize{520.0F, 250.0F};
// In world units: the game camera sees 10 units from top to bottom, so 7 units reach past the banner.
constexpr float kStarburstSize = 7.0F;
// Above the board's tiles and plugs, under the interface layer.
constexpr int kStarburstDrawOrder = 10;

// Colours for the dark navy background, the light pipes and the blue water.
// Opaque: the main pipes run on under the bars, and nothing of them shows through.
constexpr Color kBarColor{0.04F, 0.11F, 0.18F, 1.0F};
constexpr Color kBarEdgeColor{0.62F, 0.83F, 0.92F, 0.35F};
constexpr Color kTitleColor{0.96F, 0.98F, 1.0F, 1.0F};
constexpr Color kLevelLineColor{0.62F, 0.80F, 1.0F, 1.0F};
constexpr Color kRoundButtonColor{0.20F, 0.40F, 0.60F, 1.0F};
constexpr Color kIconColor{0.96F, 0.98F, 1.0F, 1.0F};
// The one warm colour of the screen marks the way on.
constexpr Color kNextButtonColor{1.0F, 0.74F, 0.26F, 1.0F};
constexpr Color kNextLabelColor{0.07F, 0.14F, 0.25F, 1.0F};
constexpr Color kStarburstColor{1.0F, 0.88F, 0.50F, 1.0F};
constexpr Color kBannerMessageColor{0.98F, 0.99F, 1.0F, 1.0F};
constexpr Color kBannerLevelColor{1.0F, 0.86F, 0.36F, 1.0F};
constexpr Color kBannerLineColor{0.86F, 0.94F, 1.0F, 1.0F};
// The share-failure dialog: an opaque card just inside the panel picture's rounded rim.
constexpr Vec2 kShareFailPanelSize{440.0F, 300.0F};
constexpr Vec2 kShareFailCardSize{416.0F, 276.0F};
constexpr Color kDialogCardColor{0.05F, 0.12F, 0.20F, 1.0F};

constexpr Color kStatsLineColor{0.78F, 0.88F, 0.98F, 0.92F};
constexpr Color kParMessageColor{1.0F, 0.80F, 0.36F, 1.0F};
constexpr float kSmallLineFont = 19.0F;
constexpr const char* kParMessage = "Solved at par!";

// The board's tools: a row of smaller round buttons, shrinking to kToolRowMinHeight where the screen
// leaves less room beside the board.
constexpr float kToolRowHeight = 84.0F;
constexpr float kToolRowMinHeight = 60.0F;
constexpr float kToolButtonMargin = 6.0F;
constexpr float kToolIconInset = 10.0F;
constexpr Color kLockOnIconColor{0.07F, 0.14F, 0.25F, 1.0F};
constexpr Vec2 kRestartPanelSize{460.0F, 320.0F};
constexpr Vec2 kRestartCardSize{436.0F, 296.0F};

constexpr const char* kShareLine = "Tessarine";
constexpr const char* kBannerLine = "Level complete!";

SceneObject& uiObject(Runtime& runtime, const std::string& name, SceneObject& parent) {
  SceneObject& object = runtime.createObject(name, &parent);
  object.add<UiRect>();
  return object;
}

// A full-width strip along the top (edge 1) or bottom (edge 0) of its parent.
void placeStrip(UiRect& rect, float edge, float height) {
  rect.anchorMin = {0.0F, edge};
  rect.anchorMax = {1.0F, edge};
  rect.offsetMin = {0.0F, edge > 0.5F ? -height : 0.0F};
  rect.offsetMax = {0.0F, edge > 0.5F ? 0.0F : height};
}

UiText& addLabel(SceneObject& object, const std::string& text, float size, Color color, bool bold = false) {
  UiText& label = object.add<UiText>(text, size, color);
  label.bold = bold;
  return label;
}

// A picture that only decorates its button: presses go to the button around it.
UiImage& addIcon(Runtime& runtime, const std::string& name, SceneObject& button, const std::string& sprite, Color color) {
  SceneObject& icon = uiObject(runtime, name, button);
  icon.get<UiRect>()->stretch(kIconInset, kIconInset, kIconInset, kIconInset);
  UiImage& image = icon.add<UiImage>(runtime.sprite(sprite), color);
  image.blocksPointer = false;
  return image;
}

// A button of the bar; every one plays the click before its own action, except the sound switch,
// which clicks after switching.
UiButton& addButton(Runtime& runtime, const std::string& name, SceneObject& bar, const std::string& plate, Color color,
                    GameUserInterface& display, bool clickFirst = true) {
  SceneObject& object = uiObject(runtime, name, bar);
  object.add<UiImage>(runtime.sprite(plate), color);
  UiButton& button = object.add<UiButton>();
  if (clickFirst) button.onPress([&display] { display.ButtonClickAudio(); });
  // The keys of the game screen are the board's (arrows, Space, Return), N and Escape; the bar keeps
  // no keyboard focus.
  button.focusable = false;
  return button;
}

void placeRoundButton(SceneObject& button, int slot) {
  const float centre = kBarMargin + kRoundButtonSize * 0.5F + static_cast<float>(slot) * (kRoundButtonSize + kButtonGap);
  button.get<UiRect>()->place({0.0F, 0.5F}, {kRoundButtonSize, kRoundButtonSize}, {centre, 0.0F});
}

// A thin light line along the edge that a bar turns to the board: under the header, over the bottom bar.
void addBarEdge(Runtime& runtime, SceneObject& bar, bool underTheBar) {
  SceneObject& line = uiObject(runtime, bar.name() + " Edge", bar);
  UiRect& rect = *line.get<UiRect>();
  const float edge = underTheBar ? 0.0F : 1.0F;
  rect.anchorMin = {0.0F, edge};
  rect.anchorMax = {1.0F, edge};
  rect.offsetMin = {0.0F, underTheBar ? -kBarEdgeHeight : 0.0F};
  rect.offsetMax = {0.0F, underTheBar ? 0.0F : kBarEdgeHeight};
  line.add<UiImage>(Sprite{}, kBarEdgeColor).blocksPointer = false;
}

// Where the header's parts stand. With a banner band, the title row stands under it, and in the band the
// branding that a shared screenshot carries (the banner lies over the window, not in the captured frame).
// Without one (no banners on this platform), the header is only as high as the row, at the top of the
// screen, and the branding, a little smaller, stands just under the header, left of the main pipe and
// above the board.
struct HeaderLayout {
  float height;
  float upperRowCentre;   // the title and the level line
  float smallLineCentre;  // the moves, time and par, and the at-par line
  float badgeCentre;
  float logoSide;
  Vec2 nameBox;
  float nameSize;
};

HeaderLayout headerLayout(bool bannerBand) {
  if (bannerBand) return {kHeaderHeight, -(kAdvertBand + 20.0F), -(kHeaderHeight - 10.0F), -kAdvertBand * 0.5F, 56.0F, {220.0F, 40.0F}, 30.0F};
  constexpr float kBandlessHeight = 84.0F;
  constexpr float kLogoSide = 40.0F;
  return {kBandlessHeight, -30.0F, -(kBandlessHeight - 14.0F), -(kBandlessHeight + 8.0F + kLogoSide * 0.5F), kLogoSide, {150.0F, 34.0F}, 24.0F};
}

// The difficulty title and the level line side by side.
SceneObject& buildHeader(Runtime& runtime, SceneObject& root, GameUserInterface& display) {
  // The banner advertisement takes the top band during play, where the platform shows banners at all.
  const HeaderLayout layout = headerLayout(runtime.ads().showsBanner());
  SceneObject& header = uiObject(runtime, "Header", root);
  placeStrip(*header.get<UiRect>(), 1.0F, layout.height);
  header.add<UiImage>(Sprite{}, kBarColor);
  addBarEdge(runtime, header, true);

  // The title and the level line keep to the upper part of the row, over a small line under each.
  const float kUpperRowCentre = layout.upperRowCentre;
  constexpr Vec2 kUpperLabelSize{240.0F, 32.0F};
  constexpr Vec2 kStatsLineSize{320.0F, 18.0F};
  constexpr Vec2 kParMessageSize{180.0F, 18.0F};
  const float kSmallLineCentre = layout.smallLineCentre;
  SceneObject& title = uiObject(runtime, "Title", header);
  title.get<UiRect>()->place({0.0F, 1.0F}, kUpperLabelSize, {kBarMargin + kUpperLabelSize.x * 0.5F, kUpperRowCentre});
  addLabel(title, "", 40.0F, kTitleColor, true).align = TextAlign::Left;
  display.titeText = &title;

  SceneObject& levelLine = uiObject(runtime, "Level Line", header);
  levelLine.get<UiRect>()->place({1.0F, 1.0F}, kUpperLabelSize, {-kBarMargin - kUpperLabelSize.x * 0.5F, kUpperRowCentre});
  addLabel(levelLine, "", 32.0F, kLevelLineColor).align = TextAlign::Right;
  display.topMessageLineText = &levelLine;

  // Under the level line, small: the moves, the time and the par; under the title, at the win moment
  // of a level solved at par, a warm line that says so.
  SceneObject& stats = uiObject(runtime, "Stats Line", header);
  stats.get<UiRect>()->place({1.0F, 1.0F}, kStatsLineSize, {-kBarMargin - kStatsLineSize.x * 0.5F, kSmallLineCentre});
  addLabel(stats, "", kSmallLineFont, kStatsLineColor).align = TextAlign::Right;
  display.statsLineText = &stats;
  SceneObject& parMessage = uiObject(runtime, "Par Message", header);
  parMessage.get<UiRect>()->place({0.0F, 1.0F}, kParMessageSize, {kBarMargin + kParMessageSize.x * 0.5F, kSmallLineCentre});
  addLabel(parMessage, kParMessage, kSmallLineFont, kParMessageColor, true).align = TextAlign::Left;
  parMessage.setActive(false);
  display.parMessageText = &parMessage;

  // Switched on by the screenshot share for the one captured frame only: active objects whose picture
  // and label stay off, so that the share finds them by name. Together they make a badge: the logo and
  // the game's name beside it.
  const float kBadgeCentre = layout.badgeCentre;
  const float kLogoSide = layout.logoSide;
  SceneObject& logo = uiObject(runtime, "Share Logo", header);
  logo.get<UiRect>()->place({0.0F, 1.0F}, {kLogoSide, kLogoSide}, {kBarMargin + kLogoSide * 0.5F, kBadgeCentre});
  logo.add<UiImage>(runtime.sprite("branding/logo")).setEnabled(false);
  SceneObject& line = uiObject(runtime, "Share Text", header);
  line.get<UiRect>()->place({0.0F, 1.0F}, layout.nameBox, {kBarMargin + kLogoSide + 12.0F + layout.nameBox.x * 0.5F, kBadgeCentre});
  UiText& name = addLabel(line, kShareLine, layout.nameSize, kTitleColor, true);
  name.align = TextAlign::Left;
  name.setEnabled(false);
  return header;
}

// Menu, sound and share on the left; the next-level button, larger and warm, on the right.
SceneObject& buildBottomBar(Runtime& runtime, SceneObject& root, GameUserInterface& display) {
  SceneObject& bar = uiObject(runtime, "Bottom Bar", root);
  placeStrip(*bar.get<UiRect>(), 0.0F, kBottomBarHeight);
  bar.add<UiImage>(Sprite{}, kBarColor);
  addBarEdge(runtime, bar, false);

  UiButton& menu = addButton(runtime, "Menu Button", bar, "ui/button-small", kRoundButtonColor, display);
  menu.onPress([&display] { display.OnMenuClick(); });
  menu.accessibleName = "Menu";
  placeRoundButton(menu.object(), 0);
  addIcon(runtime, "Menu Icon", menu.object(), "icons/menu", kIconColor);
  display.menuButton = &menu.object();

  UiButton& sound = addButton(runtime, "Sound Button", bar, "ui/button-small", kRoundButtonColor, display, false);
  sound.onPress([&display] { display.OnMuteClick(); });
  placeRoundButton(sound.object(), 1);
  display.muteSprite = runtime.sprite("icons/sound-on");
  display.unmuteSprite = runtime.sprite("icons/sound-off");
  display.muteButtonImage = &addIcon(runtime, "Sound Icon", sound.object(), "icons/sound-on", kIconColor).object();

  UiButton& share = addButton(runtime, "Share Button", bar, "ui/button-small", kRoundButtonColor, display);
  share.onPress([&display] { display.OnShareClick(); });
  share.accessibleName = "Share";
  placeRoundButton(share.object(), 2);
  addIcon(runtime, "Share Icon", share.object(), "icons/share", kIconColor);

  UiButton& next = addButton(runtime, "Next Button", bar, "ui/button", kNextButtonColor, display);
  next.onPress([&display] { display.OnNextClick(); });
  next.accessibleName = "Next level";
  next.interactable = false;  // until the level is solved
  next.object().get<UiRect>()->place({1.0F, 0.5F}, kNextButtonSize, {-kBarMargin - kNextButtonSize.x * 0.5F, 0.0F});
  SceneObject& label = uiObject(runtime, "Next Label", next.object());
  label.get<UiRect>()->stretch(14.0F, 4.0F, 78.0F, 0.0F);
  addLabel(label, "Next", 36.0F, kNextLabelColor, true);
  SceneObject& arrow = uiObject(runtime, "Next Icon", next.object());
  arrow.get<UiRect>()->place({1.0F, 0.5F}, {56.0F, 56.0F}, {-50.0F, 2.0F});
  arrow.add<UiImage>(runtime.sprite("icons/next"), kNextLabelColor).blocksPointer = false;
  display.nextButton = &next.object();
  return bar;
}

// Where the row of the board's tools stands: against the bottom bar where the screen leaves room under the
// board (a phone in portrait, 390 x 844 and taller), else under the header, where the board leaves more
// room above it; in both, clear of the board of every difficulty, so that the row keeps its place
// whatever is played and the board keeps its size. A wide screen (landscape, a tablet) has its room
// beside the board: there the tools stand in a column at the right edge. Where no band has room for
// the smallest row (a 16:9 screen that also shows a banner advert), it takes the larger one.
enum class ToolPlace { AboveBottomBar, UnderHeader, RightEdge };

struct ToolRowLayout {
  ToolPlace place;
  float offset;  // from the screen's bottom edge, or its top one under the header
  float height;  // the row's height, or the column's width
};

ToolRowLayout toolRowLayout(Vec2 canvas, float headerHeight) {
  // The board is centred; in the display's reference pixels the view is 10 world units high.
  const float pixelsPerUnit = canvas.y / 10.0F;
  const float halfWidth = 5.0F * canvas.x / std::max(1.0F, canvas.y);
  float boardHeight = 0.0F;
  float boardWidth = 0.0F;
  for (std::int32_t mazeSize : {3, 5, 7}) {
    const float cell = boardCellSize(mazeSize, halfWidth, 5.0F) * pixelsPerUnit;
    boardHeight = std::max(boardHeight, static_cast<float>(boardRows(mazeSize)) * cell);
    boardWidth = std::max(boardWidth, static_cast<float>(boardColumns(mazeSize)) * cell);
  }
  const float band = (canvas.y - boardHeight) * 0.5F;
  const float below = band - kBottomBarHeight - kBarEdgeHeight;
  const float above = band - headerHeight - kBarEdgeHeight;
  const float beside = (canvas.x - boardWidth) * 0.5F - kBarEdgeHeight;
  if (below >= kToolRowHeight) return {ToolPlace::AboveBottomBar, kBottomBarHeight, kToolRowHeight};
  if (above >= kToolRowMinHeight) return {ToolPlace::UnderHeader, headerHeight, std::min(above, kToolRowHeight)};
  if (beside >= kToolRowHeight) return {ToolPlace::RightEdge, 0.0F, kToolRowHeight};
  if (below >= kToolRowMinHeight) return {ToolPlace::AboveBottomBar, kBottomBarHeight, below};
  return above >= below ? ToolRowLayout{ToolPlace::UnderHeader, headerHeight, kToolRowMinHeight}
                        : ToolRowLayout{ToolPlace::AboveBottomBar, kBottomBarHeight, kToolRowMinHeight};
}

// The strip of the tools: a full-width row against a bar, or a column at the right edge between the bars.
void placeToolStrip(UiRect& rect, const ToolRowLayout& layout, float headerHeight) {
  switch (layout.place) {
    case ToolPlace::AboveBottomBar:
      rect.anchorMin = {0.0F, 0.0F};
      rect.anchorMax = {1.0F, 0.0F};
      rect.offsetMin = {0.0F, layout.offset};
      rect.offsetMax = {0.0F, layout.offset + layout.height};
      break;
    case ToolPlace::UnderHeader:
      rect.anchorMin = {0.0F, 1.0F};
      rect.anchorMax = {1.0F, 1.0F};
      rect.offsetMin = {0.0F, -(layout.offset + layout.height)};
      rect.offsetMax = {0.0F, -layout.offset};
      break;
    case ToolPlace::RightEdge:
      rect.anchorMin = {1.0F, 0.0F};
      rect.anchorMax = {1.0F, 1.0F};
      rect.offsetMin = {-layout.height, kBottomBarHeight};
      rect.offsetMax = {0.0F, -headerHeight};
      break;
  }
}

// In a row, slots count from its left edge, or from its right edge; in the column, the left slots stand
// above its middle and the right ones below it, so that the Lock toggle is the lowest.
void placeToolButton(SceneObject& button, int slot, bool fromRight, const ToolRowLayout& layout) {
  const float size = layout.height - 2.0F * kToolButtonMargin;
  const float step = size + kButtonGap;
  if (layout.place == ToolPlace::RightEdge) {
    const float y = fromRight ? -(static_cast<float>(2 - slot) + 0.5F) * step : (static_cast<float>(2 - slot) + 0.5F) * step;
    button.get<UiRect>()->place({0.5F, 0.5F}, {size, size}, {0.0F, y});
    return;
  }
  const float centre = kBarMargin + size * 0.5F + static_cast<float>(slot) * step;
  button.get<UiRect>()->place({fromRight ? 1.0F : 0.0F, 0.5F}, {size, size}, {fromRight ? -centre : centre, 0.0F});
}

UiButton& addToolButton(Runtime& runtime, const std::string& name, SceneObject& row, const std::string& icon, GameUserInterface& display,
                        std::function<void()> action, SceneObject** iconObject = nullptr) {
  UiButton& button = addButton(runtime, name + " Button", row, "ui/button-small", kRoundButtonColor, display);
  button.onPress(std::move(action));
  SceneObject& picture = uiObject(runtime, name + " Icon", button.object());
  picture.get<UiRect>()->stretch(kToolIconInset, kToolIconInset, kToolIconInset, kToolIconInset);
  picture.add<UiImage>(runtime.sprite(icon), kIconColor).blocksPointer = false;
  if (iconObject) *iconObject = &picture;
  return button;
}

// Undo, Redo and Restart at the left; the Lock toggle at the right edge, Unlock all beside it.
void buildToolRow(Runtime& runtime, SceneObject& root, GameUserInterface& display, BoardTools& tools) {
  const ScreenSize screen = runtime.screenSize();
  const float scale = std::max(runtime.uiScale(), 1e-3F);
  const Vec2 canvas{static_cast<float>(screen.width) / scale, static_cast<float>(screen.height) / scale};
  const float headerHeight = headerLayout(runtime.ads().showsBanner()).height;
  const ToolRowLayout layout = toolRowLayout(canvas, headerHeight);

  SceneObject& row = uiObject(runtime, "Tool Row", root);
  placeToolStrip(*row.get<UiRect>(), layout, headerHeight);
  display.toolRow = &row;
  row.add<UiImage>(Sprite{}, kBarColor);
  if (layout.place != ToolPlace::RightEdge) addBarEdge(runtime, row, layout.place == ToolPlace::UnderHeader);

  UiButton& undo = addToolButton(runtime, "Undo", row, "icons/undo", display, [&tools] { tools.OnUndoClick(); });
  placeToolButton(undo.object(), 0, false, layout);
  UiButton& redo = addToolButton(runtime, "Redo", row, "icons/redo", display, [&tools] { tools.OnRedoClick(); });
  placeToolButton(redo.object(), 1, false, layout);
  UiButton& restart = addToolButton(runtime, "Restart", row, "icons/restart", display, [&tools] { tools.OnRestartClick(); });
  placeToolButton(restart.object(), 2, false, layout);
  UiButton& lock = addToolButton(runtime, "Lock", row, "icons/lock", display, [&tools] { tools.OnLockClick(); }, &tools.lockIcon);
  placeToolButton(lock.object(), 0, true, layout);
  UiButton& unlockAll = addToolButton(runtime, "Unlock All", row, "icons/unlock-all", display, [&tools] { tools.OnUnlockAllClick(); });
  placeToolButton(unlockAll.object(), 1, true, layout);

  undo.accessibleName = "Undo";
  redo.accessibleName = "Redo";
  restart.accessibleName = "Restart";
  lock.accessibleName = "Lock pieces: off";
  unlockAll.accessibleName = "Unlock all";
  tools.undoButton = &undo.object();
  tools.redoButton = &redo.object();
  tools.restartButton = &restart.object();
  tools.lockButton = &lock.object();
  tools.unlockAllButton = &unlockAll.object();
  tools.lockPlate = &lock.object();
  tools.lockOffColor = kRoundButtonColor;
  tools.lockOnColor = kNextButtonColor;
  tools.lockIconOffColor = kIconColor;
  tools.lockIconOnColor = kLockOnIconColor;
}

// "Start this level again?", over a dim backdrop that keeps taps from the board; the board is frozen
// until it is answered.
void buildRestartDialog(Runtime& runtime, SceneObject& root, GameUserInterface& display, BoardTools& tools) {
  SceneObject& dialog = uiObject(runtime, "Restart Dialog", root);
  dialog.get<UiRect>()->stretch();
  dialog.add<UiImage>(Sprite{}, Color{0.0F, 0.0F, 0.0F, 0.55F});
  SceneObject& card = uiObject(runtime, "Restart Card", dialog);
  card.get<UiRect>()->place({0.5F, 0.5F}, kRestartCardSize);
  card.add<UiImage>(Sprite{}, kDialogCardColor);
  SceneObject& panel = uiObject(runtime, "Restart Panel", dialog);
  panel.get<UiRect>()->place({0.5F, 0.5F}, kRestartPanelSize);
  panel.add<UiImage>(runtime.sprite("ui/panel"));

  SceneObject& question = uiObject(runtime, "Restart Question", panel);
  question.get<UiRect>()->place({0.5F, 1.0F}, {400.0F, 50.0F}, {0.0F, -62.0F});
  addLabel(question, "Start this level again?", 32.0F, kTitleColor, true);
  SceneObject& detail = uiObject(runtime, "Restart Detail", panel);
  detail.get<UiRect>()->place({0.5F, 1.0F}, {400.0F, 80.0F}, {0.0F, -138.0F});
  addLabel(detail, "Every piece turns back and every lock opens. The time spent stays.", 22.0F, kStatsLineColor);

  auto addChoice = [&](const std::string& name, const std::string& text, Color face, Color ink, float x, std::function<void()> action) {
    SceneObject& choice = uiObject(runtime, name, panel);
    choice.get<UiRect>()->place({0.5F, 0.0F}, {180.0F, 80.0F}, {x, 66.0F});
    choice.add<UiImage>(runtime.sprite("ui/button"), face);
    // Focusable, as in every dialog: the board, frozen meanwhile, takes no keys.
    UiButton& button = choice.add<UiButton>();
    button.onPress([&display] { display.ButtonClickAudio(); });
    button.onPress(std::move(action));
    SceneObject& label = uiObject(runtime, name + " Label", choice);
    label.get<UiRect>()->stretch();
    addLabel(label, text, 30.0F, ink, true);
  };
  addChoice("Restart Cancel", "Cancel", kRoundButtonColor, kTitleColor, -100.0F, [&tools] { tools.OnRestartCancelClick(); });
  addChoice("Restart Confirm", "Restart", kNextButtonColor, kNextLabelColor, 100.0F, [&tools] { tools.OnRestartConfirmClick(); });

  dialog.setActive(false);
  tools.restartDialog = &dialog;
}

// The starburst in the world behind a banner plate with the message, the level number and a fixed
// line, centred over the board. Both start inactive; the banner keeps them transparent until it shows.
void buildWinBanner(Runtime& runtime, SceneObject& root, GameUserInterface& display) {
  SceneObject& holder = uiObject(runtime, "Win Banner", root);
  holder.get<UiRect>()->stretch();
  WinBanner& banner = holder.add<WinBanner>();

  SceneObject& starburst = runtime.createObject("Starburst", &holder);
  SpriteNode& rays = starburst.add<SpriteNode>(runtime.sprite("effects/starburst"), kStarburstDrawOrder);
  rays.size = {kStarburstSize, kStarburstSize};
  rays.tint = kStarburstColor;
  starburst.setActive(false);

  SceneObject& plate = uiObject(runtime, "Banner", holder);
  plate.get<UiRect>()->place({0.5F, 0.5F}, kBannerSize);
  plate.add<UiImage>(runtime.sprite("ui/banner"));
  // A tap on a fully shown banner puts it away, as the next-level button does.
  UiButton& dismiss = plate.add<UiButton>();
  dismiss.focusable = false;
  dismiss.onPress([&display] { display.ButtonClickAudio(); });
  dismiss.onPress([&banner] { banner.OnPress(); });
  plate.setActive(false);

  // The three lines stand within the inner frame of the plate's face, a little above the picture's centre.
  SceneObject& message = uiObject(runtime, "Banner Message", plate);
  message.get<UiRect>()->place({0.5F, 0.5F}, {340.0F, 44.0F}, {0.0F, 62.0F});
  SceneObject& level = uiObject(runtime, "Banner Level", plate);
  level.get<UiRect>()->place({0.5F, 0.5F}, {340.0F, 72.0F}, {0.0F, 2.0F});
  SceneObject& line = uiObject(runtime, "Banner Line", plate);
  line.get<UiRect>()->place({0.5F, 0.5F}, {340.0F, 28.0F}, {0.0F, -50.0F});

  banner.banner = &plate;
  banner.starburst = &starburst;
  banner.topText = &addLabel(message, "", 40.0F, kBannerMessageColor, true);
  banner.levelText = &addLabel(level, "", 72.0F, kBannerLevelColor, true);
  banner.bottomText = &addLabel(line, kBannerLine, 24.0F, kBannerLineColor);
  display.winBanner = &banner;
}

// Shown when a screenshot could not be saved: the board is frozen until the player presses OK. A dim
// backdrop over the whole screen keeps taps from the board meanwhile.
void buildShareFailDialog(Runtime& runtime, SceneObject& root, GameUserInterface& display) {
  SceneObject& dialog = uiObject(runtime, "Share Fail Dialog", root);
  dialog.get<UiRect>()->stretch();
  dialog.add<UiImage>(Sprite{}, Color{0.0F, 0.0F, 0.0F, 0.55F});

  // The panel's picture is a little translucent; an opaque card within its rounded edge keeps the
  // board behind from showing through the message, as in the menu's dialogs.
  SceneObject& card = uiObject(runtime, "Share Fail Card", dialog);
  card.get<UiRect>()->place({0.5F, 0.5F}, kShareFailCardSize);
  card.add<UiImage>(Sprite{}, kDialogCardColor);
  SceneObject& panel = uiObject(runtime, "Share Fail Panel", dialog);
  panel.get<UiRect>()->place({0.5F, 0.5F}, kShareFailPanelSize);
  panel.add<UiImage>(runtime.sprite("ui/panel"));

  SceneObject& message = uiObject(runtime, "Share Fail Message", panel);
  message.get<UiRect>()->place({0.5F, 1.0F}, {380.0F, 150.0F}, {0.0F, -100.0F});
  addLabel(message, "The picture to share could not be saved.", 30.0F, kTitleColor);

  SceneObject& okay = uiObject(runtime, "Share Fail OK", panel);
  okay.get<UiRect>()->place({0.5F, 0.0F}, {200.0F, 88.0F}, {0.0F, 70.0F});
  okay.add<UiImage>(runtime.sprite("ui/button"), kNextButtonColor);
  UiButton& button = okay.add<UiButton>();
  button.onPress([&display] { display.ButtonClickAudio(); });
  button.onPress([&display] { display.OnShareFailDialogOkayClick(); });
  SceneObject& label = uiObject(runtime, "Share Fail OK Label", okay);
  label.get<UiRect>()->stretch();
  addLabel(label, "OK", 34.0F, kNextLabelColor, true);

  dialog.setActive(false);
  display.shareFailDialog = &dialog;
}

// On a wide screen the header, the tools and the bottom bar become columns beside the board, at a
// scale of their own (board/WideScreenLayout.h); the scale comes first, as the tool row is placed by it.
void useSideColumnScaleOnWideScreens(Runtime& runtime) {
  runtime.setUiScaleRule([&runtime](ScreenSize screen) {
    return boardStandsBetweenColumns(screen, runtime.ads().showsBanner()) ? sideColumnUiScale(screen) : 0.0F;
  });
}

void standBesideTheBoardOnWideScreens(SceneObject& root, SceneObject& header, SceneObject& bar, SceneObject& tools, SceneObject& next) {
  SideColumns& columns = root.add<SideColumns>();
  columns.header = &header;
  columns.toolRow = &tools;
  columns.bottomBar = &bar;
  columns.nextButton = &next;
}

}  // namespace

SceneObject& buildGameHud(Runtime& runtime) {
  SceneObject& root = runtime.createObject("Game User Interface");
  root.add<UiRect>().stretch();
  GameUserInterface& display = root.add<GameUserInterface>();
  // For left hands every button of the display changes sides, whichever bar it stands in.
  root.add<LeftHandMirror>();
  root.add<GameAnnouncer>();
  // The banner lies under the bars in drawing order; they never overlap.
  buildWinBanner(runtime, root, display);
  useSideColumnScaleOnWideScreens(runtime);
  SceneObject& header = buildHeader(runtime, root, display);
  SceneObject& bar = buildBottomBar(runtime, root, display);
  BoardTools& tools = root.add<BoardTools>();
  buildToolRow(runtime, root, display, tools);
  buildShareFailDialog(runtime, root, display);
  buildRestartDialog(runtime, root, display, tools);
  standBesideTheBoardOnWideScreens(root, header, bar, *display.toolRow, *display.nextButton);
  return root;
}

}  // namespace tessarine
