#include "app/SceneCollector.h"

#include "app/EffectsDrawing.h"
#include "app/PanelTweens.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "content/UnitMotion.h"
#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/input/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"
#include "game/units/ArcherHandler.h"
#include "game/units/BattlePositionerHandler.h"
#include "game/units/DragonHandler.h"
#include "game/units/UnitLooks.h"
#include "game/units/ParticleEffect.h"
#include "game/units/Visual.h"
#include "platform/AdOverlays.h"
#include "render/Font.h"
#include "render/IconGlyphs.h"

namespace app {
namespace {
using engine::Color;
using engine::Vector2;
using engine::Vector3;
using render::Affine2;
using render::Mat4;

constexpr float kPi = 3.14159265358979323846f;
constexpr Color kSky{0.55f, 0.75f, 0.92f, 1.0f};
constexpr Color kMargin{0.1f, 0.12f, 0.16f, 1.0f};
// The smallest text a window draws, in its own pixels: a small window (a
// landscape one shows the portrait screen at a third of its size) still
// reads.
constexpr float kMinTextPixels = 14.0f;
constexpr Color kSlotFree{1.0f, 1.0f, 1.0f, 0.28f};
constexpr Color kSlotTaken{1.0f, 0.82f, 0.2f, 0.55f};
constexpr Color kSlotUnderDrag{1.0f, 1.0f, 1.0f, 0.8f};
// Shadows: black, the dragged unit's darker than the one every unit casts.
constexpr Color kShadow{0.0f, 0.0f, 0.0f, 0.5775f};
constexpr Color kGroundShadow{0.0f, 0.0f, 0.0f, 0.4375f};
constexpr Color kPartnerGlow{1.0f, 0.9f, 0.25f, 1.0f};
// A dragged unit is drawn raised and a little larger.
constexpr float kLiftHeight = 0.35f;
constexpr float kLiftScale = 1.15f;
constexpr int kParticlesPerBurst = 24;
constexpr unsigned kConfettiPieces = 60;

render::PrimitiveKind KindOf(game::VisualShape shape) {
    switch (shape) {
        case game::VisualShape::Box: return render::PrimitiveKind::Box;
        case game::VisualShape::Sphere: return render::PrimitiveKind::Sphere;
        case game::VisualShape::Capsule: return render::PrimitiveKind::Capsule;
        case game::VisualShape::Cone: return render::PrimitiveKind::Cone;
        case game::VisualShape::Plane: return render::PrimitiveKind::Plane;
    }
    return render::PrimitiveKind::Box;
}

// Flat shapes (a plane's height of 0) keep a sliver of thickness so that
// their normals stay defined.
Vector3 Thick(const Vector3& s) {
    auto f = [](float v) { return std::fabs(v) < 1e-3f ? 1e-3f : v; };
    return {f(s.x), f(s.y), f(s.z)};
}

// A stable pseudo-random number in 0..1 for particle i of a burst (never the game's generator).
float Hash01(unsigned i, unsigned salt) {
    unsigned h = i * 2654435761u ^ (salt + 0x9e3779b9u + (i << 6) + (i >> 2));
    h ^= h >> 15;
    h *= 2246822519u;
    h ^= h >> 13;
    return static_cast<float>(h & 0xFFFFFF) / static_cast<float>(0xFFFFFF);
}

// What moves a model's parts: the nearest animator at or above the node
// and the fade its poses have built up so far.
struct Motion {
    const engine::Animator* animator = nullptr;
    float alpha = 1.0f;
};

struct Collector {
    engine::Engine& eng;
    const render::Viewport& vp;
    render::RenderFrame& frame;
    Vector3 camRight{1, 0, 0};
    Vector3 camUp{0, 1, 0};
    const engine::Camera* camera = nullptr;
    game::DragLook drag;
    UnitEffectLook effectLook;  // of the unit whose subtree is being drawn
    PanelTweens panels{0.0};    // this frame's walk over the panels, remade in Ui()

    void Quad(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d, const Color& col) {
        const Vector3 q[6] = {a, b, c, a, c, d};
        for (const Vector3& p : q) frame.worldTriangles.push_back({p.x, p.y, p.z, col.r, col.g, col.b, col.a});
    }

