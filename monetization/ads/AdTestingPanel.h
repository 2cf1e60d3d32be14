#pragma once
// The test panel on screen: a full-screen overlay canvas under the ads
// manager's node (so it lives across scene loads with it) that shows, for
// AdMob and AppLovin MAX, the state of each format ("loading", "loaded",
// "shown", "failed: REASON", ...) and whether each SDK has started, with one
// button per AdTesting operation and a close button. Development builds only:
// it sits beside AdTesting and drives the manager through it.
//
// The nodes are built on the first Open (a release build, or a run that never
// opens the panel, carries none) and refreshed each frame while open. Node
// names start with "adTesting" so that they never meet the menus' own names
// in the snapshot's `ui` section or in a script's `tap`.
#include <array>
#include <string>

#include "engine/core/Component.h"
#include "monetization/ads/AdType.h"

namespace engine {
class Node;
class Text;
}  // namespace engine

namespace monetization {

class AdTesting;

class AdTestingPanel : public engine::Component {
public:
    static constexpr int kSortingOrder = 100;  // above every menu canvas

    // The live panel of this process (the first one's; a duplicate start-up
    // node's copy never registers).
    static engine::Ref<AdTestingPanel> Instance;

    const char* ClassName() const override { return "AdTestingPanel"; }
    const engine::OperationTable* Operations() const override;
    bool Describe(nlohmann::ordered_json& out) const override;
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    void Open();
    void Close();
    bool IsOpen() const;

private:
    void Build();
    void Refresh();
    AdTesting* Testing() const;

    engine::Ref<engine::Node> panel;
    engine::Ref<engine::Text> admobTitle, applovinTitle;
    std::array<engine::Ref<engine::Text>, 5> admobStates, applovinStates;
};

}  // namespace monetization
