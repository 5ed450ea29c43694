// The desktop's embedded web view with WebKitGTK, on a virtual display of the test's own: the real view
// loads the about page, the game's link-rewriting script runs in it, and a tapped link comes back to the
// game instead of being followed.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/base/Log.h"
#include "screens/WebView.h"

#ifdef TESSARINE_HAVE_WEBKIT
#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>

#include <filesystem>

#include "platform/desktop/WebKitWebViewFactory.h"
#include "support/TempDir.h"
#endif

namespace tessarine {
namespace {

#ifdef TESSARINE_HAVE_WEBKIT

// A virtual X display for the whole test program, so that no window shows on a developer's desktop and
// parallel tests never fight over a display number: Xvfb picks a free one itself (-displayfd) and ends
// with this process.
class VirtualDisplay {
 public:
  // The display to use: a fresh Xvfb where one can be started, else the session's own; empty when there
  // is neither.
  static const std::string& name() {
    static const std::string display = start();
    return display;
  }

 private:
  static std::string start() {
    if (std::string own = startXvfb(); !own.empty()) {
      ::setenv("DISPLAY", own.c_str(), 1);
      return own;
    }
    const char* session = std::getenv("DISPLAY");
    return session ? session : "";
  }

  static std::string startXvfb() {
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) return {};
    const pid_t parent = ::getpid();
    const pid_t child = ::fork();
    if (child == 0) {
      ::prctl(PR_SET_PDEATHSIG, SIGTERM);
      if (::getppid() != parent) ::_exit(1);
      ::close(pipeEnds[0]);
      const int quiet = ::open("/dev/null", O_RDWR);
      ::dup2(quiet, STDIN_FILENO);
      ::dup2(quiet, STDOUT_FILENO);
      ::dup2(quiet, STDERR_FILENO);
      const std::string fd = std::to_string(pipeEnds[1]);
      ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1024x768x24", "-nolisten", "tcp", static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::close(pipeEnds[1]);
    std::string number;
    if (child > 0) {
      pollfd ready{pipeEnds[0], POLLIN, 0};
      char c = 0;
      while (::poll(&ready, 1, 10000) > 0 && ::read(pipeEnds[0], &c, 1) == 1 && c != '\n') number += c;
    }
    ::close(pipeEnds[0]);
    return number.empty() ? std::string() : ":" + number;
  }
};

// The user's data and cache folders of this test program, set before GLib reads them: WebKit keeps its
// pages' storage there unless it is told otherwise.
struct UserFolders {
  UserFolders() {
    ::setenv("XDG_DATA_HOME", dir.subdirectory("xdg-data").c_str(), 1);
    ::setenv("XDG_CACHE_HOME", dir.subdirectory("xdg-cache").c_str(), 1);
  }
  testsupport::TempDir dir;
};
const UserFolders g_userFolders;

// Files that other parts of the desktop keep in the user's cache folder while GTK runs, which are not
// the pages' storage: the GL driver's shader cache, and the settings system's own file. Where dconf is
// the GSettings backend (every GNOME desktop), it keeps its shared "user" file in the runtime folder, or,
// without XDG_RUNTIME_DIR, in the cache folder as dconf/user.
bool keptByTheDesktop(const std::string& folder, const std::string& path) {
  return path.find("/mesa_shader_cache/") != std::string::npos || path == folder + "/dconf/user";
}

// The files under a folder, less those that the desktop, not the pages, keeps there.
std::vector<std::string> filesUnder(const std::string& folder) {
  std::vector<std::string> found;
  std::error_code error;
  for (auto it = std::filesystem::recursive_directory_iterator(folder, error);
       !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
    if (it->is_regular_file(error) && !keptByTheDesktop(folder, it->path().string())) found.push_back(it->path().string());
  }
  return found;
}

// The margins come in the game's screen pixels; the view is laid out in desktop units.
struct Placement {
  HostWindowArea host;
  int left, top, right, bottom;
  HostWindowArea expected;
};

class ViewPlacement : public ::testing::TestWithParam<Placement> {};

TEST_P(ViewPlacement, IsTheHostWindowLessItsMargins) {
  const Placement& c = GetParam();
  const HostWindowArea placed = placeWithinMargins(c.host, c.left, c.top, c.right, c.bottom);
  EXPECT_EQ(placed.x, c.expected.x);
  EXPECT_EQ(placed.y, c.expected.y);
  EXPECT_EQ(placed.width, c.expected.width);
  EXPECT_EQ(placed.height, c.expected.height);
}

INSTANTIATE_TEST_SUITE_P(Margins, ViewPlacement,
                         ::testing::Values(
                             // the menu's margins: the full width, from the top down to the about window
                             Placement{{100, 50, 540, 960, 1.0, true}, 0, 0, 0, 345, {100, 50, 540, 615, 1.0, true}},
                             Placement{{0, 0, 540, 960, 1.0, true}, 10, 20, 30, 40, {10, 20, 500, 900, 1.0, true}},
                             // a high-density screen: two pixels to a unit
                             Placement{{100, 50, 540, 960, 2.0, true}, 0, 0, 0, 690, {100, 50, 540, 615, 2.0, true}},
                             // margins that leave no room, or reach outside the window, are held to it
                             Placement{{0, 0, 540, 960, 1.0, true}, 0, 600, 0, 600, {0, 600, 540, 0, 1.0, true}},
                             Placement{{5, 5, 540, 960, 1.0, true}, -20, -20, 2000, 0, {5, 5, 0, 960, 1.0, true}}));

class WebKitView : public ::testing::Test {
 protected:
  void SetUp() override {
    if (VirtualDisplay::name().empty()) GTEST_SKIP() << "no X display and no Xvfb";
    // Accessibility is not wanted here and needs a session bus that a test machine may lack.
    ::setenv("NO_AT_BRIDGE", "1", 1);
    factory = WebKitWebViewFactory::tryCreate([] { return HostWindowArea{100, 50, 540, 960, 1.0, true}; }, note);
    if (!factory) GTEST_SKIP() << "GTK cannot open the display";

    WebViewCallbacks callbacks;
    callbacks.onMessage = [this](const std::string& address) { messages.push_back(address); };
    callbacks.onError = [this](const std::string& text) { errors.push_back(text); };
    callbacks.onLoaded = [this](const std::string& address) {
      loaded.push_back(address);
      // What the information-page host does after every load.
      view->evaluate(WebView::linkRewritingScript(view->interceptionPrefix()));
    };
    WebViewSettings settings = WebView::viewSettings();
    view = factory->create(std::move(callbacks), settings);
    ASSERT_NE(view, nullptr);
  }

