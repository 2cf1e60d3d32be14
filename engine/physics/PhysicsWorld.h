#pragma once
// The physics world of one engine: the registry of colliders, the trigger
// contact pass run once per fixed step, and ray casts.
//
// Contact pass (Step). A pair of colliders is "in contact" in a step when both
// take part (enabled, alive, node active in a live scene), at least one is a
// trigger, they belong to different owners (the attached rigid body, or the
// node itself for colliders without a body) and their shapes overlap,
// touching included. No rigid body is needed for a contact. Per pair:
//   OnTriggerEnter  in the first step the pair is in contact,
//   OnTriggerStay   once in every later step it stays in contact,
//   OnTriggerExit   in the first step it is not (a collider disabled, hidden,
//                   destroyed, moved apart, or no longer a trigger).
// Each event goes to A's side, then B's side (A has the smaller InstanceId).
// A side is every component of the collider's node and, when the attached
// body sits on another node, every component of the body's node, each one
// only if it IsActiveAndEnabled() when its turn comes.
//
// In an Exit, Contact::thisCollider, ::other and ::otherNode read as empty
// when that object was destroyed; otherTag keeps the last known tag.
//
// Order within a step (deterministic): all Exits, then all Enters, then all
// Stays; inside each group pairs by (smaller InstanceId, larger InstanceId).
//
// Handlers may destroy nodes, disable colliders or move things while events
// are delivered. Receivers are re-checked right before each call. An Enter or
// Stay is skipped once either collider of its pair stopped taking part
// earlier in the same step; the pair then ends (Exit) in the next step, or,
// when no side got its Enter at all, the pair is forgotten as if it never
// began. Contacts found in a step use the placements at its start.
//
// Between steps the world keeps, per collider, its placement, shape and
// bounds (rebuilt only when the node or an ancestor moved or the collider's
// shape fields changed) and its owner (looked up again only when components
// or parents changed anywhere). While none of the engine-wide revisions
// moved (colliders registered or gone, activity, parents and components,
// world placements, tags, collider fields, layers), a step takes the
// previous step's proxies and overlaps as they are; while only placements
// moved, it keeps the proxies and refits those colliders whose chain did
// (the rest keep theirs, index for index). Broad phase: up to 64
// colliders taking part, every pair in InstanceId order, so the pairs come
// out sorted: a pair neither of whose colliders changed shape, trigger or
// owner keeps the previous step's answer, exact test included (followed to
// its new indices when colliders came or went; retested when the axis of
// widest spread turned); a collider that changed is tested only against
// those whose loose bounds (its bounds grown by a margin, kept until they
// leave it) meet its own, and only one whose bounds left its loose bounds
// compares those with every other's, four at a time; up to a few hundred, bounds swept along the
// axis of widest spread (the order of the previous step, insertion-sorted:
// little moves between steps); above that, a uniform grid of cells about
// twice the mean collider size, whose pairs come out per collider in
// InstanceId order, so the contact list stays sorted without a sort of all
// pairs. All three find the same pairs and give the same events.
// Narrow phase: WorldShape, each pair in the same argument order as a sweep
// along the axis of widest spread would give. A step allocates nothing once
// its buffers have grown to the crowd.
//
// Delivery. What a pair's events need of a collider (its references, the
// body it is heard through, which components may handle contacts and which
// hooks they all leave out, whether it takes part) is kept once per
// collider, not per pair; a pair holds only ids, the two colliders' entries,
// and the tags and body versions of the step it was last found in, which is
// what an Exit reads. Sides whose components all leave out the event, and
// components whose stay tags (Component::SetTriggerStayTags) leave out the
// other's tag, cost no Contact. What a side takes of stays is also kept as
// one word per side (its gate): the merge sets apart the stays someone may
// take, and the stays loop reads gates rather than sides, so the crowd's
// unheard stays cost a look each. A gate reads which of the side's stayers
// are active and enabled (only those would be called): none, and the side
// takes no stay. A gate holds while none of the structure, tag, stay-tag
// and activation revisions moved; once one moves (a handler renamed a
// node, added a component, hid one), the gates are rebuilt and every later
// stay is looked at again. A stay the gate vouches for (the lone awake
// stayer takes the other's tag) goes to that stayer without Deliver's
// checks. A side with more candidates than it keeps takes Deliver's slow
// path only until its calls taught it enough to keep them. The Contact
// handed over is one of two kept ones (for A's side, for B's side); its
// references are views of the ones the colliders' entries hold (which
// outlast the call: the pair holds its entries), so handing one over
// changes no shared count.
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "engine/core/Object.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/WorldShape.h"

