#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/AnalyticsSink.h"
#include "platform/Display.h"
#include "platform/Platform.h"
#include "platform/SoundPlayer.h"
#include "platform/UrlOpener.h"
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

  // Recording copies every name and text; benchmarks switch it off.
  void setRecording(bool recording) { recording_ = recording; }
  // Called at each present, while the frame's objects still exist, to add what the list cannot say.
  void setAnnotator(std::function<void(FrameRecord&)> annotator) { annotator_ = std::move(annotator); }
  const FrameRecord& lastFrame() const { return lastFrame_; }
  std::uint64_t framesPresented() const { return framesPresented_; }

 private:
  ScreenSize size_;
  bool fullScreen_ = true;
  int targetFrameRate_ = 30;
  bool recording_ = true;
  std::function<void(FrameRecord&)> annotator_;
  FrameRecord lastFrame_;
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

class HeadlessUrlOpener : public UrlOpener {
 public:
  void open(const std::string& address) override { opened.push_back(address); }
  std::vector<std::string> opened;
};

class RecordingAnalyticsSink : public AnalyticsSink {
 public:
  struct Event {
    std::string name;
    AnalyticsParameters parameters;
  };
  void send(const std::string& name, const AnalyticsParameters& parameters) override { events.push_back({name, parameters}); }
  std::vector<Event> events;
};

// The facilities of a machine without a window or sound: everything is remembered for inspection.
class HeadlessPlatform {
 public:
  HeadlessPlatform(int width, int height) : display(width, height) {}
  HeadlessPlatform(const HeadlessPlatform&) = delete;
  HeadlessPlatform& operator=(const HeadlessPlatform&) = delete;

  Platform platform() { return {display, sound, urls, analytics}; }

  HeadlessDisplay display;
  HeadlessSoundPlayer sound;
  HeadlessUrlOpener urls;
  RecordingAnalyticsSink analytics;
};

}  // namespace tessarine
