#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"

namespace engine {
namespace {

struct SteppingGuard {
    bool& flag;
    explicit SteppingGuard(bool& f) : flag(f) { flag = true; }
    ~SteppingGuard() { flag = false; }
};

bool KeyLess(std::uint64_t a1, std::uint64_t b1, std::uint64_t a2, std::uint64_t b2) {
    return a1 != a2 ? a1 < a2 : b1 < b2;
}

}  // namespace

PhysicsWorld::PhysicsWorld() : token(std::make_shared<PhysicsWorld*>(this)) {}

PhysicsWorld::~PhysicsWorld() {
    // Colliders that outlive the world find the token empty and skip leaving.
    *token = nullptr;
}

void PhysicsWorld::Register(Collider* collider) {
    ENGINE_FAIL_COND_MSG(collider == nullptr, "PhysicsWorld::Register: null collider");
    if (auto current = collider->world.lock(); current && *current == this) return;
    collider->LeaveWorld();  // a collider belongs to one world at a time
    entries.push_back({collider, Ref<Collider>(collider)});
    collider->world = token;
}

void PhysicsWorld::Unregister(Collider* collider) {
    // Pairs of this collider stay in `contacts`: the next step ends them.
    auto it = std::find_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.raw == collider; });
    if (it != entries.end()) entries.erase(it);
}

int PhysicsWorld::ColliderCount() const {
    return static_cast<int>(std::count_if(entries.begin(), entries.end(), [](const Entry& e) { return bool(e.ref); }));
}

bool PhysicsWorld::InContact(const Collider& a, const Collider& b) const {
    const std::uint64_t lo = std::min(a.InstanceId(), b.InstanceId());
    const std::uint64_t hi = std::max(a.InstanceId(), b.InstanceId());
    return std::any_of(contacts.begin(), contacts.end(),
                       [&](const ContactPair& p) { return p.idA == lo && p.idB == hi; });
}

void PhysicsWorld::BuildProxies() {
    proxies.clear();
    // Drop entries of colliders that died without leaving (their memory may be gone).
    std::erase_if(entries, [](const Entry& e) { return !e.ref; });
    for (const Entry& e : entries) {
        Collider* c = e.ref.Get();
        if (!c->TakesPart()) continue;
        Proxy p;
        p.collider = c;
        p.id = c->InstanceId();
        p.trigger = c->isTrigger;
        RigidBody* body = c->AttachedRigidBody();
        p.owner = body ? static_cast<const void*>(body) : static_cast<const void*>(c->NodePtr());
        if (body && body->NodePtr() != c->NodePtr()) p.bodyNode = body->NodePtr();
        p.shape = c->ComputeWorldShape();
        p.bounds = p.shape.Bounds();
        const Vector3 slop{kContactSlop, kContactSlop, kContactSlop};
        p.bounds.min -= slop;
        p.bounds.max += slop;
        proxies.push_back(p);
    }
}

void PhysicsWorld::FindOverlaps() {
    overlaps.clear();
    if (proxies.size() < 2) return;
    // Sweep along the axis on which the bounds spread most, so fewest
    // intervals overlap on it; the sweep list is compact for the cache.
    Vector3 lo = proxies.front().bounds.min;
    Vector3 hi = lo;
    for (const Proxy& p : proxies) {
        lo = {std::min(lo.x, p.bounds.min.x), std::min(lo.y, p.bounds.min.y), std::min(lo.z, p.bounds.min.z)};
        hi = {std::max(hi.x, p.bounds.min.x), std::max(hi.y, p.bounds.min.y), std::max(hi.z, p.bounds.min.z)};
    }
    const Vector3 spread = hi - lo;
    const int axis = spread.x >= spread.y && spread.x >= spread.z ? 0 : (spread.y >= spread.z ? 1 : 2);
    auto along = [axis](const Vector3& v) { return axis == 0 ? v.x : (axis == 1 ? v.y : v.z); };

    sweep.clear();
    for (std::size_t i = 0; i < proxies.size(); ++i) {
        const Proxy& p = proxies[i];
        sweep.push_back({along(p.bounds.min), along(p.bounds.max), p.bounds, p.owner, p.id, static_cast<int>(i),
                         p.trigger});
    }
    std::sort(sweep.begin(), sweep.end(), [](const SweepItem& l, const SweepItem& r) {
        return l.lo != r.lo ? l.lo < r.lo : l.id < r.id;
    });
    for (std::size_t i = 0; i < sweep.size(); ++i) {
        const SweepItem& p = sweep[i];
        for (std::size_t j = i + 1; j < sweep.size(); ++j) {
            const SweepItem& q = sweep[j];
            if (q.lo > p.hi) break;
            if (!p.trigger && !q.trigger) continue;
            if (p.owner == q.owner) continue;
            if (!p.bounds.Overlaps(q.bounds)) continue;
            if (!WorldShape::Overlap(proxies[p.proxy].shape, proxies[q.proxy].shape)) continue;
            overlaps.push_back(p.id < q.id ? Overlap{p.id, q.id, p.proxy, q.proxy}
                                           : Overlap{q.id, p.id, q.proxy, p.proxy});
        }
    }
    std::sort(overlaps.begin(), overlaps.end(),
              [](const Overlap& l, const Overlap& r) { return KeyLess(l.idA, l.idB, r.idA, r.idB); });
}

