#include "content/GamePlayMenus.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>
#include <string>

#include "content/MenuData.h"
#include "content/ScreenLayout.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PulseAnimation.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "game/effects/PanelCue.h"
#include "game/ui/ArrowMultiplier.h"
#include "game/ui/CashEffect.h"
#include "game/ui/ClaimCaption.h"
#include "game/ui/RateUs.h"
#include "game/ui/SummonCardHandler.h"
#include "game/ui/TutorialCoach.h"
#include "game/ui/UiManager.h"
#include "monetization/ads/AdButton.h"
#include "monetization/ads/AdTestingPanel.h"
#include "monetization/ads/AdsManager.h"
#include "monetization/ads/RewardedAdButton.h"
#include "platform/UrlOpener.h"

namespace content {
using game::UiManager;

namespace {

// Layout 1080 x 1920 (portrait), origin bottom-left (content/ScreenLayout.h:
// on a taller screen the top and bottom rows keep to their edges). The board
// and the enemies fill the band from about y = 540 to y = 1400: nothing of
// the main menu that takes pointer hits lies there, so units can be dragged
// freely. No control lies below kAdStripClear, where the banner goes.
// The buy buttons and FIGHT (180 high): their lower edge clear of the ad
// strip even at the peak of the tutorial's pulse (1.1 times the size).
constexpr float kBottomRowY = kAdStripClear + 100.0f;
constexpr engine::Color kPanelColor{0.08f, 0.1f, 0.16f, 0.92f};
constexpr engine::Color kButtonColor{0.95f, 0.7f, 0.2f, 1.0f};
constexpr engine::Color kBackColor{0.6f, 0.6f, 0.65f, 1.0f};
constexpr engine::Color kHandColor{1.0f, 0.9f, 0.8f, 1.0f};
constexpr engine::Color kCoinColor{1.0f, 0.85f, 0.1f, 1.0f};
constexpr engine::Color kDiamondColor{0.3f, 0.8f, 1.0f, 1.0f};
constexpr engine::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr engine::Color kCaptionColor{0.8f, 0.85f, 0.95f, 1.0f};
// Toggles: on is green with the switch thrown, off a dim grey with it open.
constexpr engine::Color kOnColor{0.25f, 0.7f, 0.35f, 1.0f};
constexpr engine::Color kOffColor{0.35f, 0.36f, 0.42f, 1.0f};
// A sprite that draws as a plain rounded panel.
constexpr const char* kRounded = "rounded";

struct Builder {
    engine::Engine& eng;
    UiManager* ui;
    // Full-screen nodes whose children are placed in screen units from the
    // lower-left corner; every other child is placed from its parent's centre.
    std::vector<engine::Node*> screenFrames;

