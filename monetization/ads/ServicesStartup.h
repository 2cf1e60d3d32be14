#pragma once
// The analytics half of the ads manager's start-up, on the object that
// carries the ads settings in the start-up scene: it applies the settings'
// start-up gap minimum, makes the settings the ones the library reads,
// hands remote values to the settings' overrides, and runs, in real time:
// wait for the internet (re-testing every 2 s; nothing starts on a device
// with less than 1 GB), start Firebase, wait 0.1 s, (the consent step and
// AdMob's start belong here), wait 0.5 s, start SolarEngine, wait 1 s, (then
// MAX), and report the memory size. The networks' steps join it with the
// ads manager, which takes this whole piece over.
//
// One object per process: a later one (the start-up scene is loaded again
// after every level) destroys its own node at creation.
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace monetization {

class AdsSetting;

class ServicesStartup : public engine::Component {
public:
    static engine::Ref<ServicesStartup> Instance;

    explicit ServicesStartup(AdsSetting* settings = nullptr);

    engine::Ref<AdsSetting> adsSettings;

    const char* ClassName() const override { return "ServicesStartup"; }
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Where the routine stands: "waiting for internet", "stopped: memory",
    // "starting", "started".
    const char* State() const { return state; }

private:
    engine::Routine StartupRoutine();
    const char* state = "created";
};

}  // namespace monetization
