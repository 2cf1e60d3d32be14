#pragma once
// Script commands of the ad sandbox: ads.fill, ads.latency, ads.viewer,
// ads.close, ads.thread, ads.paid, ads.consent (see the README).
namespace app {

void RegisterAdsScript();

}  // namespace app
