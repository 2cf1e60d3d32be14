#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <cstring>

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

// A collider covering more cells than this is tested against every other.
constexpr std::int64_t kMaxCellsPerProxy = 64;
// Cell coordinates beyond this are left to the same brute-force list.
constexpr float kMaxCellCoordinate = 1.0e6f;
constexpr std::uint32_t kNotVisited = ~std::uint32_t{0};
// Up to this many colliders a sweep beats building the grid.
constexpr std::size_t kSweepLimit = 256;

float Along(const Vector3& v, int axis) { return axis == 0 ? v.x : (axis == 1 ? v.y : v.z); }

bool Finite(const Aabb& b) {
    return std::isfinite(b.min.x) && std::isfinite(b.min.y) && std::isfinite(b.min.z) && std::isfinite(b.max.x) &&
           std::isfinite(b.max.y) && std::isfinite(b.max.z);
}

std::uint32_t CellHash(int x, int y, int z) {
    return static_cast<std::uint32_t>(x) * 73856093u ^ static_cast<std::uint32_t>(y) * 19349663u ^
           static_cast<std::uint32_t>(z) * 83492791u;
}

struct CellRange {
    int lo[3];
    int hi[3];
};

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
    Record record;
    record.raw = collider;
    record.ref = Ref<Collider>(collider);
    record.id = collider->InstanceId();
    auto at = std::lower_bound(records.begin(), records.end(), record.id,
                               [](const Record& r, std::uint64_t id) { return r.id < id; });
    records.insert(at, std::move(record));
    collider->world = token;
    raySetChanged = true;
    ++recordsVersion;
}

void PhysicsWorld::Unregister(Collider* collider) {
    // Pairs of this collider stay in `contacts`: the next step ends them.
    auto it = std::find_if(records.begin(), records.end(), [&](const Record& r) { return r.raw == collider; });
    if (it != records.end()) {
        records.erase(it);
        raySetChanged = true;
        ++recordsVersion;
    }
}

int PhysicsWorld::ColliderCount() const {
    return static_cast<int>(std::count_if(records.begin(), records.end(), [](const Record& r) { return bool(r.ref); }));
}

bool PhysicsWorld::InContact(const Collider& a, const Collider& b) const {
    const std::uint64_t lo = std::min(a.InstanceId(), b.InstanceId());
    const std::uint64_t hi = std::max(a.InstanceId(), b.InstanceId());
    return std::any_of(contacts.begin(), contacts.end(),
                       [&](const ContactPair& p) { return p.idA == lo && p.idB == hi; });
}

void PhysicsWorld::Refit(Record& r) const {
    const Collider* c = r.ref.Get();
    const Node& node = c->GetNode();
    const std::uint64_t stamp = node.WorldStamp();
    Collider::ShapeInputs inputs;
    const bool known = c->GetShapeInputs(inputs);
    if (r.shapeValid && known && r.inputsKnown && stamp == r.stamp &&
        std::memcmp(&inputs, &r.inputs, sizeof(inputs)) == 0) {
        return;
    }
    r.pose = Collider::PoseOf(node);
    r.shape = c->ShapeFromPose(r.pose);
    r.bounds = r.shape.Bounds();
    const Vector3 slop{kContactSlop, kContactSlop, kContactSlop};
    r.bounds.min -= slop;
    r.bounds.max += slop;
    r.stamp = stamp;
    r.inputs = inputs;
    r.inputsKnown = known;
    r.shapeValid = true;
    ++r.shapeVersion;
}

void PhysicsWorld::RefreshOwner(Record& r, Collider& c) const {
    const std::uint64_t revision = Node::StructureRevision();
    if (r.ownerRevision == revision) return;
    RigidBody* body = c.AttachedRigidBody();
    r.owner = body ? static_cast<const void*>(body) : static_cast<const void*>(c.NodePtr());
    r.bodyNode = body && body->NodePtr() != c.NodePtr() ? body->NodePtr() : nullptr;
    r.ownerRevision = revision;
}

