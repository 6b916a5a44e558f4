#pragma once

// The engine's object runtime: lists of per-frame steps, pending starts, timed calls, routines, scenes and
// destruction. Engine-internal; game code uses object.h, component.h, routine.h, scene.h and loop.h.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/scene/loop.h"
#include "engine/scene/object.h"
#include "engine/scene/routine.h"
#include "engine/scene/scene.h"

namespace engine {

struct RoutineRoot {
    uint64_t id = 0;
    Ref<Component> owner;
    bool owned = false;
    bool manual = false;
    bool killed = false;
    bool done = false;
    Routine::Handle top;
    Routine::Handle leaf;
    Wait wait;
};

class Runtime {
public:
    enum Step : uint8_t { FrameStep = 1, LateFrameStep = 2, PhysicsStepStep = 4, AllSteps = 7 };
    /// The calls the physics world makes to the components of a pair's objects.
    enum Hook : uint8_t {
        TriggerEnterHook = 1,
        TriggerExitHook = 2,
        ContactEnterHook = 4,
        ContactStayHook = 8,
        ContactExitHook = 16,
        AllHooks = 31
    };

    static Runtime& Get();

    // Objects
    Object& Create(std::string name, Object* parent, bool deferCreation);
    void Activate(Object& root);
    void RefreshActive(Object& object);
    static bool ShouldBeActive(const Object& object);
    void Reparent(Object& object, Object* parent, bool keepWorldPose);
    void MarkForDestruction(Object& object, float delay);
    void MarkForDestruction(Component& component);
    void KeepAcrossScenes(Object& object);
    void CreateAndEnable(Component& component);
    /// OnDisable, then the component's `Listen` handlers out; nothing if it was not enabled.
    void Disable(Component& component);
    void ListSteps(Component& component);
    void UnlistSteps(Component& component, uint8_t steps);
    void QueueStart(Component& component);
    void MarkOrderChanged() {
        for (auto& list : lists_) list.dirty = true;
    }
    static void NoteBaseStep() { Get().baseStepHit_ = true; }
    static void NoteBaseHook() { Get().baseHookHit_ = true; }
    /// Whether an empty base trigger or contact call was reached since the last ask.
    bool TakeBaseHookHit() {
        bool hit = baseHookHit_;
        baseHookHit_ = false;
        return hit;
    }
    /// The type of `component` does not override the call `hook`: no instance of it is called for it again.
    void LearnMissingHook(Component& component, Hook hook);

    // Time
    void Frame(double realSeconds);
    void AddTimer(Component& owner, std::string name, double delay, double period, std::function<void()> call);
    void CancelTimers(Component& owner, std::string_view name, bool all);
    bool RetimeTimer(Component& owner, std::string_view name, double delay, double period);
    bool HasTimer(const Component& owner, std::string_view name) const;

    // Routines
    RoutineHandle Start(Component* owner, Routine routine);
    RoutineRoot* StartManual(Routine routine);
    void Stop(uint64_t id);
    void StopAll(Component& owner);
    bool Running(uint64_t id) const;
    void Register(Routine::Handle handle);
    bool Claim(uint64_t id);
    bool WaitOver(const RoutineRoot& root, int phase) const;
    void Resume(RoutineRoot& root);
    void DestroyFrames(RoutineRoot& root);
    uint64_t NewRoutineId() { return ++lastRoutineId_; }
    RoutineRoot* running = nullptr;

    // Scenes
    Scene& ActiveScene();
    Scene* SpawnScene();
    Scene& Persistent();
    std::vector<Scene*>& LoadedScenes() { return loaded_; }
    Scene& MakeScene(const std::string& name, int buildIndex);
    struct SceneDef {
        std::string name;
        Scenes::Builder build;
        Scenes::StagedBuilder staged;
    };
    /// Builds `scene` from its definition with its objects held switched off. A plain builder runs whole and
    /// nullptr comes back; a staged one runs its first stage and comes back while it has stages left.
    std::shared_ptr<ManualRoutine> BeginBuild(Scene& scene, const SceneDef& def);
    /// Runs the next stage of a staged build; false once it has ended.
    bool StepBuild(Scene& scene, ManualRoutine& stages);
    /// Switches the built scene's objects on.
    void FinishBuild(Scene& scene);
    /// The share of the running staged build done, as its last stage said.
    float stageShare = 0;
    void SetActiveScene(Scene& scene);
    void UnloadScene(Scene& scene);
    void MarkLoaded(Scene& scene);
    OperationState& NewOperation();
    struct AsyncLoad {
        std::string name;
        LoadMode mode = LoadMode::Single;
        Ref<OperationState> operation;
        int frames = 0;
        Scene* unload = nullptr;
        bool built = false;                     ///< a staged build ended in an earlier frame
        Scene* building = nullptr;              ///< the scene being built, once the build has begun
        std::shared_ptr<ManualRoutine> stages;  ///< the stages left of a staged build
        float share = 0;                        ///< of the staged build done
    };
    std::vector<AsyncLoad> asyncLoads;
    std::vector<SceneDef> sceneDefs;
    std::vector<std::function<void()>> firstSceneHooks;
    bool hooksRan = false;

