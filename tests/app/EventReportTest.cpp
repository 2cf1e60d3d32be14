// What `dragonbow report` counts from an event store, on small fixtures of
// events; and the command end to end on a store written here: the page, and
// the errors that leave no page behind.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include "app/EventReport.h"
#include "pages/ChartLibrary.h"
#include "platform/analytics/EventStore.h"
#include "tests/app/RunProcess.h"

namespace fs = std::filesystem;
using platform::StoredEvent;

namespace {
// Builds an event in memory without a store. Without params the field holds a JSON null, not an
// empty object.
StoredEvent Event(std::int64_t session, double gameTime, const std::string& service, const std::string& name,
                  nlohmann::ordered_json params = nullptr) {
    StoredEvent e;
    e.session = session;
    e.gameTime = gameTime;
    e.service = service;
    e.name = name;
    e.params = std::move(params);
    return e;
}

// What the game sends for one level played and won, with an interstitial after it.
std::vector<StoredEvent> OneSession(std::int64_t session, int level, bool won) {
    std::vector<StoredEvent> events;
    // Both services get the same three events, so a report that added services together would
    // count each level and impression twice. With the two ad_impression events below, a session
    // makes 2 * 3 + 2 = 8 events.
    for (const char* service : {"bytebrew", "firebase"}) {
        events.push_back(Event(session, 10.0, service, "levelStarted", {{"levNum", std::to_string(level)}}));
        events.push_back(Event(session, 40.0, service, won ? "levelCompleted" : "levelFailed", {{"levNum", std::to_string(level)}}));
        // The key "adType " ends in a space, and the report has to read it in that form.
        events.push_back(Event(session, 70.5, service, "adImpressionCompleted",
                               {{"adType ", "Interstitial"}, {"mainNetwork", "AdMob"}, {"subNetwork", "x"}}));
    }
    events.push_back(Event(session, 70.6, "firebase", "ad_impression",
                           {{"ad_platform", "Admob"}, {"ad_source", "Simple Admob"}, {"value", 0.0025}, {"currency", "USD"}}));
    // The same impression again in another unit: an eCPM is per thousand impressions, so 2.5 /
    // 1000 is the 0.0025 above.
    events.push_back(Event(session, 70.6, "solarengine", "ad_impression", {{"ad_ecpm", 2.5}}));
    return events;
}
}  // namespace