void PhysicsWorld::Refresh(ContactSide& side, const Proxy& proxy) {
    side.collider = Ref<Collider>(proxy.collider);
    side.node = Ref<Node>(proxy.collider->NodePtr());
    side.bodyNode = Ref<Node>(proxy.bodyNode);
    side.tag = proxy.collider->GetNode().Tag();
}

bool PhysicsWorld::TakesPart(const ContactSide& side) {
    const Collider* c = side.collider.Get();
    return c && c->TakesPart();
}

void PhysicsWorld::Deliver(Event event, const ContactSide& self, const ContactSide& other) {
    // Snapshot first: handlers may add components, which reallocates the lists.
    std::vector<Ref<Component>> receivers;
    receivers.reserve(8);
    for (const Ref<Node>* n : {&self.node, &self.bodyNode}) {
        if (Node* node = n->Get()) {
            for (const auto& c : node->Components()) receivers.emplace_back(c.get());
        }
    }
    if (receivers.empty()) return;
    const Node* otherNode = other.node.Get();
    const Contact contact{self.collider, other.collider, other.node, otherNode ? otherNode->Tag() : other.tag};
    for (const Ref<Component>& r : receivers) {
        Component* c = r.Get();
        if (!c || !c->IsActiveAndEnabled()) continue;
        switch (event) {
            case Event::Enter: c->OnTriggerEnter(contact); break;
            case Event::Stay: c->OnTriggerStay(contact); break;
            case Event::Exit: c->OnTriggerExit(contact); break;
        }
    }
}

void PhysicsWorld::Step(float fixedDeltaTime) {
    ENGINE_FAIL_COND_MSG(stepping, "PhysicsWorld::Step called during its own contact delivery; ignored");
    if (!(fixedDeltaTime >= 0.0f)) Log::Warning("PhysicsWorld::Step: odd fixed step " + std::to_string(fixedDeltaTime));
    SteppingGuard guard(stepping);

    BuildProxies();
    FindOverlaps();

    // Merge the sorted previous contacts with the sorted overlaps of this step.
    std::vector<ContactPair> next;
    next.reserve(overlaps.size());
    std::vector<ContactPair> exits;
    std::vector<std::size_t> enters;
    std::vector<std::size_t> stays;
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < contacts.size() || j < overlaps.size()) {
        const bool takeOld = j == overlaps.size() ||
                             (i < contacts.size() &&
                              KeyLess(contacts[i].idA, contacts[i].idB, overlaps[j].idA, overlaps[j].idB));
        const bool same = i < contacts.size() && j < overlaps.size() && contacts[i].idA == overlaps[j].idA &&
                          contacts[i].idB == overlaps[j].idB;
        if (same) {
            ContactPair pair = std::move(contacts[i]);
            Refresh(pair.a, proxies[overlaps[j].proxyA]);
            Refresh(pair.b, proxies[overlaps[j].proxyB]);
            stays.push_back(next.size());
            next.push_back(std::move(pair));
            ++i;
            ++j;
        } else if (takeOld) {
            exits.push_back(std::move(contacts[i]));
            ++i;
        } else {
            ContactPair pair;
            pair.idA = overlaps[j].idA;
            pair.idB = overlaps[j].idB;
            Refresh(pair.a, proxies[overlaps[j].proxyA]);
            Refresh(pair.b, proxies[overlaps[j].proxyB]);
            enters.push_back(next.size());
            next.push_back(std::move(pair));
            ++j;
        }
    }
    contacts = std::move(next);
    // Proxies point at colliders that handlers may destroy: drop them now.
    proxies.clear();

    for (const ContactPair& pair : exits) {
        Deliver(Event::Exit, pair.a, pair.b);
        Deliver(Event::Exit, pair.b, pair.a);
    }
    std::vector<bool> forget(contacts.size(), false);
    for (std::size_t index : enters) {
        const ContactPair& pair = contacts[index];
        if (!TakesPart(pair.a) || !TakesPart(pair.b)) {
            forget[index] = true;  // nobody heard the Enter: nobody hears an Exit
            continue;
        }
        Deliver(Event::Enter, pair.a, pair.b);
        if (!TakesPart(pair.a) || !TakesPart(pair.b)) continue;
        Deliver(Event::Enter, pair.b, pair.a);
    }
    for (std::size_t index : stays) {
        const ContactPair& pair = contacts[index];
        if (!TakesPart(pair.a) || !TakesPart(pair.b)) continue;
        Deliver(Event::Stay, pair.a, pair.b);
        if (!TakesPart(pair.a) || !TakesPart(pair.b)) continue;
        Deliver(Event::Stay, pair.b, pair.a);
    }
    if (std::find(forget.begin(), forget.end(), true) != forget.end()) {
        std::size_t k = 0;
        std::erase_if(contacts, [&](const ContactPair&) { return forget[k++]; });
    }
}