    void Billboard(const Vector3& centre, float halfW, float halfH, const Color& col) {
        const Vector3 r = camRight * halfW, u = camUp * halfH;
        Quad(centre - r - u, centre + r - u, centre + r + u, centre - r + u, col);
    }

    // A flat disc on the ground, one flat layer drawn once (12 triangles,
    // the outline of the 12-segment sphere it once was). An opaque one (a
    // team ring) lies where that squashed sphere's top was, half its
    // thickness above `lift`, so the rings stack as before.
    void Disc(const Vector3& at, float diameter, float lift, const Color& col) {
        const float top = col.a < 1.0f ? lift : lift + 0.01f;
        frame.meshes.push_back(
            {render::PrimitiveKind::Disc, Mat4::Trs({at.x, at.y + top, at.z}, {}, {diameter, 1e-3f, diameter}), col});
    }

    // A unit's side and level at a glance: a ring in its team's colour at
    // its base, and a round badge with its level beside its body. The squad
    // member the dragged unit could merge with glows; the dragged one casts
    // a shadow where it would land.
    template <class Unit>
    void UnitMarks(const engine::Node& node, const Unit& unit) {
        const std::optional<game::Team> team = game::TeamOfTag(node.Tag());
        if (!team || unit.died) return;
        const float scale = node.LossyScale().x;
        const Vector3 base = node.Position();
        const Color teamColor = game::TeamColor(*team);
        const ShadowLook air = ShadowInAir(AirHeight(node, effectLook, &node == drag.dragged ? kLiftHeight : 0.0f), scale);
        Disc(base, 1.4f * scale * air.size, 0.01f, {kGroundShadow.r, kGroundShadow.g, kGroundShadow.b, kGroundShadow.a * air.alpha});
        if (&node == drag.dragged) Disc(base, 0.9f * scale * air.size, 0.03f, {kShadow.r, kShadow.g, kShadow.b, kShadow.a * air.alpha});
        if (std::find(drag.partners.begin(), drag.partners.end(), &node) != drag.partners.end()) {
            // A gold rim that breathes, wider than the team ring.
            const float pulse = 0.5f + 0.5f * std::sin(static_cast<float>(eng.TimeNow().unscaledTime) * 8.0f);
            Disc(base, (1.35f + 0.2f * pulse) * scale, 0.035f, kPartnerGlow);
        }
        Disc(base, 1.0f * scale, 0.04f, teamColor);
        Disc(base, 0.78f * scale, 0.045f, {teamColor.r * 0.55f, teamColor.g * 0.55f, teamColor.b * 0.55f, 1.0f});
        if (!camera) return;
        const float lift = &node == drag.dragged ? kLiftHeight : 0.0f;
        const Vector3 side = game::UnitCentre(node) + Vector3{0, lift, 0} - camRight * (0.5f * scale);
        Vector3 p = camera->WorldToScreenPoint(side);
        if (p.z <= 0.0f) return;
        const render::Font& font = render::Font::Default();
        const float radius = 30.0f;
        // A unit on the board's outer slot keeps its badge inside the screen.
        p.x = std::clamp(p.x, radius + 3.0f, std::max(radius + 3.0f, static_cast<float>(camera->PixelWidth()) - radius - 3.0f));
        RoundedRect(frame.ui, {p.x - radius - 3, p.y - radius - 3, 2 * radius + 6, 2 * radius + 6}, radius + 3, {1, 1, 1, 1}, {});
        RoundedRect(frame.ui, {p.x - radius, p.y - radius, 2 * radius, 2 * radius}, radius, teamColor, {});
        font.AppendText(frame.ui, game::LevelBadge(unit.level), {p.x - radius, p.y - radius, 2 * radius, 2 * radius}, 38.0f,
                        engine::TextAlignment::Center, {1, 1, 1, 1}, {}, engine::TextFace::Display);
    }

