/*
 * Boils the stored events down to tallies and lays them out as a page of figures, charts and
 * tables. Of goes through the events once, adding each to its session and, where the name is
 * known, to the tallies for levels, ads, revenue, rewards or remote config. Page only reads those
 * tallies, so it can be built again from the same report. Values sent in unexpected forms are
 * handled by ParamText and ParamNumber, which give an empty text or no number where a value is
 * absent. The per-service counts come ready-made from the caller and go straight to the last
 * table.
 */
#include "app/EventReport.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/analytics/EventLedger.h"

namespace app {
namespace {
// Only this service's events feed the level, ad, revenue and reward tallies.
constexpr const char* kFirebase = "firebase";

// Gives a string without its quotes and other types as their JSON text: 3 becomes "3" and true
// becomes "true". A missing key, or params that are not an object, give an empty text.
std::string ParamText(const nlohmann::ordered_json& params, const char* key) {
    if (!params.is_object()) return {};
    const auto it = params.find(key);
    if (it == params.end()) return {};
    if (it->is_string()) return it->get<std::string>();
    // The replace handler swaps invalid UTF-8 for a substitute character; the default handler
    // would throw and end the report over one bad event.
    return it->dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

// A number sent as a number or as its decimal text; nullopt otherwise.
std::optional<double> ParamNumber(const nlohmann::ordered_json& params, const char* key) {
    if (!params.is_object()) return std::nullopt;
    const auto it = params.find(key);
    if (it == params.end()) return std::nullopt;
    if (it->is_number()) return it->get<double>();
    if (!it->is_string()) return std::nullopt;
    const std::string& text = it->get_ref<const std::string&>();
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    // The whole text has to be a finite number: "12.5" passes, while "12abc", "inf" and an empty
    // text do not. The empty case needs its own test, because there strtod's end is also the end
    // of the text.
    if (text.empty() || end != text.c_str() + text.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

// Grows the list up to the bucket needed and fills the gap with zeros: a first event 2.5 buckets
// in makes 0, 0, 1. A negative time goes into the first bucket.
void CountAt(std::vector<std::int64_t>& buckets, double gameTime) {
    const auto minute = static_cast<std::size_t>(std::max(0.0, gameTime) / EventReport::kBucketSeconds);
    if (buckets.size() <= minute) buckets.resize(minute + 1, 0);
    ++buckets[minute];
}

// Gives a missing name a visible label, so that the event is still counted and has a row.
std::string Or(std::string text, const char* fallback) { return text.empty() ? fallback : text; }

std::string Count(std::int64_t n) { return std::to_string(n); }

// Per-minute buckets of several series as one chart (x = minute of session time).
pages::Chart OverTime(std::string id, std::string title, std::string note,
                      const std::map<std::string, std::vector<std::int64_t>>& series) {
    pages::Chart chart{.id = std::move(id), .title = std::move(title), .note = std::move(note),
                       .xLabel = "minute of session time", .yLabel = "per minute", .style = pages::Chart::Style::Steps};
    // The longest series sets the length of the x axis; shorter ones are filled up to it.
    std::size_t minutes = 0;
    for (const auto& [name, buckets] : series) minutes = std::max(minutes, buckets.size());
    // One minute more than counted, so that the last step (and a store without any) has a width to draw.
    for (std::size_t m = 0; m <= std::max<std::size_t>(minutes, 1); ++m) chart.x.push_back(static_cast<double>(m));
    // The total comes first, so that a store without any is drawn as a line at 0.
    pages::ChartSeries total{.label = "all", .color = "#000080"};
    // Each point is set to 0 before the sums, since they are added through a dereference that
    // needs a value to be there. The bucket index stays in range because x has at least one point
    // more than the longest series.
    total.values.assign(chart.x.size(), 0.0);
    for (const auto& [name, buckets] : series)
        for (std::size_t m = 0; m < buckets.size(); ++m) *total.values[m] += static_cast<double>(buckets[m]);
    chart.series.push_back(std::move(total));
    for (const auto& [name, buckets] : series) {
        pages::ChartSeries s{.label = name};
        // A series whose counting stopped early continues as 0 to the end of the axis, so all
        // series have as many values as x.
        for (std::size_t m = 0; m < chart.x.size(); ++m)
            s.values.push_back(static_cast<double>(m < buckets.size() ? buckets[m] : 0));
        chart.series.push_back(std::move(s));
    }
    return chart;
}
}  // namespace

// Builds the report in one pass. Each event counts for the total and for its session; the checks
// that follow decide whether it feeds anything else.
EventReport EventReport::Of(const std::vector<platform::StoredEvent>& events, std::vector<platform::EventCount> counts) {
    EventReport r;
    r.counts = std::move(counts);
    r.totalEvents = static_cast<std::int64_t>(events.size());
    for (const platform::StoredEvent& e : events) {
        // The first event of a session creates its entry, so the number of entries is the number
        // of sessions seen.
        Session& session = r.sessions[e.session];
        ++session.events;
        // The largest time is kept, not the last one, so the result does not depend on the order
        // of the events.
        session.playSeconds = std::max(session.playSeconds, e.gameTime);
        if (e.service == platform::EventLedger::kRemoteConfig && e.name == platform::EventLedger::kRemoteConfigActivated) {
            ++r.remoteActivations;
            // The activation is counted even when it brought no values; there is just nothing to
            // list.
            if (!e.params.is_object()) continue;
            // Each key becomes a row of its own, so a later activation adds rows and leaves the
            // earlier ones in place.
            for (auto it = e.params.begin(); it != e.params.end(); ++it)
                r.remoteValues.push_back({e.session, e.gameTime, it.key(), ParamText(e.params, it.key().c_str())});
            continue;
        }
        // Stands after the session tallies, so events of other services still count toward a
        // session's events and play time.
        if (e.service != kFirebase) continue;
        const std::string& name = e.name;
        if (name == "levelStarted" || name == "levelCompleted" || name == "levelFailed") {
            const auto level = ParamNumber(e.params, "levNum");
            // Without a readable level number the event is left out of the funnel and of the
            // session's levels started.
            if (!level) continue;
            // Number and text forms meet in one row: 3 and "3" both lead to level 3. A fraction is
            // cut off.
            LevelFunnel& f = r.levels[static_cast<std::int64_t>(*level)];
            if (name == "levelStarted") {
                ++f.started;
                ++session.levelsStarted;
            } else if (name == "levelCompleted") {
                ++f.completed;
            } else {
                ++f.failed;
            }
        } else if (name == "adImpressionCompleted") {
            // The tracker's key carries a trailing space.
            const std::string format = Or(ParamText(e.params, "adType "), "?");
            // Format and network form one key, such as "Rewarded / ?" when the network is missing.
            // The chart and the table share it, so their labels match.
            const std::string key = format + " / " + Or(ParamText(e.params, "mainNetwork"), "?");
            CountAt(r.impressionsOverTime[key], e.gameTime);
            ++r.impressionsByFormat[key];
            ++session.impressions;
            // A rewarded ad is counted twice on purpose of display: once among the impressions and
            // once among the rewarded outcomes.
            if (format == "Rewarded") ++r.rewarded["rewarded ad shown"];
        } else if (name == "ad_impression" || name == "paid_ad_impression") {
            const std::string network = Or(ParamText(e.params, "ad_platform"), "?");
            // A report without a readable value adds 0, yet its network still gets an entry and so
            // a row on the page.
            const double value = ParamNumber(e.params, "value").value_or(0.0);
            session.revenueByNetwork[network] += value;
            r.revenueByNetwork[network] += value;
            // The last currency named for a network labels its total; a report without one leaves
            // the earlier label alone.
            if (const std::string currency = ParamText(e.params, "currency"); !currency.empty())
                r.currencyByNetwork[network] = currency;
        } else if (name == "failToload") {
            const std::string reason = Or(ParamText(e.params, "reason"), "?");
            ++r.failuresByReason[reason];
            CountAt(r.failuresOverTime[reason], e.gameTime);
            // In this event the key is read without the trailing space that adImpressionCompleted
            // has. A failed rewarded ad counts both under its reason and among the rewarded
            // outcomes.
            if (ParamText(e.params, "adType") == "Rewarded") ++r.rewarded["rewarded ad failed to load or show"];
        } else if (name == "LevelsCoinsMultiply") {
            ++r.rewarded["level coins multiplied"];
        } else if (name == "RewardedCharacter") {
            ++r.rewarded["free unit for an ad"];
        } else if (name == "HotRewardCharacter") {
            ++r.rewarded["hot offer unit for an ad"];
        } else if (name == "RareSelection") {
            ++r.rewarded["rare unit taken"];
        }
    }
    return r;
}

// Sums the totals per network, which hold the same amounts as the sessions' own revenue maps.
double EventReport::TotalRevenue() const {
    double total = 0.0;
    for (const auto& [network, value] : revenueByNetwork) total += value;
    return total;
}

// Adds up the latest game time of each session, so a session counts up to its last event.
double EventReport::TotalPlaySeconds() const {
    double total = 0.0;
    for (const auto& [number, s] : sessions) total += s.playSeconds;
    return total;
}

// Builds the page from top to bottom; the order of the Add calls is the order in which the parts
// are handed over. An empty report still yields its headings, charts and tables, with no rows or
// points from the tallies.
pages::ChartPage EventReport::Page(const std::string& source) const {
    pages::ChartPage page("dragonbow: the events on this device", "from " + source);
    // The key figures are summed from the same tallies as the charts and tables below, so the two
    // agree.
    std::int64_t started = 0, completed = 0, failed = 0, impressions = 0;
    for (const auto& [level, f] : levels) {
        started += f.started;
        completed += f.completed;
        failed += f.failed;
    }
    for (const auto& [key, n] : impressionsByFormat) impressions += n;
    page.AddFigure("events", "events", Count(totalEvents));
    page.AddFigure("sessions", "sessions", Count(static_cast<std::int64_t>(sessions.size())));
    page.AddFigure("play-seconds", "play time (s of game time)", pages::FormatNumber(TotalPlaySeconds(), 1));
    page.AddFigure("levels-started", "levels started", Count(started));
    page.AddFigure("levels-completed", "levels completed", Count(completed));
    page.AddFigure("levels-failed", "levels failed", Count(failed));
    page.AddFigure("impressions", "ad impressions", Count(impressions));
    page.AddFigure("revenue", "paid revenue", pages::FormatNumber(TotalRevenue(), 6));
    page.AddFigure("remote-activations", "remote-config fetches activated", Count(remoteActivations));

    page.AddHeading("Levels");
    pages::Chart funnel{.id = "level-funnel", .title = "Level funnel",
                        .note = "Battles started (bars), won (completed) and lost (failed) per level number (points).",
                        .xLabel = "level", .yLabel = "events", .style = pages::Chart::Style::Bars};
    // Started is drawn as bars, with completed and failed as points over them, so a level with 5
    // starts, 3 wins and 1 loss shows one bar and two marks.
    pages::ChartSeries s1{.label = "started", .color = "#1f77b4"},
        s2{.label = "completed", .color = "#2ca02c", .pointsOnly = true},
        s3{.label = "failed", .color = "#d62728", .pointsOnly = true};
    // Each level adds one x and one value to each series, which keeps them the same length.
    for (const auto& [level, f] : levels) {
        funnel.x.push_back(static_cast<double>(level));
        s1.values.push_back(static_cast<double>(f.started));
        s2.values.push_back(static_cast<double>(f.completed));
        s3.values.push_back(static_cast<double>(f.failed));
    }
    funnel.series = {std::move(s1), std::move(s2), std::move(s3)};
    page.AddChart(std::move(funnel));

    page.AddHeading("Sessions and play time");
    pages::Chart play{.id = "sessions", .title = "Play time per session",
                      .note = "Game seconds of each run that opened the store (the latest event's game time), and its levels started.",
                      .xLabel = "session", .yLabel = "seconds / levels", .style = pages::Chart::Style::Bars};
    // Seconds and level counts share one axis, as its label says. The second series is started2
    // because `started` already holds the total.
    pages::ChartSeries seconds{.label = "play time (s)"}, started2{.label = "levels started", .color = "#ff7f0e"};
    for (const auto& [number, s] : sessions) {
        play.x.push_back(static_cast<double>(number));
        seconds.values.push_back(s.playSeconds);
        started2.values.push_back(static_cast<double>(s.levelsStarted));
    }
    play.series = {std::move(seconds), std::move(started2)};
    page.AddChart(std::move(play));

    page.AddHeading("Ads");
    page.AddChart(OverTime("impressions", "Ad impressions by format and network over session time",
                           "Impressions (adImpressionCompleted) in each minute of session time, all sessions together.",
                           impressionsOverTime));
    pages::Table formats{.id = "impressions", .title = "Impressions by format and network", .header = {"format / network", "impressions"}};
    for (const auto& [key, n] : impressionsByFormat) formats.rows.push_back({key, Count(n)});
    page.AddTable(std::move(formats));

    // The networks are listed first, so that each one becomes a series running over all sessions.
    std::vector<std::string> networks;
    for (const auto& [network, value] : revenueByNetwork) networks.push_back(network);
    pages::Chart revenue{.id = "revenue", .title = "Paid revenue per session by network",
                         .note = "Sum of the ad_impression reports' value in each session.", .xLabel = "session",
                         .yLabel = "revenue", .style = pages::Chart::Style::Points};
    for (const auto& [number, s] : sessions) revenue.x.push_back(static_cast<double>(number));
    for (const std::string& network : networks) {
        pages::ChartSeries s{.label = network};
        for (const auto& [number, session] : sessions) {
            const auto it = session.revenueByNetwork.find(network);
            // A session without revenue from this network gets 0, so that its place on the x axis
            // is not skipped and later values stay with their own session.
            s.values.push_back(it == session.revenueByNetwork.end() ? 0.0 : it->second);
        }
        revenue.series.push_back(std::move(s));
    }
    page.AddChart(std::move(revenue));
    pages::Table byNetwork{.id = "revenue", .title = "Paid revenue in total by network", .header = {"network", "revenue", "currency"}};
    for (const auto& [network, value] : revenueByNetwork) {
        // The currency is looked up apart from the amount, as a network may have revenue without a
        // report that named one; its cell is then empty.
        const auto currency = currencyByNetwork.find(network);
        byNetwork.rows.push_back({network, pages::FormatNumber(value, 6),
                                  currency == currencyByNetwork.end() ? "" : currency->second});
    }
    page.AddTable(std::move(byNetwork));

    page.AddChart(OverTime("load-failures", "Load failures by reason over session time",
                           "failToload events in each minute of session time, all sessions together.", failuresOverTime));
    pages::Table reasons{.id = "load-failures", .title = "Load failures by reason", .header = {"reason", "failures"}};
    for (const auto& [reason, n] : failuresByReason) reasons.rows.push_back({reason, Count(n)});
    page.AddTable(std::move(reasons));

    // Lists just the outcomes that occurred: the tally has no entry for one that never did.
    pages::Table outcomes{.id = "rewarded", .title = "Rewarded outcomes", .header = {"outcome", "count"}};
    for (const auto& [outcome, n] : rewarded) outcomes.rows.push_back({outcome, Count(n)});
    page.AddTable(std::move(outcomes));

    page.AddHeading("Remote config");
    // Tells two empty cases apart. With no activation the sentence ends after the count; with two
    // that brought nothing it reads "2 fetch(es) became active, none with values."
    page.AddParagraph(std::to_string(remoteActivations) + " fetch(es) became active" +
                      (remoteActivations > 0 && remoteValues.empty() ? ", none with values." : "."));
    pages::Table remote{.id = "remote-config", .title = "Remote-config values as received",
                        .header = {"session", "game time (s)", "key", "value"}};
    for (const RemoteValue& v : remoteValues)
        remote.rows.push_back({Count(v.session), pages::FormatNumber(v.gameTime, 3), v.key, v.value});
    page.AddTable(std::move(remote));

    page.AddHeading("Every event");
    pages::Table all{.id = "events", .title = "Events by service and name", .header = {"service", "name", "count"}};
    // These rows are the caller's counts as given to Of, not a recount of the events.
    for (const platform::EventCount& c : counts) all.rows.push_back({c.service, c.name, Count(c.count)});
    page.AddTable(std::move(all));
    return page;
}

}  // namespace app
