// Web views made before the web engine is started: nothing is started until a page is wanted, and then
// the real view gets what the game asked of the stand-in.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "platform/desktop/DeferredWebViewFactory.h"

namespace tessarine {
namespace {

// One log in call order. It lives outside the views, so it can still be read after a view is gone.
struct Recorded {
  std::vector<std::string> calls;
};

// Stands for the real view: each command becomes a line of text, so a test can compare both the
// arguments and the order in one go. The two getters leave no line.
class RecordingView : public EmbeddedWebView {
 public:
  explicit RecordingView(Recorded& record) : record_(record) {}
  void setMargins(int left, int top, int right, int bottom) override {
    record_.calls.push_back("margins " + std::to_string(left) + " " + std::to_string(top) + " " + std::to_string(right) + " " +
                            std::to_string(bottom));
  }
  void setVisible(bool visible) override {
    visible_ = visible;
    record_.calls.push_back(visible ? "show" : "hide");
  }
  bool visible() const override { return visible_; }
  void load(const std::string& address) override { record_.calls.push_back("load " + address); }
  void evaluate(const std::string& script) override { record_.calls.push_back("evaluate " + script); }
  // A recognisable answer, so a test can tell that the question reached this view.
  std::string interceptionPrefix() const override { return "app:"; }

 private:
  Recorded& record_;
  bool visible_ = false;
};

class RecordingFactory : public WebViewFactory {
 public:
  // Callbacks and settings are ignored; these tests look at when a view is made and what it is
  // told.
  std::unique_ptr<EmbeddedWebView> create(WebViewCallbacks, const WebViewSettings&) override {
    ++made;
    return std::make_unique<RecordingView>(record);
  }
  // Shared by all views this factory makes, so the lines of two views mix in call order and don't
  // say which view they came from.
  Recorded record;
  int made = 0;
};

class DeferredViews : public ::testing::Test {
 protected:
  RecordingFactory real;
  int chosen = 0;
  // The lambda stands for starting the engine, and chosen counts how often that happens. It
  // returns a reference to real, which is declared earlier and so outlives the factory.
  DeferredWebViewFactory factory{[this]() -> WebViewFactory& {
    ++chosen;
    return real;
  }};
};

TEST_F(DeferredViews, NothingStartsUntilAPageIsWanted) {
  std::unique_ptr<EmbeddedWebView> view = factory.create({}, {});
  // Layout, hiding and even a script are not reasons to start the engine; a page or showing the
  // view is.
  view->setMargins(0, 0, 0, 345);
  view->setVisible(false);
  view->evaluate("nothing to run in");
  EXPECT_FALSE(view->visible());
  EXPECT_EQ(chosen, 0);
  EXPECT_EQ(real.made, 0);
  // Null tells the caller that no real factory has been picked yet.
  EXPECT_EQ(factory.chosen(), nullptr);
}

TEST_F(DeferredViews, TheFirstPageMakesTheRealViewWithWhatWasAskedBefore) {
  std::unique_ptr<EmbeddedWebView> view = factory.create({}, {});
  view->setMargins(1, 2, 3, 4);
  view->load("file:///about.html");
  view->setVisible(true);
  view->evaluate("script");
  EXPECT_TRUE(view->visible());
  // Answered by the real view, as the prefix is the one RecordingView returns.
  EXPECT_EQ(view->interceptionPrefix(), "app:");
  EXPECT_EQ(real.record.calls, (std::vector<std::string>{"margins 1 2 3 4", "load file:///about.html", "show", "evaluate script"}));
}

TEST_F(DeferredViews, ShowingBeforeAnyPageMakesTheViewAndTheFactoryIsChosenOnce) {
  std::unique_ptr<EmbeddedWebView> first = factory.create({}, {});
  std::unique_ptr<EmbeddedWebView> second = factory.create({}, {});
  // Showing needs a real view even with no page to load. No margins were set, so the log starts
  // with the show itself.
  first->setVisible(true);
  second->load("file:///credits.html");
  second->load("file:///about.html");
  EXPECT_EQ(chosen, 1);
  EXPECT_EQ(real.made, 2);
  EXPECT_EQ(factory.chosen(), &real);
  EXPECT_EQ(real.record.calls, (std::vector<std::string>{"show", "load file:///credits.html", "load file:///about.html"}));
}

// Opening the menu that leads to the pages starts the engine and makes the real view of every stand-in
// alive, keeping what was asked of them; a stand-in already gone is not made.
TEST_F(DeferredViews, PreparingMakesTheRealViewsOfTheLiveStandInsOnce) {
  std::unique_ptr<EmbeddedWebView> kept = factory.create({}, {});
  std::unique_ptr<EmbeddedWebView> dropped = factory.create({}, {});
  kept->setMargins(5, 6, 7, 8);
  dropped.reset();
  factory.prepare();
  EXPECT_EQ(chosen, 1);
  EXPECT_EQ(real.made, 1);
  // The margins alone are passed on; nobody asked to show or hide this view, so neither appears.
  EXPECT_EQ(real.record.calls, (std::vector<std::string>{"margins 5 6 7 8"}));
  EXPECT_FALSE(kept->visible()) << "prepared, not shown";

  // A repeated prepare neither chooses again nor replays the margins, and the later load uses the
  // view already made.
  factory.prepare();
  kept->load("file:///about.html");
  EXPECT_EQ(chosen, 1);
  EXPECT_EQ(real.made, 1) << "the view is made once";
  EXPECT_EQ(real.record.calls, (std::vector<std::string>{"margins 5 6 7 8", "load file:///about.html"}));
}

}  // namespace
}  // namespace tessarine