    void Node(engine::Node& node, const Mat4& parent, Motion motion = {}) {
        if (!node.IsAlive() || !node.ActiveSelf()) return;
        Mat4 world = parent * Mat4::Trs(node.LocalPosition(), node.LocalRotation(), node.LocalScale());
        if (&node == drag.dragged) world = world * Mat4::Trs({0, kLiftHeight, 0}, {}, {kLiftScale, kLiftScale, kLiftScale});
        const UnitEffectLook outerLook = effectLook;
        if (game::TeamOfTag(node.Tag())) {
            effectLook = EffectLookOf(node);
            if (effectLook.drop != 0.0f) world = Mat4::Trs({0, effectLook.drop, 0}, {}, {1, 1, 1}) * world;
        }
        // One look through the components for the animator and the moving part.
        const game::Visual* moving = nullptr;
        for (const auto& c : node.Components()) {
            if (!c->IsAlive()) continue;
            if (const auto* a = dynamic_cast<const engine::Animator*>(c.get())) motion.animator = a;
            else if (const auto* v = dynamic_cast<const game::Visual*>(c.get()); v && v->motion != game::PartMotion::None) moving = v;
        }
        if (const game::Visual* v = moving) {
            const content::PartPose pose = content::PoseOf(v->motion, motion.animator, effectLook.hitAge);
            // A part posed away (the arrow once loosed) goes with all it carries.
            if (pose.scale.x == 0.0f || pose.alpha <= 0.0f) {
                effectLook = outerLook;
                return;
            }
            world = world * Mat4::Trs(pose.offset, engine::Quaternion::Euler(pose.euler), pose.scale);
            motion.alpha *= pose.alpha;
        }
        for (const auto& c : node.Components()) {
            if (!c->IsAlive() || !c->Enabled()) continue;
            if (const auto* v = dynamic_cast<const game::Visual*>(c.get())) {
                if (effectLook.fade <= 0.0f) continue;
                Color col = effectLook.Plain() ? v->color : ApplyEffectLook(effectLook, v->color);
                col.a *= motion.alpha;
                frame.meshes.push_back({KindOf(v->shape), world * Mat4::Trs({}, {}, Thick(v->size)), col});
            } else if (const auto* dragon = dynamic_cast<const game::DragonHandler*>(c.get())) {
                UnitMarks(node, *dragon);
            } else if (const auto* archer = dynamic_cast<const game::ArcherHandler*>(c.get())) {
                UnitMarks(node, *archer);
            } else if (const auto* slot = dynamic_cast<const game::BattlePositionerHandler*>(c.get())) {
                const Vector3 at = world.TransformPoint({0, 0, 0});
                const bool under = slot == drag.slotUnder;
                frame.meshes.push_back({render::PrimitiveKind::Plane,
                                        Mat4::Trs({at.x, at.y + 0.02f, at.z}, {}, {under ? 1.0f : 0.9f, 1e-3f, under ? 1.0f : 0.9f}),
                                        under ? kSlotUnderDrag : slot->EnableBaseHighLighter() ? kSlotTaken : kSlotFree});
            } else if (const auto* fx = dynamic_cast<const game::ParticleEffect*>(c.get())) {
                Burst(*fx, world.TransformPoint({0, 0, 0}));
            }
        }
        for (const auto& child : node.Children()) Node(*child, world, motion);
        effectLook = outerLook;
    }

    void Burst(const game::ParticleEffect& fx, const Vector3& at) {
        const float t = fx.Progress();
        if (t < 0.0f) return;
        const unsigned salt = static_cast<unsigned>(fx.PlayCount());
        if (fx.confetti) {
            Confetti(fx, at, t, salt);
            return;
        }
        for (unsigned i = 0; i < kParticlesPerBurst; ++i) {
            const float yaw = 2.0f * kPi * Hash01(i, salt);
            const float pitch = 0.2f + 1.2f * Hash01(i + 101, salt);
            const float speed = 0.6f + 0.4f * Hash01(i + 202, salt);
            const float r = fx.size * speed * std::sqrt(t);
            const Vector3 dir{std::cos(yaw) * std::cos(pitch), std::sin(pitch), std::sin(yaw) * std::cos(pitch)};
            Color c = fx.color;
            c.a = std::clamp(1.0f - t, 0.0f, 1.0f);
            const float half = 0.05f * fx.size * (1.0f - 0.5f * t);
            Billboard(at + dir * r - Vector3{0, 0.5f * t * t * fx.size, 0}, half, half, c);
        }
    }

