#pragma once
// The scenario runner's view of the ads: the snapshot section "ads" with
// what is on screen (banner, MREC, full-screen ad), the last 200 shows, the
// load counts per network and format (from the sandbox SDKs) and every
// rewarded outcome delivered to a game callback (from the ads manager).
namespace content {

void RegisterAdsSnapshot();

}  // namespace content