namespace engine {

class Collider;
class Component;
class Node;
class RigidBody;

class PhysicsWorld {
public:
    // Layer masks are bit masks: bit n stands for layer n.
    static constexpr int kAllLayers = -1;
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // One fixed physics step: contact begin / continue / end for this step.
    void Step(float fixedDeltaTime);

    // How a step finds the pairs whose bounds meet. Every kind finds the
    // same pairs (and so the same events): Automatic picks the cheapest by
    // the number of colliders taking part; the others are for tests and
    // benchmarks that set the kinds side by side. EveryPair applies up to
    // 64 colliders taking part; with more, a sweep runs instead.
    enum class BroadPhase { Automatic, EveryPair, Sweep, Grid };
    void SetBroadPhase(BroadPhase kind) { broadPhase = kind; }

    // Called by Collider::Awake / OnDestroy; registering twice is harmless.
    void Register(Collider* collider);
    void Unregister(Collider* collider);

    // Nearest hit along the ray within maxDistance, against colliders that take
    // part and whose layer is in `layerMask` (triggers included). Ties go to the
    // older collider. A zero direction is an error and hits nothing.
    std::optional<RaycastHit> Raycast(const Vector3& origin, const Vector3& direction,
                                      float maxDistance = kInfinity, int layerMask = kAllLayers) const;
    // Every hit, nearest first (ties: older collider first).
    std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction,
                                       float maxDistance = kInfinity, int layerMask = kAllLayers) const;

    // The node a pointer press along the ray goes to: the nearest hit
    // collider's attached body's node, or the collider's own node without a
    // body; nullptr when nothing is hit. This is the input's world picker.
    Node* PickForPointer(const Vector3& origin, const Vector3& direction, int layerMask = kAllLayers) const;

    // Registered colliders that are still alive.
    int ColliderCount() const;
    // Pairs in contact as of the last step.
    int ContactCount() const { return static_cast<int>(contacts.size()); }
    bool InContact(const Collider& a, const Collider& b) const;