void PhysicsWorld::BuildProxies() {
    previousProxies.swap(proxies);
    proxies.clear();
    // Drop records of colliders that died without leaving (their memory may be gone).
    if (std::erase_if(records, [](const Record& r) { return !r.ref; }) > 0) {
        raySetChanged = true;
        ++recordsVersion;
    }
    for (std::size_t i = 0; i < records.size(); ++i) {
        Record& r = records[i];
        Collider* c = r.ref.Get();
        if (!c->TakesPart()) continue;
        RefreshOwner(r, *c);
        Refit(r);
        Proxy p;
        p.bounds = r.bounds;
        p.owner = r.owner;
        p.shapeVersion = r.shapeVersion;
        p.record = static_cast<std::uint32_t>(i);
        p.trigger = c->isTrigger;
        proxies.push_back(p);
    }
    // The same colliders with the same shapes, triggers and owners meet as before.
    proxiesChanged = overlapsRecordsVersion != recordsVersion || proxies.size() != previousProxies.size();
    for (std::size_t i = 0; i < proxies.size() && !proxiesChanged; ++i) {
        const Proxy& a = proxies[i];
        const Proxy& b = previousProxies[i];
        proxiesChanged = a.record != b.record || a.shapeVersion != b.shapeVersion || a.trigger != b.trigger ||
                         a.owner != b.owner;
    }
}

void PhysicsWorld::TestPair(std::uint32_t p, std::uint32_t q) {
    const Proxy& a = proxies[p];
    const Proxy& b = proxies[q];
    if (!a.trigger && !b.trigger) return;
    if (a.owner == b.owner) return;
    if (!a.bounds.Overlaps(b.bounds)) return;
    // The order a sweep sorted by (lower bound on the axis, InstanceId) meets them in; p has the smaller id.
    const WorldShape& sa = records[a.record].shape;
    const WorldShape& sb = records[b.record].shape;
    const bool hit = b.lo < a.lo ? WorldShape::Overlap(sb, sa) : WorldShape::Overlap(sa, sb);
    if (hit) found.push_back(q);
}

void PhysicsWorld::FindOverlaps() {
    if (!proxiesChanged) return;
    overlapsRecordsVersion = recordsVersion;
    overlaps.clear();
    const std::size_t n = proxies.size();
    if (n < 2) return;
    // The axis on which the bounds spread most orders each pair's narrow test.
    Vector3 lo = proxies.front().bounds.min;
    Vector3 hi = lo;
    for (const Proxy& p : proxies) {
        lo = {std::min(lo.x, p.bounds.min.x), std::min(lo.y, p.bounds.min.y), std::min(lo.z, p.bounds.min.z)};
        hi = {std::max(hi.x, p.bounds.min.x), std::max(hi.y, p.bounds.min.y), std::max(hi.z, p.bounds.min.z)};
    }
    const Vector3 spread = hi - lo;
    sweepAxis = spread.x >= spread.y && spread.x >= spread.z ? 0 : (spread.y >= spread.z ? 1 : 2);

    // Cells about twice the mean collider size, from the lowest corner.
    double extent = 0.0;
    std::size_t finite = 0;
    bool haveOrigin = false;
    for (Proxy& p : proxies) {
        p.lo = Along(p.bounds.min, sweepAxis);
        p.big = !Finite(p.bounds);
        if (p.big) continue;
        const Vector3 size = p.bounds.max - p.bounds.min;
        extent += std::max({size.x, size.y, size.z});
        ++finite;
        if (!haveOrigin) {
            gridOrigin = p.bounds.min;
            haveOrigin = true;
        }
        gridOrigin = {std::min(gridOrigin.x, p.bounds.min.x), std::min(gridOrigin.y, p.bounds.min.y),
                      std::min(gridOrigin.z, p.bounds.min.z)};
    }
    if (n <= kSweepLimit) {
        SweepOverlaps();
        return;
    }
    cellSize = finite > 0 ? std::max(static_cast<float>(2.0 * extent / static_cast<double>(finite)), 1e-3f) : 1.0f;
    const float inverse = 1.0f / cellSize;
    auto rangeOf = [&](const Proxy& p, CellRange& out) {
        const float mins[3] = {p.bounds.min.x - gridOrigin.x, p.bounds.min.y - gridOrigin.y, p.bounds.min.z - gridOrigin.z};
        const float maxs[3] = {p.bounds.max.x - gridOrigin.x, p.bounds.max.y - gridOrigin.y, p.bounds.max.z - gridOrigin.z};
        std::int64_t cells = 1;
        for (int k = 0; k < 3; ++k) {
            const float a = std::floor(mins[k] * inverse);
            const float b = std::floor(maxs[k] * inverse);
            if (!(a >= -kMaxCellCoordinate && b <= kMaxCellCoordinate)) return false;
            out.lo[k] = static_cast<int>(a);
            out.hi[k] = static_cast<int>(b);
            cells *= static_cast<std::int64_t>(out.hi[k] - out.lo[k] + 1);
        }
        return cells <= kMaxCellsPerProxy;
    };

    cellKeys.clear();
    bigProxies.clear();
    CellRange range{};
    for (std::uint32_t i = 0; i < n; ++i) {
        Proxy& p = proxies[i];
        if (!p.big && !rangeOf(p, range)) p.big = true;
        if (p.big) {
            bigProxies.push_back(i);
            continue;
        }
        for (int x = range.lo[0]; x <= range.hi[0]; ++x)
            for (int y = range.lo[1]; y <= range.hi[1]; ++y)
                for (int z = range.lo[2]; z <= range.hi[2]; ++z) {
                    cellKeys.push_back(static_cast<std::uint64_t>(CellHash(x, y, z)) << 32 | i);
                }
    }
    std::uint32_t buckets = 16;
    while (buckets < 2 * cellKeys.size()) buckets *= 2;
    bucketMask = buckets - 1;
    cellStart.assign(buckets + 1, 0);
    for (std::uint64_t key : cellKeys) ++cellStart[((key >> 32) & bucketMask) + 1];
    for (std::uint32_t b = 0; b < buckets; ++b) cellStart[b + 1] += cellStart[b];
    cellItems.resize(cellKeys.size());
    // Filled in proxy order: each bucket lists its proxies in InstanceId order.
    {
        std::vector<std::uint32_t>& fill = found;
        fill.assign(cellStart.begin(), cellStart.end() - 1);
        for (std::uint64_t key : cellKeys) {
            const std::uint32_t b = static_cast<std::uint32_t>(key >> 32) & bucketMask;
            cellItems[fill[b]++] = static_cast<std::uint32_t>(key);
        }
    }

    visited.assign(n, kNotVisited);
    for (std::uint32_t p = 0; p < n; ++p) {
        found.clear();
        if (proxies[p].big) {
            for (std::uint32_t q = p + 1; q < n; ++q) TestPair(p, q);
        } else {
            rangeOf(proxies[p], range);
            for (int x = range.lo[0]; x <= range.hi[0]; ++x)
                for (int y = range.lo[1]; y <= range.hi[1]; ++y)
                    for (int z = range.lo[2]; z <= range.hi[2]; ++z) {
                        const std::uint32_t b = CellHash(x, y, z) & bucketMask;
                        for (std::uint32_t k = cellStart[b]; k < cellStart[b + 1]; ++k) {
                            const std::uint32_t q = cellItems[k];
                            if (q <= p || visited[q] == p) continue;
                            visited[q] = p;
                            TestPair(p, q);
                        }
                    }
            for (std::uint32_t q : bigProxies) {
                if (q > p) TestPair(p, q);
            }
        }
        if (found.empty()) continue;
        std::sort(found.begin(), found.end());
        const Proxy& a = proxies[p];
        for (std::uint32_t q : found) {
            const Proxy& b = proxies[q];
            overlaps.push_back({records[a.record].id, records[b.record].id, a.record, b.record});
        }
    }
}

