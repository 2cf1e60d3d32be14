// The game scene on phones of every shape (9:16 to 9:21, two densities):
// every board slot inside the screen, and on every panel no button under
// the banner's strip or within 24 px of it, nor off the screen. Checked on
// the UI model itself, so every node counts (the snapshot names only the
// first node of a name, and every panel's back button is "backBtn").
#include <gtest/gtest.h>

#include "content/Board.h"
#include "content/GameRegistration.h"
#include "engine/core/Node.h"
#include "engine/input/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiSystem.h"
#include "platform/ads/AdViewGeometry.h"
#include "tests/game/GameSceneFixture.h"

namespace {
using platform::ads::AdViewGeometry;
using platform::ads::SdkFormat;

struct Phone {
    int w, h;
};
constexpr Phone kPhones[] = {{1080, 1920}, {1080, 2340}, {1080, 2520}, {720, 1280}, {720, 1680}};

class ScreenLayoutTest : public gametest::GameSceneFixture {
protected:
    void BootOn(const Phone& p) {
        // Level 6: every button of the main menu is up (no tutorial, rare buttons shown).
        MakeEngine(R"({"Level":6,"userDiamonds":30,"dinoLevel":3,"archerLevel":2,"environmentNumber":0,"rareUnlockLevel":3,)"
                   R"("failedTimes":0,"rareDragonFreeOnce":false,"rareArcherFreeOnce":false,"rateUsPanelTutorial":false,)"
                   R"("randomBool":true,"userCoins":500,"playerDragonLevels":[2],"playerArcherLevels":[1]})");
        eng->Device().screenWidth = p.w;
        eng->Device().screenHeight = p.h;
        content::BootIntoGamePlay(*eng);
        eng->StepSeconds(1.0);
    }
    engine::Node* Find(const std::string& name) { return eng->FindNodeByName(name); }
};

TEST_F(ScreenLayoutTest, EveryBoardSlotIsInsideTheScreenAtEveryAspect) {
    for (const Phone& p : kPhones) {
        SCOPED_TRACE(std::to_string(p.w) + "x" + std::to_string(p.h));
        BootOn(p);
        const engine::Camera* cam = engine::Camera::Main();
        ASSERT_NE(cam, nullptr);
        std::vector<engine::Vector3> slots = content::Board().dragonSlots;
        slots.insert(slots.end(), content::Board().archerSlots.begin(), content::Board().archerSlots.end());
        for (const engine::Vector3& slot : slots) {
            // The slot's tile is 0.9 across: both of its side edges.
            for (float dx : {-0.45f, 0.45f}) {
                const engine::Vector3 s = cam->WorldToScreenPoint({slot.x + dx, 0, slot.z});
                EXPECT_GT(s.x, 0.0f) << slot.x << "," << slot.z;
                EXPECT_LT(s.x, static_cast<float>(p.w)) << slot.x << "," << slot.z;
                EXPECT_GT(s.y, 0.0f);
                EXPECT_LT(s.y, static_cast<float>(p.h));
            }
        }
    }
}

TEST_F(ScreenLayoutTest, NoButtonOfAnyPanelLiesInTheAdStripOrOffTheScreen) {
    const char* panels[] = {"", "settingsPanel", "AdGemsPanel", "myCardPanel", "summonPanel", "rareArcherPanel",
                            "rareDragonPanel", "newWarriorPanel", "winPanel", "failedPanel", "rateUsPanel"};
    for (const Phone& p : kPhones) {
        BootOn(p);
        const float gap = 24.0f * static_cast<float>(p.w) / 1080.0f;
        engine::Rect banner = AdViewGeometry::ViewRect(SdkFormat::Banner, "BottomCenter", p.w, p.h);
        banner = {banner.x - gap, banner.y - gap, banner.width + 2 * gap, banner.height + 2 * gap};
        for (const char* panel : panels) {
            SCOPED_TRACE(std::to_string(p.w) + "x" + std::to_string(p.h) + " " + panel);
            engine::Node* node = *panel ? Find(panel) : nullptr;
            if (*panel) {
                ASSERT_NE(node, nullptr);
                node->SetActive(true);
            }
            int buttons = 0;
            eng->Ui().ForEachUiNode([&](const engine::UiNodeView& v) {
                if (!v.visible || !v.button || !v.layout.valid || !v.layout.screenSpace) return;
                if (node && !v.node->IsChildOf(node) && v.node != node) return;
                ++buttons;
                const engine::Rect& r = v.layout.rect;
                const bool clear = r.XMax() <= banner.x || r.x >= banner.XMax() || r.YMax() <= banner.y || r.y >= banner.YMax();
                EXPECT_TRUE(clear) << v.node->Name() << " at y " << r.y << " reaches into the banner's strip";
                EXPECT_TRUE(r.x >= -0.5f && r.y >= -0.5f && r.XMax() <= p.w + 0.5f && r.YMax() <= p.h + 0.5f)
                    << v.node->Name() << " lies off the screen";
            });
            EXPECT_GT(buttons, 0);
            if (node) node->SetActive(false);
        }
    }
}

}  // namespace
