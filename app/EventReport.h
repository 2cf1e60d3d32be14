#pragma once
// What `dragonbow report` shows of an event store: the figures worked out
// from the events (oldest first) and the page they make.
//
// Counting rules: the game sends each tracked event to ByteBrew and to
// Firebase, so the level funnel, the impressions, the load failures and the
// rewarded outcomes count Firebase's copies only (one per thing that
// happened); revenue is Firebase's "ad_impression" "value" (SolarEngine's
// record of the same impression is not added again). Session time is the
// game clock of the run that sent the event. The table of every event name
// counts all services, as `dragonbow events --summary` does. Remote-config
// values are the "remoteconfig" record of each fetch that became active.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "pages/ChartPage.h"
#include "platform/analytics/EventLogReader.h"
#include "platform/analytics/StoredEvent.h"

namespace app {

struct EventReport {
    struct LevelFunnel {
        std::int64_t started = 0, completed = 0, failed = 0;
    };
    struct Session {
        std::int64_t events = 0;
        double playSeconds = 0.0;  // the latest game time an event of the session carries
        std::int64_t levelsStarted = 0;
        std::map<std::string, double> revenueByNetwork;  // ad_platform -> value
        std::int64_t impressions = 0;
    };
    struct RemoteValue {
        std::int64_t session = 0;
        double gameTime = 0.0;
        std::string key, value;
    };
    static constexpr double kBucketSeconds = 60.0;  // impressions and failures are counted per minute of session time

    std::int64_t totalEvents = 0;
    std::map<std::int64_t, LevelFunnel> levels;               // by level number
    std::map<std::int64_t, Session> sessions;                  // by session number
    // "Interstitial / AdMob" -> impressions in each minute of session time (index = minute).
    std::map<std::string, std::vector<std::int64_t>> impressionsOverTime;
    std::map<std::string, std::int64_t> impressionsByFormat;   // the same, over the whole store
    std::map<std::string, double> revenueByNetwork;            // ad_platform -> value, all sessions
    std::map<std::string, std::string> currencyByNetwork;      // ad_platform -> the currency its reports name
    std::map<std::string, std::int64_t> failuresByReason;      // "reason" -> count
    std::map<std::string, std::vector<std::int64_t>> failuresOverTime;  // reason -> per minute
    std::map<std::string, std::int64_t> rewarded;              // outcome -> count (see RewardedOutcomes)
    std::vector<RemoteValue> remoteValues;                     // each activated fetch's values, in store order
    std::int64_t remoteActivations = 0;                        // fetches that became active (with or without values)
    std::vector<platform::EventCount> counts;                  // every service and name

    static EventReport Of(const std::vector<platform::StoredEvent>& events, std::vector<platform::EventCount> counts);
    double TotalRevenue() const;
    double TotalPlaySeconds() const;
    pages::ChartPage Page(const std::string& source) const;
};

}  // namespace app
