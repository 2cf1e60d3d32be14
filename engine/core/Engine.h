#pragma once
// The engine: owns the scenes and every subsystem, and runs frames.
//
// One frame, in this order (deterministic for the same inputs):
//   1. clocks advance (headless: a fixed 1/fps of real time per frame)
//   2. callbacks posted from other threads run (MainThreadDispatcher)
//   3. Start for components that woke up since the last frame
//   4. zero or more fixed physics steps, each with its trigger contacts
//   5. pointer events (UI buttons and colliders)
//   6. Start for components still not started, then Update for every
//      enabled component on an active node, in creation order
//   7. delayed calls (Invoke) that are due, in due-time then call order
//   8. routines that are due, in start order
//   9. tweens
//  10. end of frame: destroyed nodes and components are removed (OnDisable,
//      OnDestroy), then a requested scene switch happens
//
// Engine::Current() is the one running engine (a locator); tests create
// their own engines, one at a time.
#include <cstdint>
#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Device.h"
#include "engine/core/MainThreadDispatcher.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

namespace engine {

class Camera;
class Component;
class Node;
class PhysicsWorld;
class PointerInput;
class PreferencesStore;
class Scene;
class TweenSystem;
class UiSystem;
class InvokeScheduler;
class RoutineScheduler;

struct EngineOptions {
    int fps = 60;
    std::uint64_t seed = 0;
    // Empty: the default data folder ($XDG_DATA_HOME/dragonbow).
    std::filesystem::path dataDir;
    // False keeps preferences in memory only (unit tests that need no disk).
    bool persistentPreferences = true;
    float fixedDeltaTime = 0.02f;
    bool headless = true;
};

class Engine {
public:
    explicit Engine(EngineOptions options = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // Inline: components ask for the engine in their per-frame calls.
    static Engine& Current() { return current ? *current : NoEngine(); }
    static bool HasCurrent() { return current != nullptr; }

    const EngineOptions& Options() const { return options; }

    // Frames. Step() advances one frame of 1/fps seconds (headless clock);
    // Step(seconds) one frame of that much real time.
    void Step();
    void Step(double unscaledSeconds);
    void StepFrames(int frames);
    void StepSeconds(double seconds);  // frame by frame

    // Boots the start-up scene (build index 0) if no scene is loaded yet.
    void Boot();
    // Application focus: delivers OnApplicationPause to every component on an active node.
    void SetPaused(bool paused);
    bool Paused() const { return paused; }
    // Clean shutdown: flushes preferences and destroys every scene.
    void Shutdown();
    // Runs at a clean shutdown, after every component's OnDestroy and before
    // the preferences are flushed, in registration order (services that must
    // write out what they accepted).
    void AddShutdownHook(std::function<void()> hook);

    // Nodes. A node created without a parent becomes a root of the active scene
    // (or of the scene being built).
    Node* CreateNode(const std::string& name, Node* parent = nullptr);
    // Deferred to the end of the frame; references read as empty at once.
    void Destroy(Node* node);
    void Destroy(Component* component);
    // Every live component of the given class name, in creation order.
    std::vector<Component*> FindComponentsByClass(const std::string& className) const;
    // The most recently created live component of the class, or nullptr.
    Component* FindInstance(const std::string& className) const;
    // Depth-first over every live node of both scenes, calling `visit` for each.
    void ForEachNode(const std::function<void(Node&)>& visit) const;
    Node* FindNodeByName(const std::string& name) const;  // first match, active or not

    // Subsystems.
    TimeState& TimeNow() { return time; }
    const TimeState& TimeNow() const { return time; }
    RandomGenerator& Rng() { return rng; }
    DeviceInfo& Device() { return device; }
    const DeviceInfo& Device() const { return device; }
    MainThreadDispatcher& Dispatcher() { return dispatcher; }
    SceneManager& Scenes() { return scenes; }
    Scene* ActiveScene() const { return activeScene.get(); }
    Scene* PersistentScene() const { return persistentScene.get(); }
    PhysicsWorld& Physics() { return *physics; }
    PointerInput& Pointer() { return *pointer; }
    UiSystem& Ui() { return *ui; }
    TweenSystem& Tweens() { return *tweens; }
    PreferencesStore& Prefs() { return *prefs; }
    InvokeScheduler& Invokes() { return *invokes; }
    RoutineScheduler& Routines() { return *routines; }
    const std::filesystem::path& DataFolder() const { return dataFolder; }

    // The camera that renders the scene and casts pointer rays.
    Camera* MainCamera() const;
    void SetMainCamera(Camera* camera);

    // Registration of components; called by Node.
    void RegisterComponent(Component* component);

    // A process-wide count of hook calls (Awake, Start, Update, ...) and
    // frame phases: two reads that differ by one saw exactly one hook begin
    // in between, and no other phase. Caches shared by consecutive Updates
    // use it to know that nothing else ran.
    static std::uint64_t HookEpoch() { return hookEpoch; }
    // The component whose hook is running (the innermost), or nullptr.
    const Component* RunningHook() const { return runningHook; }

private:
    friend class Node;
    friend class Component;
    friend class Template;

    // Lifecycle plumbing (see Component.h for the hook order).
    void ActivateComponent(Component* component);
    void RefreshComponent(Component* component);
    void RefreshSubtree(Node* root);
    template <class Call>
    void CallHook(Component* component, const char* hook, const Call& call) {
        ++hookEpoch;
        struct Running {
            Component*& slot;
            Component* outer;
            ~Running() { slot = outer; }
        } running{runningHook, runningHook};
        runningHook = component;
        try {
            call();
        } catch (const std::exception& e) {
            ReportHookFailure(component, hook, e);
        }
    }
    static void ReportHookFailure(Component* component, const char* hook, const std::exception& e);
    // Current() without a running engine: reports it and aborts.
    [[noreturn]] static Engine& NoEngine();
    static inline Engine* current = nullptr;

    void RunFrame(double unscaledSeconds);
    // Starts woken components created before `bound` (a registration number).
    void StartComponents(std::uint64_t bound);
    void UpdateComponents();
    // Fills `awake` with the updaters active now.
    void CollectAwake();
    // The game time of the frame as a double, read once between two hooks
    // (only a hook can change it).
    struct DeltaRead {
        double seconds = 0.0;
        bool known = false;
        double Get() {
            if (!known) {
                seconds = static_cast<double>(Time::DeltaTime());
                known = true;
            }
            return seconds;
        }
    };
    // The frame's sum of a component that handed it over (SetUpdateSum);
    // false when Update must run instead.
    bool SumInstead(Component* c, DeltaRead& delta) const;
    // Where the update pass stands, outside its walks, so that one guard
    // around them reports a failing Update and goes on after it (a guard per
    // call would cost each Update a trip through JavaScript in the browser).
    struct UpdatePass {
        std::uint64_t limit;       // components registered from here on wait for the next frame
        std::uint64_t revision;    // the activation revision and the list the awake walk stands on
        std::uint64_t generation;
        std::size_t awakeAt = 0;   // the awake walk's entry whose Update ran last
        bool handOver = false;     // the whole list's walk took over
        std::size_t wholeAt = 0;   // from where it walks; then its entry whose Update ran last
        bool leftOut = false;      // a component turned out to have no Update of its own
        Component* running = nullptr;  // whose Update is running, while one runs
        bool afterHook = false;    // resume after the entry's Update (it failed and was noted)
        DeltaRead delta;           // read again after every Update
    };
    // Both walks of the pass from where `pass` stands; an Update's exception
    // leaves through here with `pass.running` set and the walk at its entry.
    void WalkUpdates(UpdatePass& pass);
    // True when an awake entry's Update is not called this frame: its gates
    // are shut, or the pass made its sum instead.
    bool PassesOver(Component* c, DeltaRead& delta) const;
    // One entry's Update, with CallHook's bookkeeping but not its guard.
    void RunUpdate(Component* c, UpdatePass& pass);
    // What the pass notes after an entry's Update, returned or failed.
    static void AfterUpdate(Component* c, UpdatePass& pass);
    void EndOfFrame();
    void ProcessDestruction();
    void SwitchScene(int buildIndex);
    void ProcessBackgroundLoads(bool& switchRequested, int& switchIndex);
    Scene* SceneForNewRoots() const;
    void DestroyNow(Node* node);

    EngineOptions options;
    TimeState time;
    RandomGenerator rng;
    DeviceInfo device;
    MainThreadDispatcher dispatcher;
    SceneManager scenes;
    std::filesystem::path dataFolder;

    std::unique_ptr<Scene> activeScene;
    std::unique_ptr<Scene> persistentScene;
    Scene* buildingScene = nullptr;

    std::unique_ptr<PreferencesStore> prefs;
    std::unique_ptr<PhysicsWorld> physics;
    std::unique_ptr<UiSystem> ui;
    std::unique_ptr<PointerInput> pointer;
    std::unique_ptr<TweenSystem> tweens;
    std::unique_ptr<InvokeScheduler> invokes;
    std::unique_ptr<RoutineScheduler> routines;

    // Every component ever registered that is not yet removed, in creation order.
    std::vector<Component*> components;
    // The same order, narrowed: woken and not yet started (a component joins
    // when it wakes); started and not known to leave Update out (it joins
    // when it starts). Most components never wake, on panels never shown.
    std::vector<Component*> unstarted;
    struct Updater {
        Component* component;
        std::uint64_t registration;  // the component's, read here without touching it
        // The component's IsActiveAndEnabled at activation revision `activeRevision`.
        std::uint64_t activeRevision;
        bool active;
    };
    std::vector<Updater> updaters;
    // Moved by every change of `updaters` (an insertion or a removal).
    std::uint64_t updatersGeneration = 0;
    // The entries of `updaters` active at activation revision
    // `awakeRevision`, the list then at `awakeGeneration` (the update pass's
    // short walk on a frame where nothing wakes or sleeps).
    struct Awake {
        Component* component;
        std::uint64_t registration;
    };
    std::vector<Awake> awake;
    std::uint64_t awakeRevision = ~std::uint64_t{0};
    std::uint64_t awakeGeneration = ~std::uint64_t{0};
    std::uint64_t nextRegistration = 0;
    static constexpr std::size_t kNoCursor = ~std::size_t{0};
    std::size_t startCursor = kNoCursor;  // StartComponents' place in `unstarted` while it runs
    // After a pass that started nothing: no component may start until
    // activity changes or a component comes.
    std::uint64_t unstartedIdleRevision = ~std::uint64_t{0};
    std::size_t unstartedIdleSize = 0;
    // RefreshSubtree's snapshots, one per nesting depth, kept for their capacity.
    std::vector<std::unique_ptr<std::vector<Ref<Component>>>> refreshBuffers;
    std::size_t refreshDepth = 0;
    std::vector<Node*> pendingDestroyNodes;
    std::vector<Component*> pendingDestroyComponents;
    Ref<Camera> mainCamera;
    Component* runningHook = nullptr;
    static inline std::uint64_t hookEpoch = 0;
    std::vector<std::function<void()>> shutdownHooks;
    Engine* previous = nullptr;
    bool paused = false;
    bool shutDown = false;
    bool booted = false;
};

}  // namespace engine
