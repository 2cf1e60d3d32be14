#pragma once
// `dragonbow report [--data-dir DIR] [--out FILE]`: the data folder's event
// store as one self-contained HTML page of charts and tables (see
// app/EventReport.h for what it shows). Exit status 0 with the page written;
// 1 when the store is missing or unreadable, the chart library is missing or
// the page cannot be written (the message says which; no page, and an
// existing FILE is left as it was); 2 for a bad command line.
namespace app {

int RunReportCommand(int argc, const char* const* argv);

}  // namespace app
