// Web requests for addresses that are no file go to the platform's fetcher: a stand-in here answers
// them when the test says, with bytes or an error, or never.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/facilities/AddressFetcher.h"
#include "platform/facilities/WebRequest.h"
#include "platform/headless/HeadlessRunner.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/SceneObject.h"
#include "platform/storage/FileSystem.h"
#include "support/TempDir.h"

namespace tessarine {
namespace {

using testing::ElementsAre;

// Keeps every fetch asked of it until the test answers it.
class HeldFetcher : public AddressFetcher {
 public:
  // One fetch as it was asked for. The callback is kept after it has been called, so a test can
  // call it late, twice, or once the routine that waited for it is gone.
  struct Asked {
    std::string address;
    std::function<void(FetchedAddress)> answer;
  };
  void fetch(const std::string& address, std::function<void(FetchedAddress)> answer) override {
    // Only stores the request and returns, so no request can complete inside the call that hands
    // it out.
    asked.push_back({address, std::move(answer)});
  }
  std::vector<std::string> addresses() const {
    std::vector<std::string> result;
    for (const Asked& one : asked) result.push_back(one.address);
    return result;
  }
  std::vector<Asked> asked;
};

// Runs one routine for each request and writes each outcome as a line in the test's journal. The
// journal belongs to the test, so its lines outlast the component when the scene is loaded anew.
class Requester : public Component {
 public:
  explicit Requester(std::vector<std::string>& journal) : journal_(journal) {}
  void request(const std::string& address) { startRoutine(waitFor(address)); }

 private:
  // The address is taken by value because a coroutine keeps its own copy of such a parameter; a
  // reference could dangle once request() has returned and the routine is still waiting.
  Routine waitFor(std::string address) {
    // The shared pointer lives in the suspended routine, so the request's bytes or error can still
    // be read after the wait.
    const std::shared_ptr<const WebRequest> request = runtime().startWebRequest(address);
    co_await untilDone(request);
    journal_.push_back(request->succeeded() ? "got " + std::string(request->bytes().begin(), request->bytes().end())
                                            : "failed: " + request->error());
  }
  std::vector<std::string>& journal_;
};

constexpr const char* kPage = "https://site.example/assets/html/about.html";

class AddressFetches : public ::testing::Test {
 protected:
  // Starts a runner with one scene holding one Requester and runs its first frame, so each test
  // begins at frame count 1 with `requester` set. A null `answering` is the case without a
  // fetcher.
  void start(AddressFetcher* answering) {
    HeadlessOptions options;
    options.folders = dir.gameFolders();
    options.addresses = answering;
    options.registerScenes = [this](SceneCatalog& catalog) {
      // Building the scene again points `requester` at the new component, while the journal
      // carries on.
      catalog.add("S", [this](Runtime& rt) { requester = &rt.createObject("requester").add<Requester>(journal); });
    };
    runner = std::make_unique<HeadlessRunner>(options);
    runner->start("S");
    runner->frame();
  }

