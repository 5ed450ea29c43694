#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/runtime/Component.h"
#include "state/PlayRecords.h"

namespace tessarine {

class SceneObject;
class UiText;

// The Records page of the main menu: for Easy, Medium and Hard the levels solved and solved at par,
// the best time and fewest moves, and the run of levels at par; for the daily boards the days played,
// solved and at par and the streak. It shows in place of the menu panel, reads the records file each
// time it opens, and has its own "Clear records" with a confirmation (the reset of progress is apart
// and leaves the records alone). The back key closes the confirmation, then the page.
class RecordsPage : public Component {
 public:
  static constexpr std::size_t kLevelLines = 3;
  static constexpr std::size_t kDailyLines = 2;

  // Shown again when the page closes.
  SceneObject* MenuPanel = nullptr;
  SceneObject* ClearRecordsWindow = nullptr;
  // The lines of Easy, Medium and Hard, and of the daily boards (scene data).
  std::array<std::array<UiText*, kLevelLines>, 3> levelLines{};
  std::array<UiText*, kDailyLines> dailyLines{};

  // What the lines of a difficulty and of the daily boards say ("12 solved · 5 at par", ...).
  static std::array<std::string, kLevelLines> levelText(const LevelRecord& record);
  static std::array<std::string, kDailyLines> dailyText(const DailyRecord& record, std::int32_t today);

  // Opens the page over the menu, with the records as they are on disk now.
  void Open();
  void Close();
  void Refresh();
  void ShowClearRecordsWindow();
  void HideClearRecordsWindow();
  // Empties the records file and shows the empty records.
  void ClearRecords();
  void ButtonClickAudio();

 protected:
  void onFrame() override;
  // Its steps only follow input (the back key): nothing on it changes of itself.
  FrameDemand frameDemand() const override { return FrameDemand::followsOthers(); }
};

}  // namespace tessarine
