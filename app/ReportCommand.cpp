/*
 * Runs a straight sequence in which each step must succeed before the next: parse the options,
 * find the chart library, read the store's counts and events, build the report, write the page.
 * The steps share one error string, and the first failure prints it and ends the command.
 */
#include "app/ReportCommand.h"

#include <CLI/CLI.hpp>

#include <cstdio>

#include "app/AppOptions.h"
#include "app/EventReport.h"
#include "app/SubcommandLine.h"
#include "engine/storage/DataFolder.h"
#include "pages/ChartLibrary.h"
#include "platform/analytics/EventStore.h"

namespace app {

int RunReportCommand(int argc, const char* const* argv) {
    CLI::App cli{"dragonbow report: the analytics events kept on this device, as one HTML page of charts.",
                 "dragonbow report"};
    std::string dataDir, out = "report.html";
    cli.add_option("--data-dir", dataDir, "persistent data folder (default $XDG_DATA_HOME/dragonbow)");
    cli.add_option("--out", out, "the page to write (default report.html)");
    if (const auto ended = ParseSubcommandLine(cli, "dragonbow report", argc, argv)) return *ended;
    // An explicitly empty --out replaces the default name, so it is caught here as a command-line
    // mistake before any work is done.
    if (out.empty()) {
        std::fprintf(stderr, "dragonbow report: --out needs a file name\n");
        return kExitBadInput;
    }
    std::string error;
    // The library first: a missing one is found before the store is read.
    const auto library = pages::ChartLibrary::Find(error);
    if (!library) {
        std::fprintf(stderr, "dragonbow report: %s\n", error.c_str());
        return kExitExpectFailed;
    }
    const std::filesystem::path file = engine::DataFolder::Resolve(dataDir) / platform::EventStore::kFileName;
    // The empty filter selects the whole store, for the counts here and for the events below. The
    // counts are not const so that they can be moved into the report.
    auto counts = platform::EventLogReader::Summary(file, {}, error);
    if (!error.empty()) {
        std::fprintf(stderr, "dragonbow report: %s\n", error.c_str());
        return kExitExpectFailed;
    }
    const auto events = platform::EventLogReader::Read(file, {}, error);
    if (!error.empty()) {
        std::fprintf(stderr, "dragonbow report: %s\n", error.c_str());
        return kExitExpectFailed;
    }
    const EventReport report = EventReport::Of(events, std::move(counts));
    // The store's path is passed in as the page's source text. Success is announced only after
    // Write has returned true.
    if (!report.Page(file.string()).Write(out, *library, error)) {
        std::fprintf(stderr, "dragonbow report: %s\n", error.c_str());
        return kExitExpectFailed;
    }
    std::printf("dragonbow report: %lld events of %zu sessions, page written to %s\n",
                static_cast<long long>(report.totalEvents), report.sessions.size(), out.c_str());
    return kExitOk;
}

}  // namespace app
