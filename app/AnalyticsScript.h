#pragma once
// Script commands for the analytics and remote-configuration stand-ins:
// analytics.firebase, analytics.latency, remote.set, remote.fetch.
namespace app {

void RegisterAnalyticsScript();

}  // namespace app