    engine::Node* Node(const std::string& name, engine::Node* parent, engine::Vector2 at, engine::Vector2 size,
                       bool active = true) {
        engine::Node* n = eng.CreateNode(name, parent);
        auto* rect = n->AddComponent<engine::UiRect>();
        if (std::find(screenFrames.begin(), screenFrames.end(), parent) != screenFrames.end()) {
            PlaceFromEdge(*rect, at, size);
        } else {
            rect->SetCentered(at, size);
        }
        n->SetActive(active);
        return n;
    }
    // A full-size child of its parent.
    engine::Node* Stretched(const std::string& name, engine::Node* parent, bool active = true) {
        engine::Node* n = eng.CreateNode(name, parent);
        n->AddComponent<engine::UiRect>()->SetStretched();
        n->SetActive(active);
        return n;
    }
    engine::Image* Picture(engine::Node* n, engine::Color color, bool takesHits, const std::string& sprite = "") {
        auto* image = n->AddComponent<engine::Image>();
        image->color = color;
        image->raycastTarget = takesHits;
        image->spriteId = sprite;
        return image;
    }
    engine::Node* Icon(const std::string& name, engine::Node* parent, engine::Vector2 at, engine::Vector2 size,
                       engine::Color color, bool active = true) {
        engine::Node* n = Node(name, parent, at, size, active);
        Picture(n, color, false, name);
        return n;
    }
    engine::Text* Label(const std::string& name, engine::Node* parent, engine::Vector2 at, engine::Vector2 size,
                        const std::string& text, int fontSize = 40) {
        engine::Node* n = Node(name, parent, at, size);
        auto* label = n->AddComponent<engine::Text>();
        label->text = text;
        label->fontSize = fontSize;
        return label;
    }
    // A title or a figure: the rounded display face.
    engine::Text* Title(const std::string& name, engine::Node* parent, engine::Vector2 at, engine::Vector2 size,
                        const std::string& text, int fontSize = 40) {
        engine::Text* label = Label(name, parent, at, size, text, fontSize);
        label->face = engine::TextFace::Display;
        return label;
    }
    // A small caption that names a figure or a control.
    engine::Text* Caption(const std::string& name, engine::Node* parent, engine::Vector2 at, engine::Vector2 size,
                          const std::string& text, int fontSize = 28) {
        engine::Text* label = Label(name, parent, at, size, text, fontSize);
        label->color = kCaptionColor;
        return label;
    }
    // A symbol from the icon font (its name is the sprite), taking no hits.
    engine::Node* Glyph(const std::string& name, engine::Node* parent, engine::Vector2 at, engine::Vector2 size,
                        const std::string& icon, engine::Color color = kWhite, bool active = true) {
        engine::Node* n = Node(name, parent, at, size, active);
        Picture(n, color, false, icon);
        return n;
    }
    engine::Node* Button(const std::string& name, engine::Node* parent, engine::Vector2 at, engine::Vector2 size,
                         std::function<void()> onClick, engine::Color color = kButtonColor, bool active = true) {
        engine::Node* n = Node(name, parent, at, size, active);
        Picture(n, color, true);
        n->AddComponent<engine::Button>()->AddListener(std::move(onClick));
        return n;
    }
    engine::Node* Panel(const std::string& name, engine::Node* parent, engine::Vector2 at, engine::Vector2 size) {
        engine::Node* n = Node(name, parent, at, size, false);
        Picture(n, kPanelColor, true);
        Tween(n);
        return n;
    }
    engine::Node* FullPanel(const std::string& name, engine::Node* parent) {
        engine::Node* n = Stretched(name, parent, false);
        Picture(n, kPanelColor, true);
        Tween(n);
        return n;
    }
    // The pop-up panels swell in and shrink away in the window.
    static void Tween(engine::Node* panel) {
        if (game::PanelCue::Tweened(panel->Name())) panel->AddComponent<game::PanelCue>();
    }
    // Closes its panel: a close mark on the key.
    engine::Node* BackButton(engine::Node* parent, engine::Vector2 at) {
        engine::Node* back = Button("backBtn", parent, at, {220, 110}, [u = ui] { u->OnClickBackBtn(); }, kBackColor);
        Glyph("backBtnMark", back, {0, 4}, {80, 80}, "close");
        return back;
    }
};

// The ads library's ad-aware buttons ride along only where it runs (the ads
// manager of the start-up scene is alive): without a manager an icon would
// read "no ad" for good.
bool AdsLibraryLive() { return static_cast<bool>(monetization::AdsManager::Instance); }

constexpr engine::Color kAdLoadingColor{0.7f, 0.7f, 0.7f, 0.8f};

template <class AdAware>
void AdAwareIcon(engine::Node* button, engine::Image* icon) {
    if (!AdsLibraryLive()) return;
    auto* adAware = button->AddComponent<AdAware>();
    adAware->adIconImage = engine::Ref<engine::Image>(icon);
    adAware->loadingIconColor = kAdLoadingColor;
    adAware->recheckingTime = 0.5f;
}

// A rewarded-ad button's ad icon (on `iconParent`, left of the caption); the
// icon shows availability from the button's first press on.
void RewardedIcon(Builder& b, engine::Node* button, engine::Node* iconParent, const std::string& name, float x) {
    engine::Image* icon = b.Picture(b.Node(name, iconParent, {x, 0}, {70, 70}), engine::Color::White(), false, "icon-ad-video");
    AdAwareIcon<monetization::RewardedAdButton>(button, icon);
}

// A buy button: child 0 the coin price (with its label), 1 the ad view, 2 the hot-offer view.
// The ad views carry the ad badge (a play mark) from the start, as the menus set it in ad mode.
engine::Node* BuyButton(Builder& b, const std::string& name, const std::string& kind, engine::Node* parent,
                        engine::Vector2 at, std::function<void()> onClick, engine::Ref<engine::Text>& priceLabel,
                        engine::Ref<engine::Image>& adIcon, engine::Ref<engine::Image>& hotIcon,
                        const std::string& priceLabelName, const std::string& adSprite, const std::string& hotSprite) {
    engine::Node* button = b.Button(name, parent, at, {300, 180}, std::move(onClick));
    auto* pulse = button->AddComponent<engine::PulseAnimation>();
    pulse->playOnEnable = false;
    const std::string unitIcon = kind == "dragon" ? "fire" : "bullseye";
    engine::Node* coinView = b.Stretched(kind + "CoinView", button);
    b.Glyph(kind + "TitleIcon", coinView, {-105, 45}, {50, 50}, unitIcon);
    b.Title(kind + "Title", coinView, {25, 45}, {210, 60}, kind == "dragon" ? "DRAGON" : "ARCHER", 36);
    b.Glyph(kind + "PriceCoin", coinView, {-75, -35}, {56, 56}, "coin", kCoinColor);
    priceLabel = engine::Ref<engine::Text>(b.Title(priceLabelName, coinView, {30, -35}, {180, 70}, "0", 44));
    engine::Node* adView = b.Stretched(kind + "AdView", button, false);
    b.Glyph(kind + "AdTitleIcon", adView, {-105, 45}, {50, 50}, unitIcon);
    b.Title(kind + "AdText", adView, {25, 45}, {210, 60}, "FREE", 36);
    adIcon = engine::Ref<engine::Image>(b.Picture(b.Node(kind + "AdIcon", adView, {0, -35}, {80, 80}), engine::Color::White(), false, adSprite));
    engine::Node* hotView = b.Stretched(kind + "HotView", button, false);
    b.Title(kind + "HotText", hotView, {0, 30}, {280, 100}, "2 FOR 1", 40);
    hotIcon = engine::Ref<engine::Image>(b.Picture(b.Node(kind + "HotIcon", hotView, {0, -50}, {70, 70}), engine::Color::White(), false, hotSprite));
    // The menus hand it the icon of the view in use (AdIconUpdate).
    AdAwareIcon<monetization::AdButton>(button, adIcon.Get());
    return button;
}

// A settings row: the toggle button with child 0 the on view and child 1 the
// off view. Each view says its state three ways: its colour, the switch drawn
// thrown or open at the right, and the words.
engine::Node* SettingRow(Builder& b, const std::string& name, const std::string& caption, engine::Node* parent,
                         float y, const std::string& onIcon, const std::string& offIcon, std::function<void()> onClick) {
    engine::Node* row = b.Button(name, parent, {0, y}, {600, 120}, std::move(onClick), kBackColor);
    struct View {
        const char* suffix;
        const char* state;
        const std::string& icon;
        const char* toggle;
        engine::Color color;
        bool active;
    };
    for (const View& v : {View{"On", "ON", onIcon, "toggle-switch", kOnColor, true},
                          View{"Off", "OFF", offIcon, "toggle-switch-off", kOffColor, false}}) {
        engine::Text* label = b.Label(name + v.suffix, row, {0, 0}, {600, 120}, caption + ": " + v.state);
        engine::Node& view = label->GetNode();
        b.Picture(&view, v.color, false, kRounded);
        b.Glyph(name + v.suffix + "Switch", &view, {235, 0}, {96, 96}, v.toggle, v.active ? kWhite : kCaptionColor);
        b.Glyph(name + v.suffix + "Icon", &view, {-240, 0}, {76, 76}, v.icon);
        view.SetActive(v.active);
    }
    return row;
}

// list > viewport > scroll > content: the tabs show and hide the list, three levels above the content.
engine::Node* CardList(Builder& b, const std::string& prefix, engine::Node* parent, bool active) {
    engine::Node* list = b.Node(prefix + "List", parent, {0, -100}, {1000, 1300}, active);
    engine::Node* viewport = b.Stretched(prefix + "Viewport", list);
    engine::Node* scroll = b.Stretched(prefix + "Scroll", viewport);
    return b.Stretched(prefix + "Content", scroll);
}

engine::Vector2 GridSpot(int index) {
    const int column = index % 4;
    const int row = index / 4;
    return {-375.0f + 250.0f * static_cast<float>(column), 500.0f - 260.0f * static_cast<float>(row)};
}

// One card per unit level: child 0 the locked face, child 1 the unlocked one.
// A locked card is a grey face with a lock; an unlocked one the kind's
// colour with its symbol over the level.
void MyCards(Builder& b, const std::string& prefix, engine::Node* content, int count, bool dragons) {
    for (int level = 1; level <= count; ++level) {
        const std::string name = prefix + std::to_string(level);
        engine::Node* card = b.Node(name, content, GridSpot(level - 1), {220, 240});
        engine::Text* locked = b.Label(name + "Locked", card, {0, 0}, {220, 240}, "LV " + std::to_string(level), 36);
        locked->color = kCaptionColor;
        b.Picture(&locked->GetNode(), kOffColor, false, kRounded);
        b.Glyph(name + "LockedIcon", &locked->GetNode(), {0, 60}, {80, 80}, "lock", kCaptionColor);
        engine::Node* open = b.Node(name + "Unlocked", card, {0, 0}, {220, 240}, false);
        b.Picture(open, kButtonColor, false, kRounded);
        b.Glyph(name + "UnlockedIcon", open, {0, 40}, {100, 100}, dragons ? "fire" : "bullseye");
        b.Title(name + "UnlockedLevel", open, {0, -70}, {220, 70}, "LV " + std::to_string(level), 40);
    }
}

std::vector<engine::Ref<engine::Node>> SummonCards(Builder& b, const std::string& prefix, engine::Node* content,
                                                   const std::vector<std::int32_t>& prices, bool dragon,
                                                   engine::Node* panel, engine::Node* player) {
    std::vector<engine::Ref<engine::Node>> cards;
    for (std::size_t i = 0; i < prices.size(); ++i) {
        const int level = static_cast<int>(i) + 1;
        engine::Node* card = b.Node(prefix + std::to_string(level), content, GridSpot(static_cast<int>(i)), {220, 240}, false);
        b.Picture(card, kButtonColor, true);
        auto* handler = card->AddComponent<game::SummonCardHandler>();
        handler->level = level;
        handler->diamonds = prices[i];
        handler->dragon = dragon;
        handler->archer = !dragon;
        handler->Panel = engine::Ref<engine::Node>(panel);
        handler->player = engine::Ref<engine::Node>(player);
        card->AddComponent<engine::Button>()->AddListener([h = engine::Ref<game::SummonCardHandler>(handler)] {
            if (h) h->OnClickCardButton();
        });
        b.Title(prefix + std::to_string(level) + "Level", card, {0, 50}, {220, 80}, "LV " + std::to_string(level));
        b.Glyph(prefix + std::to_string(level) + "PriceIcon", card, {-55, -50}, {50, 50}, "diamond", kDiamondColor);
        b.Title(prefix + std::to_string(level) + "Price", card, {25, -50}, {150, 80}, std::to_string(prices[i]));
        cards.emplace_back(card);
    }
    return cards;
}

// Tab button: child 1 is the selected highlight.
engine::Node* Tab(Builder& b, const std::string& name, engine::Node* parent, float x, const std::string& caption,
                  bool selected, std::function<void()> onClick) {
    engine::Node* tab = b.Button(name, parent, {x, 700}, {400, 110}, std::move(onClick), kBackColor);
    b.Title(name + "Caption", tab, {30, 0}, {300, 110}, caption);
    b.Icon(name + "Highlight", tab, {0, -60}, {400, 12}, kButtonColor, selected);
    b.Glyph(name + "Icon", tab, {-130, 0}, {60, 60}, caption == "DRAGONS" ? "fire" : "bullseye");
    return tab;
}

// A card panel (my cards, summon): wallet labels, the archer and dragon tabs
// with their lists (the dragons' shown first), and a back button.
struct TabbedPanel {
    engine::Node* panel;
    engine::Text* coins;
    engine::Text* diamonds;
    engine::Node* archerTab;
    engine::Node* dragonTab;
    engine::Node* archerContent;
    engine::Node* dragonContent;
};

TabbedPanel BuildTabbedPanel(Builder& b, const std::string& prefix, engine::Node* parent, std::function<void()> onArcherTab,
                             std::function<void()> onDragonTab) {
    TabbedPanel t{};
    t.panel = b.FullPanel(prefix + "Panel", parent);
    b.Glyph(prefix + "PanelCoinIcon", t.panel, {-420, 880}, {64, 64}, "coin", kCoinColor);
    t.coins = b.Title(prefix + "PanelCoins", t.panel, {-250, 880}, {260, 70}, "0");
    b.Glyph(prefix + "PanelDiamondIcon", t.panel, {-20, 880}, {64, 64}, "diamond", kDiamondColor);
    t.diamonds = b.Title(prefix + "PanelDiamonds", t.panel, {150, 880}, {260, 70}, "0");
    t.archerTab = Tab(b, prefix + "ArcherButton", t.panel, -220, "ARCHERS", false, std::move(onArcherTab));
    t.dragonTab = Tab(b, prefix + "DragonButton", t.panel, 220, "DRAGONS", true, std::move(onDragonTab));
    t.archerContent = CardList(b, prefix + "Archer", t.panel, false);
    t.dragonContent = CardList(b, prefix + "Dragon", t.panel, true);
    // Low on the panel, clear of the ad strip below it.
    b.BackButton(t.panel, {0, kAdStripClear + 56.0f - kLayoutHeight * 0.5f});
    return t;
}

// A rare panel. Children: 0 the content (picture, title, text, free ribbon),
// 1 the grant button (0 ad view, 1 free view), 2 back, 3 the "owned" mark.
engine::Node* RarePanel(Builder& b, const std::string& kind, const std::string& title, engine::Node* parent,
                        std::function<void()> onGrant, engine::Ref<engine::Node>& grantButton) {
    engine::Node* panel = b.Panel("rare" + kind + "Panel", parent, {540, 960}, {900, 1100});
    engine::Node* content = b.Stretched("rare" + kind + "Content", panel);
    // The rare archer's target and the rare dragon's flame, in the rare gold.
    b.Glyph("rare" + kind + "Picture", content, {0, 250}, {400, 400}, kind == "Dragon" ? "fire" : "bullseye",
            {1.0f, 0.8f, 0.1f, 1.0f});
    b.Title("rare" + kind + "Title", content, {0, -30}, {800, 90}, title, 48);
    b.Label("rare" + kind + "Text", content, {0, -120}, {800, 80}, "The strongest of its kind", 32);
    engine::Text* ribbon = b.Title("rare" + kind + "FreeRibbon", content, {300, 450}, {250, 80}, "FREE", 40);
    b.Picture(&ribbon->GetNode(), {0.9f, 0.25f, 0.2f, 1.0f}, false, kRounded);
    ribbon->GetNode().SetActive(false);
    engine::Node* grant = b.Button("get" + kind + "RewardBtn", panel, {0, -300}, {500, 150}, std::move(onGrant));
    engine::Node* adView = b.Title("get" + kind + "RewardAdView", grant, {0, 0}, {500, 150}, "WATCH AD")->NodePtr();
    RewardedIcon(b, grant, adView, "get" + kind + "RewardAdIcon", -190);
    b.Title("get" + kind + "RewardFreeView", grant, {0, 0}, {500, 150}, "GET FREE")->GetNode().SetActive(false);
    grantButton = engine::Ref<engine::Node>(grant);
    b.BackButton(panel, {0, -470});
    b.Label("rare" + kind + "Owned", panel, {0, 470}, {500, 80}, "OWNED", 36)->GetNode().SetActive(false);
    return panel;
}

engine::Color ZoneColor(std::int32_t multiplier) {
    switch (multiplier) {
        case 5: return {0.95f, 0.3f, 0.25f, 1.0f};
        case 4: return {0.97f, 0.6f, 0.15f, 1.0f};
        case 3: return {0.35f, 0.75f, 0.35f, 1.0f};
        default: return {0.3f, 0.45f, 0.75f, 1.0f};
    }
}

// Runs of equal multipliers over [from, to] sampled at `step`: each run's
// start, end and multiplier. The dial's own tables decide, so the drawn
// zones are the paid ones.
struct Zone {
    float from, to;
    std::int32_t multiplier;
};
std::vector<Zone> Zones(float from, float to, float step, const std::function<std::int32_t(float)>& multiplierAt) {
    std::vector<Zone> zones;
    for (float x = from; x <= to + 1e-3f; x += step) {
        const std::int32_t m = multiplierAt(x);
        if (zones.empty() || zones.back().multiplier != m) {
            zones.push_back({x, x, m});
        } else {
            zones.back().to = x;
        }
    }
    return zones;
}

// The dial's x2..x5 zones drawn under its pointer: coloured bands along the
// bar, or a fan of rays from the wheel's centre, each run labelled "xN".
void DialZones(Builder& b, const std::string& name, engine::Node* dialNode, const DialSettings& settings) {
    int index = 0;
    auto label = [&](engine::Vector2 at, std::int32_t m) {
        b.Title(name + "Zone" + std::to_string(index++), dialNode, at, {110, 60}, "x" + std::to_string(m), 40);
    };
    if (settings.horizontalDial) {
        const float range = settings.horizontalRange;
        for (const Zone& z : Zones(-range, range, 1.0f, [](float p) { return game::ArrowMultiplier::MultiplierForPosition(p); })) {
            const float from = z.from - 0.5f, to = z.to + 0.5f;
            b.Icon(name + "Band" + std::to_string(index), dialNode, {(from + to) * 0.5f, -30}, {to - from, 160},
                   ZoneColor(z.multiplier));
            label({(from + to) * 0.5f, -70}, z.multiplier);
        }
        return;
    }
    // The arrow turns from 0 to -rotationRange degrees (clockwise from straight up).
    const auto zones = Zones(0.0f, settings.rotationRange, 1.0f, [](float d) {
        return game::ArrowMultiplier::MultiplierForAngle(game::ArrowMultiplier::ReadAngle(-d));
    });
    constexpr float kRay = 150.0f;
    int ray = 0;
    for (const Zone& z : zones) {
        for (float d = z.from; d <= z.to + 1e-3f; d += 2.5f) {
            engine::Node* n = b.Icon(name + "Ray" + std::to_string(ray++), dialNode, {0, 0}, {16, kRay}, ZoneColor(z.multiplier));
            auto* rect = n->GetComponent<engine::UiRect>();
            rect->pivot = {0.5f, 0.0f};  // turns about the wheel's centre
            n->SetLocalEulerAngles({0.0f, 0.0f, -d});
        }
        // A zone the arrow only touches (its start, exactly 0) gets a ray but no label.
        if (z.to - z.from < 2.0f) continue;
        const float mid = 0.5f * (z.from + z.to) * 3.14159265f / 180.0f;
        label({(kRay + 40.0f) * std::sin(mid), (kRay + 40.0f) * std::cos(mid) - 20.0f}, z.multiplier);
    }
}

game::ArrowMultiplier* Dial(Builder& b, const std::string& name, engine::Node* panel, const DialSettings& settings) {
    engine::Node* dialNode = b.Node(name, panel, {0, 250}, {900, 300});
    b.Picture(dialNode, {0.2f, 0.25f, 0.4f, 1.0f}, false, settings.horizontalDial ? "dial-bar" : "dial-wheel");
    DialZones(b, name, dialNode, settings);
    auto* dial = dialNode->AddComponent<game::ArrowMultiplier>();
    dial->horizontalDial = settings.horizontalDial;
    dial->rotationRange = settings.rotationRange;
    dial->rotationSpeed = settings.rotationSpeed;
    dial->horizontalRange = settings.horizontalRange;
    engine::Node* pointer = settings.horizontalDial ? b.Icon(name + "Marker", dialNode, {0, 0}, {30, 280}, engine::Color::White())
                                                    : b.Icon(name + "Arrow", dialNode, {0, 0}, {20, 260}, engine::Color::White());
    dial->_rt = engine::Ref<engine::UiRect>(pointer->GetComponent<engine::UiRect>());
    return dial;
}

// The result panel's figures named: the coins of the battle, the bonus the
// dial offers, and the wallet.
void ResultFigures(Builder& b, const std::string& prefix, engine::Node* panel) {
    b.Caption(prefix + "CoinsCaption", panel, {0, 555}, {600, 40}, "COINS FROM THE BATTLE");
    b.Caption(prefix + "RewardedCoinsCaption", panel, {0, 62}, {600, 40}, "WITH THE BONUS");
    b.Caption(prefix + "WalletCaption", panel, {260, 820}, {300, 40}, "YOUR COINS");
}

// "CLAIM xN", N the multiplier the dial points at, beside the ad badge.
void ClaimCaption(Builder& b, const std::string& button, engine::Node* claim, game::ArrowMultiplier* dial) {
    engine::Text* caption = b.Title(button + "Caption", claim, {40, 0}, {460, 160}, "CLAIM", 52);
    auto* live = claim->AddComponent<game::ClaimCaption>();
    live->dial = engine::Ref<game::ArrowMultiplier>(dial);
    live->caption = engine::Ref<engine::Text>(caption);
    live->Refresh();
}

}  // namespace

void BuildGamePlayMenus(engine::Engine& eng, engine::Node* player) {
    const MenuSettings& data = Menus();
    engine::Node* controller = eng.CreateNode("UiManager");
    auto* ui = controller->AddComponent<UiManager>();
    Builder b{eng, ui, {}};

    engine::Node* canvasNode = eng.CreateNode("MenuCanvas");
    auto* canvas = canvasNode->AddComponent<engine::Canvas>();
    canvas->sortingOrder = 1;
    canvas->scaleFactor = CanvasScale(eng);
    b.screenFrames.push_back(canvasNode);

    // ---- main menu
    engine::Node* mainMenu = b.Stretched("mainMenu", canvasNode);
    b.screenFrames.push_back(mainMenu);
    ui->mainMenu = engine::Ref<engine::Node>(mainMenu);
    ui->level = engine::Ref<engine::Text>(b.Title("level", mainMenu, {540, 1860}, {400, 80}, "LEVEL", 52));
    engine::Node* coin = b.Icon("coin", mainMenu, {70, 1860}, {70, 70}, kCoinColor);
    ui->coin = engine::Ref<engine::Node>(coin);
    ui->mainMenuCoins = engine::Ref<engine::Text>(b.Title("mainMenuCoins", coin, {140, 0}, {200, 70}, "0"));
    engine::Node* diamond = b.Icon("diamond", mainMenu, {70, 1770}, {70, 70}, kDiamondColor);
    ui->diamond = engine::Ref<engine::Node>(diamond);
    ui->diamonds = engine::Ref<engine::Text>(b.Title("diamonds", diamond, {140, 0}, {200, 70}, "0"));
    engine::Node* adGems = b.Button("adGemsBtn", mainMenu, {370, 1770}, {90, 90}, [ui] { ui->ONClickAdGemsButton(); });
    b.Glyph("adGemsBtnIcon", adGems, {0, 4}, {66, 66}, "gift");
    // The side keys: a symbol with its word underneath.
    auto sideKey = [&](const std::string& name, float y, const std::string& icon, const std::string& word,
                       std::function<void()> onClick) {
        engine::Node* key = b.Button(name, mainMenu, {1000, y}, {120, 120}, std::move(onClick));
        b.Glyph(name + "Icon", key, {0, 14}, {72, 72}, icon);
        b.Label(name + "Caption", key, {0, -40}, {116, 30}, word, 20);
        return engine::Ref<engine::Node>(key);
    };
    ui->settingBtn = sideKey("settingBtn", 1850, "settings", "SETTINGS", [ui] { ui->ONClickSettingsButton(); });
    ui->myCardBtn = sideKey("myCardBtn", 1700, "cards", "CARDS", [ui] { ui->ONClickmyCardButton(); });
    ui->SummonBtn = sideKey("SummonBtn", 1550, "auto-fix", "SUMMON", [ui] { ui->ONClickSummonButton(); });
    // Rare buttons: the kind's symbol over its name; the last child is the free badge.
    engine::Node* rareArcherBtn = b.Button("rareArcherBtn", mainMenu, {80, 1560}, {130, 130}, [ui] { ui->OpenRareArcherPanel(); },
                                           kButtonColor, false);
    b.Glyph("rareArcherBtnIcon", rareArcherBtn, {0, 28}, {64, 64}, "bullseye");
    b.Label("rareArcherBtnCaption", rareArcherBtn, {0, -34}, {126, 56}, "RARE ARCHER", 22);
    engine::Text* rareArcherFree = b.Title("rareArcherFreeBadge", rareArcherBtn, {45, 55}, {90, 40}, "FREE", 24);
    b.Picture(&rareArcherFree->GetNode(), {0.9f, 0.25f, 0.2f, 1.0f}, false, kRounded);
    rareArcherFree->GetNode().SetActive(false);
    ui->rareArcherBtn = engine::Ref<engine::Node>(rareArcherBtn);
    ui->uiArcherModel = engine::Ref<engine::Node>(b.Glyph("uiArcherModel", mainMenu, {220, 1560}, {110, 130}, "bullseye", {1.0f, 0.8f, 0.15f, 1.0f}));
    engine::Node* rareDragonBtn = b.Button("rareDragonBtn", mainMenu, {80, 1410}, {130, 130}, [ui] { ui->OpenRareDragonPanel(); },
                                           kButtonColor, false);
    b.Glyph("rareDragonBtnIcon", rareDragonBtn, {0, 28}, {64, 64}, "fire");
    b.Label("rareDragonBtnCaption", rareDragonBtn, {0, -34}, {126, 56}, "RARE DRAGON", 22);
    engine::Text* rareDragonFree = b.Title("rareDragonFreeBadge", rareDragonBtn, {45, 55}, {90, 40}, "FREE", 24);
    b.Picture(&rareDragonFree->GetNode(), {0.9f, 0.25f, 0.2f, 1.0f}, false, kRounded);
    rareDragonFree->GetNode().SetActive(false);
    ui->rareDragonBtn = engine::Ref<engine::Node>(rareDragonBtn);
    ui->uiDragonModel = engine::Ref<engine::Node>(b.Glyph("uiDragonModel", mainMenu, {220, 1410}, {110, 130}, "fire", {1.0f, 0.8f, 0.15f, 1.0f}));
    ui->AdDragonBtn = engine::Ref<engine::Node>(BuyButton(b, "AdDragonBtn", "dragon", mainMenu, {190, kBottomRowY}, [ui] { ui->OnClickAddDragon(); },
                                                          ui->adDragonBtnCoins, ui->dragonBtnAdIcon, ui->dragonBtnHotIcon, "adDragonBtnCoins",
                                                          data.dragonAdImage, data.DragonHotImage));
    engine::Node* fight = b.Button("fightBtn", mainMenu, {540, kBottomRowY}, {300, 180}, [ui] { ui->OnClickBattleBtn(); }, {0.9f, 0.25f, 0.2f, 1.0f});
    b.Glyph("fightBtnIcon", fight, {-100, 4}, {70, 70}, "sword");
    b.Title("fightBtnCaption", fight, {30, 0}, {230, 180}, "FIGHT", 56);
    ui->fightBtn = engine::Ref<engine::Node>(fight);
    ui->adArcherBtn = engine::Ref<engine::Node>(BuyButton(b, "adArcherBtn", "archer", mainMenu, {890, kBottomRowY}, [ui] { ui->OnClickAddArcher(); },
                                                          ui->adArcherBtnCoins, ui->archerBtnAdIcon, ui->archerBtnHotIcon, "adArcherBtnCoins",
                                                          data.archerAdImage, data.archerHotImage));
    ui->dragonAdImage = data.dragonAdImage;
    ui->DragonHotImage = data.DragonHotImage;
    ui->archerAdImage = data.archerAdImage;
    ui->archerHotImage = data.archerHotImage;

    // ---- battle
    engine::Node* fighting = b.Stretched("fightingPanel", canvasNode, false);
    b.screenFrames.push_back(fighting);
    ui->fightingPanel = engine::Ref<engine::Node>(fighting);
    b.Glyph("fightingCoin", fighting, {70, 1860}, {70, 70}, "coin", kCoinColor);
    ui->FightCoins = engine::Ref<engine::Text>(b.Title("FightCoins", fighting, {210, 1860}, {200, 70}, "0"));

    // ---- tutorial: the overlay, then the hands (drawn above it, taking no hits)
    engine::Node* black = b.Stretched("blackScreen", canvasNode, false);
    b.Picture(black, {0.0f, 0.0f, 0.0f, 0.7f}, true);
    ui->blackScreen = engine::Ref<engine::Node>(black);
    // A pointing hand turned to point down at what to tap (the drag hand is moved by the coach).
    auto hand = [&](const std::string& name, engine::Vector2 at) {
        engine::Node* n = b.Glyph(name, canvasNode, at, {140, 140}, "hand-pointing-right", kHandColor, false);
        n->SetLocalEulerAngles({0.0f, 0.0f, -90.0f});
        return engine::Ref<engine::Node>(n);
    };
    ui->DragonHand = hand("DragonHand", {190, kBottomRowY + 160});
    ui->ArcherHand = hand("ArcherHand", {890, kBottomRowY + 160});
    ui->tutorialHand = hand("tutorialHand", {360, 760});
    // One short line per step, over the dimmed board.
    // In the open band between the first level's enemies and the board, clear
    // of the buttons the hands point at.
    engine::Text* tutorialText = b.Title("tutorialText", canvasNode, {540, 1030}, {940, 110}, "", 46);
    b.Picture(&tutorialText->GetNode(), {0.05f, 0.07f, 0.12f, 0.85f}, false, kRounded);
    tutorialText->GetNode().SetActive(false);
    auto* coach = controller->AddComponent<game::TutorialCoach>();
    coach->text = engine::Ref<engine::Text>(tutorialText);

    // ---- settings
    engine::Node* settings = b.Panel("settingsPanel", canvasNode, {540, 960}, {800, 1000});
    ui->settingsPanel = engine::Ref<engine::Node>(settings);
    b.Title("settingsTitle", settings, {0, 420}, {700, 90}, "SETTINGS", 52);
    ui->soundSetting = engine::Ref<engine::Node>(SettingRow(b, "soundSetting", "SOUND", settings, 250, "volume-high", "volume-off",
                                                            [ui] { ui->OnCLickSettingSoundBtn(); }));
    ui->musicSetting = engine::Ref<engine::Node>(SettingRow(b, "musicSetting", "MUSIC", settings, 100, "music-note", "music-note-off",
                                                            [ui] { ui->OnCLickSettingMusicBtn(); }));
    ui->hapticsSetting = engine::Ref<engine::Node>(SettingRow(b, "hapticsSetting", "HAPTICS", settings, -50, "vibrate", "vibrate",
                                                              [ui] { ui->OnCLickSettingHapticBtn(); }));
    engine::Node* rateOpen = b.Button("rateUsOpenBtn", settings, {0, -220}, {600, 120}, [ui] { ui->OpenRateUs(); });
    b.Glyph("rateUsOpenBtnIcon", rateOpen, {-200, 0}, {70, 70}, "star");
    b.Title("rateUsOpenBtnCaption", rateOpen, {40, 0}, {400, 120}, "RATE US");
    b.BackButton(settings, {0, -400});
    // Development builds: the ad test panel (it lives with the ads manager).
    if (monetization::AdTestingPanel::Instance) {
        settings->GetComponent<engine::UiRect>()->sizeDelta.y = 1260.0f;  // room below the back button
        engine::Node* adTesting = b.Button("adTestingOpenBtn", settings, {0, -560}, {600, 100}, [] {
            if (monetization::AdTestingPanel* panel = monetization::AdTestingPanel::Instance.Get()) panel->Open();
        }, kBackColor);
        b.Label("adTestingOpenBtnCaption", adTesting, {0, 0}, {600, 100}, "AD TESTING", 36);
    }

    // ---- AdGems: rewarded top-ups
    engine::Node* gems = b.Panel("AdGemsPanel", canvasNode, {540, 960}, {800, 800});
    ui->AdGemsPanel = engine::Ref<engine::Node>(gems);
    b.Title("adGemsTitle", gems, {0, 320}, {700, 90}, "FREE GEMS", 52);
    engine::Node* addCoins = b.Button("addRewardedCoinsBtn", gems, {0, 130}, {600, 140},
                                      [ui, amount = data.rewardedCoins] { ui->AddRewardedCoins(amount); });
    b.Title("addRewardedCoinsText", addCoins, {40, 0}, {480, 140}, "+" + std::to_string(data.rewardedCoins) + " COINS");
    RewardedIcon(b, addCoins, addCoins, "addRewardedCoinsAdIcon", -240);
    engine::Node* addDiamonds = b.Button("addRewardedDiamondsBtn", gems, {0, -60}, {600, 140}, [ui] { ui->AddRewardedDiamonds(); });
    b.Title("addRewardedDiamondsText", addDiamonds, {40, 0}, {480, 140}, "+" + std::to_string(UiManager::kRewardedDiamonds) + " DIAMONDS");
    RewardedIcon(b, addDiamonds, addDiamonds, "addRewardedDiamondsAdIcon", -240);
    b.BackButton(gems, {0, -300});

    // ---- my cards
    const TabbedPanel cards = BuildTabbedPanel(b, "myCard", canvasNode, [ui] { ui->OnClickMyCardArcherButton(); },
                                               [ui] { ui->OnClickMyCardDragonButton(); });
    ui->myCardPanel = engine::Ref<engine::Node>(cards.panel);
    ui->myCardPanelCoins = engine::Ref<engine::Text>(cards.coins);
    ui->myCardPanelDiamonds = engine::Ref<engine::Text>(cards.diamonds);
    ui->myCardArcherButton = engine::Ref<engine::Node>(cards.archerTab);
    ui->myCardDragonButton = engine::Ref<engine::Node>(cards.dragonTab);
    MyCards(b, "myCardArcher", cards.archerContent, UiManager::kRareArcherLevel, false);
    MyCards(b, "myCardDragon", cards.dragonContent, UiManager::kRareDragonLevel, true);
    ui->myCardArcherContent = engine::Ref<engine::Node>(cards.archerContent);
    ui->myCardDragonContent = engine::Ref<engine::Node>(cards.dragonContent);

    // ---- summon
    const TabbedPanel summon = BuildTabbedPanel(b, "summon", canvasNode, [ui] { ui->OnClickSummonArcherButton(); },
                                                [ui] { ui->OnClickSummonDragonButton(); });
    ui->summonPanel = engine::Ref<engine::Node>(summon.panel);
    ui->summonPanelCoins = engine::Ref<engine::Text>(summon.coins);
    ui->summonPanelDiamonds = engine::Ref<engine::Text>(summon.diamonds);
    ui->summonArcherButton = engine::Ref<engine::Node>(summon.archerTab);
    ui->summonDragonButton = engine::Ref<engine::Node>(summon.dragonTab);
    ui->summonArcherContent = engine::Ref<engine::Node>(summon.archerContent);
    ui->summonDragonContent = engine::Ref<engine::Node>(summon.dragonContent);
    ui->sumonArcherCard = SummonCards(b, "sumonArcherCard", summon.archerContent, data.summonArcherDiamonds, false, summon.panel, player);
    ui->sumonDragonCard = SummonCards(b, "sumonDragonCard", summon.dragonContent, data.summonDragonDiamonds, true, summon.panel, player);

    // ---- rare panels
    ui->rareArcherPanel = engine::Ref<engine::Node>(RarePanel(b, "Archer", "RARE ARCHER", canvasNode, [ui] { ui->OnClickRareArcher(); }, ui->getArcherRewardBtn));
    ui->rareDragonPanel = engine::Ref<engine::Node>(RarePanel(b, "Dragon", "RARE DRAGON", canvasNode, [ui] { ui->OnClickRareDragon(); }, ui->getDragonRewardBtn));

    // ---- new warrior: child 0 the dragon view, child 1 the archer view, then Continue
    engine::Node* warrior = b.FullPanel("newWarriorPanel", canvasNode);
    ui->newWarriorPanel = engine::Ref<engine::Node>(warrior);
    engine::Node* dragonView = b.Stretched("newWarriorDragonView", warrior, false);
    engine::Node* archerView = b.Stretched("newWarriorArcherView", warrior, false);
    // Card index = unit level - 2: dragons 2..12, archers 2..10.
    for (int i = 0; i <= 10; ++i) {
        ui->dragonCard.emplace_back(b.Label("newWarriorDragon" + std::to_string(i), dragonView, {0, 300}, {800, 400},
                                            "NEW DRAGON LV " + std::to_string(i + 2), 60)->NodePtr());
        ui->dragonCard.back()->GetComponent<engine::Text>()->face = engine::TextFace::Display;
        ui->dragonCard.back()->SetActive(false);
    }
    for (int i = 0; i <= 8; ++i) {
        ui->archerCard.emplace_back(b.Label("newWarriorArcher" + std::to_string(i), archerView, {0, 300}, {800, 400},
                                            "NEW ARCHER LV " + std::to_string(i + 2), 60)->NodePtr());
        ui->archerCard.back()->GetComponent<engine::Text>()->face = engine::TextFace::Display;
        ui->archerCard.back()->SetActive(false);
    }
    // The kind's symbol over its card (after the cards: the menus address the cards by index).
    b.Glyph("newWarriorDragonIcon", dragonView, {0, 620}, {300, 300}, "fire", {1.0f, 0.8f, 0.15f, 1.0f});
    b.Glyph("newWarriorArcherIcon", archerView, {0, 620}, {300, 300}, "bullseye", {1.0f, 0.8f, 0.15f, 1.0f});
    engine::Node* proceed = b.Button("newWarriorContinueBtn", warrior, {0, -500}, {500, 150}, [ui] { ui->ONClickNewWarriorPanelContinue(); });
    b.Title("newWarriorContinueBtnCaption", proceed, {0, 0}, {500, 150}, "CONTINUE", 48);

    // ---- win panel: the rotating dial, the flying coins
    engine::Node* winPanel = b.FullPanel("winPanel", canvasNode);
    ui->winPanel = engine::Ref<engine::Node>(winPanel);
    b.Title("winTitle", winPanel, {0, 700}, {800, 120}, "VICTORY", 80);
    ResultFigures(b, "win", winPanel);
    ui->levelWinCoins = engine::Ref<engine::Text>(b.Title("levelWinCoins", winPanel, {0, 500}, {500, 90}, "0", 56));
    ui->winArrow = engine::Ref<game::ArrowMultiplier>(Dial(b, "winDial", winPanel, data.winDial));
    ui->levelWinRewardedCoins = engine::Ref<engine::Text>(b.Title("levelWinRewardedCoins", winPanel, {0, 0}, {500, 90}, "0", 56));
    b.Glyph("winPanelCoinIcon", winPanel, {-200, 820}, {70, 70}, "coin", kCoinColor);
    engine::Text* winWallet = b.Title("winPanelCoinsText", winPanel, {-40, 820}, {240, 70}, "0");
    ui->winPanelCoinsText = engine::Ref<engine::Text>(winWallet);
    engine::Node* winClaim = b.Button("winClaimBtn", winPanel, {0, -250}, {600, 160}, [ui] { ui->OnClickRewardedClaim(); });
    RewardedIcon(b, winClaim, winClaim, "winClaimAdIcon", -230);
    ClaimCaption(b, "winClaimBtn", winClaim, ui->winArrow.Get());
    ui->winNoThanks = engine::Ref<engine::Node>(b.Button("winNoThanks", winPanel, {0, -480}, {400, 110}, [ui] { ui->ReloadScene(true); }, kBackColor, false));
    b.Label("winNoThanksCaption", ui->winNoThanks.Get(), {0, 0}, {400, 110}, "No thanks", 40);
    engine::Node* coins = b.Stretched("coinAnimation", winPanel, false);
    ui->coinAnimation = engine::Ref<engine::Node>(coins);
    for (int i = 0; i < data.flyingCoins; ++i) {
        engine::Node* c = b.Glyph("flyingCoin" + std::to_string(i), coins, {-100.0f + 30.0f * static_cast<float>(i), 250}, {50, 50},
                                  "coin", kCoinColor, false);
        // The coins fly to the wallet label of the panel.
        c->AddComponent<game::CashEffect>()->obj = engine::Ref<engine::UiRect>(winWallet->GetComponent<engine::UiRect>());
    }

    // ---- fail panel: the sliding dial, the damage bar
    engine::Node* failedPanel = b.FullPanel("failedPanel", canvasNode);
    ui->failedPanel = engine::Ref<engine::Node>(failedPanel);
    b.Title("failedTitle", failedPanel, {0, 700}, {800, 120}, "DEFEAT", 80);
    ResultFigures(b, "failed", failedPanel);
    ui->levelFailedCoins = engine::Ref<engine::Text>(b.Title("levelFailedCoins", failedPanel, {0, 500}, {500, 90}, "0", 56));
    // The share of the enemy's health the squad took, named on the bar.
    engine::Node* damageBar = b.Icon("damageBar", failedPanel, {0, 610}, {600, 44}, {0.3f, 0.3f, 0.3f, 1.0f});
    auto* fill = b.Picture(b.Stretched("fillDamage", damageBar), {0.95f, 0.25f, 0.2f, 1.0f}, false);
    fill->type = engine::ImageType::Filled;
    fill->SetFillAmount(0.0f);
    ui->fillDamage = engine::Ref<engine::Image>(fill);
    b.Label("damageBarCaption", damageBar, {0, 0}, {600, 44}, "DAMAGE TO THE ENEMY", 28);
    ui->failedArrow = engine::Ref<game::ArrowMultiplier>(Dial(b, "failedDial", failedPanel, data.failedDial));
    ui->levelfailedRewardedCoins = engine::Ref<engine::Text>(b.Title("levelfailedRewardedCoins", failedPanel, {0, 0}, {500, 90}, "0", 56));
    b.Glyph("failedPanelCoinIcon", failedPanel, {-200, 820}, {70, 70}, "coin", kCoinColor);
    ui->failedPanelCoinsTxt = engine::Ref<engine::Text>(b.Title("failedPanelCoinsTxt", failedPanel, {-40, 820}, {240, 70}, "0"));
    engine::Node* failedClaim = b.Button("failedClaimBtn", failedPanel, {0, -250}, {600, 160}, [ui] { ui->OnClickRewardedClaim(); });
    RewardedIcon(b, failedClaim, failedClaim, "failedClaimAdIcon", -230);
    ClaimCaption(b, "failedClaimBtn", failedClaim, ui->failedArrow.Get());
    ui->failedNoThanks = engine::Ref<engine::Node>(b.Button("failedNoThanks", failedPanel, {0, -480}, {400, 110}, [ui] { ui->ReloadScene(false); }, kBackColor, false));
    b.Label("failedNoThanksCaption", ui->failedNoThanks.Get(), {0, 0}, {400, 110}, "No thanks", 40);

    // ---- rating
    engine::Node* rateNode = eng.CreateNode("RateUs");
    auto* rate = rateNode->AddComponent<game::RateUs>();
    engine::Node* ratePanel = b.Panel("rateUsPanel", canvasNode, {540, 960}, {900, 700});
    rate->rateUsPanel = engine::Ref<engine::Node>(ratePanel);
    b.Title("rateUsTitle", ratePanel, {0, 250}, {800, 90}, "ENJOYING THE GAME?", 48);
    // Five stars: an outline each, filled gold up to the one tapped.
    for (int i = 1; i <= 5; ++i) {
        engine::Node* star = b.Button("star" + std::to_string(i), ratePanel, {-320.0f + 160.0f * static_cast<float>(i - 1), 60}, {140, 140},
                                      [r = engine::Ref<game::RateUs>(rate), i] { if (r) r->OnClickStars(i); }, kCaptionColor);
        star->GetComponent<engine::Image>()->spriteId = "star-outline";
        rate->starsImages.emplace_back(b.Glyph("star" + std::to_string(i) + "Lit", star, {0, 0}, {140, 140}, "star", kCoinColor, false));
    }
    engine::Node* submit = b.Button("rateUsBtn", ratePanel, {0, -150}, {400, 120}, [r = engine::Ref<game::RateUs>(rate)] { if (r) r->OnClickRateUs(); });
    b.Title("rateUsBtnCaption", submit, {0, 0}, {400, 120}, "SUBMIT", 44);
    engine::Node* later = b.Button("rateUsBackBtn", ratePanel, {0, -290}, {300, 90}, [r = engine::Ref<game::RateUs>(rate)] { if (r) r->RateUSPanelBackButtonPressed(); }, kBackColor);
    b.Label("rateUsBackBtnCaption", later, {0, 0}, {300, 90}, "LATER", 36);
    rate->storeUrl = game::RateUs::StoreUrl(data.storeHost, data.applicationIdentifier);
    rate->openURL = [](const std::string& url) { platform::UrlOpener::OpenURL(url); };
    ui->rateUs = engine::Ref<game::RateUs>(rate);
}

}  // namespace content
