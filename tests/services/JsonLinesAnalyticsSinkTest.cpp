// The local analytics file: one JSON line per event with its parameters in order, written by a
// background writer that drops rather than grows, and write failures reported once on the caller's
// thread without stopping anything.
#include "platform/facilities/JsonLinesAnalyticsSink.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <future>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/base/Log.h"
#include "platform/storage/FileSystem.h"
#include "support/Fifo.h"
#include "support/TempDir.h"

namespace tessarine {
namespace {

using Json = nlohmann::ordered_json;

// Exercises the sink from the text of one line up to the file on disk. Events go through send into
// a queue, a background writer appends them, and flush waits for it, so the tests flush or destroy
// the sink before they read the file. Some tests pass a write function of their own to make writes
// fail or stall. Events refused by a full queue count as dropped, those whose write failed as
// lost, and the attached log receives a report for either. An unreadable file gives no lines here.
std::vector<std::string> linesOf(const std::string& path) {
  std::vector<std::string> lines;
  std::istringstream text(files::readText(path).value_or(""));
  for (std::string line; std::getline(text, line);) lines.push_back(line);
  return lines;
}

// Relies on ordered_json, which keeps the keys as written; the plain json type would sort them and
// hide a wrong order.
std::vector<std::string> keysOf(const Json& object) {
  std::vector<std::string> keys;
  for (const auto& item : object.items()) keys.push_back(item.key());
  return keys;
}

TEST(JsonLinesAnalytics, ALineHoldsTheNameTheUtcTimeAndTheParametersInTheirOrder) {
  using namespace std::chrono;
  // sys_days counts in UTC, so the expected text is the same in every time zone.
  const system_clock::time_point when = sys_days{year{2024} / May / 1} + 12h + 34min + 56s + 789ms;
  // The float 0.1F must come out as 0.1; widened to double first, it would print as
  // 0.10000000149011612. The quote inside the text checks the escaping.
  const AnalyticsParameters parameters = {
      {"succeed", true}, {"level", std::int32_t{-1}}, {"time", 41.5F}, {"share", 0.1F}, {"difficulty", std::string("Ea\"sy")}};
  EXPECT_EQ(JsonLinesAnalyticsSink::line("NativeShareButton", parameters, when),
            R"({"name":"NativeShareButton","time":"2024-05-01T12:34:56.789Z","parameters":)"
            R"({"succeed":true,"level":-1,"time":41.5,"share":0.1,"difficulty":"Ea\"sy"}})");
  // An event without parameters still gets an empty object, so readers find the key on such a line
  // too.
  EXPECT_EQ(JsonLinesAnalyticsSink::line("SaveGameMigrating", {}, when),
            R"({"name":"SaveGameMigrating","time":"2024-05-01T12:34:56.789Z","parameters":{}})");
}

TEST(JsonLinesAnalytics, TextThatIsNotUtf8IsWrittenWithReplacementsRatherThanFailing) {
  // Neither byte can occur in UTF-8, and the JSON library throws on such text by default. Each is
  // replaced by U+FFFD, the bytes EF BF BD, and the rest of the line survives.
  const std::string line = JsonLinesAnalyticsSink::line("bad\xff", {{"text", std::string("a\xfe")}}, {});
  const Json parsed = Json::parse(line);
  EXPECT_EQ(parsed["name"], "bad\xEF\xBF\xBD");
  EXPECT_EQ(parsed["parameters"]["text"], "a\xEF\xBF\xBD");
}

TEST(JsonLinesAnalytics, EventsAreAppendedOneLineEachInTheOrderSentAndAcrossRuns) {
  testsupport::TempDir dir;
  {
    JsonLinesAnalyticsSink sink(dir.path());
    sink.send("levelCompleteCombined", {{"difficulty", std::string("Easy")}, {"level", 7}, {"moves", 23}, {"time", 41.5F}});
    sink.send("levelCompleteEasy", {{"level", 7}, {"moves", 23}, {"time", 41.5F}});
    sink.flush();
    EXPECT_EQ(linesOf(dir.file("analytics.jsonl")).size(), 2U);
  }
  {
    JsonLinesAnalyticsSink sink(dir.path());
    sink.send("Audio", {{"muted", false}});
    // No flush: what is queued is written when the sink goes.
  }
  const std::vector<std::string> lines = linesOf(dir.file("analytics.jsonl"));
  // Stops the test here if lines are missing, since lines[0] is read below.
  ASSERT_EQ(lines.size(), 3U);
  std::vector<std::string> names;
  for (const std::string& line : lines) names.push_back(Json::parse(line)["name"]);
  EXPECT_EQ(names, (std::vector<std::string>{"levelCompleteCombined", "levelCompleteEasy", "Audio"}));
  const Json first = Json::parse(lines[0]);
  EXPECT_EQ(keysOf(first), (std::vector<std::string>{"name", "time", "parameters"}));
  EXPECT_EQ(keysOf(first["parameters"]), (std::vector<std::string>{"difficulty", "level", "moves", "time"}));
  EXPECT_EQ(first["parameters"]["time"], 41.5);
}