void PhysicsWorld::SweepOverlaps() {
    const std::uint32_t n = static_cast<std::uint32_t>(proxies.size());
    if (sweepOrder.size() != n) {
        sweepOrder.resize(n);
        for (std::uint32_t i = 0; i < n; ++i) sweepOrder[i] = i;
    }
    const auto before = [this](std::uint32_t l, std::uint32_t r) {
        const float a = proxies[l].lo;
        const float b = proxies[r].lo;
        return a != b ? a < b : l < r;
    };
    // Insertion sort: last step's order is nearly this step's.
    for (std::uint32_t i = 1; i < n; ++i) {
        const std::uint32_t item = sweepOrder[i];
        std::uint32_t j = i;
        while (j > 0 && before(item, sweepOrder[j - 1])) {
            sweepOrder[j] = sweepOrder[j - 1];
            --j;
        }
        sweepOrder[j] = item;
    }
    for (std::uint32_t i = 0; i < n; ++i) {
        const std::uint32_t p = sweepOrder[i];
        const float hi = Along(proxies[p].bounds.max, sweepAxis);
        for (std::uint32_t j = i + 1; j < n; ++j) {
            const std::uint32_t q = sweepOrder[j];
            if (proxies[q].lo > hi) break;
            found.clear();
            // TestPair takes the smaller index first and finds the sweep's order itself.
            if (p < q) {
                TestPair(p, q);
            } else {
                TestPair(q, p);
            }
            if (found.empty()) continue;
            const Proxy& a = proxies[std::min(p, q)];
            const Proxy& b = proxies[std::max(p, q)];
            overlaps.push_back({records[a.record].id, records[b.record].id, a.record, b.record});
        }
    }
    std::sort(overlaps.begin(), overlaps.end(),
              [](const Overlap& l, const Overlap& r) { return KeyLess(l.idA, l.idB, r.idA, r.idB); });
}