    // Paper pieces in the party colours, thrown up and out, turning over
    // (their height flickers) as they drift down.
    void Confetti(const game::ParticleEffect& fx, const Vector3& at, float t, unsigned salt) {
        static constexpr Color kPaper[] = {{0.98f, 0.3f, 0.35f, 1}, {1.0f, 0.84f, 0.2f, 1}, {0.3f, 0.8f, 0.4f, 1},
                                           {0.3f, 0.6f, 1.0f, 1},   {0.85f, 0.4f, 0.95f, 1}, {1.0f, 0.6f, 0.2f, 1}};
        const float rise = std::min(1.0f, t / 0.25f);
        for (unsigned i = 0; i < kConfettiPieces; ++i) {
            const float yaw = 2.0f * kPi * Hash01(i, salt);
            const float out = fx.size * (0.4f + 0.6f * Hash01(i + 101, salt));
            const float up = fx.size * (0.5f + 0.7f * Hash01(i + 202, salt));
            const float spin = 6.0f + 8.0f * Hash01(i + 303, salt);
            // Thrown toward the middle of the field, so that the pieces of a
            // burst beside it stay on the screen.
            const float inward = at.x > 0.0f ? -1.0f : at.x < 0.0f ? 1.0f : std::cos(yaw) < 0.0f ? -1.0f : 1.0f;
            const Vector3 drift{inward * std::fabs(std::cos(yaw)) * out * std::sqrt(t),
                                up * (1.0f - (1.0f - rise) * (1.0f - rise)) - 1.6f * fx.size * t * t, std::sin(yaw) * out * std::sqrt(t)};
            Color c = kPaper[static_cast<std::size_t>(Hash01(i + 404, salt) * 5.999f)];
            c.a = std::clamp(1.6f * (1.0f - t), 0.0f, 1.0f);
            const float half = 0.045f * fx.size;
            Billboard(at + drift, half, half * (0.25f + 0.75f * std::fabs(std::cos(spin * t + yaw))), c);
        }
    }

    // A rectangle with rounded corners: a cross of two rects and a quarter
    // fan in each corner.
    static void RoundedRect(std::vector<render::ScreenVertex>& out, const engine::Rect& r, float radius,
                            const Color& col, const Affine2& t) {
        const render::Font& font = render::Font::Default();
        radius = std::min(radius, 0.5f * std::min(r.width, r.height));
        if (radius < 1.0f) {
            font.AppendRect(out, r, col, t);
            return;
        }
        font.AppendRect(out, {r.x + radius, r.y, r.width - 2 * radius, r.height}, col, t);
        font.AppendRect(out, {r.x, r.y + radius, radius, r.height - 2 * radius}, col, t);
        font.AppendRect(out, {r.XMax() - radius, r.y + radius, radius, r.height - 2 * radius}, col, t);
        const Vector2 centres[4] = {{r.XMax() - radius, r.YMax() - radius}, {r.x + radius, r.YMax() - radius},
                                    {r.x + radius, r.y + radius}, {r.XMax() - radius, r.y + radius}};
        constexpr int kSteps = 6;
        for (int corner = 0; corner < 4; ++corner) {
            const Vector2 c = centres[corner];
            for (int i = 0; i < kSteps; ++i) {
                const float a0 = (static_cast<float>(corner) + static_cast<float>(i) / kSteps) * 0.5f * kPi;
                const float a1 = (static_cast<float>(corner) + static_cast<float>(i + 1) / kSteps) * 0.5f * kPi;
                const Vector2 q[3] = {t.Apply(c), t.Apply({c.x + radius * std::cos(a0), c.y + radius * std::sin(a0)}),
                                      t.Apply({c.x + radius * std::cos(a1), c.y + radius * std::sin(a1)})};
                font.AppendSolidTriangle(out, q, col);
            }
        }
    }

    // A rectangle that covers the whole game screen (a panel's backdrop, a
    // dim) covers the whole window: a landscape window's margins go dark
    // with it instead of showing the board beside a dimmed column.
    engine::Rect ToWindowEdges(const engine::Rect& r) const {
        const float w = vp.logicalWidth, h = vp.logicalHeight;
        if (r.x > 0.0f || r.y > 0.0f || r.XMax() < w || r.YMax() < h) return r;
        const Vector2 lo = vp.FramebufferToLogical({0.0f, 0.0f});
        const Vector2 hi = vp.FramebufferToLogical({static_cast<float>(vp.framebufferWidth), static_cast<float>(vp.framebufferHeight)});
        return {std::min(r.x, lo.x), std::min(r.y, lo.y), std::max(r.XMax(), hi.x) - std::min(r.x, lo.x),
                std::max(r.YMax(), hi.y) - std::min(r.y, lo.y)};
    }

