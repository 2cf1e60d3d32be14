/*
 * Builds the test overlay in code, keeps its texts up to date and turns button presses into
 * AdTesting calls. Open builds the nodes the first time and afterwards only activates them; Close
 * deactivates them, so the same nodes serve the next Open. While the panel is active, Update calls
 * Refresh, which reads the state of both networks from the live AdsManager into the text
 * references that Build stored. An AdTesting component has to sit on the same node, since both the
 * buttons and Refresh depend on it.
 */
#include "monetization/ads/AdTestingPanel.h"

#include <functional>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/OperationTable.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "monetization/ads/AdNetworkAdmob.h"
#include "monetization/ads/AdNetworkAppLovin.h"
#include "monetization/ads/AdTesting.h"
#include "monetization/ads/AdsManager.h"

namespace monetization {

// Set by the first panel's Awake and emptied by that same panel's OnDestroy.
engine::Ref<AdTestingPanel> AdTestingPanel::Instance;

namespace {

// One table row for each entry. The captions below and the two state arrays in the header are read
// with the same index, so all four must keep the same order and a length of 5. NativeAd has no
// row.
constexpr AdType kFormats[] = {AdType::Banner, AdType::Mrec, AdType::Interstitial, AdType::Rewarded,
                               AdType::AppOpen};
constexpr const char* kFormatCaptions[] = {"BANNER", "MREC", "INTERSTITIAL", "REWARDED", "APP OPEN"};
constexpr engine::Color kPanelColor{0.05f, 0.06f, 0.1f, 0.96f};
constexpr engine::Color kButtonColor{0.3f, 0.55f, 0.95f, 1.0f};
constexpr engine::Color kCloseColor{0.6f, 0.6f, 0.65f, 1.0f};

// Screen units from the lower-left corner of the (full-screen) panel.
engine::Node* Place(engine::Node* parent, const std::string& name, engine::Vector2 at, engine::Vector2 size) {
    // Creates the node in the current engine with its rectangle already set; Label and Button add
    // their visible parts to what it returns.
    engine::Node* n = engine::Engine::Current().CreateNode(name, parent);
    n->AddComponent<engine::UiRect>()->SetFromCorner(at, size);
    return n;
}

// Returns the text component so that Build can keep a reference to those that Refresh rewrites;
// for fixed captions the result is ignored.
engine::Text* Label(engine::Node* parent, const std::string& name, engine::Vector2 at, engine::Vector2 size,
                    const std::string& text, int fontSize, engine::TextAlignment alignment = engine::TextAlignment::Center) {
    auto* label = Place(parent, name, at, size)->AddComponent<engine::Text>();
    label->text = text;
    label->fontSize = fontSize;
    label->alignment = alignment;
    return label;
}

void Button(engine::Node* parent, const std::string& name, engine::Vector2 at, engine::Vector2 size,
            const std::string& caption, engine::Color color, std::function<void()> onClick) {
    engine::Node* n = Place(parent, name, at, size);
    n->AddComponent<engine::Image>()->color = color;
    n->AddComponent<engine::Button>()->AddListener(std::move(onClick));
    // The caption is a child stretched over the button, so it follows the button's size without a
    // position of its own. Its node is named after the button, for example
    // adTestingHideBtnCaption.
    engine::Node* captionNode = engine::Engine::Current().CreateNode(name + "Caption", n);
    captionNode->AddComponent<engine::UiRect>()->SetStretched();
    auto* text = captionNode->AddComponent<engine::Text>();
    text->text = caption;
    text->fontSize = 30;
}

const engine::OperationTable& AdTestingPanelOperations() {
    static const engine::OperationTable table = engine::OperationTable::For<AdTestingPanel>()
                                                    .Add("Open", &AdTestingPanel::Open)
                                                    .Add("Close", &AdTestingPanel::Close);
    return table;
}
const engine::OperationTable::Registration kAdTestingPanelOperations("AdTestingPanel", &AdTestingPanelOperations);

}  // namespace

const engine::OperationTable* AdTestingPanel::Operations() const { return &AdTestingPanelOperations(); }

void AdTestingPanel::Awake() {
    // A later start-up scene's copy is removed at creation with its node.
    if (!IsAlive() || Instance) return;
    // Only a living panel that finds Instance empty gets here, so the first one stays registered.
    Instance = engine::Ref<AdTestingPanel>(this);
}

void AdTestingPanel::OnDestroy() {
    // A copy that never registered is destroyed through here too and must leave the registered
    // panel in place.
    if (Instance.Get() == this) Instance = {};
}

// Looks on this component's own node and gives null when no AdTesting is there.
AdTesting* AdTestingPanel::Testing() const { return GetComponent<AdTesting>(); }

// False before the first Build, after Close, and also while a parent node is inactive.
bool AdTestingPanel::IsOpen() const { return panel && panel->ActiveInHierarchy(); }

void AdTestingPanel::Open() {
    // The nodes are built once only. Refresh runs at once so that the texts are right from the
    // start and do not wait for the next Update.
    if (!panel) Build();
    panel->SetActive(true);
    Refresh();
}

void AdTestingPanel::Close() {
    // Deactivated, not destroyed: the text references stay valid for the next Open.
    if (panel) panel->SetActive(false);
}

void AdTestingPanel::Update() {
    if (IsOpen()) Refresh();
}

void AdTestingPanel::Build() {
    engine::Engine& eng = engine::Engine::Current();
    // The canvas hangs under this component's node, so it lives and goes with that node.
    engine::Node* canvasNode = eng.CreateNode("adTestingCanvas", &GetNode());
    canvasNode->AddComponent<engine::Canvas>()->sortingOrder = kSortingOrder;
    engine::Node* root = eng.CreateNode("adTestingPanel", canvasNode);
    root->AddComponent<engine::UiRect>()->SetStretched();
    auto* backdrop = root->AddComponent<engine::Image>();
    backdrop->color = kPanelColor;
    backdrop->raycastTarget = true;  // nothing under the panel takes the player's touches
    panel = engine::Ref<engine::Node>(root);

    Label(root, "adTestingTitle", {540, 1840}, {900, 90}, "AD TESTING", 56);
    admobTitle = engine::Ref<engine::Text>(Label(root, "adTestingAdmob", {470, 1730}, {400, 70}, "ADMOB", 34));
    applovinTitle = engine::Ref<engine::Text>(Label(root, "adTestingApplovin", {850, 1730}, {400, 70}, "APPLOVIN", 34));
    for (std::size_t i = 0; i < std::size(kFormats); ++i) {
        // Rows go down in steps of 90: the first format is at y = 1630 and the fifth at 1630 - 360
        // = 1270.
        const float y = 1630.0f - 90.0f * static_cast<float>(i);
        // The format's name makes each node name unique, for example adTestingRowBanner and
        // adTestingAdmobBanner.
        const std::string format = EnumName(kFormats[i]);
        Label(root, "adTestingRow" + format, {140, y}, {240, 80}, kFormatCaptions[i], 30, engine::TextAlignment::Left);
        admobStates[i] = engine::Ref<engine::Text>(Label(root, "adTestingAdmob" + format, {470, y}, {380, 80}, "-", 28));
        applovinStates[i] = engine::Ref<engine::Text>(Label(root, "adTestingApplovin" + format, {850, y}, {380, 80}, "-", 28));
    }

    // One button per operation, three to a row, above where banners and MRECs show.
    const engine::Ref<AdTestingPanel> self(this);
    // Pairs a button with a pointer to an AdTesting method, so that a new operation needs one more
    // row in the table and no new handler.
    struct Entry {
        const char* name;
        const char* caption;
        void (AdTesting::*operation)();
    };
    static constexpr Entry kButtons[] = {
        {"adTestingShowBannerBtn", "SHOW BANNER", &AdTesting::ShowBanner},
        {"adTestingHideBtn", "HIDE BANNER", &AdTesting::Hide},
        {"adTestingDestroyBannerBtn", "DESTROY BANNER", &AdTesting::DestroyBanner},
        {"adTestingShowInterstitialBtn", "INTERSTITIAL", &AdTesting::ShowInterstitial},
        {"adTestingShowRewardedBtn", "REWARDED", &AdTesting::ShowRewarded},
        {"adTestingHideMrecBtn", "HIDE MREC", &AdTesting::HideMrec},
        {"adTestingDestroyMrecBtn", "DESTROY MREC", &AdTesting::DestroyMrec},
        {"adTestingSwitchToAdmobBtn", "ALL TO ADMOB", &AdTesting::SwitchToAdmob},
        {"adTestingSwitchToApplovinBtn", "ALL TO APPLOVIN", &AdTesting::SwitchToApplovin},
    };
    for (std::size_t i = 0; i < std::size(kButtons); ++i) {
        const Entry& e = kButtons[i];
        // i % 3 is the column and i / 3 the row. Entry 4 is in column 1 of row 1, at x = 200 + 340
        // = 540 and y = 1100 - 150 = 950. A width of 320 in steps of 340 leaves 20 between
        // neighbours.
        const engine::Vector2 at{200.0f + 340.0f * static_cast<float>(i % 3), 1100.0f - 150.0f * static_cast<float>(i / 3)};
        // The handler holds a reference to the panel that it tests before use, and its own copy of
        // the method pointer. It looks AdTesting up at each press, and the refresh afterwards
        // shows the result without waiting for the next frame.
        Button(root, e.name, at, {320, 120}, e.caption, kButtonColor, [self, op = e.operation] {
            if (!self) return;
            if (AdTesting* testing = self->Testing()) (testing->*op)();
            self->Refresh();
        });
    }
    Button(root, "adTestingCloseBtn", {540, 620}, {400, 110}, "CLOSE", kCloseColor, [self] {
        if (self) self->Close();
    });
}

void AdTestingPanel::Refresh() {
    // Without an AdTesting beside it the panel keeps its last texts, even if the networks change.
    if (!Testing() || !panel) return;
    // Read straight from the networks: the panel refreshes every frame it is open.
    AdsManager* m = AdsManager::Instance.Get();
    // Each network may be missing, also when the manager is there, and is tested separately below.
    const AdNetworkBase* admob = m ? m->admob.Get() : nullptr;
    const AdNetworkBase* applovin = m ? m->applovin.Get() : nullptr;
    // A missing network reads the same as one that has not started; the rows below show "-" only
    // for a missing one.
    if (admobTitle) admobTitle->text = admob && admob->isInitialized ? "ADMOB (started)" : "ADMOB (not started)";
    if (applovinTitle) {
        applovinTitle->text = applovin && applovin->isInitialized ? "APPLOVIN (started)" : "APPLOVIN (not started)";
    }
    for (std::size_t i = 0; i < std::size(kFormats); ++i) {
        if (admobStates[i]) admobStates[i]->text = admob ? admob->StateText(kFormats[i]) : "-";
        if (applovinStates[i]) applovinStates[i]->text = applovin ? applovin->StateText(kFormats[i]) : "-";
    }
}

bool AdTestingPanel::Describe(nlohmann::ordered_json& out) const {
    out["open"] = IsOpen();
    // Stays true after Close, so built without open means that the panel was opened earlier and is
    // now hidden.
    out["built"] = static_cast<bool>(panel);
    return true;
}

}  // namespace monetization