    // Anything that can change what a ray cast finds (a collider added,
    // removed, enabled, hidden, moved or reshaped, its layer, components or
    // parents changed) since the previous call gives a new value. Checks
    // every collider: meant to be called once for a batch of casts.
    std::uint64_t RaycastRevision();

private:
    static constexpr std::uint32_t kNoSide = ~std::uint32_t{0};
    // Counts a side's body changes; read only for equality with a pair's
    // copy (refreshed every step the pair is found, so it cannot lag a
    // whole wrap) and for its lowest bit.
    using BodyVersion = std::uint16_t;
    struct Record {
        Collider* raw = nullptr;  // identity only; never dereferenced without `ref`
        Ref<Collider> ref;        // empty once unregistered: the next step drops the record
        std::uint64_t id = 0;
        std::uint32_t side = 0;  // in `sides`; kNoSide once unregistered
        // Kept between steps; what every step compares first.
        std::uint64_t stamp = 0;  // the node's ChainStamp when `shape` was built
        Collider::ShapeInputs inputs;
        std::uint64_t inputsRevision = ~std::uint64_t{0};  // Collider::FieldRevision() when `inputs` were read
        std::uint64_t shapeVersion = 0;
        bool shapeValid = false;
        bool inputsKnown = false;
        std::uint64_t ownerRevision = ~std::uint64_t{0};
        // The structure and tag revisions its side was last refreshed at.
        std::uint64_t sideStructure = ~std::uint64_t{0};
        std::uint64_t sideTag = ~std::uint64_t{0};
        const void* owner = nullptr;
        Node* bodyNode = nullptr;  // set when the body is on another node
        Aabb bounds;  // of the shape, widened by the contact slop
        // Bounds with room to move, for the test of every pair: kept until
        // `bounds` leave them.
        Aabb loose;
        bool looseKnown = false;
        Collider::Pose pose;
        WorldShape shape;
        // What the last RaycastRevision saw.
        std::uint64_t rayShapeVersion = ~std::uint64_t{0};
        int rayLayer = 0;
        int rayNodeLayer = 0;
        bool rayPart = false;
    };
    // The engine-wide revisions a step's proxies or a RaycastRevision were
    // built at. While none moved, every collider's placement, shape fields,
    // layers, participation, owner and tag stand, and so does what was built
    // from them (a shape whose inputs are unknown excepted).
    struct Revisions {
        std::uint64_t records = ~std::uint64_t{0};
        std::uint64_t activation = 0;
        std::uint64_t structure = 0;
        std::uint64_t transform = 0;
        std::uint64_t tag = 0;
        std::uint64_t fields = 0;
        std::uint64_t layers = 0;
        bool operator==(const Revisions&) const = default;
    };
    struct Proxy {
        Aabb bounds;
        const void* owner = nullptr;
        float lo = 0.0f;  // bounds along the axis of widest spread
        std::uint64_t shapeVersion = 0;
        std::uint64_t id = 0;
        std::uint32_t record = 0;
        std::uint32_t side = 0;
        bool trigger = false;
        bool big = false;  // too large or not finite for the grid
        // The side's tag (Node::TagId) and body version as of this step.
        std::int16_t tag = 0;  // PairTag
        BodyVersion bodyVersion = 0;
        // The grid's copy of the record's shape, beside what the pair tests
        // read first (the records are large and scattered; the grid's narrow
        // phase reads these in turn). A sweep reads the records'.
        WorldShape shape;
    };
    // A proxy's node and the chain stamp its shape was built at, side by
    // side for the steps where only placements moved.
    struct ProxyChain {
        const Node* node = nullptr;
        std::uint64_t stamp = 0;
    };
    struct SweepItem {
        Aabb bounds;
        const void* owner = nullptr;
        float lo = 0.0f;  // bounds on the sweep axis
        float hi = 0.0f;
        std::uint32_t proxy = 0;
        bool trigger = false;
    };
    // What a collider's contact events need, kept while the collider is
    // registered or any pair still refers to it (its Exit comes after it is gone).
    struct alignas(64) Side {
        // Everything a step asks of a side before it calls anyone, in one
        // cache line (a crowd's stays mostly end here).
        // Whether the collider takes part, as of Node::ActivationRevision() == partRevision.
        std::uint64_t partRevision = ~std::uint64_t{0};
        // The components (node's, then the latest body's) that may still
        // handle a contact event (not all kNoTrigger* bits set), as of
        // Node::StructureRevision() == handledRevision; more than fit: -1.
        std::uint64_t handledRevision = ~std::uint64_t{0};
        int candidateCount = 0;
        int stayerCount = 0;  // the candidates that still take stays
        BodyVersion handledBody = 0;
        unsigned missingAll = 0;        // kNo* bits every candidate has
        BodyVersion bodyVersion = 0;  // bodies[bodyVersion & 1] is the latest
        int tag = 0;                    // Node::TagId as of the latest step it took part
        bool part = false;
        // Who gets called: the candidates, and those of them that still
        // take stays (the rest left OnTriggerStay out), in order.
        static constexpr int kMaxCandidates = 8;
        Component* candidates[kMaxCandidates] = {};
        Component* stayers[kMaxCandidates] = {};
        // What a collider's contact events need, kept while the collider is
        // registered or any pair still refers to it (its Exit comes after it
        // is gone); the Contact lends views of these.
        Ref<Collider> collider;
        Ref<Node> node;
        // The body's node (when on another node) as of the latest step the
        // collider took part, and the one before: a pair that ends reads the
        // one of the step it was last seen in.
        Ref<Node> bodies[2];
        Node* bodyRaws[2] = {nullptr, nullptr};
        std::uint32_t users = 0;  // its record and the pairs that refer to it
    };
    // A crowd keeps tens of thousands of these and streams them three times
    // a step: 32 bytes each.
    struct ContactPair {
        std::uint64_t idA = 0;
        std::uint64_t idB = 0;
        std::uint32_t sideA = 0;
        std::uint32_t sideB = 0;
        // Last known (Node::TagId, or kTagBeyondPair for one too large to
        // keep here) and body versions, as of the last step the pair was found.
        std::int16_t tagA = 0;
        std::int16_t tagB = 0;
        BodyVersion bodyA = 0;
        BodyVersion bodyB = 0;
    };
    static constexpr std::int16_t kTagBeyondPair = std::numeric_limits<std::int16_t>::min();
    static std::int16_t PairTag(int tag) {
        return tag >= 0 && tag <= std::numeric_limits<std::int16_t>::max() ? static_cast<std::int16_t>(tag)
                                                                            : kTagBeyondPair;
    }
    // A pair found in a step, as the contact list keeps it: the sides' tags
    // and body versions of the step come with it, so the merge reads no side.
    using Overlap = ContactPair;
    enum class Event { Enter, Stay, Exit };

