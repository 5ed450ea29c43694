// The information-page host on the headless backend: copying the packaged pages into the data folder,
// showing them in the embedded view, and handing tapped links to the system.
#include "screens/WebView.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/facilities/AddressFetcher.h"
#include "platform/headless/HeadlessRunner.h"
#include "platform/runtime/SceneObject.h"
#include "platform/storage/FileSystem.h"
#include "screens/EmbeddedWebViewHolder.h"
#include "support/TempDir.h"

namespace tessarine {
namespace {

namespace fs = std::filesystem;

const std::string kPackagedPages = std::string(TESSARINE_SOURCE_DIR) + "/assets/html";

// Stands in for the main menu, which the scene creates after the host: its start runs an action.
class MenuStandIn : public Component {
 public:
  explicit MenuStandIn(std::function<void()> atStart) : atStart_(std::move(atStart)) {}

 protected:
  void onStart() override {
    // Most scenes pass no action, and calling an empty std::function throws, so it is tested
    // first.
    if (atStart_) atStart_();
  }

 private:
  std::function<void()> atStart_;
};

// The browser's fetch as the pages' copy sees it: every address asked is held until the test answers it
// from the packaged files (the site's "assets/html"), or with an error.
class SiteFetcher : public AddressFetcher {
 public:
  // Nothing is answered here. The address and its callback go in at the same index, which lets a
  // test answer one chosen fetch later.
  void fetch(const std::string& address, std::function<void(FetchedAddress)> answer) override {
    asked.push_back(address);
    answers.push_back(std::move(answer));
  }
  // Answers every fetch asked so far, from the packaged pages; a missing file answers "404".
  void answerFromThePackagedPages() {
    // Starts at the first unanswered fetch, so calling this again answers nothing twice.
    for (std::size_t i = answered; i < asked.size(); ++i) {
      const std::string name = asked[i].substr(asked[i].rfind('/') + 1);
      auto bytes = files::readAll(kPackagedPages + "/" + name);
      answers[i](bytes ? FetchedAddress{std::move(*bytes), ""} : FetchedAddress{{}, "the site answered 404"});
    }
    answered = asked.size();
  }
  std::vector<std::string> asked;
  std::vector<std::function<void(FetchedAddress)>> answers;
  // How many fetches, counted from the front, have had their answer. A test that calls an entry of
  // `answers` itself must move this on, or the next bulk answer calls that entry again.
  std::size_t answered = 0;
};

class InformationPages : public ::testing::Test {
 protected:
  InformationPages() {
    assets = dir.subdirectory("assets");
    // Tests delete pages from this copy, so the source tree stays whole and can still serve as the
    // expected content.
    fs::copy(kPackagedPages, assets + "/html", fs::copy_options::recursive);
    data = dir.subdirectory("data");
  }

  // Builds a menu-like scene: the host, then the menu stand-in. `assetsFolder` defaults to the plain
  // folder; tests pass its "file://" form to reach the pages through requests.
  void start(std::string assetsFolder = {}, std::function<void()> menuStart = nullptr) {
    HeadlessOptions options;
    options.folders = {data, dir.subdirectory("cache"), assetsFolder.empty() ? assets : assetsFolder};
    options.addresses = &site;
    options.registerScenes = [this, menuStart](SceneCatalog& catalog) {
      catalog.add("MainMenu", [this, menuStart](Runtime& rt) {
        // Runs on every load of the scene, so after a reload `host` points at the new component
        // and not the destroyed one.
        host = &rt.createObject("WebView").add<WebView>();
        rt.createObject("MainMenu").add<MenuStandIn>(menuStart);
      });
    };
    runner = std::make_unique<HeadlessRunner>(options);
    runner->start("MainMenu");
  }

