#pragma once

namespace tessarine {

class AnalyticsSink;
class Display;
class SoundPlayer;
class UrlOpener;

// The facilities a backend lends the runtime. The backend owns them and outlives the runtime; game code
// reaches them only through the runtime, never by naming a backend.
struct Platform {
  Display& display;
  SoundPlayer& sound;
  UrlOpener& urls;
  AnalyticsSink& analytics;
};

}  // namespace tessarine