bool PhysicsWorld::MaskAdmits(const Collider& collider, int layerMask) const {
    const int layer = collider.EffectiveLayer();
    return ((static_cast<unsigned>(layerMask) >> layer) & 1u) != 0;
}

void PhysicsWorld::CastAll(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                           bool nearestOnly, std::vector<RaycastHit>& out) const {
    const float length = direction.Magnitude();
    ENGINE_FAIL_COND_MSG(!(length > 1e-12f) || !std::isfinite(length), "Physics ray cast: the direction is zero or not finite");
    ENGINE_FAIL_COND_MSG(std::isnan(maxDistance), "Physics ray cast: maxDistance is not a number");
    if (maxDistance < 0.0f) return;
    const Vector3 dir = direction / length;
    const float limit = std::min(maxDistance, std::numeric_limits<float>::max());

    struct Found {
        ShapeRayHit hit;
        Collider* collider;
    };
    std::vector<Found> found;
    for (const Entry& e : entries) {
        Collider* c = e.ref.Get();
        if (!c || !c->TakesPart() || !MaskAdmits(*c, layerMask)) continue;
        const float reach = nearestOnly && !found.empty() ? found.front().hit.distance : limit;
        const Collider::Pose pose = Collider::PoseOf(c->GetNode());
        // Cheap reject by a bounding sphere before the exact shape is built.
        const Vector3 s = pose.scale;
        const float bound = c->LocalBoundingRadius() * std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)}) +
                            kContactSlop;
        const Vector3 toCenter = pose.TransformPoint(c->center) - origin;
        const float along = Clamp(Vector3::Dot(toCenter, dir), 0.0f, reach);
        if ((toCenter - dir * along).SqrMagnitude() > bound * bound) continue;
        auto hit = c->ShapeFromPose(pose).Raycast(origin, dir, reach);
        if (!hit) continue;
        if (nearestOnly) {
            if (found.empty()) {
                found.push_back({*hit, c});
            } else {
                const Found& best = found.front();
                if (hit->distance < best.hit.distance ||
                    (hit->distance == best.hit.distance && c->InstanceId() < best.collider->InstanceId())) {
                    found.front() = {*hit, c};
                }
            }
        } else {
            found.push_back({*hit, c});
        }
    }
    std::sort(found.begin(), found.end(), [](const Found& l, const Found& r) {
        return l.hit.distance != r.hit.distance ? l.hit.distance < r.hit.distance
                                                : l.collider->InstanceId() < r.collider->InstanceId();
    });
    for (const Found& f : found) {
        RaycastHit h;
        h.collider = Ref<Collider>(f.collider);
        h.node = Ref<Node>(f.collider->NodePtr());
        h.point = f.hit.point;
        h.distance = f.hit.distance;
        h.normal = f.hit.normal;
        h.rigidBody = Ref<RigidBody>(f.collider->AttachedRigidBody());
        out.push_back(std::move(h));
    }
}

std::optional<RaycastHit> PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                                                int layerMask) const {
    std::vector<RaycastHit> hits;
    CastAll(origin, direction, maxDistance, layerMask, true, hits);
    if (hits.empty()) return std::nullopt;
    return std::move(hits.front());
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                                 int layerMask) const {
    std::vector<RaycastHit> hits;
    CastAll(origin, direction, maxDistance, layerMask, false, hits);
    return hits;
}

Node* PhysicsWorld::PickForPointer(const Vector3& origin, const Vector3& direction, int layerMask) const {
    const auto hit = Raycast(origin, direction, kInfinity, layerMask);
    if (!hit) return nullptr;
    if (RigidBody* body = hit->rigidBody.Get()) return body->NodePtr();
    return hit->node.Get();
}

}  // namespace engine
