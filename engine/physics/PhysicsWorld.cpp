#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#if defined(__SSE__)
#include <xmmintrin.h>
#endif

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"

namespace engine {
namespace {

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
// Up to this many (one word of partner bits per collider) a test of every
// pair, most of them kept from the previous step, beats the sweep.
constexpr std::size_t kBruteLimit = 64;

// A component by axis (0, 1 or 2), as one load: the components lie in order.
float Along(const Vector3& v, int axis) {
    static_assert(sizeof(Vector3) == 3 * sizeof(float), "a Vector3 is its three components in order");
    float out;
    std::memcpy(&out, reinterpret_cast<const char*>(&v) + static_cast<std::size_t>(axis) * sizeof(float), sizeof out);
    return out;
}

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

// One box against entries laid out by plane (min x, max x, min y, max y,
// min z, max z; `stride` apart), four entries at a time (the compiler's
// vectors: SSE or NEON alike): min <= other's max and other's min <= max on
// every axis, as Aabb::Overlaps compares (a comparison with NaN fails alike).
struct LaneBox {
    using Lanes = float __attribute__((vector_size(16)));
    using LaneMask = std::int32_t __attribute__((vector_size(16)));
    static Lanes Splat(float f) { return Lanes{f, f, f, f}; }
    static Lanes Load(const float* at) {
        Lanes v;
        std::memcpy(&v, at, sizeof v);
        return v;
    }
    explicit LaneBox(const Aabb& b)
        : minX(Splat(b.min.x)), maxX(Splat(b.max.x)), minY(Splat(b.min.y)), maxY(Splat(b.max.y)),
          minZ(Splat(b.min.z)), maxZ(Splat(b.max.z)) {}
    // Lays the box out as entry `at` of the planes.
    static void Place(float* planes, std::size_t stride, std::size_t at, const Aabb& box) {
        planes[at] = box.min.x;
        planes[stride + at] = box.max.x;
        planes[2 * stride + at] = box.min.y;
        planes[3 * stride + at] = box.max.y;
        planes[4 * stride + at] = box.min.z;
        planes[5 * stride + at] = box.max.z;
    }
    // Lane i: whether entry k + i meets the box (all bits set) or not.
    [[gnu::always_inline]] LaneMask Meets(const float* planes, std::size_t stride, std::size_t k) const {
        return (minX <= Load(planes + stride + k)) & (Load(planes + k) <= maxX) &
               (minY <= Load(planes + 3 * stride + k)) & (Load(planes + 2 * stride + k) <= maxY) &
               (minZ <= Load(planes + 5 * stride + k)) & (Load(planes + 4 * stride + k) <= maxZ);
    }
    Lanes minX, maxX, minY, maxY, minZ, maxZ;
};

// Which of the entries in `wanted` (bit k: entry k of the planes) meet `bounds`.
template <std::size_t stride>
std::uint64_t BoundsMeet(const Aabb& bounds, const float* planes, std::uint64_t wanted) {
    const LaneBox box(bounds);
    std::uint64_t meet = 0;
    while (wanted != 0) {
        const std::uint32_t k = static_cast<std::uint32_t>(std::countr_zero(wanted)) & ~3u;
        const LaneBox::LaneMask in = box.Meets(planes, stride, k);
#if defined(__SSE__)
        const std::uint64_t bits = static_cast<std::uint32_t>(_mm_movemask_ps(reinterpret_cast<__m128>(in)));
#else
        const std::uint64_t bits = static_cast<std::uint64_t>(in[0] & 1) | static_cast<std::uint64_t>(in[1] & 2) |
                                   static_cast<std::uint64_t>(in[2] & 4) | static_cast<std::uint64_t>(in[3] & 8);
#endif
        meet |= bits << k;
        wanted &= ~(std::uint64_t{15} << k);
    }
    return meet;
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
    Record record;
    record.raw = collider;
    record.ref = Ref<Collider>(collider);
    record.id = collider->InstanceId();
    record.side = NewSide();
    sides[record.side].collider = record.ref;
    auto at = std::lower_bound(records.begin(), records.end(), record.id,
                               [](const Record& r, std::uint64_t id) { return r.id < id; });
    records.insert(at, std::move(record));
    collider->world = token;
    ++recordsVersion;
}

void PhysicsWorld::Unregister(Collider* collider) {
    // Pairs of this collider stay in `contacts`: the next step ends them.
    // Its record, found by id, is emptied now and dropped by the next step's
    // single pass over the records (a crowd leaving at once, as a scene
    // closes, costs no erase from the middle per collider).
    const std::uint64_t id = collider->InstanceId();
    auto it = std::lower_bound(records.begin(), records.end(), id,
                               [](const Record& r, std::uint64_t value) { return r.id < value; });
    for (; it != records.end() && it->id == id; ++it) {
        if (it->raw != collider) continue;
        ReleaseSide(it->side);
        it->side = kNoSide;
        it->raw = nullptr;
        it->ref.Reset();
        ++recordsVersion;
        return;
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
    // Not WorldStamp: that would compute world placements (of model nodes
    // mostly) that only this pose reads, and the pose is folded here anyway.
    RefitAt(r, r.ref->GetNode().ChainStamp());
}

void PhysicsWorld::RefitAt(Record& r, std::uint64_t stamp) const {
    const Collider* c = r.ref.Get();
    const Node& node = c->GetNode();
    // Known inputs are collider fields: while no such field was written
    // anywhere, they are the ones the shape was built from.
    const std::uint64_t fields = Collider::FieldRevision();
    const bool inputsStand = r.shapeValid && r.inputsKnown && r.inputsRevision == fields;
    if (inputsStand && stamp == r.stamp) return;
    if (!inputsStand) {
        Collider::ShapeInputs inputs;
        const bool known = c->GetShapeInputs(inputs);
        if (r.shapeValid && known && r.inputsKnown && stamp == r.stamp &&
            std::memcmp(&inputs, &r.inputs, sizeof(inputs)) == 0) {
            r.inputsRevision = fields;
            return;
        }
        r.inputs = inputs;
        r.inputsKnown = known;
        r.inputsRevision = fields;
    }
    // A model's colliders share its node, and their records lie side by side
    // (made one after the other): one walk up the tree serves them all. An
    // unchanged stamp is an unchanged chain of placements (stamps are never
    // given twice to one node).
    if (&node != poseNode || stamp != poseStamp) {
        pose = Collider::PoseOf(node);
        poseNode = &node;
        poseStamp = stamp;
    }
    r.pose = pose;
    r.shape = c->ShapeFromPose(r.pose);
    r.bounds = r.shape.Bounds();
    const Vector3 slop{kContactSlop, kContactSlop, kContactSlop};
    r.bounds.min -= slop;
    r.bounds.max += slop;
    r.stamp = stamp;
    r.shapeValid = true;
    r.shapeVersion = ++shapeVersions;
}

void PhysicsWorld::RefreshOwner(Record& r, Collider& c) const {
    const std::uint64_t revision = Node::StructureRevision();
    if (r.ownerRevision == revision) return;
    RigidBody* body = c.AttachedRigidBody();
    r.owner = body ? static_cast<const void*>(body) : static_cast<const void*>(c.NodePtr());
    r.bodyNode = body && body->NodePtr() != c.NodePtr() ? body->NodePtr() : nullptr;
    r.ownerRevision = revision;
}

PhysicsWorld::Revisions PhysicsWorld::CurrentRevisions() const {
    return {recordsVersion,         Node::ActivationRevision(), Node::StructureRevision(), Node::PlacementRevision(),
            Node::TagRevision(),    Collider::FieldRevision(),  Node::LayerRevision()};
}

void PhysicsWorld::BuildProxies() {
    // An idle board: the same colliders, where they were, as they were.
    if (proxyShapesKnown && proxyRevisions == CurrentRevisions()) {
        proxiesChanged = false;
        sameProxyIndices = true;
        movedProxies = 0;
        return;
    }
    if (RefitMovedProxies()) return;
    previousProxies.swap(proxies);
    // The buffer's entries are filled again field by field (a fresh one
    // would first be built whole, its shape included, then overwritten).
    std::size_t built = 0;
    // Drop records of colliders that died without leaving (their memory may be gone).
    if (std::erase_if(records, [this](const Record& r) {
            if (r.ref) return false;
            if (r.side != kNoSide) ReleaseSide(r.side);
            return true;
        }) > 0) {
        ++recordsVersion;
    }
    proxyShapesKnown = true;
    proxyTriggers = 0;
    for (std::size_t i = 0; i < records.size(); ++i) {
        Record& r = records[i];
        Collider* c = r.ref.Get();
        if (!c->TakesPart()) continue;
        RefreshOwner(r, *c);
        Refit(r);
        proxyShapesKnown = proxyShapesKnown && r.inputsKnown;
        // What the side takes from the record (node, body, tag) moves only
        // with the structure (owners, bodies, nodes gone) and the tags.
        if (r.sideStructure != Node::StructureRevision() || r.sideTag != Node::TagRevision()) {
            RefreshSide(sides[r.side], r);
            r.sideStructure = Node::StructureRevision();
            r.sideTag = Node::TagRevision();
        }
        // In place: a proxy built aside and copied in stalls on its overlapping stores.
        Proxy& p = built < proxies.size() ? proxies[built] : proxies.emplace_back();
        if (built < proxyChains.size()) {
            proxyChains[built] = {&c->GetNode(), r.stamp};
        } else {
            proxyChains.push_back({&c->GetNode(), r.stamp});
        }
        ++built;
        p.lo = 0.0f;
        p.big = false;
        p.bounds = r.bounds;
        p.owner = r.owner;
        p.shapeVersion = r.shapeVersion;
        p.id = r.id;
        p.record = static_cast<std::uint32_t>(i);
        p.side = r.side;
        p.trigger = c->isTrigger;
        if (built <= kBruteLimit) proxyTriggers |= static_cast<std::uint64_t>(p.trigger) << (built - 1);
        // Only the grid reads the shape here; a sweep's few colliders are read where they are.
        if (records.size() > kSweepLimit || broadPhase == BroadPhase::Grid) p.shape = r.shape;
        const Side& side = sides[r.side];
        p.tag = PairTag(side.tag);
        p.bodyVersion = side.bodyVersion;
    }
    proxies.resize(built);
    proxyChains.resize(built);
    // The same colliders with the same shapes, triggers and owners meet as
    // before. For the test of every pair, which of them changed, by index:
    // it tests those again; a larger world stops at the first change.
    const bool sameColliders = overlapsRecordsVersion == recordsVersion && proxies.size() == previousProxies.size();
    proxiesChanged = !sameColliders;
    sameProxyIndices = false;
    movedProxies = ~std::uint64_t{0};
    const auto differ = [](const Proxy& a, const Proxy& b) {
        return a.record != b.record || a.shapeVersion != b.shapeVersion || a.trigger != b.trigger || a.owner != b.owner;
    };
    if (sameColliders && proxies.size() <= kBruteLimit) {
        std::uint64_t moved = 0;
        sameProxyIndices = true;
        for (std::size_t i = 0; i < proxies.size(); ++i) {
            const Proxy& a = proxies[i];
            const Proxy& b = previousProxies[i];
            sameProxyIndices = sameProxyIndices && a.record == b.record;
            moved |= static_cast<std::uint64_t>(differ(a, b)) << i;
            overlapTagsStale = overlapTagsStale || a.tag != b.tag || a.bodyVersion != b.bodyVersion;
        }
        proxiesChanged = moved != 0;
        movedProxies = moved;
    } else {
        for (std::size_t i = 0; i < proxies.size() && !proxiesChanged; ++i) {
            proxiesChanged = differ(proxies[i], previousProxies[i]);
            overlapTagsStale = overlapTagsStale || proxies[i].tag != previousProxies[i].tag ||
                               proxies[i].bodyVersion != previousProxies[i].bodyVersion;
        }
    }
    proxyRevisions = CurrentRevisions();
}

bool PhysicsWorld::RefitMovedProxies() {
    // Only placements were written since the proxies were built: the same
    // colliders take part, with the same owners, sides, tags, triggers and
    // shape fields, at the same indices. Only a collider whose chain moved
    // can have a new shape; the rest keep their proxies as they are.
    if (!proxyShapesKnown || overlapsRecordsVersion != recordsVersion) return false;
    const Revisions now = CurrentRevisions();
    Revisions placed = proxyRevisions;
    placed.transform = now.transform;
    if (placed != now) return false;
    // The proxies' nodes are alive: a node or collider gone moves the
    // structure or the records. A model's colliders share a node and lie
    // side by side: one walk up the tree serves them all.
    const bool gridShapes = records.size() > kSweepLimit || broadPhase == BroadPhase::Grid;
    std::uint64_t moved = 0;
    bool any = false;
    const Node* lastNode = nullptr;
    std::uint64_t lastStamp = 0;
    for (std::size_t i = 0; i < proxies.size(); ++i) {
        ProxyChain& chain = proxyChains[i];
        if (chain.node != lastNode) {
            lastNode = chain.node;
            lastStamp = lastNode->ChainStamp();
        }
        if (lastStamp == chain.stamp) continue;
        Proxy& p = proxies[i];
        Record& r = records[p.record];
        RefitAt(r, lastStamp);
        chain.stamp = r.stamp;
        // Also when a ray cast refitted it since the proxy was made.
        if (r.shapeVersion == p.shapeVersion) continue;
        p.bounds = r.bounds;
        p.shapeVersion = r.shapeVersion;
        if (gridShapes) p.shape = r.shape;
        any = true;
        if (i < 64) moved |= std::uint64_t{1} << i;
    }
    proxiesChanged = any;
    sameProxyIndices = proxies.size() <= kBruteLimit;
    movedProxies = sameProxyIndices ? moved : ~std::uint64_t{0};
    proxyRevisions = now;
    return true;
}

void PhysicsWorld::TestPair(std::uint32_t p, std::uint32_t q) {
    if (!proxies[p].bounds.Overlaps(proxies[q].bounds)) return;
    TestOverlappingPair(p, q);
}

inline void PhysicsWorld::TestOverlappingPair(std::uint32_t p, std::uint32_t q) {
    const Proxy& a = proxies[p];
    const Proxy& b = proxies[q];
    if (!a.trigger && !b.trigger) return;
    if (a.owner == b.owner) return;
    // The order a sweep sorted by (lower bound on the axis, InstanceId) meets them in; p has the smaller id.
    const bool hit = b.lo < a.lo ? WorldShape::Overlap(b.shape, a.shape) : WorldShape::Overlap(a.shape, b.shape);
    if (!hit) return;
    const std::uint32_t word = q >> 6;
    foundBits[word] |= std::uint64_t{1} << (q & 63);
    foundLo = std::min(foundLo, word);
    foundHi = std::max(foundHi, word);
}

void PhysicsWorld::FindOverlaps() {
    // The proxies meet as before: this step finds what the last found, which
    // is the contact list as it stands unless the last step forgot pairs
    // (then they are found again, to begin again).
    overlapsAreContacts = !proxiesChanged && contactsAreOverlaps;
    if (overlapsAreContacts) {
        if (overlapTagsStale) {
            for (ContactPair& o : contacts) {
                const Side& a = sides[o.sideA];
                const Side& b = sides[o.sideB];
                o.tagA = PairTag(a.tag);
                o.tagB = PairTag(b.tag);
                o.bodyA = a.bodyVersion;
                o.bodyB = b.bodyVersion;
            }
        }
        overlapTagsStale = false;
        return;
    }
    overlapTagsStale = false;
    overlapsRecordsVersion = recordsVersion;
    overlaps.clear();
    const std::size_t n = proxies.size();
    if (n < 2) {
        bruteKnown = false;
        return;
    }
    // The axis on which the bounds spread most orders each pair's narrow
    // test: the lowest and highest lower corners, all three axes at once
    // (each lane picks as std::min and std::max do, NaN included; the
    // fourth lane, the upper corner's x, is not read).
    static_assert(sizeof(Aabb) == 6 * sizeof(float), "an Aabb's lower corner is followed by its upper one");
    LaneBox::Lanes lo4 = LaneBox::Load(&proxies.front().bounds.min.x);
    LaneBox::Lanes hi4 = lo4;
    for (const Proxy& p : proxies) {
        const LaneBox::Lanes m = LaneBox::Load(&p.bounds.min.x);
        lo4 = m < lo4 ? m : lo4;
        hi4 = hi4 < m ? m : hi4;
    }
    const Vector3 spread = Vector3{hi4[0], hi4[1], hi4[2]} - Vector3{lo4[0], lo4[1], lo4[2]};
    sweepAxis = spread.x >= spread.y && spread.x >= spread.z ? 0 : (spread.y >= spread.z ? 1 : 2);

    const BroadPhase phase = broadPhase != BroadPhase::Automatic
                                 ? broadPhase
                                 : (n <= kBruteLimit ? BroadPhase::EveryPair
                                                     : (n <= kSweepLimit ? BroadPhase::Sweep : BroadPhase::Grid));
    // The test of every pair reads the few lower bounds it needs where they are.
    if (phase == BroadPhase::EveryPair && n <= kBruteLimit) {
        EveryPairOverlaps();
        return;
    }
    for (Proxy& p : proxies) p.lo = Along(p.bounds.min, sweepAxis);
    bruteKnown = false;
    if (phase != BroadPhase::Grid) {
        SweepOverlaps();
        return;
    }
    // Cells about twice the mean collider size, from the lowest corner.
    double extent = 0.0;
    std::size_t finite = 0;
    bool haveOrigin = false;
    for (Proxy& p : proxies) {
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
    // Filled in proxy order: each bucket lists its proxies in InstanceId
    // order. Bounds by plane, so a cell's are compared four at a time; the
    // planes run a few entries past the end for the last group.
    const std::size_t entries = cellKeys.size();
    cellStride = entries + kCellPad;
    cellProxies.resize(cellStride);
    cellPlanes.resize(6 * cellStride);
    float* planes = cellPlanes.data();
    cellFill.assign(cellStart.begin(), cellStart.end() - 1);
    for (std::uint64_t key : cellKeys) {
        const std::uint32_t b = static_cast<std::uint32_t>(key >> 32) & bucketMask;
        const std::uint32_t at = cellFill[b]++;
        const std::uint32_t proxy = static_cast<std::uint32_t>(key);
        cellProxies[at] = proxy;
        LaneBox::Place(planes, cellStride, at, proxies[proxy].bounds);
    }

    visited.assign(n, kNotVisited);
    // A proxy's partners as bits, read out in ascending order (no sort).
    foundBits.assign((n + 63) / 64, 0);
    const std::uint32_t* cellProxy = cellProxies.data();
    cellCursor.assign(cellStart.begin(), cellStart.end() - 1);
    std::uint32_t* seen = visited.data();
    for (std::uint32_t p = 0; p < n; ++p) {
        foundLo = ~std::uint32_t{0};
        foundHi = 0;
        if (proxies[p].big) {
            for (std::uint32_t q = p + 1; q < n; ++q) TestPair(p, q);
        } else {
            const Aabb bounds = proxies[p].bounds;
            rangeOf(proxies[p], range);
            // First the bounds, read in turn and kept without a branch (about
            // half pass: a branch would guess wrong every other time); then
            // the candidates once each (a pair met again in another cell
            // overlaps again), in the order met.
            std::size_t count = 0;
            for (int x = range.lo[0]; x <= range.hi[0]; ++x)
                for (int y = range.lo[1]; y <= range.hi[1]; ++y)
                    for (int z = range.lo[2]; z <= range.hi[2]; ++z) {
                        const std::uint32_t b = CellHash(x, y, z) & bucketMask;
                        // A bucket lists its proxies in ascending order: start past p.
                        // Every entry's proxy visits its bucket in its own turn, in
                        // ascending order, so the bucket's cursor only moves on.
                        const std::size_t end = cellStart[b + 1];
                        std::uint32_t& cursor = cellCursor[b];
                        while (cursor < end && cellProxy[cursor] <= p) ++cursor;
                        const std::size_t from = cursor;
                        if (candidates.size() < count + (end - from) + kCellPad) {
                            candidates.resize(2 * (count + (end - from) + kCellPad));
                        }
                        count = CollectOverlapping(bounds, from, end, candidates.data(), count);
                    }
            for (std::size_t k = 0; k < count; ++k) {
                const std::uint32_t q = candidates[k];
                if (seen[q] == p) continue;
                seen[q] = p;
                TestOverlappingPair(p, q);
            }
            for (std::uint32_t q : bigProxies) {
                if (q > p) TestPair(p, q);
            }
        }
        if (foundLo > foundHi) continue;
        const Proxy& a = proxies[p];
        for (std::uint32_t word = foundLo; word <= foundHi; ++word) {
            for (std::uint64_t bits = foundBits[word]; bits != 0; bits &= bits - 1) {
                const Proxy& b = proxies[word * 64 + static_cast<std::uint32_t>(std::countr_zero(bits))];
                overlaps.push_back({a.id, b.id, a.side, b.side, a.tag, b.tag, a.bodyVersion, b.bodyVersion});
            }
            foundBits[word] = 0;
        }
    }
}

std::size_t PhysicsWorld::CollectOverlapping(const Aabb& bounds, std::size_t from, std::size_t end,
                                             std::uint32_t* out, std::size_t count) const {
    // Each entry is written and kept by its comparisons' result, without a
    // branch (about half pass: a branch would guess wrong every other time).
    const float* planes = cellPlanes.data();
    const std::uint32_t* proxy = cellProxies.data();
    const std::size_t stride = cellStride;
    const LaneBox box(bounds);
    for (std::size_t k = from; k < end; k += 4) {
        const LaneBox::LaneMask in = box.Meets(planes, stride, k);
        for (std::size_t lane = 0; lane < 4; ++lane) {
            out[count] = proxy[k + lane];
            // A group that runs past the bucket keeps none of the entries beyond it.
            count += static_cast<std::size_t>(in[lane] & 1) & static_cast<std::size_t>(k + lane < end);
        }
    }
    return count;
}

void PhysicsWorld::EveryPairOverlaps() {
    const std::uint32_t n = static_cast<std::uint32_t>(proxies.size());
    const std::uint64_t all = n == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << n) - 1;
    // Which proxies are last step's colliders unchanged (shape versions are
    // unique to a collider's shape in this world; trigger and owner alike),
    // at which of last step's indices. Both steps' proxies are in
    // InstanceId order: a merge finds them when colliders came or went.
    std::uint64_t changed = all;  // not last step's collider as it was
    std::uint64_t fresh = all;    // not among last step's colliders at all
    if (bruteKnown && sameProxyIndices) {
        changed = movedProxies & all;
        fresh = 0;
    } else if (bruteKnown && previousProxies.size() == bruteCount) {
        const std::uint32_t m = bruteCount;
        bruteNewIndex.assign(m, kNotVisited);
        changed = 0;
        fresh = 0;
        std::uint32_t j = 0;
        for (std::uint32_t i = 0; i < n; ++i) {
            const Proxy& a = proxies[i];
            while (j < m && previousProxies[j].id < a.id) ++j;
            if (j == m || previousProxies[j].id != a.id) {
                changed |= std::uint64_t{1} << i;
                fresh |= std::uint64_t{1} << i;
                continue;
            }
            const Proxy& b = previousProxies[j];
            if (b.shapeVersion != a.shapeVersion || b.trigger != a.trigger || b.owner != a.owner) {
                changed |= std::uint64_t{1} << i;
            }
            bruteOldIndex[i] = j;
            bruteNewIndex[j] = i;
        }
        // Last step's rows, in this step's indices (partners gone are dropped).
        const auto remap = [&](std::vector<std::uint64_t>& rows) {
            bruteRowsKept.assign(rows.begin(), rows.begin() + m);
            for (std::uint32_t i = 0; i < n; ++i) {
                std::uint64_t row = 0;
                if (((fresh >> i) & 1u) == 0) {
                    for (std::uint64_t old = bruteRowsKept[bruteOldIndex[i]]; old != 0; old &= old - 1) {
                        const std::uint32_t q = bruteNewIndex[static_cast<std::uint32_t>(std::countr_zero(old))];
                        if (q != kNotVisited) row |= std::uint64_t{1} << q;
                    }
                }
                rows[i] = row;
            }
        };
        remap(bruteHits);
        remap(bruteNear);
        bruteHitRows = 0;
        for (std::uint32_t i = 0; i < n; ++i) bruteHitRows |= static_cast<std::uint64_t>(bruteHits[i] != 0) << i;
    }
    const bool nearKnown = bruteKnown && fresh != all;
    // A pair's exact answer holds while neither collider changed and the
    // axis of widest spread, which orders the narrow test's arguments, stands.
    const std::uint64_t moved = bruteKnown && bruteAxis == sweepAxis ? changed : all;
    bruteKnown = true;
    bruteAxis = sweepAxis;
    bruteCount = n;

    // The loose bounds: each collider's bounds grown by a margin, kept until
    // its bounds leave them. Pairs whose loose bounds meet (`bruteNear`, both
    // ways) are the only ones whose bounds may meet, so a collider moving
    // within its loose bounds is tested against those few alone.
    constexpr float kMargin = 0.25f;
    constexpr std::size_t kStride = kBruteLimit + 4;
    const Vector3 margin{kMargin, kMargin, kMargin};
    std::uint64_t loosen = nearKnown ? fresh : all;
    for (std::uint64_t bits = changed & ~loosen; bits != 0; bits &= bits - 1) {
        const std::uint32_t d = static_cast<std::uint32_t>(std::countr_zero(bits));
        const Record& r = records[proxies[d].record];
        const Aabb& box = proxies[d].bounds;
        const bool inside = r.looseKnown && r.loose.min.x <= box.min.x && r.loose.min.y <= box.min.y &&
                            r.loose.min.z <= box.min.z && box.max.x <= r.loose.max.x &&
                            box.max.y <= r.loose.max.y && box.max.z <= r.loose.max.z;
        if (!inside) loosen |= std::uint64_t{1} << d;
    }
    float* planes = brutePlanes.data();
    for (std::uint64_t bits = loosen; bits != 0; bits &= bits - 1) {
        const std::uint32_t d = static_cast<std::uint32_t>(std::countr_zero(bits));
        Record& r = records[proxies[d].record];
        r.loose = {proxies[d].bounds.min - margin, proxies[d].bounds.max + margin};
        r.looseKnown = true;
    }
    // The planes follow the indices: all of them when those moved, else the loosened.
    const bool sameIndices = nearKnown && fresh == 0 && sameProxyIndices;
    for (std::uint64_t bits = sameIndices ? loosen : all; bits != 0; bits &= bits - 1) {
        const std::uint32_t i = static_cast<std::uint32_t>(std::countr_zero(bits));
        LaneBox::Place(planes, kStride, i, records[proxies[i].record].loose);
    }
    std::uint64_t* near = bruteNear.data();
    if (!nearKnown) {
        for (std::uint32_t p = 0; p < n; ++p) near[p] = 0;
        for (std::uint32_t p = 0; p < n; ++p) {
            const std::uint64_t after = all & ~((std::uint64_t{2} << p) - 1);
            if (after == 0) continue;
            const std::uint64_t meet = BoundsMeet<kStride>(records[proxies[p].record].loose, planes, after) & after;
            near[p] |= meet;
            for (std::uint64_t bits = meet; bits != 0; bits &= bits - 1) {
                near[std::countr_zero(bits)] |= std::uint64_t{1} << p;
            }
        }
    } else {
        for (std::uint64_t bits = loosen; bits != 0; bits &= bits - 1) {
            const std::uint32_t d = static_cast<std::uint32_t>(std::countr_zero(bits));
            const std::uint64_t self = std::uint64_t{1} << d;
            for (std::uint64_t old = near[d]; old != 0; old &= old - 1) near[std::countr_zero(old)] &= ~self;
            const std::uint64_t others = all & ~self;
            const std::uint64_t meet =
                others != 0 ? BoundsMeet<kStride>(records[proxies[d].record].loose, planes, others) & others : 0;
            near[d] = meet;
            for (std::uint64_t partners = meet; partners != 0; partners &= partners - 1) {
                near[std::countr_zero(partners)] |= self;
            }
        }
    }

    const std::uint64_t triggers = proxyTriggers;
    // Only the rows that may hold a pair: those that held one, the changed
    // colliders' and those of their loose partners (kept both ways: a row
    // none of whose loose partners changed has nothing to test again).
    std::uint64_t rows = all;
    if (moved != all) {
        rows = bruteHitRows | moved;
        for (std::uint64_t bits = moved; bits != 0; bits &= bits - 1) rows |= near[std::countr_zero(bits)];
        rows &= all;
    }
    std::uint64_t hitRows = 0;
    for (; rows != 0; rows &= rows - 1) {
        const std::uint32_t p = static_cast<std::uint32_t>(std::countr_zero(rows));
        const Proxy& a = proxies[p];
        // The partners after p (in InstanceId order, as the contact list is).
        const std::uint64_t after = all & ~((std::uint64_t{2} << p) - 1);
        const bool pMoved = ((moved >> p) & 1u) != 0;
        const std::uint64_t retest = pMoved ? after : after & moved;
        std::uint64_t row = bruteHits[p] & after & ~retest;
        std::uint64_t test = near[p] & retest;
        if (!a.trigger) test &= triggers;
        const WorldShape& sa = records[a.record].shape;
        const float aLo = Along(a.bounds.min, sweepAxis);
        for (; test != 0; test &= test - 1) {
            const std::uint32_t q = static_cast<std::uint32_t>(std::countr_zero(test));
            const Proxy& b = proxies[q];
            if (!a.bounds.Overlaps(b.bounds) || a.owner == b.owner) continue;
            // The order a sweep sorted by (lower bound on the axis, InstanceId) meets them in.
            const WorldShape& sb = records[b.record].shape;
            if (Along(b.bounds.min, sweepAxis) < aLo ? WorldShape::Overlap(sb, sa) : WorldShape::Overlap(sa, sb)) {
                row |= std::uint64_t{1} << q;
            }
        }
        bruteHits[p] = row;
        if (row == 0) continue;
        hitRows |= std::uint64_t{1} << p;
        // Grown by the row's count, then filled (one more caller of
        // push_back would have it called out of line in the grid's loop).
        std::size_t at = overlaps.size();
        overlaps.resize(at + static_cast<std::size_t>(std::popcount(row)));
        for (; row != 0; row &= row - 1) {
            const Proxy& b = proxies[static_cast<std::uint32_t>(std::countr_zero(row))];
            overlaps[at++] = {a.id, b.id, a.side, b.side, a.tag, b.tag, a.bodyVersion, b.bodyVersion};
        }
    }
    bruteHitRows = hitRows;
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
    // What the pair tests read, laid out in sweep order.
    sweepItems.resize(n);
    for (std::uint32_t i = 0; i < n; ++i) {
        const std::uint32_t p = sweepOrder[i];
        const Proxy& proxy = proxies[p];
        // Field by field: a whole struct built and copied stalls on its overlapping stores.
        SweepItem& item = sweepItems[i];
        item.bounds = proxy.bounds;
        item.owner = proxy.owner;
        item.lo = proxy.lo;
        item.hi = Along(proxy.bounds.max, sweepAxis);
        item.proxy = p;
        item.trigger = proxy.trigger;
    }
    for (std::uint32_t i = 0; i < n; ++i) {
        const SweepItem& a = sweepItems[i];
        for (std::uint32_t j = i + 1; j < n; ++j) {
            const SweepItem& b = sweepItems[j];
            if (b.lo > a.hi) break;
            if ((!a.trigger && !b.trigger) || a.owner == b.owner || !a.bounds.Overlaps(b.bounds)) continue;
            // The smaller index first; the narrow test in the order the sweep meets them.
            const std::uint32_t p = std::min(a.proxy, b.proxy);
            const std::uint32_t q = std::max(a.proxy, b.proxy);
            const Proxy& pa = proxies[p];
            const Proxy& pb = proxies[q];
            const WorldShape& sa = records[pa.record].shape;
            const WorldShape& sb = records[pb.record].shape;
            if (!(pb.lo < pa.lo ? WorldShape::Overlap(sb, sa) : WorldShape::Overlap(sa, sb))) {
                continue;
            }
            overlaps.push_back({pa.id, pb.id, pa.side, pb.side, pa.tag, pb.tag, pa.bodyVersion, pb.bodyVersion});
        }
    }
    std::sort(overlaps.begin(), overlaps.end(),
              [](const Overlap& l, const Overlap& r) { return KeyLess(l.idA, l.idB, r.idA, r.idB); });
}

std::uint32_t PhysicsWorld::NewSide() {
    std::uint32_t index;
    if (!freeSides.empty()) {
        index = freeSides.back();
        freeSides.pop_back();
    } else {
        index = static_cast<std::uint32_t>(sides.size());
        sides.emplace_back();
    }
    sides[index].users = 1;
    GateStale(index);
    return index;
}

void PhysicsWorld::ReleaseSide(std::uint32_t index) {
    Side& side = sides[index];
    if (--side.users > 0) return;
    side = Side{};
    freeSides.push_back(index);
    GateStale(index);
}

void PhysicsWorld::ReleasePair(ContactPair& pair) {
    ReleaseSide(pair.sideA);
    ReleaseSide(pair.sideB);
}

void PhysicsWorld::RefreshSide(Side& side, const Record& record) {
    // A collider keeps its node; its body follows the owner lookup.
    Node* node = record.ref.Get()->NodePtr();
    if (!side.node) side.node = Ref<Node>(node);
    const std::uint32_t latest = side.bodyVersion & 1;
    if (side.bodyRaws[latest] != record.bodyNode || !side.bodies[latest] != !record.bodyNode) {
        ++side.bodyVersion;
        GateStale(static_cast<std::uint32_t>(&side - sides.data()));
        side.bodies[side.bodyVersion & 1] = Ref<Node>(record.bodyNode);
        side.bodyRaws[side.bodyVersion & 1] = record.bodyNode;
    }
    side.tag = node->TagId();
}

void PhysicsWorld::RefreshLeftOut(Side& side) {
    unsigned all = ~0u;
    Component* stayers[Side::kMaxCandidates];
    int count = 0;
    for (int k = 0; k < side.candidateCount; ++k) {
        Component* c = side.candidates[k];
        const unsigned missing = c->MissingHooks();
        all &= missing;
        if ((missing & Component::kNoTriggerStay) == 0) stayers[count++] = c;
    }
    side.missingAll = all;
    if (count != side.stayerCount || !std::equal(stayers, stayers + count, side.stayers)) {
        std::copy(stayers, stayers + count, side.stayers);
        side.stayerCount = count;
    }
}

bool PhysicsWorld::CollectCandidates(Side& side, const Node* const* nodes) {
    constexpr unsigned kAll = Component::kNoTriggerEnter | Component::kNoTriggerStay | Component::kNoTriggerExit;
    int count = 0;
    Component* found[Side::kMaxCandidates];
    for (int k = 0; k < 2; ++k) {
        if (!nodes[k]) continue;
        for (const auto& c : nodes[k]->Components()) {
            if ((c->MissingHooks() & kAll) == kAll) continue;
            if (count == Side::kMaxCandidates) return false;
            found[count++] = c.get();
        }
    }
    std::copy(found, found + count, side.candidates);
    side.candidateCount = count;
    return true;
}

bool PhysicsWorld::RefreshPart(std::uint32_t index) {
    Side& side = sides[index];
    const Collider* c = side.collider.Get();
    side.part = c && c->TakesPart();
    side.partRevision = Node::ActivationRevision();
    return side.part;
}

bool PhysicsWorld::StayGoesNowhere(const ContactPair& pair, bool sideA) const {
    const Side& self = sides[sideA ? pair.sideA : pair.sideB];
    // A pair that last saw another body than the side's latest: unsure.
    if ((sideA ? pair.bodyA : pair.bodyB) != self.bodyVersion) return false;
    return GateTurnsDown(GateOf(self), sideA ? pair.tagB : pair.tagA);
}

PhysicsWorld::StayGate PhysicsWorld::GateOf(const Side& self) const {
    // For a pair that last saw the side's latest body (a stay's pair was
    // found in this step, so its body versions are the sides' own).
    if (self.handledRevision != Node::StructureRevision() || self.handledBody != self.bodyVersion) return {0, true};
    if (self.candidateCount == 0) return {0, false};
    if (self.candidateCount < 0) return {0, true};
    if ((self.missingAll & Component::kNoTriggerStay) != 0) return {0, false};
    // The stayers a stay would reach now: the active and enabled ones (a
    // disabled one never runs its default, so never learns it takes none).
    // What this reads stands while the activation revision does.
    int awake = 0;
    int taker = 0;
    for (int k = 0; k < self.stayerCount; ++k) {
        if (self.stayers[k]->IsActiveAndEnabled()) {
            ++awake;
            taker = k;
        }
    }
    if (awake == 0) return {0, false};
    if (awake != 1 || Node::TagRevision() != stepTagRevision) return {0, true};
    // The lone awake stayer's stay tags as a mask; none named, or one past the mask: ask.
    const Component* c = self.stayers[taker];
    const int tags = c->StayTagCount();
    if (tags <= 0) return {0, true};
    std::uint64_t mask = 0;
    for (int k = 0; k < tags; ++k) {
        const int t = c->StayTags()[k];
        if (t < 0 || t >= 64) return {0, true};
        mask |= std::uint64_t{1} << t;
    }
    return {mask, false, static_cast<std::uint8_t>(taker)};
}

void PhysicsWorld::BuildStayGates() {
    stayGates.resize(sides.size());
    for (std::size_t k = 0; k < sides.size(); ++k) stayGates[k] = GateOf(sides[k]);
    gateRevisions = CurrentGateRevisions();
    gateStepTag = stepTagRevision;
    staleGates.clear();
    gateStale.assign(sides.size(), 0);
}

void PhysicsWorld::RefreshStayGates() {
    // A gate is what GateOf reads of its side and of the revisions: with the
    // revisions (and the step's tag revision) as they were, only the sides
    // touched since can answer otherwise.
    if (stayGates.size() != sides.size() || gateStale.size() != sides.size() ||
        gateRevisions != CurrentGateRevisions() || gateStepTag != stepTagRevision) {
        BuildStayGates();
        return;
    }
    for (std::uint32_t k : staleGates) {
        stayGates[k] = GateOf(sides[k]);
        gateStale[k] = 0;
    }
    staleGates.clear();
}

PhysicsWorld::GateRevisions PhysicsWorld::CurrentGateRevisions() {
    return {Node::StructureRevision(), Node::TagRevision(), Component::StayTagsRevision(), Node::ActivationRevision()};
}

inline int PhysicsWorld::StoredOtherTag(const ContactPair& pair, bool sideA) const {
    // A tag too large for the pair: the side's, which is the pair's while
    // the other's node lives (and what it last was otherwise).
    const int stored = sideA ? pair.tagB : pair.tagA;
    return stored == kTagBeyondPair ? sides[sideA ? pair.sideB : pair.sideA].tag : stored;
}

inline const Contact& PhysicsWorld::ContactFor(std::uint32_t selfIndex, std::uint32_t otherIndex, bool sideA, int otherTag) {
    // Each side of a pair has its own scratch: in a run of pairs with the
    // same first collider, one keeps its collider and the other its
    // partner, so the tag's text is mostly copied once a run.
    Contact& scratch = scratches[sideA ? 0 : 1];
    scratch.thisCollider.Set(sides[selfIndex].collider);
    scratch.other.Set(sides[otherIndex].collider);
    scratch.otherNode.Set(sides[otherIndex].node);
    if (scratch.otherTagId != otherTag) {
        scratch.otherTag = Node::TagName(otherTag);
        scratch.otherTagId = otherTag;
    }
    return scratch;
}

inline bool PhysicsWorld::LearnFromCalls(std::uint32_t selfIndex, std::uint64_t revision, int candidates,
                                  Component* const* called, int count, unsigned leftOut) {
    // The defaults just called may have marked hooks as left out. Only the
    // called can have: while none did, what the side knows stands (and once
    // components came or went, the side looks again anyway).
    Side& after = sides[selfIndex];
    if (after.handledRevision != revision || revision != Node::StructureRevision() ||
        after.candidateCount != candidates) {
        return false;
    }
    for (int i = 0; i < count; ++i) {
        if ((called[i]->MissingHooks() & leftOut) != 0) {
            RefreshLeftOut(after);
            return true;
        }
    }
    return false;
}

void PhysicsWorld::Deliver(Event event, ContactPair& pair, bool sideA) {
    const unsigned leftOut = event == Event::Enter  ? Component::kNoTriggerEnter
                             : event == Event::Stay ? Component::kNoTriggerStay
                                                    : Component::kNoTriggerExit;
    const std::uint32_t selfIndex = sideA ? pair.sideA : pair.sideB;
    const std::uint32_t otherIndex = sideA ? pair.sideB : pair.sideA;
    GateStale(selfIndex);  // what the side knows may change here
    const BodyVersion bodyVersion = sideA ? pair.bodyA : pair.bodyB;
    const int storedTag = StoredOtherTag(pair, sideA);
    // The body the pair last saw: the side's latest, or (for a pair ending
    // in the step the body changed) the one before.
    const bool latestBody = bodyVersion == sides[selfIndex].bodyVersion;
    Node* nodes[2] = {nullptr, nullptr};
    auto findNodes = [&] {
        const Side& self = sides[selfIndex];
        nodes[0] = self.node.Get();
        nodes[1] = self.bodies[bodyVersion & 1].Get();
    };
    {
        Side& self = sides[selfIndex];
        // The receivers are the components present now; ones that handlers add
        // meanwhile wait for the next event, ones they destroy are skipped.
        // Hooks once left out stay left out, so while no component came or went
        // the side's candidates stand.
        if (latestBody && (self.handledRevision != Node::StructureRevision() || self.handledBody != self.bodyVersion)) {
            self.handledRevision = Node::StructureRevision();
            self.handledBody = self.bodyVersion;
            findNodes();
            if (!CollectCandidates(self, nodes)) self.candidateCount = -1;
            RefreshLeftOut(self);
        }
        // With what the side knows fresh: nobody on it takes this event, so
        // nothing to offer (hooks once left out stay left out).
        if (event == Event::Stay) {
            if (StayGoesNowhere(pair, sideA)) return;
        } else if (latestBody &&
                   (self.candidateCount == 0 || (self.candidateCount > 0 && (self.missingAll & leftOut) != 0))) {
            return;
        }
    }
    const Contact* contact = nullptr;
    int otherTag = -1;
    auto offer = [&](Component* c) {
        if ((c->MissingHooks() & leftOut) != 0) return;
        if (otherTag < 0) {
            // An Enter's or Stay's stored tag was read at this step's start:
            // while no tag changed since, it is the node's tag.
            if (event != Event::Exit && Node::TagRevision() == stepTagRevision) {
                otherTag = storedTag;
            } else {
                const Node* otherNode = sides[otherIndex].node.Get();
                otherTag = otherNode ? otherNode->TagId() : storedTag;
            }
        }
        if (event == Event::Stay && !c->HandlesTriggerStayFrom(otherTag)) return;
        if (!c->IsActiveAndEnabled()) return;
        // As it stands before the first receiver runs.
        if (!contact) contact = &ContactFor(selfIndex, otherIndex, sideA, otherTag);
        switch (event) {
            case Event::Enter: c->OnTriggerEnter(*contact); break;
            case Event::Stay: c->OnTriggerStay(*contact); break;
            case Event::Exit: c->OnTriggerExit(*contact); break;
        }
    };
    const Side& self = sides[selfIndex];
    if (latestBody && self.candidateCount > 0) {
        // A copy: a handler may add components, which makes the side look again.
        // A stay goes only to the candidates that still take stays: the
        // others would turn it down (hooks once left out stay left out).
        const bool stay = event == Event::Stay;
        Component* list[Side::kMaxCandidates];
        const int count = stay ? self.stayerCount : self.candidateCount;
        const int candidates = self.candidateCount;
        // Whole: a copy of a counted length is a library call.
        for (int i = 0; i < Side::kMaxCandidates; ++i) list[i] = (stay ? self.stayers : self.candidates)[i];
        const std::uint64_t revision = self.handledRevision;
        for (int i = 0; i < count; ++i) offer(list[i]);
        LearnFromCalls(selfIndex, revision, candidates, list, count, leftOut);
        return;
    }
    findNodes();
    const std::size_t counts[2] = {nodes[0] ? nodes[0]->Components().size() : 0,
                                   nodes[1] ? nodes[1]->Components().size() : 0};
    for (int k = 0; k < 2; ++k) {
        for (std::size_t i = 0; i < counts[k]; ++i) offer(nodes[k]->Components()[i].get());
    }
    // Too many candidates when the side last looked; the calls may have
    // taught enough of them that they take nothing for the rest to fit (a
    // side that never changes would otherwise take this path for good).
    Side& after = sides[selfIndex];
    if (latestBody && after.candidateCount < 0 && after.handledRevision == Node::StructureRevision() &&
        after.handledBody == after.bodyVersion && CollectCandidates(after, nodes)) {
        RefreshLeftOut(after);
    }
}

bool PhysicsWorld::DeliverStay(ContactPair& pair, bool sideA) {
    const std::uint32_t selfIndex = sideA ? pair.sideA : pair.sideB;
    const std::uint32_t otherIndex = sideA ? pair.sideB : pair.sideA;
    Side& self = sides[selfIndex];
    // Only a gate that knows its side lets a stay through without asking:
    // the side is fresh and its lone stayer's tags take the other's.
    if (stayGates[selfIndex].ask || (sideA ? pair.bodyA : pair.bodyB) != self.bodyVersion) {
        Deliver(Event::Stay, pair, sideA);
        return true;
    }
    // The stayers called or offered, taken before the call (a handler may
    // add components or colliders, and the sides move): the taker, then
    // those after it (most sides have the taker alone).
    const int taker = stayGates[selfIndex].taker;
    // The whole array, whose size is known (a copy of a few of them would be
    // a library call): the taker and those after it are the ones taken.
    Component* all[Side::kMaxCandidates];
    std::copy(std::begin(self.stayers), std::end(self.stayers), all);
    Component* const* list = all + taker;
    const int count = self.stayerCount - taker;
    Component* c = list[0];
    if ((c->MissingHooks() & Component::kNoTriggerStay) != 0 || !c->IsActiveAndEnabled()) return false;
    const std::uint64_t revision = self.handledRevision;
    const int candidates = self.candidateCount;
    const std::uint64_t activation = Node::ActivationRevision();
    const int otherTag = StoredOtherTag(pair, sideA);
    const Contact& contact = ContactFor(selfIndex, otherIndex, sideA, otherTag);
    c->OnTriggerStay(contact);
    if (Node::ActivationRevision() != activation) {
        // The call woke or hid components: the stayers after it are offered
        // their turn as Deliver offers it (the ones before were asleep at theirs).
        for (int k = 1; k < count; ++k) {
            Component* later = list[k];
            if ((later->MissingHooks() & Component::kNoTriggerStay) != 0 || !later->HandlesTriggerStayFrom(otherTag) ||
                !later->IsActiveAndEnabled()) {
                continue;
            }
            later->OnTriggerStay(contact);
        }
    }
    // The side changes here only by what the calls taught it; anything else
    // a handler can change (components, colliders, activity, tags) moves a
    // gate revision or marks the side itself, so an untaught side keeps its gate.
    const bool learned = LearnFromCalls(selfIndex, revision, candidates, list, count, Component::kNoTriggerStay);
    if (learned) GateStale(selfIndex);
    return learned;
}

void PhysicsWorld::Step(float fixedDeltaTime) {
    ENGINE_FAIL_COND_MSG(stepping, "PhysicsWorld::Step called during its own contact delivery; ignored");
    if (!(fixedDeltaTime >= 0.0f)) Log::Warning("PhysicsWorld::Step: odd fixed step " + std::to_string(fixedDeltaTime));
    // Cleared however the delivery ends. Not by a guard object in the body:
    // that would make each of its calls an exception trampoline through
    // JavaScript in the browser build, where this catch makes one a step.
    stepping = true;
    try {
        StepContacts();
    } catch (...) {
        stepping = false;
        throw;
    }
    stepping = false;
}

void PhysicsWorld::StepContacts() {
    static_assert(sizeof(ContactPair) == 32, "a contact pair is meant to fill half a cache line");

    BuildProxies();
    FindOverlaps();
    stepTagRevision = Node::TagRevision();

    // Which sides may take a stay, as they stand now: the merge keeps apart
    // the stays someone may take.
    RefreshStayGates();

    // Merge the sorted previous contacts with the sorted overlaps of this
    // step. The overlaps are the new contact list as they are (each pair
    // found is an Enter or a Stay, in order): the merge only sorts them into
    // Exits, Enters and Stays, and the lists change places after.
    loudStays.clear();
    exits.clear();
    enters.clear();
    const auto stay = [this](std::uint32_t at, const ContactPair& o) {
        if (!GateTurnsDown(stayGates[o.sideA], o.tagB) || !GateTurnsDown(stayGates[o.sideB], o.tagA)) {
            loudStays.push_back(at);
        }
    };
    std::size_t i = 0;
    std::size_t j = 0;
    if (overlapsAreContacts) {
        // Found as before: every pair stays.
        for (std::uint32_t k = 0; k < contacts.size(); ++k) stay(k, contacts[k]);
        i = contacts.size();
    }
    while (!overlapsAreContacts && (i < contacts.size() || j < overlaps.size())) {
        const bool takeOld = j == overlaps.size() ||
                             (i < contacts.size() &&
                              KeyLess(contacts[i].idA, contacts[i].idB, overlaps[j].idA, overlaps[j].idB));
        const bool same = i < contacts.size() && j < overlaps.size() && contacts[i].idA == overlaps[j].idA &&
                          contacts[i].idB == overlaps[j].idB;
        if (same) {
            // The pair as found now: its sides, tags and body versions of this step.
            const Overlap& o = overlaps[j];
            const ContactPair& kept = contacts[i];
            // A collider registered anew (after leaving) has a new side.
            if (kept.sideA != o.sideA) {
                ++sides[o.sideA].users;
                ReleaseSide(kept.sideA);
            }
            if (kept.sideB != o.sideB) {
                ++sides[o.sideB].users;
                ReleaseSide(kept.sideB);
            }
            stay(static_cast<std::uint32_t>(j), o);
            ++i;
            ++j;
        } else if (takeOld) {
            exits.push_back(contacts[i]);
            ++i;
        } else {
            const Overlap& o = overlaps[j];
            ++sides[o.sideA].users;
            ++sides[o.sideB].users;
            enters.push_back(static_cast<std::uint32_t>(j));
            ++j;
        }
    }
    if (!overlapsAreContacts) contacts.swap(overlaps);  // the old list's buffer is the next step's to fill

    for (ContactPair& pair : exits) {
        Deliver(Event::Exit, pair, true);
        Deliver(Event::Exit, pair, false);
    }
    for (ContactPair& pair : exits) ReleasePair(pair);
    exits.clear();
    bool anyForgotten = false;
    forget.assign(contacts.size(), 0);
    for (std::uint32_t index : enters) {
        ContactPair& pair = contacts[index];
        if (!TakesPart(pair.sideA) || !TakesPart(pair.sideB)) {
            forget[index] = 1;  // nobody heard the Enter: nobody hears an Exit
            anyForgotten = true;
            continue;
        }
        Deliver(Event::Enter, pair, true);
        if (!TakesPart(pair.sideA) || !TakesPart(pair.sideB)) continue;
        Deliver(Event::Enter, pair, false);
    }
    // The stays the merge found nobody takes are left out while what it
    // read stands: within a step, without one of the gate revisions moving,
    // a side can only learn that it takes less (hooks once left out stay
    // left out). Once one moves, every later stay is looked at again.
    auto gatesStand = [this] { return gateRevisions == CurrentGateRevisions(); };
    bool everyStay = false;
    std::size_t s = 0;           // in loudStays, until every stay is looked at
    std::uint32_t following = 0;  // then the next contact to look at,
    std::size_t enter = 0;        // and the first of the enters not passed (they are no stays)
    std::uint32_t last = 0;  // the contact last looked at
    // Once a gate revision moved (in the Exits and Enters, or in a handler):
    // the gates anew, and on through every stay after the last looked at
    // (the quiet ones between may not be quiet any more).
    auto regate = [&] {
        if (gatesStand()) return;
        BuildStayGates();
        if (everyStay) return;
        everyStay = true;
        following = s > 0 ? last + 1 : 0;  // s counts the loud stays looked at
    };
    // The next stay to look at: every contact that is not an Enter.
    auto nextStay = [&](std::uint32_t& out) {
        if (!everyStay) {
            if (s >= loudStays.size()) return false;
            out = loudStays[s++];
            return true;
        }
        for (; following < contacts.size(); ++following) {
            while (enter < enters.size() && enters[enter] < following) ++enter;
            if (enter < enters.size() && enters[enter] == following) continue;
            out = following++;
            return true;
        }
        return false;
    };
    for (;;) {
        regate();
        if (!nextStay(last)) break;
        ContactPair& pair = contacts[last];
        // Most of a crowd's stays: neither side takes this one.
        const bool quietA = GateTurnsDown(stayGates[pair.sideA], pair.tagB);
        if (quietA && GateTurnsDown(stayGates[pair.sideB], pair.tagA)) continue;
        if (!TakesPart(pair.sideA) || !TakesPart(pair.sideB)) continue;
        if (!quietA) {
            if (DeliverStay(pair, true)) stayGates[pair.sideA] = GateOf(sides[pair.sideA]);
            if (!TakesPart(pair.sideA) || !TakesPart(pair.sideB)) continue;
            // A's handlers may have changed what B's side takes only through a gate revision.
            regate();
            if (GateTurnsDown(stayGates[pair.sideB], pair.tagA)) continue;
        }
        if (DeliverStay(pair, false)) stayGates[pair.sideB] = GateOf(sides[pair.sideB]);
    }
    contactsAreOverlaps = !anyForgotten;
    if (anyForgotten) {
        std::size_t k = 0;
        std::erase_if(contacts, [&](ContactPair& pair) {
            if (forget[k++] == 0) return false;
            ReleasePair(pair);
            return true;
        });
    }
}

std::uint64_t PhysicsWorld::RaycastRevision() {
    const Revisions now = CurrentRevisions();
    if (rayShapesKnown && rayRevisions == now) return rayRevision;
    rayShapesKnown = true;
    // Colliders came or went, or components or parents changed (owners, the
    // node a hit reports): the casts may differ without any shape moving.
    bool changed = now.records != rayRevisions.records || now.structure != rayRevisions.structure;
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
        rayShapesKnown = rayShapesKnown && r.inputsKnown;
        if (r.shapeVersion != r.rayShapeVersion) {
            r.rayShapeVersion = r.shapeVersion;
            changed = true;
        }
    }
    if (changed) ++rayRevision;
    rayRevisions = now;  // refits move none of the revisions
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
