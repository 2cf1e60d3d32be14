#pragma once
// Firebase Analytics: the collection switch and events with or without
// parameters. An event is accepted (recorded and kept in the local event
// store) only while the Firebase app is available and collection is on;
// otherwise it goes nowhere, as on a device without the service. Safe from
// any thread (ad networks may report revenue from their own threads).
#include <string>
#include <vector>

#include "platform/firebase/FirebaseParameter.h"

namespace platform {

class FirebaseAnalytics {
public:
    static void SetAnalyticsCollectionEnabled(bool enabled);
    static bool AnalyticsCollectionEnabled();
    static void LogEvent(const std::string& name);
    static void LogEvent(const std::string& name, const std::vector<FirebaseParameter>& parameters);
    // Kept in the event store as "set_user_property" {name, value}.
    static void SetUserProperty(const std::string& name, const std::string& value);
};

}  // namespace platform
