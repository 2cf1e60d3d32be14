/*
 * Parses the command line into a filter, asks the log reader for either counts or whole events,
 * and prints them as padded columns or as JSON Lines. An option reaches the filter only when it
 * was given, so the defaults never narrow the result. Both reader calls report failure through one
 * shared error string, which is tested before anything goes to standard output. In the table, text
 * taken from the store goes through the escaping helper on its way to the terminal.
 */
#include "app/EventsCommand.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <ctime>
#include <iostream>

#include "app/AppOptions.h"
#include "app/SubcommandLine.h"
#include "engine/core/TerminalText.h"
#include "engine/storage/DataFolder.h"
#include "platform/analytics/EventLogReader.h"
#include "platform/analytics/EventStore.h"

namespace app {
namespace {
// Splits the milliseconds into whole seconds, formatted in the device's local time zone, and a
// remainder printed with three digits: 1700000000042 gives second 1700000000 and the suffix
// ".042".
std::string WallTime(std::int64_t ms) {
    const std::time_t seconds = static_cast<std::time_t>(ms / 1000);
    std::tm local{};
    localtime_r(&seconds, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    char withMs[40];
    std::snprintf(withMs, sizeof withMs, "%s.%03d", text, static_cast<int>(ms % 1000));
    return withMs;
}

// Stored text reaches the terminal with its control characters escaped.
std::string Shown(const std::string& text) { return engine::TerminalText::Escape(text); }

// A null value prints as "-" so the column is not blank. The -1 indent keeps the JSON on one line,
// and the replace handler substitutes invalid UTF-8, where the default handler would throw in the
// middle of the listing.
std::string Params(const nlohmann::ordered_json& params) {
    return params.is_null() ? "-" : params.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}
}  // namespace

int RunEventsCommand(int argc, const char* const* argv) {
    CLI::App cli{"dragonbow events: the analytics events the game sent, as kept on this device.", "dragonbow events"};
    std::string dataDir, service, name;
    std::int64_t session = 0, tail = 0;
    bool json = false, summary = false;
    cli.add_option("--data-dir", dataDir, "persistent data folder (default $XDG_DATA_HOME/dragonbow)");
    auto* serviceOpt = cli.add_option("--service", service, "only this service")
                           ->check(CLI::IsMember({"firebase", "bytebrew", "solarengine", "remoteconfig"}));
    auto* nameOpt = cli.add_option("--name", name, "only events of this name");
    auto* sessionOpt = cli.add_option("--session", session, "only this session (the n-th run)")->check(CLI::PositiveNumber);
    auto* tailOpt = cli.add_option("--tail", tail, "only the newest N events")->check(CLI::NonNegativeNumber);
    cli.add_flag("--json", json, "JSON Lines instead of a table");
    cli.add_flag("--summary", summary, "count the events by service and name");
    if (const auto ended = ParseSubcommandLine(cli, "dragonbow events", argc, argv)) return *ended;

    // An option pointer tests true when the option appeared on the command line. That keeps
    // "--tail 0" distinct from no --tail at all, although the variable holds 0 in both cases.
    platform::EventFilter filter;
    if (*serviceOpt) filter.service = service;
    if (*nameOpt) filter.name = name;
    if (*sessionOpt) filter.session = session;
    if (*tailOpt) filter.tail = tail;
    const std::filesystem::path file = engine::DataFolder::Resolve(dataDir) / platform::EventStore::kFileName;

    std::string error;
    if (summary) {
        const auto counts = platform::EventLogReader::Summary(file, filter, error);
        if (!error.empty()) {
            std::fprintf(stderr, "dragonbow events: %s\n", Shown(error).c_str());
            return kExitExpectFailed;
        }
        // The total is added up in both modes but printed only under the table, so with --json
        // each output line stays one object of the same shape.
        std::int64_t total = 0;
        for (const auto& c : counts) {
            if (json) {
                std::cout << nlohmann::ordered_json{{"service", c.service}, {"name", c.name}, {"count", c.count}}.dump()
                          << "\n";
            } else {
                // The widths pad short text but do not cut long text, so a name over 32 characters
                // pushes its count to the right.
                std::printf("%-12s %-32s %8lld\n", Shown(c.service).c_str(), Shown(c.name).c_str(),
                            static_cast<long long>(c.count));
            }
            total += c.count;
        }
        if (!json) std::printf("%-12s %-32s %8lld\n", "total", "", static_cast<long long>(total));
        return kExitOk;
    }

    const auto events = platform::EventLogReader::Read(file, filter, error);
    if (!error.empty()) {
        std::fprintf(stderr, "dragonbow events: %s\n", Shown(error).c_str());
        return kExitExpectFailed;
    }
    // These widths mirror the row format below and have to change together with it. The wall time
    // needs 23 characters: 19 for date and time, one dot and three digits.
    if (!json) std::printf("%6s %7s %-23s %9s  %-12s %-28s %s\n", "seq", "session", "wall time", "game s", "service", "name", "parameters");
    for (const auto& e : events) {
        if (json) {
            // The ordered type writes the keys in the order listed here. Strings are not passed
            // through Shown, because the JSON writer does its own escaping and a second pass would
            // alter the data.
            std::cout << nlohmann::ordered_json{{"seq", e.sequence}, {"session", e.session}, {"wallTime", e.wallTimeMs},
                                                {"gameTime", e.gameTime}, {"service", e.service}, {"name", e.name},
                                                {"params", e.params}}
                             .dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace)
                      << "\n";
        } else {
            std::printf("%6lld %7lld %-23s %9.3f  %-12s %-28s %s\n", static_cast<long long>(e.sequence),
                        static_cast<long long>(e.session), WallTime(e.wallTimeMs).c_str(), e.gameTime,
                        Shown(e.service).c_str(), Shown(e.name).c_str(), Shown(Params(e.params)).c_str());
        }
    }
    return kExitOk;
}

}  // namespace app
