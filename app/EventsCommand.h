#pragma once
// `dragonbow events`: the analytics debug view. Prints the events the
// analytics services accepted, as kept in the data folder's "analytics.db":
// a table (or JSON Lines with --json), newest last, or with --summary a count
// by service and name. Exit status 0; 1 when the store is missing or
// unreadable (the message says which); 2 for a bad command line.
namespace app {

int RunEventsCommand(int argc, const char* const* argv);

}  // namespace app
