#pragma once

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <memory>
#include <optional>

#include "platform/facilities/AdService.h"
#include "platform/facilities/AnalyticsSink.h"
#include "platform/facilities/Display.h"
#include "platform/facilities/MotionAndVibration.h"
#include "platform/facilities/Platform.h"
#include "platform/facilities/ShareSheet.h"
#include "platform/facilities/SoundPlayer.h"
#include "platform/facilities/UrlOpener.h"
#include "platform/facilities/WebView.h"
#include "platform/headless/FrameRecord.h"

namespace tessarine {

// A screen that draws nothing and remembers what the last frame would have shown.
class HeadlessDisplay : public Display {
 public:
  HeadlessDisplay(int width, int height) : size_{width, height} {}

  ScreenSize size() const override { return size_; }
  void resize(int width, int height) { size_ = {width, height}; }
  void setFullScreen(bool fullScreen) override { fullScreen_ = fullScreen; }
  bool fullScreen() const override { return fullScreen_; }
  void setTargetFrameRate(int framesPerSecond) override { targetFrameRate_ = framesPerSecond; }
  int targetFrameRate() const override { return targetFrameRate_; }
  void present(const DrawList& frame) override;
  bool wantsFrames() const override { return recording_; }
  // Recorded with the frame, so that tests hear what a screen reader would; a benchmark of its cost
  // switches it off.
  bool wantsAccessibleTree() const override { return recording_ && accessibleTree_; }
  void setAccessibleTree(bool wanted) { accessibleTree_ = wanted; }
  // Whether it stands for a backend that turns steadily turning pictures itself (the browser's).
  bool turnsSteadyPicturesItself() const override { return turnsSteadily_; }
  void setTurnsSteadyPicturesItself(bool turns) { turnsSteadily_ = turns; }
  // Whether it stands for a backend that counts a clock's seconds itself (the browser's).
  bool countsSecondsItself() const override { return countsSeconds_; }
  void setCountsSecondsItself(bool counts) { countsSeconds_ = counts; }
  // A flat sketch of the last recorded frame at the screen's size: the background, then every sprite and
  // interface image as a rectangle of its colour, and every label as a bar of its colour across the
  // middle of its box, blended in drawing order. Pictures are not drawn, but what was on the screen and
  // where is. Without recording, only the background colour.
  std::optional<RgbImage> capture() override;
  // The last capture: the frame it was taken from and the picture it gave; null before the first one.
  struct Capture {
    FrameRecord frame;
    RgbImage image;
  };
  const Capture* lastCapture() const { return lastCapture_ ? &*lastCapture_ : nullptr; }

  // Recording copies every name and text; benchmarks switch it off.
  void setRecording(bool recording) { recording_ = recording; }
  // Called at each present, while the frame's objects still exist, to add what the list cannot say.
  void setAnnotator(std::function<void(FrameRecord&)> annotator) { annotator_ = std::move(annotator); }
  const FrameRecord& lastFrame() const { return lastFrame_; }
  std::uint64_t framesPresented() const { return framesPresented_; }

 private:
  ScreenSize size_;
  bool fullScreen_ = true;
  bool accessibleTree_ = true;
  bool turnsSteadily_ = false;
  bool countsSeconds_ = false;
  int targetFrameRate_ = 30;
  bool recording_ = true;
  std::function<void(FrameRecord&)> annotator_;
  FrameRecord lastFrame_;
  Color lastBackground_{0.0F, 0.0F, 0.0F, 1.0F};
  std::optional<Capture> lastCapture_;
  std::uint64_t framesPresented_ = 0;
};

// Remembers what was loaded and played.
class HeadlessSoundPlayer : public SoundPlayer {
 public:
  void setUp(int channels) override { setUpChannels.push_back(channels); }
  int load(const std::string& fileName) override;
  void play(int soundId) override { played.push_back(soundId); }

  // The file names of the sounds played, in order.
  std::vector<std::string> playedNames() const;
  void forget() { played.clear(); }