TEST(EventReportTest, CountsEachThingThatHappenedOnceWhateverTheServicesKeep) {
    // Session 2 plays level 2 twice, lost and then won, with the same times both times, so repeats
    // within one service must still count as separate events.
    std::vector<StoredEvent> events = OneSession(1, 1, true);
    for (auto& e : OneSession(2, 2, false)) events.push_back(e);
    for (auto& e : OneSession(2, 2, true)) events.push_back(e);
    // Both failures go into the count by reason, but only the Rewarded one into the rewarded
    // figures, hence 2 and 1 below.
    events.push_back(Event(2, 130.0, "firebase", "failToload", {{"adNetwork", "AdMob"}, {"adType", "Rewarded"}, {"reason", "No fill"}}));
    events.push_back(Event(2, 131.0, "firebase", "failToload", {{"adNetwork", "AdMob"}, {"adType", "Banner"}, {"reason", "No fill"}}));
    events.push_back(Event(2, 132.0, "firebase", "adImpressionCompleted", {{"adType ", "Rewarded"}, {"mainNetwork", "AppLovin"}}));
    events.push_back(Event(2, 133.0, "firebase", "LevelsCoinsMultiply", {{"multiplyLvlcoins", "True"}}));
    // The value is a string here and a number in OneSession; both forms have to be added up.
    events.push_back(Event(2, 134.0, "firebase", "ad_impression", {{"ad_platform", "AppLovin"}, {"value", "0.0031"}}));
    // Parameters the report cannot read are passed over, not guessed.
    events.push_back(Event(2, 135.0, "firebase", "levelStarted", {{"levNum", "many"}}));
    // Passing over the parameters does not drop the event: it still counts in totalEvents, and its
    // time, 136.0, becomes the length of session 2.
    events.push_back(Event(2, 136.0, "firebase", "ad_impression", "not an object"));

    // An activation without values counts as an activation but adds no remote value, so the two
    // activations yield only the two entries of session 2.
    events.push_back(Event(1, 2.0, "remoteconfig", "activated", nlohmann::ordered_json::object()));
    events.push_back(Event(2, 2.5, "remoteconfig", "activated", {{"ADGap", "5"}, {"Other", "x"}}));

    const app::EventReport r = app::EventReport::Of(events, {});
    EXPECT_EQ(r.totalEvents, static_cast<std::int64_t>(events.size()));
    EXPECT_EQ(r.remoteActivations, 2);
    ASSERT_EQ(r.remoteValues.size(), 2u);
    EXPECT_EQ(r.remoteValues[0].session, 2);
    EXPECT_EQ(r.remoteValues[0].key, "ADGap");
    EXPECT_EQ(r.remoteValues[0].value, "5");
    ASSERT_EQ(r.levels.size(), 2u);
    EXPECT_EQ(r.levels.at(1).started, 1);
    EXPECT_EQ(r.levels.at(1).completed, 1);
    EXPECT_EQ(r.levels.at(2).started, 2);
    EXPECT_EQ(r.levels.at(2).completed, 1);
    EXPECT_EQ(r.levels.at(2).failed, 1);

    ASSERT_EQ(r.sessions.size(), 2u);
    // Play time is the latest game time in the session, not that of the event appended last, which
    // is 2.0 here and 2.5 in session 2.
    EXPECT_DOUBLE_EQ(r.sessions.at(1).playSeconds, 70.6);
    EXPECT_DOUBLE_EQ(r.sessions.at(2).playSeconds, 136.0);
    EXPECT_EQ(r.sessions.at(2).levelsStarted, 2);
    EXPECT_DOUBLE_EQ(r.TotalPlaySeconds(), 70.6 + 136.0);

    // Impressions per minute of session time: three at minute 1, one at minute 2.
    EXPECT_EQ(r.impressionsOverTime.at("Interstitial / AdMob"), (std::vector<std::int64_t>{0, 3}));
    EXPECT_EQ(r.impressionsOverTime.at("Rewarded / AppLovin"), (std::vector<std::int64_t>{0, 0, 1}));
    EXPECT_EQ(r.impressionsByFormat.at("Interstitial / AdMob"), 3);

    // Firebase's value only; SolarEngine's record of the same impression is not added.
    EXPECT_DOUBLE_EQ(r.revenueByNetwork.at("Admob"), 3 * 0.0025);
    EXPECT_DOUBLE_EQ(r.revenueByNetwork.at("AppLovin"), 0.0031);
    // Two of the three impressions belong to session 2, one for each time its level was played.
    EXPECT_DOUBLE_EQ(r.sessions.at(2).revenueByNetwork.at("Admob"), 2 * 0.0025);
    EXPECT_EQ(r.currencyByNetwork.at("Admob"), "USD");

    EXPECT_EQ(r.failuresByReason.at("No fill"), 2);
    EXPECT_EQ(r.rewarded.at("rewarded ad shown"), 1);
    EXPECT_EQ(r.rewarded.at("rewarded ad failed to load or show"), 1);
    EXPECT_EQ(r.rewarded.at("level coins multiplied"), 1);
}

TEST(EventReportTest, AnEmptyStoreMakesAPageOfZeros) {
    const app::EventReport r = app::EventReport::Of({}, {});
    const pages::ChartPage page = r.Page("empty");
    // The charts are there even without data, so the page keeps its shape for an empty store.
    EXPECT_EQ(page.ChartCount(), 5u);
    EXPECT_EQ(r.TotalRevenue(), 0.0);
}

