/*
 * Turns the stored play records into lines of text and swaps the page that shows them with the
 * menu panel. Opening the page and clearing the records both end in Refresh, which loads the
 * records anew, so the page keeps no copy that could grow stale. The two text builders only format
 * what they are given, while Refresh supplies the records and the current day.
 */
#include "screens/RecordsPage.h"

#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/UiText.h"
#include "screens/ClockText.h"
#include "services/AudioManager.h"
#include "state/DayClock.h"
#include "state/RecordsFile.h"

namespace tessarine {

namespace {

// A middle dot between spaces, in UTF-8, as on the game screen's stats line.
constexpr const char* kSeparator = " \xC2\xB7 ";
// An en dash for a value that does not exist yet.
constexpr const char* kNothingYet = "\xE2\x80\x93";

void setActive(SceneObject* object, bool active) {
  if (object) object->setActive(active);
}

bool isActive(const SceneObject* object) { return object && object->activeSelf(); }

void show(UiText* line, const std::string& text) {
  if (line) line->text = text;
}

RecordsFile recordsOf(Runtime& runtime) { return RecordsFile(runtime.folders().persistentData, runtime.log()); }

}  // namespace

// With 12 solved, 5 of them at par and no best time yet, the first line reads "12 solved · 5 at
// par" and the second begins "Best time –".
std::array<std::string, RecordsPage::kLevelLines> RecordsPage::levelText(const LevelRecord& record) {
  const std::string bestTime = record.bestTime ? clockText(*record.bestTime) : kNothingYet;
  const std::string fewestMoves = record.fewestMoves ? std::to_string(*record.fewestMoves) : kNothingYet;
  return {
      std::to_string(record.solved) + " solved" + kSeparator + std::to_string(record.solvedAtPar) + " at par",
      "Best time " + bestTime + kSeparator + "fewest moves " + fewestMoves,
      "Run at par " + std::to_string(record.parRun) + kSeparator + "longest " + std::to_string(record.longestParRun),
  };
}

// The streak depends on the day asked about, so the caller passes it in. Only a count of 1 takes
// the singular: "0 days", "1 day".
std::array<std::string, RecordsPage::kDailyLines> RecordsPage::dailyText(const DailyRecord& record, std::int32_t today) {
  return {
      std::to_string(record.daysPlayed) + (record.daysPlayed == 1 ? " day" : " days") + " played" + kSeparator +
          std::to_string(record.daysSolved) + " solved" + kSeparator + std::to_string(record.daysAtPar) + " at par",
      "Streak " + std::to_string(record.currentStreak(today)) + kSeparator + "longest " + std::to_string(record.longestStreak),
  };
}

void RecordsPage::Open() {
  setActive(MenuPanel, false);
  setActive(&object(), true);
  Refresh();
}

// The clear dialog has its own active flag, so it is switched off too; otherwise it would reappear
// with the page at the next Open.
void RecordsPage::Close() {
  setActive(ClearRecordsWindow, false);
  setActive(&object(), false);
  setActive(MenuPanel, true);
}

void RecordsPage::Refresh() {
  const PlayRecords records = recordsOf(runtime()).load();
  // The order here ties each row of levelLines to its difficulty: row 0 is easy, 1 medium, 2 hard.
  const LevelRecord* byDifficulty[] = {&records.easy, &records.medium, &records.hard};
  for (std::size_t difficulty = 0; difficulty < levelLines.size(); ++difficulty) {
    const auto text = levelText(*byDifficulty[difficulty]);
    for (std::size_t line = 0; line < kLevelLines; ++line) show(levelLines[difficulty][line], text[line]);
  }
  const auto daily = dailyText(records.daily, DayClock::localDayNumber());
  for (std::size_t line = 0; line < kDailyLines; ++line) show(dailyLines[line], daily[line]);
}

void RecordsPage::ShowClearRecordsWindow() { setActive(ClearRecordsWindow, true); }

void RecordsPage::HideClearRecordsWindow() { setActive(ClearRecordsWindow, false); }

void RecordsPage::ClearRecords() {
  // Clearing overwrites the file with default records. If the save fails, nothing is logged here,
  // and the Refresh below shows what loading then returns.
  if (recordsOf(runtime()).save(PlayRecords{})) runtime().log().info("Cleared the records");
  HideClearRecordsWindow();
  Refresh();
}

void RecordsPage::ButtonClickAudio() {
  if (AudioManager* sound = AudioManager::Instance) sound->OnButtonClick();
}

// The menu leaves the back key to the page while it is open.
void RecordsPage::onFrame() {
  if (!runtime().input().backKeyPressed()) return;
  // One press closes one layer: the dialog first, the page on the next press.
  if (isActive(ClearRecordsWindow)) {
    HideClearRecordsWindow();
  } else {
    Close();
  }
}

}  // namespace tessarine