  // Pumps GTK as the game's frame loop does until `done` holds, for at most `seconds` of wall time.
  bool pumpUntil(const std::function<bool()>& done, double seconds = 30.0) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      factory->pump();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
  }
  void pumpFor(double seconds) {
    pumpUntil([] { return false; }, seconds);
  }

  static std::string page(const std::string& name) { return std::string("file://") + TESSARINE_SOURCE_DIR + "/assets/html/" + name; }

  WebKitWebViewFactory::Note note = [](const std::string&) {};
  std::unique_ptr<WebKitWebViewFactory> factory;
  std::unique_ptr<EmbeddedWebView> view;
  std::vector<std::string> messages, errors, loaded;
};

TEST_F(WebKitView, ATappedLinkIsHandedToTheGameAndTheViewStaysOnThePage) {
  EXPECT_FALSE(view->visible());
  view->setMargins(0, 0, 0, 300);
  view->setVisible(true);
  EXPECT_TRUE(view->visible());
  view->load(page("about.html"));
  ASSERT_TRUE(pumpUntil([&] { return !loaded.empty() || !errors.empty(); })) << "the page never finished loading";
  ASSERT_TRUE(errors.empty()) << errors.front();
  EXPECT_EQ(loaded, (std::vector<std::string>{page("about.html")}));

  // A tap on the first link, after the rewriting script has run (scripts run in the order given).
  view->evaluate("document.getElementsByTagName('a')[0].click();");
  ASSERT_TRUE(pumpUntil([&] { return !messages.empty(); })) << "the tapped link never came back";
  EXPECT_EQ(messages, (std::vector<std::string>{"https://tessarine.example.org/"}));

  pumpFor(0.3);
  EXPECT_EQ(loaded.size(), 1U) << "the view followed the link";
  EXPECT_TRUE(errors.empty());
}

TEST_F(WebKitView, EveryLinkOfThePageIsRewrittenAfterALoad) {
  view->load(page("credits.html"));
  ASSERT_TRUE(pumpUntil([&] { return !loaded.empty() || !errors.empty(); }));
  ASSERT_TRUE(errors.empty()) << errors.front();
  // Tapping each link in turn hands back its former address, with the prefix once.
  view->evaluate("Array.prototype.forEach.call(document.getElementsByTagName('a'), function (a) { a.click(); });");
  ASSERT_TRUE(pumpUntil([&] { return messages.size() >= 9; }));
  pumpFor(0.2);
  ASSERT_EQ(messages.size(), 9U);
  EXPECT_EQ(messages.front(), "https://www.libsdl.org/");
  EXPECT_EQ(messages.back(), "https://dejavu-fonts.github.io/");
  for (const std::string& address : messages) EXPECT_EQ(address.find(view->interceptionPrefix()), std::string::npos) << address;
}

TEST_F(WebKitView, APageThatCannotBeLoadedReportsAnErrorAndNoLoad) {
  view->load(page("no-such-page.html"));
  ASSERT_TRUE(pumpUntil([&] { return !errors.empty(); }));
  pumpFor(0.2);
  EXPECT_NE(errors.front().find("no-such-page.html"), std::string::npos) << errors.front();
  EXPECT_TRUE(loaded.empty());
}

TEST_F(WebKitView, APageReplacedBeforeItFinishedIsNoError) {
  view->load(page("about.html"));
  view->load(page("credits.html"));
  ASSERT_TRUE(pumpUntil([&] { return !loaded.empty() || !errors.empty(); }));
  pumpFor(0.3);
  EXPECT_TRUE(errors.empty()) << errors.front();
  EXPECT_EQ(loaded, (std::vector<std::string>{page("credits.html")}));
}

// A page that stores something (local storage, a database) stores it under the folder the game gave,
// never in the user's data or cache folders where the game's own files live.
TEST(WebKitViewStorage, PagesKeepTheirStorageInTheFolderGivenAndNowhereElse) {
  if (VirtualDisplay::name().empty()) GTEST_SKIP() << "no X display and no Xvfb";
  ::setenv("NO_AT_BRIDGE", "1", 1);
  testsupport::TempDir cache;
  const std::string storage = WebKitWebViewFactory::storageFolderWithin(cache.path());
  EXPECT_EQ(storage, cache.path() + "/webview");
  std::unique_ptr<WebKitWebViewFactory> factory = WebKitWebViewFactory::tryCreate([] { return HostWindowArea{0, 0, 540, 960, 1.0, true}; },
                                                                                  {}, storage);
  if (!factory) GTEST_SKIP() << "GTK cannot open the display";
  bool loaded = false;
  WebViewCallbacks callbacks;
  callbacks.onLoaded = [&](const std::string&) { loaded = true; };
  std::unique_ptr<EmbeddedWebView> view = factory->create(std::move(callbacks), WebView::viewSettings());
  view->load(std::string("file://") + TESSARINE_SOURCE_DIR + "/assets/html/about.html");
  auto pumpUntil = [&](const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!done() && std::chrono::steady_clock::now() < deadline) {
      factory->pump();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return done();
  };
  ASSERT_TRUE(pumpUntil([&] { return loaded; })) << "the page never finished loading";
  view->evaluate("localStorage.setItem('seen', 'yes'); indexedDB.open('pages', 1);");
  EXPECT_TRUE(pumpUntil([&] { return !filesUnder(storage).empty(); })) << "nothing was stored under " << storage;
  view.reset();
  factory.reset();
  EXPECT_EQ(filesUnder(g_userFolders.dir.path() + "/xdg-data"), std::vector<std::string>{});
  EXPECT_EQ(filesUnder(g_userFolders.dir.path() + "/xdg-cache"), std::vector<std::string>{});
}

#else

TEST(WebKitView, NeedsWebKitGtk) { GTEST_SKIP() << "built without WebKitGTK"; }

#endif

}  // namespace
}  // namespace tessarine