  std::vector<int> setUpChannels;
  std::vector<std::string> loaded;  // id n is loaded[n - 1]
  std::vector<int> played;
};

// Opens every address (it records them) apart from those of the schemes a test says it lacks.
class HeadlessUrlOpener : public UrlOpener {
 public:
  void open(const std::string& address) override { opened.push_back(address); }
  bool canOpen(const std::string& address) const override {
    return std::find(missingSchemes.begin(), missingSchemes.end(), schemeOf(address)) == missingSchemes.end();
  }
  std::vector<std::string> opened;
  std::vector<std::string> missingSchemes;
};

class RecordingAnalyticsSink : public AnalyticsSink {
 public:
  struct Event {
    std::string name;
    AnalyticsParameters parameters;
  };
  void send(const std::string& name, const AnalyticsParameters& parameters) override { events.push_back({name, parameters}); }
  // The latest event of that name, or null.
  const Event* last(const std::string& name) const {
    for (auto it = events.rbegin(); it != events.rend(); ++it) {
      if (it->name == name) return &*it;
    }
    return nullptr;
  }
  std::vector<Event> events;
};

// Banners that remember what was asked of them.
class HeadlessAdService : public AdService {
 public:
  struct Banner : AdBanner {
    std::string adUnitId;
    std::vector<AdRequest> requests;
    bool shown = false;
    void load(const AdRequest& request) override { requests.push_back(request); }
    void show() override { shown = true; }
    void hide() override { shown = false; }
    bool visible() const override { return shown; }
  };
  std::unique_ptr<AdBanner> createBanner(const std::string& adUnitId, AdSize size, AdPosition position) override;
  std::string emulatorMarker() const override { return "EMULATOR"; }
  bool showsBanner() const override { return bannersOnScreen; }
  // Every banner made, in order (they stay owned by whoever asked for them).
  std::vector<Banner*> banners;
  // Like a phone by default; off, like a desktop without an ad network.
  bool bannersOnScreen = true;
};

class HeadlessShareSheet : public ShareSheet {
 public:
  struct Share {
    std::string text, imagePath, link, subject;
  };
  void share(const std::string& text, const std::string& imagePath, const std::string& link, const std::string& subject) override {
    shares.push_back({text, imagePath, link, subject});
  }
  std::vector<Share> shares;
};

// A web view without a screen: it loads "file://" pages from disk (calling back at once), remembers the
// scripts run in it, and lets tests follow a link as a tap would.
class HeadlessWebView : public EmbeddedWebView {
 public:
  explicit HeadlessWebView(WebViewCallbacks callbacks) : callbacks_(std::move(callbacks)) {}
  void setMargins(int left, int top, int right, int bottom) override { margins = {left, top, right, bottom}; }
  void setVisible(bool visibleNow) override { shown = visibleNow; }
  bool visible() const override { return shown; }
  void load(const std::string& address) override;
  void evaluate(const std::string& script) override { scripts.push_back(script); }
  std::string interceptionPrefix() const override { return "tessarine-app:"; }
  // What a tap on a link to `address` does: hands it back when it carries the prefix, else loads it.
  void navigate(const std::string& address);

  std::vector<int> margins{0, 0, 0, 0};
  bool shown = false;
  std::vector<std::string> loaded;
  std::vector<std::string> scripts;

 private:
  WebViewCallbacks callbacks_;
};

class HeadlessWebViewFactory : public WebViewFactory {
 public:
  std::unique_ptr<EmbeddedWebView> create(WebViewCallbacks callbacks, const WebViewSettings& settings) override;
  void prepare() override { ++preparations; }
  std::vector<HeadlessWebView*> views;  // every view made (owned by whoever asked for it)
  std::vector<WebViewSettings> settings;
  int preparations = 0;  // how often the game said a page may be wanted soon
};

// A system that a test tells whether it asks for less motion and whether it has a motor; every pulse is
// kept.
class HeadlessMotionAndVibration : public MotionAndVibration {
 public:
  bool systemReducesMotion() const override { return reducesMotion; }
  bool canVibrate() const override { return hasMotor; }
  void vibrate(int milliseconds) override {
    if (hasMotor) pulses.push_back(milliseconds);
  }
  bool reducesMotion = false;
  bool hasMotor = false;
  std::vector<int> pulses;
};

// The facilities of a machine without a window or sound: everything is remembered for inspection.
class HeadlessPlatform {
 public:
  HeadlessPlatform(int width, int height) : display(width, height) {}
  HeadlessPlatform(const HeadlessPlatform&) = delete;
  HeadlessPlatform& operator=(const HeadlessPlatform&) = delete;

  Platform platform() { return {display, sound, urls, analytics, ads, share, webViews, motion}; }

  HeadlessDisplay display;
  HeadlessSoundPlayer sound;
  HeadlessUrlOpener urls;
  RecordingAnalyticsSink analytics;
  HeadlessAdService ads;
  HeadlessShareSheet share;
  HeadlessWebViewFactory webViews;
  HeadlessMotionAndVibration motion;
};

}  // namespace tessarine