namespace {
class ReportCommandTest : public ::testing::Test {
protected:
    // The process id and the test's name keep tests that run at the same time out of each other's
    // directories.
    fs::path dir = fs::temp_directory_path() / ("dragonbow-report-" + std::to_string(::getpid()) + "-" +
                                                ::testing::UnitTest::GetInstance()->current_test_info()->name());
    void SetUp() override {
        // Clears what an earlier run with the same process id may have left, so each test starts
        // from an empty directory.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    apptest::ProcessResult Report(const std::string& args) {
        // Standard error is joined to the output so that the tests can search error messages too.
        // The arguments are shell text, so paths with spaces would need quoting.
        return apptest::RunProcess(std::string(DRAGONBOW_BINARY) + " report " + args + " 2>&1");
    }
    static std::string ReadAll(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
};
}  // namespace

TEST_F(ReportCommandTest, WritesOnePageWithTheNamesAsText) {
    std::string error;
    // Without the chart library the page cannot be tested, so the test is skipped with the reason
    // instead of failing.
    if (!pages::ChartLibrary::Find(error)) GTEST_SKIP() << error;
    fs::create_directories(dir / "data");
    {
        // The store lives in its own block so that it is destroyed before the command opens the
        // same file.
        platform::EventStore store(dir / "data" / platform::EventStore::kFileName);
        ASSERT_TRUE(store.IsOpen());
        for (auto& e : OneSession(0, 3, true)) store.Append(e);
        // The ninth event, after the eight of OneSession. Its name is markup, to show that names
        // from the store reach the page escaped.
        store.Append(Event(0, 80.0, "bytebrew", "<img src=x onerror=alert(1)>"));
        ASSERT_TRUE(store.Flush());
    }
    const auto r = Report("--data-dir " + (dir / "data").string() + " --out " + (dir / "page.html").string());
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("9 events of 1 sessions"), std::string::npos) << r.output;
    const std::string html = ReadAll(dir / "page.html");
    EXPECT_EQ(html.find("<img src=x"), std::string::npos);
    // Together with the check above, this shows that the name is kept as text and not merely left
    // out.
    EXPECT_NE(html.find("&lt;img src=x onerror=alert(1)&gt;"), std::string::npos);
    // Two services reported the completed level, and the page still shows 1.
    EXPECT_NE(html.find("data-figure=\"levels-completed\">1<"), std::string::npos);
}

TEST_F(ReportCommandTest, NoStoreOrACorruptOneIsStatusOneAndNoPage) {
    // Stands in for an earlier report. It is read back after both failing runs, so neither may
    // have touched it.
    std::ofstream(dir / "page.html") << "the old page";
    // The directory "empty" is never created, so there is no store file to open.
    auto r = Report("--data-dir " + (dir / "empty").string() + " --out " + (dir / "page.html").string());
    EXPECT_EQ(r.status, 1) << r.output;
    EXPECT_NE(r.output.find("no analytics store at"), std::string::npos) << r.output;

    fs::create_directories(dir / "bad");
    // A file of the right name and some size, but with content that is no store, so the failure
    // comes from reading it and not from its absence.
    std::ofstream(dir / "bad" / platform::EventStore::kFileName) << std::string(4096, 'z');
    r = Report("--data-dir " + (dir / "bad").string() + " --out " + (dir / "page.html").string());
    EXPECT_EQ(r.status, 1) << r.output;
    EXPECT_NE(r.output.find("is not a readable analytics store"), std::string::npos) << r.output;
    EXPECT_EQ(ReadAll(dir / "page.html"), "the old page");

    EXPECT_EQ(Report("--no-such-option").status, 2);
    // The shell turns the quotes into an empty argument. Wrong usage gives status 2, apart from
    // the 1 of a store that cannot be read.
    EXPECT_EQ(Report("--out ''").status, 2);
}