    // The image's visible share and its quad(s), in the given rect. An
    // image whose sprite names an icon draws as that icon; a button's own
    // plain image as a rounded key with a darker lower lip.
    void ImageQuads(const engine::Image& image, engine::Rect r, const Color& col, const Affine2& t,
                    std::vector<render::ScreenVertex>& out, bool key = false) {
        const render::Font& font = render::Font::Default();
        const float fill = image.type == engine::ImageType::Filled ? image.FillAmount() : 1.0f;
        if (fill <= 0.0f) return;
        if (image.type != engine::ImageType::Filled) {
            const std::string icon = render::IconForSprite(image.spriteId);
            if (!icon.empty() && font.AppendIcon(out, icon, r, col, t)) return;
        }
        if (image.spriteId == "rounded") {
            RoundedRect(out, r, 0.22f * std::min(r.width, r.height), col, t);
            return;
        }
        if (key && image.spriteId.empty()) {
            const float radius = 0.22f * std::min(r.width, r.height);
            const float lip = std::min(8.0f, 0.08f * r.height);
            RoundedRect(out, r, radius, {col.r * 0.6f, col.g * 0.6f, col.b * 0.6f, col.a}, t);
            RoundedRect(out, {r.x, r.y + lip, r.width, r.height - lip}, radius, col, t);
            return;
        }
        if (image.type == engine::ImageType::Filled && image.fillMethod == engine::FillMethod::Radial360 && fill < 1.0f) {
            // A clockwise pie from the origin side (0 bottom, 1 right, 2 top, 3 left), clipped to the rect.
            const Vector2 centre = r.Center();
            const float start = (-90.0f + 90.0f * static_cast<float>(image.fillOrigin)) * kPi / 180.0f;
            const int segments = std::max(2, static_cast<int>(std::ceil(64 * fill)));
            auto edge = [&](float a) {
                const float cx = std::cos(a), cy = std::sin(a);
                const float hw = r.width * 0.5f, hh = r.height * 0.5f;
                const float k = std::min(std::fabs(cx) > 1e-6f ? hw / std::fabs(cx) : 1e9f,
                                         std::fabs(cy) > 1e-6f ? hh / std::fabs(cy) : 1e9f);
                return Vector2{centre.x + cx * k, centre.y + cy * k};
            };
            for (int i = 0; i < segments; ++i) {
                const float a0 = start - 2.0f * kPi * fill * static_cast<float>(i) / static_cast<float>(segments);
                const float a1 = start - 2.0f * kPi * fill * static_cast<float>(i + 1) / static_cast<float>(segments);
                const Vector2 q[3] = {t.Apply(centre), t.Apply(edge(a0)), t.Apply(edge(a1))};
                font.AppendSolidTriangle(out, q, col);
            }
            return;
        }
        if (image.type == engine::ImageType::Filled && fill < 1.0f) {
            if (image.fillMethod == engine::FillMethod::Vertical) {
                const float h = r.height * fill;
                if (image.fillOrigin == 1) r.y += r.height - h;
                r.height = h;
            } else {
                const float w = r.width * fill;
                if (image.fillOrigin == 1) r.x += r.width - w;
                r.width = w;
            }
        }
        font.AppendRect(out, r, col, t);
    }

    // Each UI node's transform by depth (kept per thread: it grows to the deepest tree and stays).
    std::vector<Affine2>& TransformStack() {
        thread_local std::vector<Affine2> stack;
        return stack;
    }

    void Ui() {
        // Only `this` is captured: the visitor fits in std::function without a heap copy.
        panels = PanelTweens(eng.TimeNow().unscaledTime);
        eng.Ui().ForEachUiNode([this](const engine::UiNodeView& v) { UiNode(v); });
    }

