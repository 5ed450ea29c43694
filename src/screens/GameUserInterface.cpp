#include "screens/GameUserInterface.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>

#include "platform/facilities/PngEncoder.h"
#include "platform/facilities/ShareSheet.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/UiButton.h"
#include "platform/runtime/UiImage.h"
#include "platform/runtime/UiText.h"
#include "platform/storage/FileSystem.h"
#include "puzzle/CalendarDate.h"
#include "puzzle/Difficulty.h"
#include "puzzle/LevelPlan.h"
#include "puzzle/Par.h"
#include "screens/ClockText.h"
#include "screens/WinBanner.h"
#include "services/AnalyticsManager.h"
#include "services/AudioManager.h"
#include "state/Constants.h"
#include "state/GameManager.h"
#include "state/GameState.h"
#include "state/Utilities.h"

namespace tessarine {

namespace {

constexpr const char* kMenuScene = "MainMenu";

// The title of a difficulty; an unset one shows as "Unknown".
std::string difficultyTitle(GameDifficulty difficulty) {
  switch (difficulty) {
    case GameDifficulty::Easy: return "Easy";
    case GameDifficulty::Medium: return "Medium";
    case GameDifficulty::Hard: return "Hard";
    case GameDifficulty::NotSet: break;
  }
  return "Unknown";
}

UiText* labelOf(SceneObject* object) { return object ? object->get<UiText>() : nullptr; }

// The button an icon sits on: the icon's own object or its nearest parent with a button.
UiButton* buttonAround(SceneObject* object) {
  for (SceneObject* step = object; step; step = step->parent()) {
    if (UiButton* button = step->get<UiButton>()) return button;
  }
  return nullptr;
}

// "Share" is a letter longer than "Next" and must fit beside the icon.
constexpr float kShareLabelSize = 31.0F;

bool playingDaily() { return GameManager::Instance && GameManager::Instance->playingDaily; }

std::string dailyDateText() { return CalendarDate::fromDayNumber(GameManager::Instance->dailyDay).text(); }

}  // namespace

// ---------------------------------------------------------------------------------------------------
// The first frame and every frame

void GameUserInterface::onStart() {
  ReportMissingReferences();
  ShowDifficultyTitle();
  UpdateMuteButtonImage();
  if (playingDaily()) OfferShareForNext();
}

void GameUserInterface::onFrame() {
  ShowLevelLine();
  ShowStatsLine();
  FollowGameState();
  ShowParMessage();
  PressNextOnKey();
  LeaveOnBackKey();
}

void GameUserInterface::ShowDifficultyTitle() {
  UiText* title = labelOf(titeText);
  if (!title || !GameManager::Instance) return;
  title->text = playingDaily() ? "Daily" : difficultyTitle(GameManager::Instance->gameDifficulty);
}

// Rewritten every frame: the board replaces the record whenever it changes.
void GameUserInterface::ShowLevelLine() {
  UiText* line = labelOf(topMessageLineText);
  if (!line || !GameManager::Instance) return;
  // The daily board is named by its day; its seed means nothing to the player.
  line->text = playingDaily() ? dailyDateText() : "level " + std::to_string(GameManager::Instance->GetGameLevel());
}

namespace {

// A middle dot between spaces, in UTF-8.
constexpr const char* kStatsSeparator = " \xC2\xB7 ";

// The stats line shows whole seconds up to this (clockText stops there too).
constexpr float kLongestShownTime = 3.6e8F;

}  // namespace

// The record of the current difficulty, read in place: the display looks at it every frame.
const GameData* GameUserInterface::CurrentRecord() const {
  if (!GameManager::Instance) return nullptr;
  const std::shared_ptr<const GameData>* slot = GameManager::Instance->currentSlot();
  return slot ? slot->get() : nullptr;
}

std::int32_t GameUserInterface::CurrentPar() {
  if (!GameManager::Instance) return -1;
  const GameManager& manager = *GameManager::Instance;
  const GameData* record = CurrentRecord();
  const std::int32_t level = record ? record->level : -1;
  if (manager.gameDifficulty != parDifficulty_ || level != parLevel_) {
    parDifficulty_ = manager.gameDifficulty;
    parLevel_ = level;
    // Built with a generator of its own: the shared one belongs to the board.
    const std::optional<LevelPlan> plan = level >= 1 ? LevelPlan::build(mazeSizeFor(manager.gameDifficulty), level) : std::nullopt;
    par_ = plan ? parOf(*plan) : -1;
  }
  return par_;
}

namespace {

// The whole seconds the stats line shows for a level's time.
std::int64_t shownSecondsOf(float time) { return static_cast<std::int64_t>(std::max(0.0F, std::min(time, kLongestShownTime))); }

// More of the board's steps than pass in a second at 60 a second: past them the count is looked at again.
constexpr int kMostStepsCounted = 120;
// Where the display counts the seconds itself, the count looks as far as the next ten seconds.
constexpr int kMostStepsCountedToTheTens = 11 * 60;

}  // namespace

FrameDemand GameUserInterface::frameDemand() const { return StatsLineDemand(); }

bool GameUserInterface::ClockRuns() const {
  const GameManager* manager = GameManager::Instance;
  return manager && !manager->disabled && manager->gameState == GameState::Unsolved && runtime().frameTime() > 0.0F;
}

// The board stores its clock in the record at the start of each of its steps, before adding the
// step's time, so its n-th store from now holds the record's time plus n steps, added as floats, as it
// adds them. The fewest n after which the seconds shown, counted in `unit`s (1, or 10 where the display
// counts the last digit itself), move on; nothing within `most` stores (a clock this long no longer
// moves by a step, or one too slow to count so far).
std::optional<int> GameUserInterface::StoresUntilShownMovesOn(const GameData& record, std::int64_t unit, int most) const {
  const float step = runtime().frameTime();
  float stored = record.time;
  for (int stores = 1; stores <= most; ++stores) {
    const float next = stored + step;
    if (next == stored) return std::nullopt;
    stored = next;
    if (shownSecondsOf(stored) / unit != shownSeconds_ / unit) return stores;
  }
  return std::nullopt;
}

// The stats line changes of itself only when the level's clock reaches its next second (or, where the
// display counts the seconds itself, its next ten). This display steps before the board (the scene
// builds it first), so it reads in each step what the board stored in the step before: asked after a
// step, a second the board stores in k steps shows in k + 1.
FrameDemand GameUserInterface::StatsLineDemand() const {
  const GameData* record = CurrentRecord();
  if (!statsShown_ || !GameManager::Instance || !record || shownPar_ < 0) return FrameDemand::followsOthers();
  const double now = runtime().time();
  const auto step = static_cast<double>(runtime().frameTime());
  const std::int64_t unit = runtime().displayCountsSeconds() ? 10 : 1;
  if (shownSecondsOf(record->time) / unit != shownSeconds_ / unit) return FrameDemand::shownAloneAt(now + step);
  if (!ClockRuns()) return FrameDemand::followsOthers();
  const int most = unit == 1 ? kMostStepsCounted : kMostStepsCountedToTheTens;
  const std::optional<int> stores = StoresUntilShownMovesOn(*record, unit, most);
  // Beyond the count, the clock is looked at again then.
  return FrameDemand::shownAloneAt(now + static_cast<double>(stores ? *stores + 1 : most) * step);
}

// "12 moves · 0:42 · par 9", from the record the board keeps up to date every frame. Written only when
// something it shows changes (the time shows whole seconds), or the clock starts or stops.
void GameUserInterface::ShowStatsLine() {
  if (!statsLineText || !GameManager::Instance) return;
  const GameData* record = CurrentRecord();
  const std::int32_t par = CurrentPar();
  const std::int32_t moves = GameManager::Instance->moves;
  const std::int64_t seconds = record ? shownSecondsOf(record->time) : -1;
  const bool clockRuns = ClockRuns();
  if (statsShown_ && moves == shownMoves_ && seconds == shownSeconds_ && par == shownPar_ && clockRuns == shownClockRuns_) return;
  UiText* line = labelOf(statsLineText);
  if (!line) return;
  statsShown_ = true;
  shownMoves_ = moves;
  shownSeconds_ = seconds;
  shownPar_ = par;
  shownClockRuns_ = clockRuns;
  line->counting.reset();
  if (!record || par < 0) {
    line->text.clear();
    return;
  }
  line->text = std::to_string(moves) + (moves == 1 ? " move" : " moves") + kStatsSeparator + clockText(record->time);
  if (clockRuns && runtime().displayCountsSeconds()) CountSecondsOn(*line, *record);
  line->text += kStatsSeparator;
  line->text += "par " + std::to_string(par);
}

// The line's words end, so far, in the clock's last digit of the seconds: a display that counts it
// itself is told where it is and when it next goes up, as the board will store it. Read in this step,
// before the board's, the record holds the board's last store, so the n-th store from now shows in n
// steps.
void GameUserInterface::CountSecondsOn(UiText& line, const GameData& record) const {
  const std::optional<int> stores = StoresUntilShownMovesOn(record, 1, kMostStepsCounted);
  if (!stores) return;
  line.counting = CountingDigit{line.text.size() - 1,
                                runtime().time() + static_cast<double>(*stores) * static_cast<double>(runtime().frameTime())};
}

// The win moment of a level solved in exactly its par says so. Fewer moves than par cannot solve a
// board: a lower count comes only from a damaged record, and is not at par.
void GameUserInterface::ShowParMessage() {
  if (!parMessageText || !GameManager::Instance) return;
  const GameManager& manager = *GameManager::Instance;
  const std::int32_t par = CurrentPar();
  const bool atPar = manager.gameState == GameState::Solved && par >= 0 && manager.moves == par;
  if (parMessageText->activeSelf() != atPar) parMessageText->setActive(atPar);
}

// N presses the next-level button once it is lit, as a click would; not while a dialog holds the
// game (the game manager is disabled), when no click could reach the button either.
void GameUserInterface::PressNextOnKey() {
  if (!runtime().input().takeKey(Key::N)) return;
  if (GameManager::Instance && GameManager::Instance->disabled) return;
  UiButton* next = NextButton();
  if (next && next->interactable) next->press();
}

// The banner is asked once per solved level; the next-level button is on only while the level is
// solved and not yet sliding away. Before the first board (NotSet) nothing changes.
void GameUserInterface::FollowGameState() {
  if (!GameManager::Instance) return;
  const GameManager& manager = *GameManager::Instance;
  switch (manager.gameState) {
    case GameState::Solved:
      if (!solved) {
        solved = true;
        // The banner celebrates milestone level numbers, which the daily board does not have.
        if (winBanner && !manager.playingDaily) winBanner->Show();
      }
      SetNextButtonInteractable(manager.transitionState != TransitionState::TransitionOut);
      break;
    case GameState::Unsolved:
      solved = false;
      SetNextButtonInteractable(false);
      break;
    case GameState::NotSet: break;
  }
}

// The back key leaves at once, in every state: during play, under the banner and in a slide.
// Only a failed share freezes the board, and only while its dialog is up: leaving the screen in any
// way (back key, menu button, a scene change) must not leave the next board frozen.
void GameUserInterface::onDestroy() {
  if (GameManager::Instance) GameManager::Instance->disabled = false;
}

void GameUserInterface::LeaveOnBackKey() {
  if (runtime().input().backKeyPressed()) runtime().loadScene(kMenuScene);
}

// ---------------------------------------------------------------------------------------------------
// The buttons

void GameUserInterface::OnMenuClick() { runtime().loadScene(kMenuScene); }

void GameUserInterface::OnNextClick() {
  // The daily board has no next level: its solved board offers a share of the result instead.
  if (playingDaily()) {
    ShareDailyResult();
    return;
  }
  if (winBanner) winBanner->OnPress();
  SetNextButtonInteractable(false);
  if (GameManager::Instance) GameManager::Instance->SetTransitionState(TransitionState::TransitionOut);
}

// The click comes after the switch, as in the menu: heard when sound comes back on, silent when it
// goes off.
void GameUserInterface::OnMuteClick() {
  if (AudioManager::Instance) AudioManager::Instance->ToggleMute();
  UpdateMuteButtonImage();
  ButtonClickAudio();
}

void GameUserInterface::ButtonClickAudio() {
  if (AudioManager* sound = AudioManager::Instance) sound->OnButtonClick();
}

void GameUserInterface::UpdateMuteButtonImage() {
  UiImage* icon = muteButtonImage ? muteButtonImage->get<UiImage>() : nullptr;
  if (!icon) return;
  const bool muted = AudioManager::Instance && AudioManager::Instance->GetMuted();
  icon->sprite = muted ? unmuteSprite : muteSprite;
  // A screen reader hears the switch's state in its name, as a player sees it in the icon.
  if (UiButton* button = buttonAround(muteButtonImage)) button->accessibleName = muted ? "Sound off" : "Sound on";
}

void GameUserInterface::SetNextButtonInteractable(bool interactable) {
  if (UiButton* button = NextButton()) button->interactable = interactable;
}

UiButton* GameUserInterface::NextButton() const { return nextButton ? nextButton->get<UiButton>() : nullptr; }

// A display built without one of its parts still runs, without that part; the log says which.
void GameUserInterface::ReportMissingReferences() {
  Log& log = runtime().log();
  if (!labelOf(titeText)) log.warning("Game display: titeText has no label");
  if (!labelOf(topMessageLineText)) log.warning("Game display: topMessageLineText has no label");
  if (!NextButton()) log.warning("Game display: nextButton has no button");
  if (!muteButtonImage || !muteButtonImage->get<UiImage>()) log.warning("Game display: muteButtonImage has no image");
  if (!winBanner) log.warning("Game display: winBanner is missing");
  if (!GameManager::Instance) log.warning("Game display: no game manager");
}

// ---------------------------------------------------------------------------------------------------
// Screenshot sharing

namespace {
constexpr const char* kShareText = "Tessarine";
}  // namespace

void GameUserInterface::OnShareClick() {
  // A picture of the solved daily board would give the day's solution away: its result goes as text.
  if (playingDaily() && GameManager::Instance->gameState == GameState::Solved) {
    ShareDailyResult();
    return;
  }
  startRoutine(SharePhoto([this](const std::string& imagePath) { ShareOrReportFailure(imagePath); }));
}

Routine GameUserInterface::SharePhoto(std::function<void(const std::string&)> callback) {
  // The press's own frame is drawn as it is; the next one carries the branding and is captured.
  co_await nextFrame();
  ShowShareBranding(true);
  co_await endOfFrame();
  const std::string imagePath = SaveScreenshot();
  runtime().log().info("Share Image Path: " + imagePath);
  callback(imagePath);
}

// Reads the frame just drawn, turns the branding off again and writes the picture; the path is returned
// whether or not the file could be written, and the completion looks for the file.
std::string GameUserInterface::SaveScreenshot() {
  const std::optional<RgbImage> screen = runtime().captureScreen();
  ShowShareBranding(false);
  const std::string imagePath = runtime().folders().temporaryCache + "/tessarine-share-" + Utilities::RandomString(4) + ".png";
  const std::optional<std::vector<std::uint8_t>> png = screen ? encodePng(*screen) : std::nullopt;
  std::string error;
  if (runtime().folders().temporaryCache.empty()) {
    runtime().log().warning("Could not save the picture to share: there is no cache folder");
  } else if (!png) {
    runtime().log().warning("Could not read the screen for sharing");
  } else if (!files::writeAtomically(imagePath, std::span<const std::uint8_t>(*png), &error)) {
    runtime().log().warning("Could not save the picture to share: " + error);
  }
  return imagePath;
}

void GameUserInterface::ShowShareBranding(bool shown) {
  // Found by name every time, as the objects may have come and gone since.
  if (SceneObject* logo = runtime().find("Share Logo")) {
    if (UiImage* image = logo->get<UiImage>()) image->setEnabled(shown);
  }
  if (SceneObject* line = runtime().find("Share Text")) {
    if (UiText* label = line->get<UiText>()) label->setEnabled(shown);
  }
  if (toolRow) toolRow->setActive(!shown);
}

void GameUserInterface::ShareOrReportFailure(const std::string& imagePath) {
  AnalyticsManager* analytics = AnalyticsManager::Instance;
  if (files::exists(imagePath)) {
    runtime().share().share(kShareText, imagePath, std::string(Constants::GameWebsite), "");
    if (analytics) analytics->OnShareButton(true);
    return;
  }
  // Without a picture the board stays frozen until the player has seen the dialog and pressed OK.
  if (GameManager::Instance) GameManager::Instance->disabled = true;
  if (shareFailDialog) shareFailDialog->setActive(true);
  if (analytics) analytics->OnShareButton(false);
}

// The daily board's next-level button reads "Share" with the share icon, lit once the board is solved.
void GameUserInterface::OfferShareForNext() {
  if (!nextButton) return;
  if (UiText* label = nextButton->findInChildren<UiText>()) {
    label->text = "Share";
    label->fontSize = std::min(label->fontSize, kShareLabelSize);
  }
  // The button's own picture is its plate; the picture among its parts is the arrow.
  for (SceneObject* part : nextButton->children()) {
    if (UiImage* icon = part->get<UiImage>()) icon->sprite = runtime().sprite("icons/share");
  }
}

std::string GameUserInterface::DailyShareText() {
  const GameData* record = CurrentRecord();
  const std::int32_t moves = GameManager::Instance->moves;
  const float seconds = record ? record->time : 0.0F;
  std::string text = "Tessarine daily " + dailyDateText() + kStatsSeparator + std::to_string(moves) + (moves == 1 ? " move" : " moves");
  if (const std::int32_t par = CurrentPar(); par >= 0) text += " (par " + std::to_string(par) + ")";
  return text + kStatsSeparator + clockText(seconds);
}

// Only the result goes out, as text: a picture of the solved board would give the day's solution away.
// The screenshot share's analytics event is not sent: its difficulty and level would name the day's
// seed as a Medium level.
void GameUserInterface::ShareDailyResult() {
  if (!GameManager::Instance || GameManager::Instance->gameState != GameState::Solved) return;
  const std::string text = DailyShareText();
  runtime().log().info("Shared the daily result: " + text);
  runtime().share().share(text, "", std::string(Constants::GameWebsite), "");
}

void GameUserInterface::OnShareFailDialogOkayClick() {
  if (GameManager::Instance) GameManager::Instance->disabled = false;
  if (shareFailDialog) shareFailDialog->setActive(false);
}

}  // namespace tessarine