void PhysicsWorld::Refresh(ContactSide& side, const Record& record) {
    // A pair's ids name the same colliders, and so the same nodes, from step
    // to step: a side set once only follows its body and tag.
    Collider* c = record.ref.Get();
    Node* node = c->NodePtr();
    if (!side.collider) {
        side.collider = Ref<Collider>(c);
        side.node = Ref<Node>(node);
    }
    if (side.bodyRaw != record.bodyNode || !side.bodyNode != !record.bodyNode) {
        side.bodyNode = Ref<Node>(record.bodyNode);
        side.bodyRaw = record.bodyNode;
    }
    side.tag = node->TagId();
}

bool PhysicsWorld::TakesPart(const ContactSide& side) {
    const std::uint64_t revision = Node::ActivationRevision();
    if (side.partRevision != revision) {
        const Collider* c = side.collider.Get();
        side.part = c && c->TakesPart();
        side.partRevision = revision;
    }
    return side.part;
}

void PhysicsWorld::Deliver(Event event, const ContactSide& self, const ContactSide& other) {
    const unsigned leftOut = event == Event::Enter  ? Component::kNoTriggerEnter
                             : event == Event::Stay ? Component::kNoTriggerStay
                                                    : Component::kNoTriggerExit;
    // The receivers are the components present now; ones that handlers add
    // meanwhile wait for the next event, ones they destroy are skipped.
    // Hooks once left out stay left out, so while no component came or went
    // the side's candidates stand.
    Node* nodes[2] = {nullptr, nullptr};
    if (self.handledRevision != Node::StructureRevision()) {
        self.handledRevision = Node::StructureRevision();
        self.candidateCount = 0;
        constexpr unsigned kAll = Component::kNoTriggerEnter | Component::kNoTriggerStay | Component::kNoTriggerExit;
        nodes[0] = self.node.Get();
        nodes[1] = self.bodyNode.Get();
        for (const Node* n : nodes) {
            if (!n) continue;
            for (const auto& c : n->Components()) {
                if ((c->MissingHooks() & kAll) == kAll) continue;
                if (self.candidateCount < 0 || self.candidateCount == ContactSide::kMaxCandidates) {
                    self.candidateCount = -1;
                    continue;
                }
                self.candidates[self.candidateCount++] = c.get();
            }
        }
    }
    if (self.candidateCount == 0) return;
    bool built = false;
    auto offer = [&](Component* c) {
        if ((c->MissingHooks() & leftOut) != 0 || !c->IsActiveAndEnabled()) return;
        if (!built) {
            // As it stands before the first receiver runs.
            const Node* otherNode = other.node.Get();
            scratch.thisCollider = self.collider;
            scratch.other = other.collider;
            scratch.otherNode = other.node;
            scratch.otherTag = otherNode ? otherNode->Tag() : Node::TagName(other.tag);
            built = true;
        }
        switch (event) {
            case Event::Enter: c->OnTriggerEnter(scratch); break;
            case Event::Stay: c->OnTriggerStay(scratch); break;
            case Event::Exit: c->OnTriggerExit(scratch); break;
        }
    };
    if (self.candidateCount > 0) {
        // A copy: a handler may add components, which makes the side look again.
        Component* list[ContactSide::kMaxCandidates];
        const int count = self.candidateCount;
        std::copy(self.candidates, self.candidates + count, list);
        for (int i = 0; i < count; ++i) offer(list[i]);
        return;
    }
    nodes[0] = self.node.Get();
    nodes[1] = self.bodyNode.Get();
    const std::size_t counts[2] = {nodes[0] ? nodes[0]->Components().size() : 0,
                                   nodes[1] ? nodes[1]->Components().size() : 0};
    for (int k = 0; k < 2; ++k) {
        for (std::size_t i = 0; i < counts[k]; ++i) offer(nodes[k]->Components()[i].get());
    }
}

