#pragma once

#include <memory>
#include <string>

#include "platform/facilities/AnalyticsSink.h"
#include "platform/facilities/ShareSheet.h"
#include "platform/facilities/SoundPlayer.h"
#include "platform/facilities/UrlOpener.h"

namespace tessarine {

class Log;

// The three short effects through Web Audio with a fixed number of voices; the page starts its audio
// on the first touch, as browsers require, and stays silent with one log line where it has none.
class WebSoundPlayer : public SoundPlayer {
 public:
  void setUp(int channels) override;
  int load(const std::string& fileName) override;
  void play(int soundId) override;
};

// Opens an address in a new browsing context that cannot reach back into the game.
class WebUrlOpener : public UrlOpener {
 public:
  void open(const std::string& address) override;
};

// The picture goes to the browser's share sheet where it can share files, otherwise it is downloaded
// and the text with the link is copied to the clipboard.
class WebShareSheet : public ShareSheet {
 public:
  void attach(Log& log) { log_ = &log; }
  void share(const std::string& text, const std::string& imagePath, const std::string& link, const std::string& subject) override;

 private:
  Log* log_ = nullptr;
};

// Keeps each event as one JSON line in the browser's storage, the newest thousand; the page writes them
// after the frame, so sending never blocks one.
class WebAnalyticsSink : public AnalyticsSink {
 public:
  void send(const std::string& name, const AnalyticsParameters& parameters) override;
  // The JSON line of an event at the given time (ISO 8601, UTC).
  static std::string line(const std::string& name, const AnalyticsParameters& parameters, const std::string& isoTime);
};

}  // namespace tessarine
