/*
 * Turns an animator's current state name and clip time into one part's offset, rotation, scale and
 * alpha. The two-argument PoseOf reads the time through TimeOf, then picks the dragon's or the
 * archer's poses by controller name; a branch writes just the fields it moves, so the rest keep
 * their resting values. The three-argument form lays RecoilOf over that result. Nothing is kept
 * between calls, so parts can be asked for in any order, and they move together because each call
 * derives the same curves from the same time.
 */
#include "content/UnitMotion.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/animation/Animator.h"

namespace content {
namespace {
using game::PartMotion;
using engine::Vector3;

constexpr float kTau = 6.28318530717958647692f;
constexpr float kPi = 3.14159265358979323846f;

float Smooth(float x) {
    // The clamp lets callers pass times outside the ramp: Smooth(phase / 0.5) reaches 1 at phase
    // 0.5 and stays there. The slope is 0 at both ends, so a movement starts and stops without a
    // jerk.
    x = std::clamp(x, 0.0f, 1.0f);
    return x * x * (3.0f - 2.0f * x);
}

// A bump that rises from 0 at `from` to 1 and back to 0 at `to`.
float Bump(float x, float from, float to) {
    // Covers an empty span too: with `from` equal to `to`, every x returns here, before the
    // division.
    if (x <= from || x >= to) return 0.0f;
    return std::sin(kPi * (x - from) / (to - from));
}

// Where the clip stands: the fraction of this pass (the end for a clip
// that does not loop and has run out), its seconds, and the moment the
// arrow leaves the string (the clip's "ArrowLaunch" event; 0 without one).
struct ClipTime {
    float phase = 0.0f;
    float seconds = 0.0f;
    float length = 1.0f;
    float launchAt = 0.0f;
};

// Length, looping and the launch event are looked up in the controller by state name. Without a
// match the defaults stay: length 1, launchAt 0 and a phase that wraps.
ClipTime TimeOf(const engine::Animator& a) {
    ClipTime t;
    const float n = a.NormalizedTime();
    t.seconds = a.StateTime();
    t.phase = n - std::floor(n);
    if (const auto& c = a.Controller()) {
        for (const engine::AnimatorState& s : c->states) {
            if (s.name != a.CurrentState()) continue;
            t.length = s.clip.length;
            // Replaces the wrapped fraction, which is 0 again at n = 1 and would throw a finished
            // figure back to its first frame. At n = 1.3 this holds phase 1, while a looping clip
            // is at 0.3.
            if (!s.clip.loop) t.phase = std::min(1.0f, n);
            for (const engine::AnimationEvent& e : s.clip.events)
                if (e.operation == "ArrowLaunch") t.launchAt = e.time;
        }
    }
    return t;
}

// The death: the figure tips over (about z for a dragon rolling on its
// side, about x for an archer falling back) in the first half, lies still,
// then fades out.
PartPose Fall(float phase, bool roll) {
    PartPose p;
    const float down = Smooth(phase / 0.5f);
    if (roll) p.euler = {0.0f, 0.0f, 90.0f * down};
    else p.euler = {-80.0f * down, 0.0f, 0.0f};
    p.offset = {0.0f, -0.12f * down, 0.0f};
    // Opaque until just after the figure has come to rest at 0.5, then a linear fade: alpha is 0.5
    // at phase 0.775 and 0 at 1.
    p.alpha = phase < 0.55f ? 1.0f : std::max(0.0f, 1.0f - (phase - 0.55f) / 0.45f);
    return p;
}

PartPose Dragon(PartMotion m, const std::string& state, const ClipTime& t) {
    PartPose p;
    const float w = std::sin(kTau * t.phase);
    const bool left = m == PartMotion::WingLeft;
    // Mirrors the wings: a roll of 27 degrees on the left is -27 on the right, so one formula
    // beats both in step.
    const float side = left ? 1.0f : -1.0f;
    if (state == "Idle") {
        switch (m) {
            case PartMotion::Body: p.offset = {0.0f, 0.03f * w, 0.0f}; break;
            case PartMotion::WingLeft:
            case PartMotion::WingRight: p.euler = {0.0f, 0.0f, side * (15.0f + 12.0f * w)}; break;
            case PartMotion::Tail: p.euler = {0.0f, 12.0f * w, 0.0f}; break;
            case PartMotion::Head: p.euler = {4.0f * w, 0.0f, 0.0f}; break;
            default: break;
        }
    } else if (state == "Run") {
        switch (m) {
            case PartMotion::Body:
                // The absolute value gives two bobs of the body for each full wing beat.
                p.offset = {0.0f, 0.06f * std::fabs(w), 0.0f};
                p.euler = {8.0f, 0.0f, 0.0f};
                break;
            case PartMotion::WingLeft:
            case PartMotion::WingRight: p.euler = {0.0f, 0.0f, side * (10.0f + 40.0f * w)}; break;
            case PartMotion::Tail: p.euler = {0.0f, 18.0f * w, 0.0f}; break;
            default: break;
        }
    } else if (state == "Attack") {
        // Rear back with the jaw open, lunge and snap it shut.
        const float rear = t.phase < 0.55f ? Smooth(t.phase / 0.55f) : 1.0f - Smooth((t.phase - 0.55f) / 0.15f);
        // Starts as `rear` begins to ease off and peaks at phase 0.70, just when `rear` reaches 0,
        // so the jaw is shut at full lunge. From 0.85 on both are 0 and the pose is at rest.
        const float lunge = Bump(t.phase, 0.55f, 0.85f);
        switch (m) {
            case PartMotion::Body: p.euler = {-6.0f * rear + 10.0f * lunge, 0.0f, 0.0f}; break;
            case PartMotion::Head:
                p.offset = {0.0f, 0.06f * rear, -0.08f * rear + 0.22f * lunge};
                p.euler = {-18.0f * rear + 12.0f * lunge, 0.0f, 0.0f};
                break;
            case PartMotion::Jaw: p.euler = {40.0f * rear, 0.0f, 0.0f}; break;
            case PartMotion::WingLeft:
            case PartMotion::WingRight: p.euler = {0.0f, 0.0f, side * (25.0f * rear - 10.0f * lunge)}; break;
            case PartMotion::Tail: p.euler = {-15.0f * lunge, 0.0f, 0.0f}; break;
            default: break;
        }
    } else if (state == "Victory") {
        const float hop = std::sin(kPi * t.phase);
        switch (m) {
            case PartMotion::Body: p.offset = {0.0f, 0.45f * hop, 0.0f}; break;
            case PartMotion::WingLeft:
            // Two beats to one hop; both curves are 0 at phase 0 and 1, so the pass repeats
            // without a jump.
            case PartMotion::WingRight: p.euler = {0.0f, 0.0f, side * (35.0f + 30.0f * std::sin(2.0f * kTau * t.phase))}; break;
            case PartMotion::Tail: p.euler = {-20.0f * hop, 0.0f, 0.0f}; break;
            case PartMotion::Head: p.euler = {-15.0f * hop, 0.0f, 0.0f}; break;
            default: break;
        }
    } else if (state == "Die") {
        switch (m) {
            // The body alone carries the fall and the fade, which its children inherit; the cases
            // below add just their own movement.
            case PartMotion::Body: return Fall(t.phase, true);
            case PartMotion::WingLeft:
            case PartMotion::WingRight: p.euler = {0.0f, 0.0f, side * -25.0f * Smooth(t.phase / 0.5f)}; break;
            case PartMotion::Jaw: p.euler = {20.0f, 0.0f, 0.0f}; break;
            default: break;
        }
    }
    return p;
}

PartPose Archer(PartMotion m, const std::string& state, const ClipTime& t) {
    PartPose p;
    const float w = std::sin(kTau * t.phase);
    if (state == "Idle") {
        switch (m) {
            case PartMotion::Body: p.offset = {0.0f, 0.02f * w, 0.0f}; break;
            // The half-rate sine stays between 0 and 1 over a pass, so the head turns to one side
            // and back while it nods both ways.
            case PartMotion::Head: p.euler = {3.0f * w, 6.0f * std::sin(0.5f * kTau * t.phase), 0.0f}; break;
            case PartMotion::BowArm: p.euler = {35.0f, 0.0f, 0.0f}; break;
            case PartMotion::DrawArm: p.euler = {45.0f, 0.0f, 0.0f}; break;
            // Zero scale hides the nocked arrow; the resting scale of 1 would show it.
            case PartMotion::Nocked: p.scale = {0.0f, 0.0f, 0.0f}; break;
            default: break;
        }
    } else if (state == "Hold") {
        // Carried: the figure dangles and swings.
        switch (m) {
            case PartMotion::Body: p.euler = {0.0f, 0.0f, 10.0f * w}; break;
            case PartMotion::BowArm:
            case PartMotion::DrawArm: p.euler = {60.0f - 15.0f * w, 0.0f, 0.0f}; break;
            case PartMotion::Nocked: p.scale = {0.0f, 0.0f, 0.0f}; break;
            default: break;
        }
    } else if (state.rfind("Attack", 0) == 0) {
        // Nock and raise over the first quarter before the release, draw
        // until it, let go at the launch moment; the bow kicks a little after.
        const float launch = t.launchAt > 0.0f ? t.launchAt : 0.66f * t.length;
        // Seconds, not phase, because the launch event is given in seconds.
        const float s = t.seconds;
        const float raise = Smooth(s / (0.25f * launch));
        // With launch at 0.6 s the raise takes 0 to 0.15 s and the draw 0.15 to 0.6 s; at 0.375 s
        // draw is 0.5 and the string is back by 0.11. At the launch it drops straight to 0, which
        // is the string's snap.
        const float draw = s < launch ? Smooth((s - 0.25f * launch) / (0.75f * launch)) : 0.0f;
        const float kick = s >= launch ? Bump(s, launch, launch + 0.25f) : 0.0f;
        switch (m) {
            case PartMotion::Body: p.euler = {-4.0f * draw, 0.0f, 0.0f}; break;
            case PartMotion::BowArm: p.euler = {35.0f * (1.0f - raise) - 8.0f * kick, 0.0f, 0.0f}; break;
            case PartMotion::DrawArm:
                p.euler = {35.0f * (1.0f - raise), 0.0f, 0.0f};
                p.offset = {0.0f, 0.0f, -0.3f * draw};
                break;
            case PartMotion::String: p.offset = {0.0f, 0.0f, -0.22f * draw}; break;
            case PartMotion::Nocked:
                // Hidden from the same instant the string snaps; until then the arrow shares the
                // string's -0.22 travel, so change both together.
                if (s >= launch) p.scale = {0.0f, 0.0f, 0.0f};
                else p.offset = {0.0f, 0.0f, -0.22f * draw};
                break;
            default: break;
        }
    } else if (state == "Victory") {
        // Cuts off the sine's negative half: one hop in the first half of the pass, then on the
        // ground for the second.
        const float hop = std::max(0.0f, w);
        switch (m) {
            case PartMotion::Body: p.offset = {0.0f, 0.3f * hop, 0.0f}; break;
            case PartMotion::BowArm: p.euler = {-70.0f - 15.0f * hop, 0.0f, 0.0f}; break;
            case PartMotion::DrawArm: p.euler = {-50.0f * hop, 0.0f, 0.0f}; break;
            case PartMotion::Nocked: p.scale = {0.0f, 0.0f, 0.0f}; break;
            default: break;
        }
    } else if (state == "Die") {
        switch (m) {
            case PartMotion::Body: return Fall(t.phase, false);
            case PartMotion::BowArm:
            case PartMotion::DrawArm: p.euler = {-60.0f * Smooth(t.phase / 0.5f), 0.0f, 0.0f}; break;
            case PartMotion::Nocked: p.scale = {0.0f, 0.0f, 0.0f}; break;
            default: break;
        }
    }
    return p;
}

// The recoil's strength: a sharp knock in the first 0.04 s, then easing back.
float Knock(float sinceHit) {
    // Both limits meet the curve at 0, so the recoil neither starts nor ends with a jump. It is
    // 0.5 at 0.02 s, 1 at 0.04 s and 0.5 again at 0.12 s.
    if (sinceHit < 0.0f || sinceHit >= kRecoilSeconds) return 0.0f;
    constexpr float kPeak = 0.04f;
    if (sinceHit < kPeak) return Smooth(sinceHit / kPeak);
    return 1.0f - Smooth((sinceHit - kPeak) / (kRecoilSeconds - kPeak));
}

}  // namespace

PartPose RecoilOf(PartMotion motion, float sinceHit) {
    PartPose p;
    const float k = Knock(sinceHit);
    if (k == 0.0f) return p;
    switch (motion) {
        case PartMotion::Body:
            p.offset = {0.0f, 0.0f, -0.14f * k};
            p.euler = {-12.0f * k, 0.0f, 0.0f};
            // A squash: at full strength the body is 0.92 as tall and 1.06 as wide and deep.
            p.scale = {1.0f + 0.06f * k, 1.0f - 0.08f * k, 1.0f + 0.06f * k};
            break;
        case PartMotion::Head: p.euler = {-14.0f * k, 0.0f, 0.0f}; break;
        case PartMotion::BowArm: p.euler = {12.0f * k, 0.0f, 0.0f}; break;
        default: break;
    }
    return p;
}

PartPose PoseOf(PartMotion motion, const engine::Animator* animator, float sinceHit) {
    PartPose p = PoseOf(motion, animator);
    // A dead unit keeps the plain fall even if the last hit is still fresh. A null animator does
    // not stop the recoil, which then plays over the resting pose.
    if (Knock(sinceHit) == 0.0f || (animator && animator->CurrentState() == "Die")) return p;
    const PartPose r = RecoilOf(motion, sinceHit);
    p.offset = p.offset + r.offset;
    p.euler = p.euler + r.euler;
    // Scales multiply while offsets and angles add, so an arrow hidden by zero scale stays hidden.
    // Alpha is left as the animation set it.
    p.scale = {p.scale.x * r.scale.x, p.scale.y * r.scale.y, p.scale.z * r.scale.z};
    return p;
}

PartPose PoseOf(PartMotion motion, const engine::Animator* animator) {
    if (motion == PartMotion::None || !animator || !animator->Controller()) return {};
    const ClipTime t = TimeOf(*animator);
    const std::string& state = animator->CurrentState();
    const std::string& kind = animator->Controller()->name;
    // Any other controller name gets the archer's poses, so a new kind of unit needs its own
    // branch here.
    if (kind == "Dragon") return Dragon(motion, state, t);
    return Archer(motion, state, t);
}

}  // namespace content