    // Brings the record's placement, shape and bounds up to date.
    void Refit(Record& record) const;
    // Refit for the node's ChainStamp, known to be `stamp`.
    void RefitAt(Record& record, std::uint64_t stamp) const;
    void RefreshOwner(Record& record, Collider& collider) const;
    Revisions CurrentRevisions() const;
    void BuildProxies();
    // BuildProxies when only placements moved since the last build: refits
    // the colliders whose chain moved, in place. False when more changed.
    bool RefitMovedProxies();
    void FindOverlaps();
    void TestPair(std::uint32_t p, std::uint32_t q);
    // TestPair for bounds known to overlap.
    [[gnu::always_inline]] void TestOverlappingPair(std::uint32_t p, std::uint32_t q);
    void SweepOverlaps();
    // Every pair, keeping the answers of pairs whose colliders did not change.
    void EveryPairOverlaps();
    // Appends to out[count..] the grid entries in [from, end) whose bounds
    // overlap `bounds`; out must have room for end - from + kCellPad more.
    std::size_t CollectOverlapping(const Aabb& bounds, std::size_t from, std::size_t end, std::uint32_t* out,
                                   std::size_t count) const;
    std::uint32_t NewSide();
    void ReleaseSide(std::uint32_t side);
    void ReleasePair(ContactPair& pair);
    void RefreshSide(Side& side, const Record& record);
    // The side's missingAll and stayers from its candidates' hooks now.
    static void RefreshLeftOut(Side& side);
    // The side's candidates from the nodes' components now (node's, then
    // body's); false, leaving the side as it was, when more than fit.
    static bool CollectCandidates(Side& side, const Node* const* nodes);
    // Whether the side's collider takes part, as of the activation revision
    // (asked a few times per pair delivered: the kept answer is read inline).
    bool TakesPart(std::uint32_t side) {
        const Side& s = sides[side];
        return s.partRevision == Node::ActivationRevision() ? s.part : RefreshPart(side);
    }
    bool RefreshPart(std::uint32_t side);
    void Deliver(Event event, ContactPair& pair, bool sideA);
    // The other's tag as the pair last saw it (Deliver's stored tag).
    int StoredOtherTag(const ContactPair& pair, bool sideA) const;
    // The kept Contact for the side, pointed at the pair's colliders.
    const Contact& ContactFor(std::uint32_t selfIndex, std::uint32_t otherIndex, bool sideA, int otherTag);
    // After hooks were called on a side's candidates: what their defaults
    // marked left out, taken in. True when the side's knowledge changed.
    bool LearnFromCalls(std::uint32_t selfIndex, std::uint64_t revision, int candidates, Component* const* called,
                        int count, unsigned leftOut);
    // A stay the stays loop lets through: straight to the lone awake stayer when
    // the side's gate vouches for it, else Deliver. True when the side may
    // have learned something (its gate is then to be looked at again).
    bool DeliverStay(ContactPair& pair, bool sideA);
    // Step's merge and delivery, while `stepping` is set.
    void StepContacts();
    // From the side alone, as it stands: nobody on it takes this stay (no
    // candidate, none awake that takes stays, or a lone awake stayer whose stay tags
    // leave out the other's). False when unsure: what the side knows is
    // stale (Deliver refreshes it first) or the candidates must be asked.
    bool StayGoesNowhere(const ContactPair& pair, bool sideA) const;
    // What StayGoesNowhere answers for a side, whatever the other's tag, as
    // one word per side (the stays loop reads these instead of the sides).
    // Valid while the revisions read (gateRevisions) stand and the side was
    // not handed an event since: Deliver is where a side learns.
    struct StayGate {
        std::uint64_t admits = 0;  // tags (bit t: tag t) that may reach someone
        bool ask = false;          // unsure: Deliver decides
        std::uint8_t taker = 0;    // admits: the stayer (in Side::stayers) they reach
    };
    // The revisions a gate reads.
    struct GateRevisions {
        std::uint64_t structure = 0;
        std::uint64_t tag = 0;
        std::uint64_t stayTags = 0;
        std::uint64_t activation = 0;  // which stayers are awake
        bool operator==(const GateRevisions&) const = default;
    };
    static GateRevisions CurrentGateRevisions();
    StayGate GateOf(const Side& side) const;
    void BuildStayGates();
    // The gates brought up to date at a step's start: all of them after a
    // gate revision moved, else those of the sides touched since.
    void RefreshStayGates();
    // The side's gate may answer otherwise now (the side changed).
    void GateStale(std::uint32_t side) {
        if (side < gateStale.size() && gateStale[side] == 0) {
            gateStale[side] = 1;
            staleGates.push_back(side);
        }
    }
    static bool GateTurnsDown(const StayGate& gate, int tag) {
        return !gate.ask && !(tag >= 0 && tag < 64 && ((gate.admits >> tag) & 1u) != 0);
    }
    bool MaskAdmits(const Collider& collider, int layerMask) const;
    void CastAll(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                 bool nearestOnly, std::vector<RaycastHit>& out) const;