    // Systems
    struct System {
        Loop::Phase phase;
        std::string name;
        std::function<void()> run;
    };
    std::vector<System> systems;
    void RunSystems(Loop::Phase phase);

    void Reset();
    enum class AppSignal { Pause, Focus, Quit };
    void SendApp(AppSignal signal, bool value);
    /// Calls `call` and logs anything it throws as an error naming `what` and the component.
    template <class F>
    static void Guard(const char* what, const Component* component, F&& call);

private:
    Runtime();
    void RunPendingStarts();
    void RunStep(Step step);
    void RebuildList(Step step);
    void CollectSteps(Object& object, Step step, std::vector<Component*>& into);
    void AdjustTreeSteps(Object* from, int delta);
    void RunPhysicsAndTimers(double target);
    void PhysicsStepOnce();
    void ResumeRoutines(int phase);
    void ProcessDestruction();
    void DestroyNow(Object& object);
    /// OnDestroy of a component that was created, then it lets go of being its scene's one of a kind.
    void Destroyed(Component& component);
    void DestroyNow(Component& component);
    void DetachFromParentOrScene(Object& object);
    /// Takes back the destruction an object inherited from a dying parent it has just left; what was destroyed
    /// itself stays destroyed.
    void Spare(Object& object);
    bool QueuedForDestruction(const Tracked& objectOrComponent) const;
    void DiscardUnclaimed();
    void CollectOperations();
    void ProcessAsyncLoads();
    /// What of `all` a type is known to override: bits it was found not to are cleared in `types`.
    using TypeBits = std::unordered_map<std::type_index, uint8_t>;
    static uint8_t Known(const TypeBits& types, const Component& component, uint8_t all);
    uint8_t KnownSteps(const Component& component) const { return Known(typeSteps_, component, AllSteps); }
    uint8_t KnownHooks(const Component& component) const { return Known(typeHooks_, component, AllHooks); }

    struct StepList {
        std::vector<Component*> components;
        bool dirty = true;
    };
    StepList lists_[3];
    /// What each step kind walks: its list as it stood when the step began (steps may add or remove components),
    /// kept between frames so that a step allocates nothing. A step run from inside itself walks a copy of its own.
    std::vector<Ref<Component>> walking_[3];
    bool walkingBusy_[3] = {false, false, false};
    bool baseStepHit_ = false;
    TypeBits typeSteps_;
    bool baseHookHit_ = false;
    TypeBits typeHooks_;

    std::vector<Ref<Component>> pendingStarts_;

    struct Timer {
        double due;
        uint64_t order;
        double period;
        Ref<Component> owner;
        std::string name;
        std::function<void()> call;
        bool cancelled = false;
    };
    std::multimap<std::pair<double, uint64_t>, std::shared_ptr<Timer>> timers_;
    Timer* runningTimer_ = nullptr;  ///< out of `timers_` while it runs, so that its own call can still cancel it
    uint64_t timerOrder_ = 0;

    std::vector<std::unique_ptr<RoutineRoot>> routines_;
    std::unordered_map<uint64_t, RoutineRoot*> routineById_;
    std::unordered_map<uint64_t, Routine::Handle> unclaimed_;
    uint64_t lastRoutineId_ = 0;

    struct PendingDestroy {
        Ref<Object> object;
        Ref<Component> component;
        double due;
    };
    std::vector<PendingDestroy> destroyQueue_;

    std::vector<Scene*> loaded_;
    std::vector<std::unique_ptr<Scene>> scenes_;
    Scene* active_ = nullptr;
    Scene* persistent_ = nullptr;
    Scene* spawnOverride_ = nullptr;

    struct OwnedOperation {
        std::unique_ptr<OperationState> state;
        double doneAt = -1;
    };
    std::vector<OwnedOperation> operations_;
    friend class Scene;
};

template <class F>
void Runtime::Guard(const char* what, const Component* component, F&& call) {
    try {
        call();
    } catch (const std::exception& e) {
        Log::Uncaught(fmt::format("{}.{}", component ? component->TypeName() : "", what), e);
    } catch (...) {
        Log::Uncaught(fmt::format("{}.{}", component ? component->TypeName() : "", what));
    }
}

}  // namespace engine