    void UiNode(const engine::UiNodeView& v) {
        const render::Font& font = render::Font::Default();
        std::vector<Affine2>& stack = TransformStack();
        stack.resize(static_cast<std::size_t>(v.depth) + 1);
        Affine2 t = v.depth > 0 ? stack[static_cast<std::size_t>(v.depth) - 1] : Affine2{};
        if (v.node && v.layout.valid && v.layout.screenSpace && !(v.node->LocalRotation() == engine::Quaternion::Identity())) {
            const Vector2 pivot = v.rect ? v.rect->pivot : Vector2::Half();
            const engine::Rect& r = v.layout.rect;
            float angle = v.node->LocalEulerAngles().z;
            if (angle > 180.0f) angle -= 360.0f;
            t = t * Affine2::RotationAbout(angle, {r.x + pivot.x * r.width, r.y + pivot.y * r.height});
        }
        if (v.button && v.layout.valid && v.layout.screenSpace) {
            // A tapped key dips and springs back about its centre.
            if (const float s = ButtonPressScale(*v.button, eng.TimeNow().unscaledTime); s != 1.0f) {
                const Vector2 c = v.layout.rect.Center();
                t = t * Affine2{s, 0, 0, s, c.x * (1.0f - s), c.y * (1.0f - s)};
            }
        }
        // A panel swells in or shrinks away over a dim of the whole window.
        const PanelTweens::NodeLook panel = panels.Visit(v);
        if (panel.dim > 0.0f) font.AppendRect(frame.ui, ToWindowEdges(ScreenRect()), {0, 0, 0, panel.dim});
        t = t * panel.transform;
        stack[static_cast<std::size_t>(v.depth)] = t;
        if (!panel.drawn || !v.layout.valid || !v.node) return;
        if (v.layout.screenSpace) {
            if (v.image && v.image->Enabled()) {
                Color col = v.image->DisplayedColor();
                col.a *= panel.alpha;
                ImageQuads(*v.image, ToWindowEdges(v.layout.rect), col, t, frame.ui, v.button != nullptr);
            }
            if (v.text && v.text->Enabled() && !v.text->text.empty()) {
                const float px = std::max(static_cast<float>(v.text->fontSize) * v.layout.unitsToPixels.y,
                                          kMinTextPixels / vp.scale);
                Color col = v.text->DisplayedColor();
                col.a *= panel.alpha;
                if (v.text->face == engine::TextFace::Display) {
                    // Titles and figures stand on a soft drop shadow, readable over the 3D view.
                    engine::Rect shadow = v.layout.rect;
                    shadow.x += 0.05f * px;
                    shadow.y -= 0.07f * px;
                    font.AppendText(frame.ui, v.text->text, shadow, px, v.text->alignment, {0, 0, 0, 0.45f * col.a}, t,
                                    v.text->face);
                }
                font.AppendText(frame.ui, v.text->text, v.layout.rect, px, v.text->alignment, col, t, v.text->face);
            }
        } else if (v.image && v.image->Enabled() && v.group) {
            WorldImage(*v.image, v.layout, v.group->GetNode());
        }
    }

    engine::Rect ScreenRect() const {
        return {0, 0, static_cast<float>(eng.Device().screenWidth), static_cast<float>(eng.Device().screenHeight)};
    }

    // A world-space canvas image (a health bar): the canvas's units scaled by
    // its node, turned to face the camera about the canvas's position.
    void WorldImage(const engine::Image& image, const engine::UiLayout& layout, const engine::Node& canvasNode) {
        thread_local std::vector<render::ScreenVertex> flat;
        flat.clear();
        ImageQuads(image, layout.rect, image.DisplayedColor(), {}, flat);
        const Vector3 origin = canvasNode.Position();
        const Vector3 scale = canvasNode.LossyScale();
        for (const render::ScreenVertex& p : flat) {
            const Vector3 w = origin + camRight * (p.x * scale.x) + camUp * (p.y * scale.y);
            frame.worldTriangles.push_back({w.x, w.y, w.z, p.r, p.g, p.b, p.a});
        }
    }

    void Label(std::vector<render::ScreenVertex>& out, const std::string& text, const engine::Rect& box, float px,
               const Color& col) {
        render::Font::Default().AppendText(out, text, box, px, engine::TextAlignment::Center, col, {});
    }

    void Frame(std::vector<render::ScreenVertex>& out, const engine::Rect& r, float border, const Color& edge,
               const Color& fill) {
        const render::Font& font = render::Font::Default();
        font.AppendRect(out, r, edge);
        font.AppendRect(out, {r.x + border, r.y + border, r.width - 2 * border, r.height - 2 * border}, fill);
    }

