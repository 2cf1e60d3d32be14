#include "startup/SplashManager.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "monetization/ads/AdsManager.h"

namespace startup {

void SplashManager::Start() {
    timeDifference = 0.0f;
    StartRoutine(LoadSceneAsync(kGameScene));
    SetFill(0.0f);
    if (NotAsASplash) {
        loadingTime = kLoadingSeconds;
        if (monetization::AdsManager* ads = monetization::AdsManager::Instance.Get()) {
            ads->ShowMrec(kMrecPlacement);
            mrecShown = true;
        }
    } else {
        loadingTime = kSplashSeconds;
    }
}

void SplashManager::Update() {
    if (sceneLoaded) return;
    timeDifference += engine::Time::UnscaledDeltaTime();
    SetFill(loadingTime > 0.0f ? timeDifference / loadingTime : 1.0f);
    if (timeDifference >= loadingTime) sceneLoaded = true;
}

engine::Routine SplashManager::LoadSceneAsync(std::string sceneName) {
    _asyncScene = engine::Engine::Current().Scenes().LoadSceneAsync(sceneName);
    if (!_asyncScene) {
        // The scene manager has logged why; there is nothing to switch to.
        engine::Log::Error("SplashManager: the scene '" + sceneName + "' cannot be loaded; staying on the loading screen");
        co_return;
    }
    _asyncScene->allowSceneActivation = false;
    bool released = false;
    while (!_asyncScene->isDone) {
        // Released once: the switch comes at the end of a frame in which the
        // load also holds at 0.9, which may be a few frames later.
        if (!released) {
            const bool ready = _asyncScene->progress >= kActivationProgress && timeDifference >= loadingTime;
            if (NotAsASplash) {
                if (ready) {
                    released = true;
                    sceneLoaded = true;
                    _asyncScene->allowSceneActivation = true;
                    HideMrec();
                }
            } else if (ready || monetization::AdsManager::isAppOpenReady() || AppOpenTakenAtStart()) {
                released = true;
                if (monetization::AdsManager* ads = monetization::AdsManager::Instance.Get()) ads->ShowAppOpenForceFully();
                NotAsASplash = true;
                sceneLoaded = true;
                _asyncScene->allowSceneActivation = true;
            }
        }
        co_await engine::NextFrame();
    }
}

// On a later run of the install the ads manager offers the first app-open ad
// itself (while the start-up overlay is loading) within the frame it loads,
// before this routine looks: the ad was ready and is on screen, so the
// splash ends as it would have.
bool SplashManager::AppOpenTakenAtStart() {
    return monetization::AdsManager::Instance && monetization::AdsManager::ShowingAppOpen;
}

void SplashManager::OnDestroy() {
    // Left before the switch (the scene was replaced some other way): the
    // MREC of this loading screen must not stay over the next scene.
    if (mrecShown) HideMrec();
}

void SplashManager::SetFill(float share) {
    if (FillImage) FillImage->SetFillAmount(std::clamp(share, 0.0f, 1.0f));
}

void SplashManager::HideMrec() {
    mrecShown = false;
    if (monetization::AdsManager* ads = monetization::AdsManager::Instance.Get()) ads->HideMrec();
}

bool SplashManager::Describe(nlohmann::ordered_json& out) const {
    out["loadingTime"] = loadingTime;
    out["timeDifference"] = timeDifference;
    out["FillImage"] = FillImage ? nlohmann::ordered_json(FillImage->GetNode().Name()) : nlohmann::ordered_json(nullptr);
    out["sceneLoaded"] = sceneLoaded;
    if (_asyncScene) {
        out["_asyncScene"] = {{"progress", _asyncScene->progress},
                              {"allowSceneActivation", _asyncScene->allowSceneActivation},
                              {"isDone", _asyncScene->isDone}};
    } else {
        out["_asyncScene"] = nullptr;
    }
    out["NotAsASplash"] = NotAsASplash;
    return true;
}

}  // namespace startup