void PhysicsWorld::Step(float fixedDeltaTime) {
    ENGINE_FAIL_COND_MSG(stepping, "PhysicsWorld::Step called during its own contact delivery; ignored");
    if (!(fixedDeltaTime >= 0.0f)) Log::Warning("PhysicsWorld::Step: odd fixed step " + std::to_string(fixedDeltaTime));
    SteppingGuard guard(stepping);

    BuildProxies();
    FindOverlaps();

    // Merge the sorted previous contacts with the sorted overlaps of this step.
    next.clear();
    exits.clear();
    enters.clear();
    stays.clear();
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < contacts.size() || j < overlaps.size()) {
        const bool takeOld = j == overlaps.size() ||
                             (i < contacts.size() &&
                              KeyLess(contacts[i].idA, contacts[i].idB, overlaps[j].idA, overlaps[j].idB));
        const bool same = i < contacts.size() && j < overlaps.size() && contacts[i].idA == overlaps[j].idA &&
                          contacts[i].idB == overlaps[j].idB;
        if (same) {
            next.push_back(std::move(contacts[i]));
            Refresh(next.back().a, records[overlaps[j].recordA]);
            Refresh(next.back().b, records[overlaps[j].recordB]);
            stays.push_back(static_cast<std::uint32_t>(next.size() - 1));
            ++i;
            ++j;
        } else if (takeOld) {
            exits.push_back(std::move(contacts[i]));
            ++i;
        } else {
            next.emplace_back();
            ContactPair& pair = next.back();
            pair.idA = overlaps[j].idA;
            pair.idB = overlaps[j].idB;
            Refresh(pair.a, records[overlaps[j].recordA]);
            Refresh(pair.b, records[overlaps[j].recordB]);
            enters.push_back(static_cast<std::uint32_t>(next.size() - 1));
            ++j;
        }
    }
    contacts.swap(next);
    next.clear();

    for (const ContactPair& pair : exits) {
        Deliver(Event::Exit, pair.a, pair.b);
        Deliver(Event::Exit, pair.b, pair.a);
    }
    exits.clear();
    bool anyForgotten = false;
    forget.assign(contacts.size(), 0);
    for (std::uint32_t index : enters) {
        const ContactPair& pair = contacts[index];
        if (!TakesPart(pair.a) || !TakesPart(pair.b)) {
            forget[index] = 1;  // nobody heard the Enter: nobody hears an Exit
            anyForgotten = true;
            continue;
        }
        Deliver(Event::Enter, pair.a, pair.b);
        if (!TakesPart(pair.a) || !TakesPart(pair.b)) continue;
        Deliver(Event::Enter, pair.b, pair.a);
    }
    for (std::uint32_t index : stays) {
        const ContactPair& pair = contacts[index];
        if (!TakesPart(pair.a) || !TakesPart(pair.b)) continue;
        Deliver(Event::Stay, pair.a, pair.b);
        if (!TakesPart(pair.a) || !TakesPart(pair.b)) continue;
        Deliver(Event::Stay, pair.b, pair.a);
    }
    if (anyForgotten) {
        std::size_t k = 0;
        std::erase_if(contacts, [&](const ContactPair&) { return forget[k++] != 0; });
    }
}

std::uint64_t PhysicsWorld::RaycastRevision() {
    bool changed = raySetChanged;
    raySetChanged = false;
    if (Node::StructureRevision() != rayStructure) {
        rayStructure = Node::StructureRevision();
        changed = true;
    }
    for (Record& r : records) {
        const Collider* c = r.ref.Get();
        const bool part = c && c->TakesPart();
        if (part != r.rayPart) {
            r.rayPart = part;
            changed = true;
        }
        if (!part) continue;
        const int nodeLayer = c->GetNode().layer;
        if (c->layer != r.rayLayer || nodeLayer != r.rayNodeLayer) {
            r.rayLayer = c->layer;
            r.rayNodeLayer = nodeLayer;
            changed = true;
        }
        Refit(r);
        if (r.shapeVersion != r.rayShapeVersion) {
            r.rayShapeVersion = r.shapeVersion;
            changed = true;
        }
    }
    if (changed) ++rayRevision;
    return rayRevision;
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
    for (Record& r : records) {
        Collider* c = r.ref.Get();
        if (!c || !c->TakesPart() || !MaskAdmits(*c, layerMask)) continue;
        const float reach = nearestOnly && !found.empty() ? found.front().hit.distance : limit;
        Refit(r);
        const Collider::Pose& pose = r.pose;
        // Cheap reject by a bounding sphere before the exact shape is built.
        const Vector3 s = pose.scale;
        const float bound = c->LocalBoundingRadius() * std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)}) +
                            kContactSlop;
        const Vector3 toCenter = pose.TransformPoint(c->center) - origin;
        const float along = Clamp(Vector3::Dot(toCenter, dir), 0.0f, reach);
        if ((toCenter - dir * along).SqrMagnitude() > bound * bound) continue;
        auto hit = r.shape.Raycast(origin, dir, reach);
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