    void Ads() {
        const platform::AdOverlaySource* source = platform::GetAdOverlaySource();
        if (!source) return;
        thread_local std::vector<platform::AdOverlay> ads;  // kept from frame to frame, strings and all
        source->VisibleAds(ads);
        for (const platform::AdOverlay& ad : ads) {
            if (ad.kind == platform::AdOverlayKind::FullScreen) {
                FullScreenAd(ad);
                continue;
            }
            // Banner and MREC: a framed rectangle in the game's screen, labelled.
            Frame(frame.ui, ad.rect, 6.0f, {0.15f, 0.15f, 0.15f, 1.0f}, {0.97f, 0.93f, 0.75f, 1.0f});
            const float px = std::clamp(ad.rect.height * 0.28f, 18.0f, 54.0f);
            thread_local std::string label;  // its storage stays from frame to frame
            label.assign(ad.network).append(" ").append(ad.format);
            if (!ad.placement.empty()) label.append(" (").append(ad.placement).append(")");
            Label(frame.ui, label, {ad.rect.x + 8, ad.rect.y, ad.rect.width - 16, ad.rect.height}, px, {0.1f, 0.1f, 0.1f, 1.0f});
        }
    }

    void FullScreenAd(const platform::AdOverlay& ad) {
        const float w = static_cast<float>(vp.framebufferWidth), h = static_cast<float>(vp.framebufferHeight);
        const float unit = std::min(w, h) / 540.0f;
        Frame(frame.overlay, {0, 0, w, h}, 10.0f * unit, {0.1f, 0.1f, 0.12f, 1.0f}, {0.16f, 0.2f, 0.3f, 1.0f});
        const Color white{1, 1, 1, 1};
        Label(frame.overlay, ad.network, {0, h * 0.62f, w, h * 0.1f}, 44.0f * unit, white);
        Label(frame.overlay, ad.format, {0, h * 0.52f, w, h * 0.1f}, 36.0f * unit, {0.85f, 0.9f, 1.0f, 1.0f});
        thread_local std::string placement;
        placement.assign("placement: ").append(ad.placement);
        Label(frame.overlay, placement, {0, h * 0.44f, w, h * 0.08f}, 24.0f * unit, white);
        const engine::Rect close = FullScreenAdCloseButton(vp);
        if (ad.secondsLeft > 0.0) {
            char text[48];
            std::snprintf(text, sizeof text, "%d", static_cast<int>(std::ceil(ad.secondsLeft)));
            Label(frame.overlay, text, close, 30.0f * unit, white);
        } else {
            Frame(frame.overlay, close, 3.0f * unit, white, {0.8f, 0.2f, 0.2f, 1.0f});
            Label(frame.overlay, "X", close, 30.0f * unit, white);
        }
    }
};
}  // namespace

engine::Rect FullScreenAdCloseButton(const render::Viewport& vp) {
    const float unit = std::min(vp.framebufferWidth, vp.framebufferHeight) / 540.0f;
    const float size = 56.0f * unit;
    return {static_cast<float>(vp.framebufferWidth) - size - 20.0f * unit,
            static_cast<float>(vp.framebufferHeight) - size - 20.0f * unit, size, size};
}

void CollectFrame(engine::Engine& eng, const render::Viewport& vp, render::RenderFrame& frame) {
    frame.Clear();
    frame.clearColor = kSky;
    frame.marginColor = kMargin;
    Collector c{eng, vp, frame};
    if (engine::Camera* cam = eng.MainCamera(); cam && cam->IsActiveAndEnabled()) {
        const engine::Node& n = cam->GetNode();
        frame.hasCamera = true;
        frame.camera = {n.Position(), n.Rotation(), cam->EffectiveFieldOfView(), cam->nearClipPlane, cam->farClipPlane};
        c.camRight = n.Right();
        c.camUp = n.Up();
        c.camera = cam;
        c.drag = game::CurrentDragLook();
        // A death shakes the view a little; the game's camera stays put.
        const Vector2 shake = EffectShake();
        frame.camera.position = frame.camera.position + c.camRight * shake.x + c.camUp * shake.y;
    }
    if (frame.hasCamera) {
        for (engine::Scene* scene : {eng.ActiveScene(), eng.PersistentScene()}) {
            if (!scene) continue;
            for (const auto& root : scene->Roots()) c.Node(*root, Mat4::Identity());
        }
        AppendScreenEffects(*c.camera, frame);
    }
    c.Ui();
    c.Ads();
}

}  // namespace app