  HeadlessWebView& view() {
    EXPECT_FALSE(runner->platform().webViews.views.empty());
    // The newest view: each load of the scene adds one, and the earlier ones stay in the list.
    return *runner->platform().webViews.views.back();
  }
  std::string copied(const std::string& name) const { return data + "/html/" + name; }
  std::string pageAddress(const std::string& name) const { return "file://" + copied(name); }
  // Lists the names in the order of `kPageFiles`, not in the order of copying, so tests can
  // compare against a fixed list.
  std::vector<std::string> copiedFiles() const {
    std::vector<std::string> present;
    for (const char* name : WebView::kPageFiles) {
      if (files::exists(copied(name))) present.emplace_back(name);
    }
    return present;
  }
  // Compares with the source tree rather than the fixture's copy, from which a test may have
  // removed a page. `except` names the one page to leave out.
  void expectCopiesMatchThePackagedPages(const std::string& except = {}) const {
    for (const char* name : WebView::kPageFiles) {
      if (name == except) continue;
      EXPECT_EQ(files::readAll(copied(name)), files::readAll(kPackagedPages + "/" + name)) << name;
    }
  }

  testsupport::TempDir dir;
  SiteFetcher site;
  std::string assets;
  std::string data;
  // Declared after `dir` and `site`, so it is destroyed before them: the runner holds a pointer to
  // `site` and uses folders inside `dir`.
  std::unique_ptr<HeadlessRunner> runner;
  WebView* host = nullptr;
};

TEST_F(InformationPages, PlainPackagedPagesAreCopiedWithinTheFirstFrame) {
  start();
  runner->frame();
  EXPECT_EQ(copiedFiles(), (std::vector<std::string>{"about.html", "credits.html", "style.css", "brackwyn.png", "logo.png"}));
  expectCopiesMatchThePackagedPages();
  EXPECT_FALSE(runner->log().contains("Couldn't copy"));
}

TEST_F(InformationPages, TheViewIsMadeFirstWithItsSettingsAndStaysHiddenUntilShown) {
  EmbeddedWebView* seenByTheMenu = nullptr;
  start({}, [&] {
    seenByTheMenu = host->embeddedView();
    host->SetMargins(0, 0, 0, 345);
  });
  runner->frame();

  ASSERT_NE(seenByTheMenu, nullptr);
  ASSERT_EQ(runner->platform().webViews.views.size(), 1U);
  EXPECT_EQ(seenByTheMenu, &view());
  ASSERT_NE(host->webViewObject, nullptr);
  ASSERT_NE(host->webViewObject->get<EmbeddedWebViewHolder>(), nullptr);
  EXPECT_EQ(host->webViewObject->get<EmbeddedWebViewHolder>()->view(), &view());
  EXPECT_EQ(view().margins, (std::vector<int>{0, 0, 0, 345}));
  EXPECT_FALSE(view().visible());
  EXPECT_TRUE(view().loaded.empty());

  const WebViewSettings& settings = runner->platform().webViews.settings.at(0);
  EXPECT_TRUE(settings.transparent);
  EXPECT_TRUE(settings.preferNewerView);
  EXPECT_EQ(settings.userAgent,
            "Mozilla/5.0 (iPhone; CPU iPhone OS 7_1_2 like Mac OS X) AppleWebKit/537.51.2 (KHTML, like Gecko) Version/7.0 "
            "Mobile/11D257 Safari/9537.53");
}

TEST_F(InformationPages, RequestsMadeBeforeTheViewExistsReachItWhenItIsMade) {
  start();
  host->SetMargins(1, 2, 3, 4);
  host->ShowFile("credits.html");
  // The hide comes after the page request and must win over it: the page is still loaded, but the
  // view comes up hidden.
  host->Hide();
  runner->frame();
  EXPECT_EQ(view().margins, (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(view().loaded, (std::vector<std::string>{pageAddress("credits.html")}));
  EXPECT_FALSE(view().visible());

  host->Show();
  EXPECT_TRUE(view().visible());
}

TEST_F(InformationPages, ShowFileLoadsTheCopyAndEveryLoadRewritesTheLinks) {
  start();
  runner->frame();
  host->ShowFile("about.html");
  EXPECT_TRUE(view().visible());
  EXPECT_EQ(view().loaded, (std::vector<std::string>{pageAddress("about.html")}));
  EXPECT_TRUE(runner->log().contains("CallOnLoaded[" + pageAddress("about.html") + "]"));
  // Built from the view's own prefix, so the test does not depend on what that prefix is.
  const std::string rewriting = WebView::linkRewritingScript(view().interceptionPrefix());
  EXPECT_EQ(view().scripts, (std::vector<std::string>{rewriting}));

  host->ShowFile("credits.html");
  EXPECT_TRUE(runner->log().contains("CallOnLoaded[" + pageAddress("credits.html") + "]"));
  // One script for each load: the second page is a new document and needs its links rewritten
  // again.
  EXPECT_EQ(view().scripts, (std::vector<std::string>{rewriting, rewriting}));

  host->Hide();
  EXPECT_FALSE(view().visible());
  host->Show();
  EXPECT_TRUE(view().visible());
}

TEST_F(InformationPages, APageThatCannotBeLoadedIsLoggedAndNothingIsRewritten) {
  // Removed before the start, so no copy ever reaches the data folder and the load has nothing to
  // open.
  fs::remove(assets + "/html/credits.html");
  start();
  runner->frame();
  host->ShowFile("credits.html");
  EXPECT_TRUE(runner->log().contains("CallOnError[cannot load " + pageAddress("credits.html") + "]"));
  EXPECT_FALSE(runner->log().contains("CallOnLoaded["));
  EXPECT_TRUE(view().scripts.empty());
}

TEST_F(InformationPages, ATappedLinkOpensWithTheSystemAndTheViewStaysOnThePage) {
  start();
  runner->frame();
  host->ShowFile("about.html");
  // A rewritten link carries the prefix in front of its real address. The host must strip it, pass
  // on the rest, and load nothing more into the view.
  view().navigate(view().interceptionPrefix() + "https://tessarine.example.org/");
  EXPECT_EQ(runner->platform().urls.opened, (std::vector<std::string>{"https://tessarine.example.org/"}));
  EXPECT_EQ(view().loaded.size(), 1U);
  EXPECT_TRUE(view().visible());
}

TEST_F(InformationPages, PagesReachedThroughAnAddressAreRequestedOneAFrame) {
  start("file://" + assets);
  // The first frame only sends the request. The second brings the first page and the next four
  // bring one each, six frames for five pages.
  runner->frame();
  EXPECT_TRUE(copiedFiles().empty());
  runner->frame();
  EXPECT_EQ(copiedFiles(), (std::vector<std::string>{"about.html"}));
  runner->frames(4);
  EXPECT_EQ(copiedFiles().size(), 5U);
  expectCopiesMatchThePackagedPages();
  EXPECT_FALSE(runner->log().contains("Couldn't copy"));
}

// The browser's way: the site's pages fetched one after another, each copied on the frame after its
// answer; the menu runs on meanwhile.
TEST_F(InformationPages, PagesOfTheSiteAreFetchedOneAfterAnotherAndCopied) {
  const std::string address = "https://site.example/assets";
  start(address);
  for (const char* name : WebView::kPageFiles) {
    // Three frames with no answer would give a second fetch time to start. The last address asked
    // must still be this page's, which shows that the fetches wait for each other.
    runner->frames(3);
    ASSERT_EQ(site.asked.back(), address + "/html/" + name);
    site.answerFromThePackagedPages();
  }
  // The last answer was given after a frame had run, so its page needs one more to be written.
  runner->frame();
  EXPECT_EQ(site.asked.size(), 5U);
  EXPECT_EQ(copiedFiles().size(), 5U);
  expectCopiesMatchThePackagedPages();
  EXPECT_FALSE(runner->log().contains("Couldn't copy"));
}

TEST_F(InformationPages, AFetchThatFailsSkipsItsPageAndTheOthersAreStillFetched) {
  start("https://site.example/assets");
  int rounds = 0;
  // The cap of 20 rounds ends the loop if the host stops asking, so the test fails instead of
  // hanging.
  while (site.asked.size() < 5 && rounds++ < 20) {
    runner->frame();
    // True once the second page, credits.html, has been asked and only the first answered. That
    // fetch gets the error, and setting `answered` to 2 keeps the helper from answering it again.
    if (site.asked.size() == 2 && site.answered == 1) {
      site.answers[1]({{}, "offline, and the site's copy is not kept"});
      site.answered = 2;
    } else {
      site.answerFromThePackagedPages();
    }
  }
  site.answerFromThePackagedPages();
  runner->frames(2);
  EXPECT_EQ(runner->log().count("Couldn't copy: "), 1U);
  EXPECT_TRUE(runner->log().contains("Couldn't copy: credits.html"));
  EXPECT_TRUE(
      runner->log().contains("Cannot fetch 'https://site.example/assets/html/credits.html': offline, and the site's copy is not kept"));
  EXPECT_EQ(copiedFiles(), (std::vector<std::string>{"about.html", "style.css", "brackwyn.png", "logo.png"}));
}

// Each packaged file missing in turn, reached as plain files and through requests.
struct MissingPage {
  const char* name;
  bool throughRequests;
};

// Adds the parameter to the same fixture, so each case starts with fresh folders and a full set of
// pages before one is removed.
class MissingPackagedPage : public InformationPages, public ::testing::WithParamInterface<MissingPage> {};

TEST_P(MissingPackagedPage, IsReportedAndTheOthersAreStillCopied) {
  const MissingPage missing = GetParam();
  fs::remove(assets + "/html/" + missing.name);
  start(missing.throughRequests ? "file://" + assets : std::string());
  // Six frames are what five pages need through requests; the plain route finishes in the first.
  runner->frames(6);
  EXPECT_EQ(runner->log().count("Couldn't copy: "), 1U);
  EXPECT_TRUE(runner->log().contains(std::string("Couldn't copy: ") + missing.name));
  EXPECT_EQ(copiedFiles().size(), 4U);
  EXPECT_FALSE(files::exists(copied(missing.name)));
  expectCopiesMatchThePackagedPages(missing.name);
}

// All five files are tried by the plain route and three of them through requests, eight runs in
// all.
INSTANTIATE_TEST_SUITE_P(EachFile, MissingPackagedPage,
                         ::testing::Values(MissingPage{"about.html", false}, MissingPage{"credits.html", false},
                                           MissingPage{"style.css", false}, MissingPage{"brackwyn.png", false},
                                           MissingPage{"logo.png", false}, MissingPage{"about.html", true}, MissingPage{"style.css", true},
                                           MissingPage{"logo.png", true}));

TEST_F(InformationPages, EveryStartOfTheMenuCopiesThePagesAfresh) {
  // The host has not run yet, so the folder is made here to hold an older page that the copy must
  // replace.
  files::createDirectories(data + "/html");
  ASSERT_TRUE(files::writeAtomically(copied("about.html"), std::string_view("an older about page")));
  start();
  runner->frame();
  expectCopiesMatchThePackagedPages();

  // One copy is now missing and another damaged, so the reload has to both restore and overwrite.
  fs::remove(copied("style.css"));
  ASSERT_TRUE(files::writeAtomically(copied("credits.html"), std::string_view("damaged")));
  runner->runtime().loadScene("MainMenu");
  runner->frames(2);
  expectCopiesMatchThePackagedPages();
  // The reloaded scene made a view of its own; the first stays in the platform's record.
  EXPECT_EQ(runner->platform().webViews.views.size(), 2U);
}

TEST_F(InformationPages, WithoutADataFolderNothingIsCopiedAndTheViewStillWorks) {
  HeadlessOptions options;
  // Set up by hand because `start` always gives a data folder. Here the data and cache folders are
  // empty and only the assets are present.
  options.folders = {"", "", assets};
  options.registerScenes = [this](SceneCatalog& catalog) {
    catalog.add("MainMenu", [this](Runtime& rt) { host = &rt.createObject("WebView").add<WebView>(); });
  };
  runner = std::make_unique<HeadlessRunner>(options);
  runner->start("MainMenu");
  runner->frame();
  EXPECT_TRUE(runner->log().contains("No data folder: the information pages are not copied"));
  host->Show();
  EXPECT_TRUE(view().visible());
}

TEST(LinkRewritingScript, CarriesThePrefixAsAnEscapedLiteral) {
  const std::string script = WebView::linkRewritingScript("odd\"pre\\fix</a>:");
  // The quote and the backslash each gain a backslash, since a bare quote would end the script's
  // string early. The "</a>" passes through unchanged.
  EXPECT_NE(script.find(R"(var prefix = "odd\"pre\\fix</a>:";)"), std::string::npos) << script;
  // Searching backwards from position 0 can only match at the very start, so this checks how the
  // script begins. With the ending checked below, it shows a function that calls itself.
  EXPECT_EQ(script.rfind("(function () {", 0), 0U);
  EXPECT_NE(script.find("getElementsByTagName('a')"), std::string::npos);
  EXPECT_EQ(script.substr(script.size() - 5), "})();");
}

}  // namespace
}  // namespace tessarine
