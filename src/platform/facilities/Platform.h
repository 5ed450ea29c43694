#pragma once

namespace tessarine {

class AddressFetcher;
class AdService;
class AnalyticsSink;
class Display;
class MotionAndVibration;
class ShareSheet;
class SoundPlayer;
class UrlOpener;
class WebViewFactory;

// The facilities a backend lends the runtime. The backend owns them and outlives the runtime; game code
// reaches them only through the runtime, never by naming a backend.
struct Platform {
  Display& display;
  SoundPlayer& sound;
  UrlOpener& urls;
  AnalyticsSink& analytics;
  AdService& ads;
  ShareSheet& share;
  WebViewFactory& webViews;
  MotionAndVibration& motion;
  // Addresses that are no file here (the browser's site); none where every request reads a file.
  AddressFetcher* addresses = nullptr;
};

}  // namespace tessarine