    std::shared_ptr<PhysicsWorld*> token;
    mutable std::vector<Record> records;  // sorted by id
    std::vector<ContactPair> contacts;     // sorted by (idA, idB)
    std::vector<Side> sides;
    std::vector<std::uint32_t> freeSides;
    Contact scratches[2];  // handed to A's side, to B's side
    std::uint64_t stepTagRevision = 0;  // Node::TagRevision() when this step's tags were read
    std::uint64_t rayRevision = 0;
    Revisions proxyRevisions;  // when the proxies were last built
    Revisions rayRevisions;    // when RaycastRevision last looked at every collider
    bool proxyShapesKnown = false;
    bool rayShapesKnown = false;
    // Bumped when `records` gains or loses an entry; with unchanged proxies
    // the previous step's overlaps still hold, and ray casts may differ.
    std::uint64_t recordsVersion = 0;
    std::uint64_t overlapsRecordsVersion = ~std::uint64_t{0};
    bool proxiesChanged = true;
    // The contact list holds every pair the last step found (it forgot none).
    bool contactsAreOverlaps = true;
    // This step found what the last found, and the contact list stands for it.
    bool overlapsAreContacts = false;
    // Proxies that meet as before, with a tag or body changed: the kept overlaps read them again.
    bool overlapTagsStale = false;
    std::vector<Proxy> previousProxies;
    bool stepping = false;

