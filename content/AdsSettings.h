#pragma once
// The authored ads settings record and the events tracker's configuration.
namespace monetization {
class AdsSetting;
class EventsTracker;
}

namespace content {

// Fills the record with the game's authored values.
void AuthorAdsSetting(monetization::AdsSetting& settings);
// The tracker's switches, key names and channels, from the authored record.
void ConfigureEventsTracker(monetization::EventsTracker& tracker, const monetization::AdsSetting& settings);

}  // namespace content