TEST(JsonLinesAnalytics, AnUnwritableFolderIsReportedOnceOnTheMainThreadAndSendingGoesOn) {
  testsupport::TempDir dir;
  // A regular file stands where the folder should be, so nothing can be created beneath it.
  ASSERT_TRUE(files::writeAtomically(dir.file("not-a-folder"), std::string_view("x")));
  JsonLinesAnalyticsSink sink(dir.file("not-a-folder"));
  Log log;  // like the runtime's, it exists only after the sink

  sink.send("Tutorial", {{"page", 1}});
  sink.flush();
  EXPECT_EQ(sink.lost(), 1U);  // failed before anyone could hear it: kept for the log
  sink.attach(log);
  // Reports the failure kept from before the log was attached, on the thread that calls it.
  sink.poll();
  EXPECT_EQ(log.count("Failed to write analytics events to '"), 1U);

  for (int page = 2; page < 5; ++page) {
    sink.send("Tutorial", {{"page", page}});
    sink.flush();
  }
  // The first event and pages 2 to 4 make four losses, while the log still holds a single report.
  EXPECT_EQ(sink.lost(), 4U);
  EXPECT_EQ(log.count("Failed to write analytics events"), 1U);
}

TEST(JsonLinesAnalytics, WithoutADataFolderNothingIsWrittenAnywhere) {
  bool called = false;
  // The write function notes that it ran and reports success, so a loss counted below cannot come
  // from a failed write.
  JsonLinesAnalyticsSink sink("", JsonLinesAnalyticsSink::kDefaultCapacity,
                              [&called](const std::string&, const std::string&, std::string*) { return called = true; });
  Log log;
  sink.attach(log);
  sink.send("Tutorial", {{"page", 1}});
  sink.flush();
  EXPECT_FALSE(called);
  EXPECT_EQ(sink.lost(), 1U);
  EXPECT_TRUE(log.contains("no data folder"));
}

TEST(JsonLinesAnalytics, AFailedWriteLosesOnlyItsOwnLines) {
  testsupport::TempDir dir;
  int calls = 0;
  JsonLinesAnalyticsSink sink(dir.path(), JsonLinesAnalyticsSink::kDefaultCapacity,
                              [&calls](const std::string& path, const std::string& text, std::string* error) {
                                // The first call fails with a message of its own, and later calls
                                // go on to the real append.
                                if (++calls == 1) {
                                  *error = "disk full";
                                  return false;
                                }
                                return JsonLinesAnalyticsSink::appendToFile(path, text, error);
                              });
  Log log;
  sink.attach(log);
  sink.send("lost", {});
  // Separates the two events into two writes. Queued together they could share the failing one,
  // and both would be lost.
  sink.flush();
  sink.send("kept", {});
  sink.flush();
  EXPECT_TRUE(log.contains("analytics.jsonl': disk full"));
  const std::vector<std::string> lines = linesOf(dir.file("analytics.jsonl"));
  ASSERT_EQ(lines.size(), 1U);
  EXPECT_EQ(Json::parse(lines[0])["name"], "kept");
}

TEST(JsonLinesAnalytics, AFullQueueDropsAndCountsNewEventsInsteadOfGrowing) {
  testsupport::TempDir dir;
  std::promise<void> writing;
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  bool first = true;
  constexpr std::size_t kCapacity = 4;
  // The first write waits until the test lets it go: the disk is stuck.
  JsonLinesAnalyticsSink sink(dir.path(), kCapacity, [&](const std::string& path, const std::string& text, std::string* error) {
    // True for the first write alone. Later writes must skip this part, because setting the same
    // promise twice throws.
    if (std::exchange(first, false)) {
      writing.set_value();
      released.wait();
    }
    return JsonLinesAnalyticsSink::appendToFile(path, text, error);
  });
  Log log;
  sink.attach(log);
  sink.send("event", {{"n", 0}});
  // Without this wait event 0 might still take up a place in the queue, and the number of drops
  // would vary.
  writing.get_future().wait();  // the writer holds event 0
  for (int n = 1; n <= 7; ++n) sink.send("event", {{"n", n}});
  // Events 1 to 4 fill the four places, so 5, 6 and 7 are dropped; the log mentions it once for
  // all three.
  EXPECT_EQ(sink.dropped(), 3U);
  EXPECT_EQ(log.count("Analytics events dropped"), 1U);

  // Has to come before the flush, which would otherwise wait for a writer that is itself waiting.
  release.set_value();
  sink.flush();
  std::vector<int> written;
  for (const std::string& line : linesOf(dir.file("analytics.jsonl"))) written.push_back(Json::parse(line)["parameters"]["n"]);
  EXPECT_EQ(written, (std::vector<int>{0, 1, 2, 3, 4}));
  // Dropped events are not counted as lost: everything accepted into the queue was written.
  EXPECT_EQ(sink.lost(), 0U);
}