    // Step buffers, kept for their capacity.
    std::vector<Proxy> proxies;
    std::vector<ProxyChain> proxyChains;  // by proxy
    std::vector<Overlap> overlaps;
    std::vector<std::uint32_t> cellFill;    // where each bucket's next entry goes while filling
    std::vector<std::uint32_t> cellCursor;  // each bucket's first entry past the proxy being queried
    std::vector<std::uint64_t> foundBits;   // the partners found for one proxy, by index
    std::uint32_t foundLo = 0;              // the words of foundBits in use
    std::uint32_t foundHi = 0;
    std::vector<std::uint32_t> sweepOrder;  // proxies by (lower bound on the axis, index), kept for the next step
    std::vector<SweepItem> sweepItems;
    std::vector<std::uint32_t> visited;
    std::vector<std::uint32_t> candidates;  // one proxy's grid partners whose bounds overlap
    std::vector<std::uint32_t> bigProxies;
    std::vector<std::uint32_t> cellStart;
    // The grid's entries, bucket by bucket: the proxy, and its bounds by
    // plane (min x, max x, min y, max y, min z, max z; cellStride apart).
    static constexpr std::size_t kCellPad = 4;
    std::vector<std::uint32_t> cellProxies;
    std::vector<float> cellPlanes;
    std::size_t cellStride = 0;
    std::vector<std::uint64_t> cellKeys;  // (bucket << 32 | proxy) while filling
    std::vector<ContactPair> exits;
    std::vector<std::uint32_t> enters;
    std::vector<std::uint32_t> loudStays;  // the stays someone may take, as the merge saw the sides
    std::vector<std::uint8_t> forget;
    std::vector<StayGate> stayGates;  // by side
    GateRevisions gateRevisions;  // when the gates were built
    std::uint64_t gateStepTag = ~std::uint64_t{0};  // stepTagRevision when they were built
    std::vector<std::uint8_t> gateStale;  // by side: touched since its gate was made
    std::vector<std::uint32_t> staleGates;
    int sweepAxis = 0;
    BroadPhase broadPhase = BroadPhase::Automatic;
    // The test of every pair, kept between steps, by proxy index: which of
    // the later proxies each one met (exact test included), and which
    // proxies' loose bounds (Record::loose) its loose bounds meet (both
    // ways); valid while bruteKnown, for the bruteCount proxies of its step,
    // the answers on bruteAxis.
    bool bruteKnown = false;
    int bruteAxis = 0;
    std::uint32_t bruteCount = 0;
    std::vector<std::uint64_t> bruteHits = std::vector<std::uint64_t>(64);
    std::uint64_t bruteHitRows = 0;  // the rows of bruteHits that are not empty
    // Which of the first 64 proxies are triggers, by index (as BuildProxies made them).
    std::uint64_t proxyTriggers = 0;
    std::vector<std::uint64_t> bruteNear = std::vector<std::uint64_t>(64);
    std::vector<std::uint64_t> bruteRowsKept;
    std::uint32_t bruteOldIndex[64] = {};  // this step's proxy's index in the last step's, when there
    std::vector<std::uint32_t> bruteNewIndex;  // and the other way round
    std::vector<float> brutePlanes = std::vector<float>(6 * (64 + 4));  // the loose bounds by plane
    // What the last BuildProxies found: the proxies are last build's
    // colliders at the same indices, and which of them (bit per index, up to
    // 64) changed shape, trigger or owner since.
    bool sameProxyIndices = false;
    std::uint64_t movedProxies = ~std::uint64_t{0};
    // Gives each built shape a number of its own in this world.
    mutable std::uint64_t shapeVersions = 0;
    // The pose last folded (Refit), and the node and chain stamp it is of.
    mutable Collider::Pose pose;
    mutable const Node* poseNode = nullptr;
    mutable std::uint64_t poseStamp = 0;
    float cellSize = 1.0f;
    Vector3 gridOrigin;
    std::uint32_t bucketMask = 0;
};

}  // namespace engine