  testsupport::TempDir dir;
  HeldFetcher fetcher;
  std::vector<std::string> journal;
  // Declared after the folders, fetcher and journal, so it is destroyed before them and nothing it
  // runs can outlive what it refers to.
  std::unique_ptr<HeadlessRunner> runner;
  Requester* requester = nullptr;
};

TEST_F(AddressFetches, AnAnswerCompletesTheRequestOnTheNextFrame) {
  start(&fetcher);
  requester->request(kPage);
  EXPECT_TRUE(fetcher.asked.empty()) << "handed out from the next frame, as files are read";
  // The first of these frames hands the request out; the other two would show a second asking.
  runner->frames(3);
  ASSERT_THAT(fetcher.addresses(), ElementsAre(kPage)) << "asked once, however long the answer takes";
  EXPECT_TRUE(journal.empty());

  fetcher.asked[0].answer({{'<', 'p', '>'}, ""});
  EXPECT_TRUE(journal.empty()) << "the routine resumes with a frame, not inside the answer";
  runner->frame();
  EXPECT_THAT(journal, ElementsAre("got <p>"));
  fetcher.asked[0].answer({{'x'}, ""});  // a second answer changes nothing
  runner->frame();
  EXPECT_THAT(journal, ElementsAre("got <p>"));
}

// The loop sleeps while the fetcher holds the request: its answer wakes it. A request still to be
// handed out, or one answered and not yet handed back to its routine, keeps the steps coming.
TEST_F(AddressFetches, WaitingForTheFetchersAnswerAsksForNoFrames) {
  start(&fetcher);
  requester->request(kPage);
  EXPECT_FALSE(runner->runtime().frameDemand().waitsForOthers()) << "handed out in the next step";
  runner->frame();
  ASSERT_EQ(fetcher.asked.size(), 1U);
  EXPECT_TRUE(runner->runtime().frameDemand().waitsForOthers());

  fetcher.asked[0].answer({{'o', 'k'}, ""});
  EXPECT_FALSE(runner->runtime().frameDemand().waitsForOthers()) << "the routine resumes in the next step";
  runner->frame();
  EXPECT_THAT(journal, ElementsAre("got ok"));
  // Nothing is pending any more, and an idle runtime also answers true: no step is due on its own
  // account.
  EXPECT_TRUE(runner->runtime().frameDemand().waitsForOthers());
}

TEST_F(AddressFetches, AFileReadKeepsTheNextStepDue) {
  start(&fetcher);
  // A plain path to a file that does not exist. The single journal line shows that the request
  // ended within one frame.
  requester->request(dir.file("missing.html"));
  EXPECT_FALSE(runner->runtime().frameDemand().waitsForOthers());
  runner->frame();
  EXPECT_EQ(journal.size(), 1U);
}

TEST_F(AddressFetches, AFailedFetchFailsTheRequestWithALogLine) {
  start(&fetcher);
  requester->request(kPage);
  runner->frame();
  ASSERT_EQ(fetcher.asked.size(), 1U);
  // No bytes and an error text make a failure; the successful answers carry an empty error.
  fetcher.asked[0].answer({{}, "the site answered 404"});
  runner->frame();
  EXPECT_THAT(journal, ElementsAre("failed: the site answered 404"));
  EXPECT_TRUE(runner->log().contains(std::string("Cannot fetch '") + kPage + "': the site answered 404"));
}

TEST_F(AddressFetches, AFetchNeverAnsweredLeavesTheGameRunningAndEndsWithItsOwner) {
  start(&fetcher);
  requester->request(kPage);
  runner->frames(120);
  EXPECT_EQ(fetcher.asked.size(), 1U);
  EXPECT_TRUE(journal.empty());
  // The 120 frames above and the one that start() ran.
  EXPECT_EQ(runner->runtime().frameCount(), 121U);

  // The scene goes, and its routine with it; an answer that comes after that reaches nothing.
  runner->runtime().loadScene("S");
  // The old scene must be gone before the late answer is given, so frames run first.
  runner->frames(2);
  fetcher.asked[0].answer({{'l', 'a', 't', 'e'}, ""});
  // Gives a wrongly surviving routine the chance to resume and write to the journal.
  runner->frames(2);
  EXPECT_TRUE(journal.empty());
}

TEST_F(AddressFetches, FilesAreStillReadFromTheDiskBesideAFetcher) {
  start(&fetcher);
  const std::string path = dir.file("page.html");
  ASSERT_TRUE(files::writeAtomically(path, std::string_view("disk")));
  // The same file in both spellings, with and without the file scheme; both must be read within
  // one frame and neither may reach the fetcher.
  requester->request("file://" + path);
  requester->request(path);
  runner->frame();
  EXPECT_TRUE(fetcher.asked.empty());
  EXPECT_THAT(journal, ElementsAre("got disk", "got disk"));
}

TEST_F(AddressFetches, WithoutAFetcherAnAddressFailsOnTheNextFrame) {
  start(nullptr);
  requester->request(kPage);
  runner->frame();
  EXPECT_THAT(journal, ElementsAre(std::string("failed: cannot read '") + kPage + "'"));
}

}  // namespace
}  // namespace tessarine