// Like the browser's, the file keeps the newest events only: 10,000 levels must not make it megabytes. An
// old file far over the cap is cut back at the first write, and a new game goes on counting from there.
TEST(JsonLinesAnalytics, TheFileKeepsTheNewestEventsWithinItsCap) {
  testsupport::TempDir dir;
  std::string old;
  for (int n = 0; n < 3000; ++n) old += JsonLinesAnalyticsSink::line("old", {{"n", n}}, {}) + "\n";
  ASSERT_TRUE(files::writeAtomically(dir.file("analytics.jsonl"), std::string_view(old)));
  // Counts on across both sinks, so the numbers in the file show which events are the newest.
  int sent = 0;
  {
    JsonLinesAnalyticsSink sink(dir.path());
    sink.send("event", {{"n", sent++}});
    sink.flush();
    // One new event is enough to cut the 3000 old lines back to the number kept.
    EXPECT_EQ(linesOf(dir.file("analytics.jsonl")).size(), JsonLinesAnalyticsSink::kKeptLines);
  }
  JsonLinesAnalyticsSink sink(dir.path());
  for (int burst = 0; burst < 40; ++burst) {
    for (int one = 0; one < 100; ++one) sink.send("event", {{"n", sent++}});
    sink.flush();
    // Between trims the file may grow past the kept number, but not past the count at which it is
    // trimmed.
    EXPECT_LE(linesOf(dir.file("analytics.jsonl")).size(), JsonLinesAnalyticsSink::kTrimmedAtLines);
  }
  const std::vector<std::string> lines = linesOf(dir.file("analytics.jsonl"));
  ASSERT_GE(lines.size(), JsonLinesAnalyticsSink::kKeptLines);
  EXPECT_EQ(Json::parse(lines.back())["parameters"]["n"], sent - 1);
  // With 4001 events sent the last line holds 4000, and a file of L lines must begin at 4001 - L.
  // A gap among the kept events would make the first number smaller.
  EXPECT_EQ(Json::parse(lines.front())["parameters"]["n"], sent - static_cast<int>(lines.size()));
  EXPECT_EQ(sink.lost(), 0U);
}

// A FIFO in place of the file (with no reader, the open would block the writer and the quit with it) is
// refused, reported once and kept aside; the next events go into a regular file.
TEST(JsonLinesAnalytics, AFifoInPlaceOfTheFileIsKeptAsideAndNeverWaitedOn) {
  testsupport::TempDir dir;
  ASSERT_TRUE(testsupport::makeFifo(dir.file("analytics.jsonl")));
  Log log;
  // The sink lives inside the function, so its destruction, which also writes what is queued, is
  // covered by the check. The log stays outside to be read afterwards.
  EXPECT_TRUE(testsupport::endsWithoutWaitingOn(dir.file("analytics.jsonl"), [&] {
    JsonLinesAnalyticsSink sink(dir.path());
    sink.attach(log);
    sink.send("lost", {});
    // Lets the first event meet the FIFO alone; the second then goes into the new regular file.
    sink.flush();
    sink.send("kept", {});
    sink.flush();
  }));
  EXPECT_TRUE(log.contains("it is not a regular file; kept aside as '"));
  // Selects the overload that does not throw, so a missing file fails the expectation instead of
  // raising an exception.
  std::error_code ignored;
  EXPECT_TRUE(std::filesystem::is_fifo(dir.file("analytics.jsonl.unreadable"), ignored));
  const std::vector<std::string> lines = linesOf(dir.file("analytics.jsonl"));
  // The event that met the FIFO is gone and is not written again later.
  ASSERT_EQ(lines.size(), 1U);
  EXPECT_EQ(Json::parse(lines[0])["name"], "kept");
}

}  // namespace
}  // namespace tessarine
