#include "engine/core/Engine.h"

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/InvokeScheduler.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Camera.h"
#include "engine/input/PointerInput.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/PreferencesStore.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UiSystem.h"

namespace engine {
Engine::Engine(EngineOptions opts) : options(std::move(opts)) {
    previous = current;
    current = this;
    Time::clock = &time;
    time.fixedDeltaTime = options.fixedDeltaTime;
    rng.Seed(options.seed);
    dataFolder = DataFolder::Resolve(options.dataDir);
    if (options.persistentPreferences && DataFolder::Ensure(dataFolder)) {
        DataFolder::RemoveStaleTemporaryFiles(dataFolder);
        prefs = std::make_unique<PreferencesStore>(dataFolder / "prefs.sqlite");
    } else {
        prefs = std::make_unique<PreferencesStore>();
    }
    persistentScene = std::make_unique<Scene>(-1, "DontDestroyOnLoad", true);
    persistentScene->live = true;
    ++Node::activationRevision;
    // Until a registered scene loads, new nodes go to an untitled live scene.
    activeScene = std::make_unique<Scene>(-1, "Untitled");
    activeScene->live = true;
    physics = std::make_unique<PhysicsWorld>();
    ui = std::make_unique<UiSystem>();
    pointer = std::make_unique<PointerInput>(*this);
    // Presses reach the nearest collider under the pointer (or the body it belongs to).
    pointer->SetWorldPicker([this](const Vector3& origin, const Vector3& direction) {
        return physics->PickForPointer(origin, direction);
    });
    tweens = std::make_unique<TweenSystem>();
    invokes = std::make_unique<InvokeScheduler>();
    routines = std::make_unique<RoutineScheduler>();
}

Engine::~Engine() {
    Shutdown();
    routines.reset();
    invokes.reset();
    tweens.reset();
    pointer.reset();
    ui.reset();
    physics.reset();
    prefs.reset();
    if (current == this) {
        current = previous;
        Time::clock = current ? &current->time : nullptr;
    }
}

Engine& Engine::NoEngine() {
    std::fprintf(stderr, "error: no engine is running\n");
    std::abort();
}

void Engine::Shutdown() {
    if (shutDown) return;
    shutDown = true;
    // Hooks see a consistent world: everything is marked destroyed first,
    // then OnDisable / OnDestroy run, then memory goes.
    for (Scene* scene : {activeScene.get(), persistentScene.get()}) {
        if (!scene) continue;
        for (auto& root : scene->roots) Destroy(root.get());
    }
    ProcessDestruction();
    for (auto& hook : shutdownHooks) hook();
    shutdownHooks.clear();
    if (prefs) prefs->Save();
    activeScene.reset();
    persistentScene.reset();
}

void Engine::AddShutdownHook(std::function<void()> hook) { shutdownHooks.push_back(std::move(hook)); }

void Engine::Boot() {
    if (booted) return;
    booted = true;
    if (!scenes.Find(0)) {
        Log::Error("No start-up scene (build index 0) is registered");
        return;
    }
    SwitchScene(0);
}

void Engine::Step() { Step(1.0 / std::max(1, options.fps)); }

void Engine::Step(double unscaledSeconds) { RunFrame(unscaledSeconds); }

void Engine::StepFrames(int frames) {
    for (int i = 0; i < frames; ++i) Step();
}

void Engine::StepSeconds(double seconds) {
    const double frame = 1.0 / std::max(1, options.fps);
    const auto frames = static_cast<long>(seconds / frame + 0.5);
    for (long i = 0; i < frames; ++i) Step();
}

void Engine::RunFrame(double dt) {
    if (shutDown) return;
    if (dt < 0) dt = 0;
    // 1. clocks
    ++hookEpoch;
    time.frameCount += 1;
    time.unscaledDeltaTime = static_cast<float>(dt);
    time.unscaledTime += dt;
    time.realtimeSinceStartup += dt;
    const double gameDt = std::min(dt, static_cast<double>(time.maximumDeltaTime)) * time.timeScale;
    time.deltaTime = static_cast<float>(gameDt);
    time.time += gameDt;

    // 2. callbacks from other threads
    ++hookEpoch;
    dispatcher.Drain();

    // 3. starts (components created by a Start are started in the same pass)
    ++hookEpoch;
    StartComponents(~std::uint64_t{0});

    // 4. fixed physics steps: as many as the game clock has moved past them
    ++hookEpoch;
    const double fixed = time.fixedDeltaTime;
    while (fixed > 0 && time.fixedTime + fixed <= time.time + 1e-9) {
        time.fixedTime += fixed;
        time.inFixedStep = true;
        time.deltaTime = static_cast<float>(fixed);
        physics->Step(static_cast<float>(fixed));
        time.inFixedStep = false;
        time.deltaTime = static_cast<float>(gameDt);
    }

    // 5. pointer
    ++hookEpoch;
    pointer->ProcessFrame();

    // 6. starts and updates
    ++hookEpoch;
    UpdateComponents();

    // 7. delayed calls, 8. routines, 9. tweens
    ++hookEpoch;
    invokes->RunDue(time.time);
    ++hookEpoch;
    routines->RunDue(time);
    ++hookEpoch;
    tweens->Update(static_cast<float>(gameDt), static_cast<float>(dt));

    // 10. end of frame
    ++hookEpoch;
    EndOfFrame();
    ++hookEpoch;
}

void Engine::StartComponents(std::uint64_t bound) {
    if (unstartedIdleRevision == Node::ActivationRevision() && unstartedIdleSize == unstarted.size()) return;
    const std::uint64_t revision = Node::ActivationRevision();
    bool any = false;
    bool whole = true;
    // Awake during a Start inserts behind or ahead of the cursor (see ActivateComponent).
    for (startCursor = 0; startCursor < unstarted.size(); ++startCursor) {
        Component* c = unstarted[startCursor];
        if (c->registration >= bound) {
            whole = false;
            continue;
        }
        if (!c->started && c->IsActiveAndEnabled()) {
            c->started = true;
            any = true;
            if (!(c->missingHooks & Component::kNoUpdate)) {
                const auto at = std::lower_bound(updaters.begin(), updaters.end(), c->registration,
                                                 [](const Updater& u, std::uint64_t r) { return u.registration < r; });
                updaters.insert(at, Updater{c, c->registration, ~std::uint64_t{0}, false});
                ++updatersGeneration;
            }
            CallHook(c, "Start", [c] { c->Start(); });
        }
    }
    startCursor = kNoCursor;
    if (any) std::erase_if(unstarted, [](const Component* c) { return c->started; });
    // Nothing started and the whole list was looked at, with no hook run meanwhile.
    if (!any && whole && revision == Node::ActivationRevision()) {
        unstartedIdleRevision = revision;
        unstartedIdleSize = unstarted.size();
    }
}

// Inline: the update pass asks it of every summed entry each frame.
inline bool Engine::SumInstead(Component* c, DeltaRead& delta) const {
    // The expression of the components that hand over their sums
    // (Animator::Update): game time as a double, times the rate.
    const double seconds = delta.Get() * c->updateSumRate;
    if (!(seconds > 0.0)) return true;
    const double to = *c->updateSum + seconds;
    if (!(to < c->updateSumLimit)) return false;
    *c->updateSum = to;
    return true;
}

// Inline in both walks: a gated entry with its flags clear and a summed one
// below its bound cost their reads alone, and that is most of an idle frame.
inline bool Engine::PassesOver(Component* c, DeltaRead& delta) const {
    if (!c->UpdateGateOpen()) return true;
    return c->updateSum && SumInstead(c, delta);
}

void Engine::AfterUpdate(Component* c, UpdatePass& pass) {
    pass.delta.known = false;  // a hook may have changed the frame's time
    if (c->missingHooks & Component::kNoUpdate) pass.leftOut = true;
}

inline void Engine::RunUpdate(Component* c, UpdatePass& pass) {
    // CallHook's bookkeeping without its guard (the pass's is around it):
    // nothing here may need unwinding, so the call is a plain one.
    ++hookEpoch;
    Component* const outer = runningHook;
    runningHook = c;
    pass.running = c;
    c->Update();
    pass.running = nullptr;
    runningHook = outer;
    AfterUpdate(c, pass);
}

void Engine::UpdateComponents() {
    // Components created during this pass wait for the next frame.
    const std::uint64_t limit = nextRegistration;
    StartComponents(limit);
    ++hookEpoch;
    // The entries awake at the activation revision, while nothing wakes or
    // sleeps: every other entry was hidden then and still is. The first
    // change of activity or of the list hands over to the whole list, from
    // the entry after the last one updated.
    if (awakeRevision != Node::ActivationRevision() || awakeGeneration != updatersGeneration) CollectAwake();
    UpdatePass pass{limit, awakeRevision, updatersGeneration};
    // One guard for the pass: a failing Update is reported as CallHook
    // reports a hook's failure, and the walk goes on after its entry.
    Component* const outer = runningHook;
    for (;;) {
        try {
            WalkUpdates(pass);
            break;
        } catch (const std::exception& e) {
            runningHook = outer;
            if (!pass.running) throw;  // not an Update's: the pass ends, as it did unguarded
            Component* failed = std::exchange(pass.running, nullptr);
            ReportHookFailure(failed, "Update", e);
            AfterUpdate(failed, pass);
            pass.afterHook = true;
        } catch (...) {
            runningHook = outer;
            throw;
        }
    }
    if (pass.leftOut) {
        std::erase_if(updaters, [](const Updater& u) { return (u.component->missingHooks & Component::kNoUpdate) != 0; });
        ++updatersGeneration;
    }
}

void Engine::WalkUpdates(UpdatePass& pass) {
    // The walks keep their place in locals and hand the pass only what a
    // failure needs: the entry's index, stored before its Update.
    const std::uint64_t limit = pass.limit;
    bool resume = std::exchange(pass.afterHook, false);
    if (!pass.handOver) {
        const std::uint64_t revision = pass.revision;
        const std::uint64_t generation = pass.generation;
        bool handOver = false;
        bool updatedAny = false;
        std::uint64_t lastUpdated = 0;
        // After each Update: activity and the list change only while a hook runs.
        const auto updated = [&](const Awake& u) {
            lastUpdated = u.registration;
            updatedAny = true;
            handOver = Node::ActivationRevision() != revision || updatersGeneration != generation;
            return handOver;
        };
        std::size_t k = pass.awakeAt;
        // A resumed walk starts after its failed entry's Update.
        if (resume) updated(awake[k++]);
        // Every entry was registered before the pass began (the list is
        // collected at its start), so none is past `limit`. The list's place
        // and length are read again after each hook only (a sum written
        // between hooks cannot move them).
        const Awake* entries = awake.data();
        std::size_t count = awake.size();
        for (; !handOver && k < count; ++k) {
            const Awake u = entries[k];
            if (PassesOver(u.component, pass.delta)) continue;
            pass.awakeAt = k;
            RunUpdate(u.component, pass);
            entries = awake.data();
            count = awake.size();
            if (updated(u)) break;
        }
        // Even after the last awake entry: its Update may have woken later ones.
        if (!handOver) return;
        pass.handOver = true;
        if (updatedAny) {
            pass.wholeAt = static_cast<std::size_t>(
                std::upper_bound(updaters.begin(), updaters.end(), lastUpdated,
                                 [](std::uint64_t r, const Updater& u) { return r < u.registration; }) -
                updaters.begin());
        }
    } else if (resume) {
        ++pass.wholeAt;  // past the entry whose Update failed
    }
    // Only starts add to `updaters`, and none happens in this walk.
    for (std::size_t i = pass.wholeAt; i < updaters.size(); ++i) {
        Updater& u = updaters[i];
        if (u.registration >= limit) continue;
        // The entry's own copy of IsActiveAndEnabled: a hidden component is
        // passed over without being touched. Read before the hook runs (which
        // may reallocate the list), never after.
        const std::uint64_t now = Node::ActivationRevision();
        if (u.activeRevision != now) {
            u.active = u.component->IsActiveAndEnabled();
            u.activeRevision = now;
        }
        if (!u.active || PassesOver(u.component, pass.delta)) continue;
        pass.wholeAt = i;
        RunUpdate(u.component, pass);
    }
}

void Engine::CollectAwake() {
    const std::uint64_t revision = Node::ActivationRevision();
    awake.clear();
    for (Updater& u : updaters) {
        if (u.activeRevision != revision) {
            u.active = u.component->IsActiveAndEnabled();
            u.activeRevision = revision;
        }
        if (u.active) awake.push_back(Awake{u.component, u.registration});
    }
    awakeRevision = revision;
    awakeGeneration = updatersGeneration;
}

void Engine::ReportHookFailure(Component* component, const char* hook, const std::exception& e) {
    Log::Error(std::string(component->ClassName()) + "." + hook + " failed: " + e.what());
}

void Engine::RegisterComponent(Component* component) {
    component->registration = nextRegistration++;
    components.push_back(component);
}

void Engine::ActivateComponent(Component* c) {
    if (!c->IsAlive() || !c->node || !c->node->IsLive() || !c->node->ActiveInHierarchy()) return;
    if (!c->awoken) {
        c->awoken = true;
        ++Node::activationRevision;
        // Only a woken component can start; the list keeps creation order.
        const auto at = std::lower_bound(unstarted.begin(), unstarted.end(), c->registration,
                                         [](const Component* u, std::uint64_t r) { return u->registration < r; });
        if (startCursor != kNoCursor && static_cast<std::size_t>(at - unstarted.begin()) <= startCursor) ++startCursor;
        unstarted.insert(at, c);
        CallHook(c, "Awake", [c] { c->Awake(); });
    }
    RefreshComponent(c);
}

void Engine::RefreshComponent(Component* c) {
    if (!c->awoken) {
        ActivateComponent(c);
        return;
    }
    const bool want = c->IsActiveAndEnabled();
    if (want && !c->enabledState) {
        c->enabledState = true;
        CallHook(c, "OnEnable", [c] { c->OnEnable(); });
    } else if (!want && c->enabledState) {
        c->enabledState = false;
        CallHook(c, "OnDisable", [c] { c->OnDisable(); });
        // Routines stop when their node is hidden, as in the engine the game was written for.
        if (c->node && !c->node->ActiveInHierarchy()) routines->StopAll(c);
    }
}

void Engine::RefreshSubtree(Node* root) {
    // Snapshot first: hooks may add, move or destroy nodes. Hooks may also
    // refresh other subtrees, so each nesting depth has its own buffer.
    if (refreshDepth == refreshBuffers.size()) refreshBuffers.push_back(std::make_unique<std::vector<Ref<Component>>>());
    std::vector<Ref<Component>>& list = *refreshBuffers[refreshDepth];
    //
    // Outside any other walk, every component below a hidden node (one whose
    // own activeSelf is false) is disabled or was never woken: hiding a node
    // walks its whole subtree, a node given a new parent is walked, and a
    // component woken or enabled there stays off. Such a child's subtree
    // would only be looked at, so it is left out: a pooled arrow's unused
    // looks are most of its nodes. While another walk is still under way
    // (a hook changed activity) that is not yet so, and every node is taken.
    struct Collect {
        // Depth first, a node's components before its children's.
        static void Walk(const Node* n, bool skipHidden, std::vector<Ref<Component>>& out) {
            for (auto& c : n->components) out.emplace_back(c.get());
            for (auto& child : n->children) {
                if (skipHidden && !child->activeSelf) continue;
                Walk(child.get(), skipHidden, out);
            }
        }
    };
    Collect::Walk(root, refreshDepth == 0, list);
    ++refreshDepth;
    struct Leave {
        std::size_t& depth;
        std::vector<Ref<Component>>& list;
        ~Leave() {
            list.clear();
            --depth;
        }
    } leave{refreshDepth, list};
    for (std::size_t i = 0; i < list.size(); ++i) {
        Component* c = list[i].Get();
        if (!c) continue;
        if (!c->awoken)
            ActivateComponent(c);
        else
            RefreshComponent(c);
    }
}

Node* Engine::CreateNode(const std::string& name, Node* parent) {
    std::unique_ptr<Node> node(new Node(name));
    Node* raw = node.get();
    if (parent && parent->IsAlive()) {
        raw->parent = parent;
        raw->scene = parent->scene;
        parent->children.push_back(std::move(node));
        raw->ParentChanged();
    } else {
        SceneForNewRoots()->AddRoot(std::move(node));
    }
    return raw;
}

Scene* Engine::SceneForNewRoots() const { return buildingScene ? buildingScene : activeScene.get(); }

void Engine::Destroy(Node* node) {
    if (!node || !node->IsAlive()) return;
    node->MarkDeadRecursive();
    pendingDestroyNodes.push_back(node);
}

void Engine::Destroy(Component* component) {
    if (!component || !component->IsAlive()) return;
    component->MarkDead();
    ++Node::structureRevision;
    ++Node::activationRevision;
    pendingDestroyComponents.push_back(component);
}

void Engine::EndOfFrame() {
    ProcessDestruction();
    bool switchRequested = false;
    int switchIndex = 0;
    if (scenes.immediate) {
        switchRequested = true;
        switchIndex = *scenes.immediate;
        scenes.immediate.reset();
    }
    ProcessBackgroundLoads(switchRequested, switchIndex);
    if (switchRequested) SwitchScene(switchIndex);
}

void Engine::ProcessDestruction() {
    // Destruction may cascade (OnDestroy destroying more); run until quiet.
    while (!pendingDestroyNodes.empty() || !pendingDestroyComponents.empty()) {
        std::vector<Node*> nodes;
        nodes.swap(pendingDestroyNodes);
        std::vector<Component*> comps;
        comps.swap(pendingDestroyComponents);

        // Drop nodes whose ancestor goes too: the ancestor takes them along.
        // `removing` marks this round's nodes, then the components finished.
        for (Node* n : nodes) n->removing = true;
        const auto dying = [](const Node* from) {
            for (const Node* p = from; p; p = p->parent) {
                if (p->removing) return true;
            }
            return false;
        };
        std::vector<Node*> tops;
        for (Node* n : nodes) {
            if (!dying(n->parent)) tops.push_back(n);
        }
        bool anyGone = false;
        auto finish = [&](Component* c) {
            if (c->enabledState) {
                c->enabledState = false;
                CallHook(c, "OnDisable", [c] { c->OnDisable(); });
            }
            if (c->awoken) CallHook(c, "OnDestroy", [c] { c->OnDestroy(); });
            invokes->Cancel(c);
            routines->StopAll(c);
            c->removing = true;
            anyGone = true;
        };
        for (Component* c : comps) {
            // A component whose node also goes is finished with the node.
            if (!dying(c->node)) finish(c);
        }
        struct Walk {
            static void Finish(Node* n, decltype(finish)& f) {
                for (auto& c : n->components) f(c.get());
                for (auto& child : n->children) Finish(child.get(), f);
            }
        };
        for (Node* top : tops) Walk::Finish(top, finish);
        for (Node* n : nodes) n->removing = false;
        if (anyGone) {
            const auto isGone = [](const Component* c) { return c->removing; };
            std::erase_if(components, isGone);
            std::erase_if(unstarted, isGone);
            std::erase_if(updaters, [](const Updater& u) { return u.component->removing; });
            ++updatersGeneration;
        }
        if (mainCamera.Get() == nullptr) mainCamera.Reset();
        for (Component* c : comps) {
            if (!c->removing) continue;
            Node* n = c->node;
            if (!n) continue;
            std::erase_if(n->components, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
        }
        for (Node* top : tops) {
            std::unique_ptr<Node> owned = top->DetachFromParent();
            owned.reset();
        }
    }
}

void Engine::ProcessBackgroundLoads(bool& switchRequested, int& switchIndex) {
    std::shared_ptr<AsyncOperation> activated;
    for (auto& pending : scenes.background) {
        const double elapsed = time.unscaledTime - pending.startedAt;
        const float share = pending.loadSeconds <= 0 ? 1.0f : static_cast<float>(elapsed / pending.loadSeconds);
        pending.operation->progress = std::min(0.9f, 0.9f * std::max(0.0f, share));
        if (!switchRequested && pending.operation->progress >= 0.9f && pending.operation->allowSceneActivation) {
            switchRequested = true;
            switchIndex = pending.buildIndex;
            activated = pending.operation;
        }
    }
    if (activated) {
        std::erase_if(scenes.background, [&](const SceneManager::Pending& p) { return p.operation == activated; });
        SwitchScene(switchIndex);
        activated->progress = 1.0f;
        activated->isDone = true;
        switchRequested = false;
    }
}

void Engine::SwitchScene(int buildIndex) {
    const SceneDefinition* def = scenes.Find(buildIndex);
    if (!def) {
        Log::Error("Scene with build index " + std::to_string(buildIndex) + " is not registered");
        return;
    }
    booted = true;
    // Tear the old scene down completely (hooks included) before the new one is built.
    if (activeScene) {
        for (auto& root : activeScene->roots) Destroy(root.get());
        ProcessDestruction();
    }
    auto next = std::make_unique<Scene>(def->buildIndex, def->name);
    buildingScene = next.get();
    try {
        def->build(*this);
    } catch (const std::exception& e) {
        Log::Error("Building scene '" + def->name + "' failed: " + e.what());
    }
    buildingScene = nullptr;
    activeScene = std::move(next);
    activeScene->live = true;
    ++Node::activationRevision;
    std::vector<Ref<Node>> roots;
    for (auto& r : activeScene->roots) roots.emplace_back(r.get());
    for (auto& r : roots) {
        if (r) RefreshSubtree(r.Get());
    }
}

void Engine::SetPaused(bool value) {
    paused = value;
    const std::size_t count = components.size();
    for (std::size_t i = 0; i < count && i < components.size(); ++i) {
        Component* c = components[i];
        if (c && c->IsAlive() && c->awoken && c->node && c->node->IsLive() && c->node->ActiveInHierarchy()) {
            CallHook(c, "OnApplicationPause", [c, value] { c->OnApplicationPause(value); });
        }
    }
}

std::vector<Component*> Engine::FindComponentsByClass(const std::string& className) const {
    std::vector<Component*> out;
    for (Component* c : components) {
        if (c && c->IsAlive() && c->node && c->node->IsLive() && className == c->ClassName()) out.push_back(c);
    }
    return out;
}

Component* Engine::FindInstance(const std::string& className) const {
    auto all = FindComponentsByClass(className);
    return all.empty() ? nullptr : all.back();
}

void Engine::ForEachNode(const std::function<void(Node&)>& visit) const {
    std::function<void(Node&)> walk = [&](Node& n) {
        if (!n.IsAlive()) return;
        visit(n);
        for (auto& c : n.children) walk(*c);
    };
    for (Scene* s : {activeScene.get(), persistentScene.get()}) {
        if (!s) continue;
        for (auto& r : s->roots) walk(*r);
    }
}

Node* Engine::FindNodeByName(const std::string& name) const {
    Node* found = nullptr;
    ForEachNode([&](Node& n) {
        if (!found && n.Name() == name) found = &n;
    });
    return found;
}

Camera* Engine::MainCamera() const { return mainCamera.Get(); }
void Engine::SetMainCamera(Camera* camera) { mainCamera = Ref<Camera>(camera); }

}  // namespace engine
