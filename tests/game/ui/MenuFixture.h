#pragma once
// The real game scene with its menus, booted from a given saved record, and
// recording stand-ins for ads, analytics, sound and haptics that survive
// scene reloads. Statics of the menus and the battle counter are reset for
// every test, as a fresh process would have them.
#include <functional>
#include <string>

#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/input/PointerInput.h"
#include "engine/storage/JsonRecord.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/level/SaveObj.h"
#include "game/ui/ArrowMultiplier.h"
#include "game/ui/RateUs.h"
#include "game/ui/UiManager.h"
#include "platform/UrlOpener.h"
#include "tests/game/FakeHooks.h"
#include "tests/game/GameSceneFixture.h"

namespace gametest {

// The scenes' own ads bridge, events tracker, sound and haptics managers
// register when their scene wakes; these fakes take the hooks back every
// frame, so they hear every request.
struct StickyAds : FakeAds {
    void Update() override { game::AdsHooks::Register(this, this); }
};
struct StickyAnalytics : FakeAnalytics {
    void Update() override { game::AnalyticsHooks::Register(this, this); }
};
struct StickySound : FakeSound {
    void Update() override { game::SoundHooks::Register(this, this); }
};
struct StickyHaptics : FakeHaptics {
    void Update() override { game::HapticsHooks::Register(this, this); }
};

struct MenuFixture : GameSceneFixture {
    FakeAds* ads = nullptr;
    FakeAnalytics* analytics = nullptr;
    FakeSound* sound = nullptr;
    FakeHaptics* haptics = nullptr;

    void SetUp() override {
        GameSceneFixture::SetUp();
        game::UiManager::staticHaptics = true;
        game::UiManager::staticSounds = true;
        game::UiManager::staticMusic = true;
        game::UiManager::staticDragonOffer = true;
        game::UiManager::staticArcherOffer = false;
        game::UiManager::staticStopDragging = false;
        game::LevelManager::battleCount = 0;
        platform::UrlOpener::Clear();
    }

    // A fresh-install record at `level` with the given wallet, edited by `edit`.
    static std::string Record(int level, std::int64_t coins, int diamonds,
                              const std::function<void(game::SaveObj&)>& edit = {}) {
        game::SaveObj r;
        r.ApplyDefaults();
        r.Level = level;
        r.userCoins = coins;
        r.userDiamonds = diamonds;
        if (edit) edit(r);
        return engine::JsonRecord::Write(r);
    }

    // Boots with `saved` (empty: a fresh install) and the recording hooks.
    void Start(const std::string& saved) {
        eng.reset();  // one engine at a time
        MakeEngine(saved);
        content::BootIntoGamePlay(*eng);
        engine::Node* hooks = eng->CreateNode("hooks");
        hooks->DontDestroyOnLoad();
        ads = hooks->AddComponent<StickyAds>();
        analytics = hooks->AddComponent<StickyAnalytics>();
        sound = hooks->AddComponent<StickySound>();
        haptics = hooks->AddComponent<StickyHaptics>();
        eng->StepSeconds(1.0);
    }

    game::UiManager& Ui() { return *game::UiManager::instance; }
    engine::Node* N(const std::string& name) { return eng->FindNodeByName(name); }
    bool Shown(const std::string& name) {
        engine::Node* n = N(name);
        return n && n->ActiveInHierarchy();
    }
    std::string TextOf(const std::string& name) {
        engine::Node* n = N(name);
        auto* t = n ? n->GetComponent<engine::Text>() : nullptr;
        return t ? t->text : "<no label " + name + ">";
    }
    // Presses and releases at the centre of the first visible button of that
    // name, as a player's tap; false when there is no such button on screen.
    bool Tap(const std::string& name) {
        bool found = false;
        engine::Vector2 centre;
        eng->Ui().ForEachUiNode([&](const engine::UiNodeView& v) {
            if (found || !v.visible || !v.button || v.node->Name() != name || !v.layout.valid) return;
            found = true;
            centre = v.layout.rect.Center();
        });
        if (!found) return false;
        eng->Pointer().InjectPress(centre.x, centre.y);
        eng->Pointer().InjectRelease();
        eng->Step();
        return true;
    }
    int PlayerUnits() { return Squad().Player->ChildCount(); }
};

}  // namespace gametest
