// Scenes and asynchronous operations, the app signals, and the reset to a clean slate.

#include "engine/scene/runtime.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/time.h"

namespace engine {

// Owns every scene in `scenes_` and keeps raw pointers to them in `loaded_`, whose order also sets
// the order of starts and steps. A build is bracketed: BeginBuild, then StepBuild while stages
// remain, then FinishBuild, with `spawnOverride_` sending new objects to the scene being built
// only while its code runs. Unloading just marks a scene and its objects; CollectOperations, run
// late in each frame after destruction, drops emptied scenes and old finished operations. The Loop
// functions forward to the single Runtime.
static constexpr double kOperationKeptFor = 5;  ///< unscaled seconds a finished operation stays readable

// ---------------------------------------------------------------- scenes and operations

Scene& Runtime::MakeScene(const std::string& name, int buildIndex) {
    // The heap allocation keeps a scene's address fixed while `scenes_` grows, which the raw
    // pointers elsewhere rely on. Adding it to `loaded_` is left to the caller.
    auto scene = std::make_unique<Scene>();
    scene->name_ = name;
    scene->buildIndex_ = buildIndex;
    scenes_.push_back(std::move(scene));
    return *scenes_.back();
}

Scene& Runtime::ActiveScene() {
    if (!active_) {
        // Made on first need, so spawning works before any scene has been loaded.
        active_ = &MakeScene("", -2);
        active_->loaded_ = true;
        loaded_.push_back(active_);
    }
    return *active_;
}

Scene* Runtime::SpawnScene() { return spawnOverride_ ? spawnOverride_ : &ActiveScene(); }
Scene& Runtime::Persistent() { return *persistent_; }

// A null result means that no stages are left: the builder was plain, the staged one ended in its
// first step, or it threw. Whatever was created before an exception stays in the scene.
std::shared_ptr<ManualRoutine> Runtime::BeginBuild(Scene& scene, const SceneDef& def) {
    scene.building_ = true;
    stageShare = 0;
    std::shared_ptr<ManualRoutine> stages;
    Scene* previous = spawnOverride_;
    spawnOverride_ = &scene;
    try {
        if (def.staged) {
            stages = std::make_shared<ManualRoutine>(def.staged(scene));
            if (!stages->Step()) stages.reset();
        } else if (def.build) {
            def.build(scene);
        }
    } catch (const std::exception& e) {
        Log::Error("{} while building scene '{}': {}", Demangle(typeid(e).name()), scene.name_, e.what());
        stages.reset();
    }
    // Put back after the catch, so a failed build does not leave later objects spawning into this
    // scene. The earlier value, not null, is restored because builds may nest.
    spawnOverride_ = previous;
    return stages;
}

bool Runtime::StepBuild(Scene& scene, ManualRoutine& stages) {
    // Set anew for each stage, since other code runs between stages and its objects belong to the
    // active scene.
    Scene* previous = spawnOverride_;
    spawnOverride_ = &scene;
    bool running = stages.Step();  // a stage's exception ends the build with a logged error
    spawnOverride_ = previous;
    return running;
}

void Runtime::FinishBuild(Scene& scene) {
    scene.building_ = false;
    stageShare = 0;
    // A copy, because switching objects on may change the scene's own list of roots.
    std::vector<Object*> roots = scene.roots_;
    for (Object* root : roots)
        if (Ref<Object>(root)) RefreshActive(*root);
}

void Runtime::SetActiveScene(Scene& scene) {
    Scene* old = active_;
    if (old == &scene) return;
    active_ = &scene;
    Scenes::OnActiveChanged.Raise(old, &scene);
}

void Runtime::UnloadScene(Scene& scene) {
    if (&scene == persistent_ || !scene.loaded_) return;
    for (Object* root : scene.roots_) MarkForDestruction(*root, 0);
    scene.loaded_ = false;
    // The scene stays in the loaded list until its objects are gone, so that they keep their frame order.
    Scenes::OnUnloaded.Raise(scene);
}

OperationState& Runtime::NewOperation() {
    operations_.push_back({std::make_unique<OperationState>(), -1});
    // The state has its own allocation, so this reference survives growth of `operations_`; it
    // ends once the operation is collected or the runtime reset.
    return *operations_.back().state;
}

void Runtime::CollectOperations() {
    double now = Time::Unscaled();
    std::erase_if(operations_, [&](OwnedOperation& owned) {
        if (!owned.state->done) return false;
        // Time counts from the first collection that finds the operation done: seen at 12.0, it is
        // still readable at 17.0 and goes in the first frame after that.
        if (owned.doneAt < 0) owned.doneAt = now;
        return now - owned.doneAt > kOperationKeptFor;
    });
    // A scene whose objects are all gone leaves the loaded list, and then goes unless the runtime still points at
    // it: every scene change makes new scenes, which would otherwise pile up for the whole run.
    std::erase_if(loaded_, [&](Scene* scene) { return !scene->loaded_ && scene->roots_.empty(); });
    // Erasing a scene named here would leave a dangling pointer. `loaded_` is pruned first, so a
    // scene dropped there can be freed in the same pass.
    auto stillNamed = [&](const Scene* scene) {
        return scene == active_ || scene == persistent_ || scene == spawnOverride_ ||
               std::find(loaded_.begin(), loaded_.end(), scene) != loaded_.end() ||
               std::any_of(asyncLoads.begin(), asyncLoads.end(),
                           [&](const AsyncLoad& load) { return load.unload == scene || load.building == scene; });
    };
    std::erase_if(scenes_, [&](const std::unique_ptr<Scene>& scene) {
        return !scene->loaded_ && scene->roots_.empty() && !stillNamed(scene.get());
    });
}

// ---------------------------------------------------------------- reset

void Runtime::Reset() {
    std::vector<Scene*> scenes = loaded_;
    for (Scene* scene : scenes) {
        // Copied because destroying a root takes it out of the scene's list.
        std::vector<Object*> roots = scene->roots_;
        for (Object* root : roots) {
            MarkForDestruction(*root, 0);
            DestroyNow(*root);
        }
    }
    destroyQueue_.clear();
    // A reset may be called from inside a routine, and a coroutine that is not suspended must not
    // be destroyed.
    for (auto& root : routines_)
        if (root.get() != running) DestroyFrames(*root);
    routines_.clear();
    routineById_.clear();
    DiscardUnclaimed();
    timers_.clear();
    pendingStarts_.clear();
    asyncLoads.clear();
    operations_.clear();
    loaded_.clear();
    scenes_.clear();
    active_ = nullptr;
    // First in `loaded_`, so its components start and step before those of scenes loaded later.
    persistent_ = &MakeScene("DontDestroyOnLoad", -1);
    persistent_->loaded_ = true;
    loaded_.push_back(persistent_);
    spawnOverride_ = nullptr;
    // A fresh list is dirty, so the next step rebuilds it instead of walking pointers to destroyed
    // components.
    for (auto& list : lists_) list = StepList{};
    hooksRan = false;  // the hooks are registrations, like the scenes: they run again at the next start
    TimeStateForRuntime() = TimeState{};
    // Last, so these systems see the cleared runtime and time. Systems and scene definitions
    // themselves outlive a reset.
    RunSystems(Loop::Phase::Reset);
}

void Runtime::SendApp(AppSignal signal, bool value) {
    // Gathered before any call, since a handler may create or destroy objects: destroyed
    // components read as null, and new ones miss this signal.
    std::vector<Ref<Component>> targets;
    for (Scene* scene : loaded_)
        for (Object* root : scene->roots_)
            root->ForEachInTree([&](Object& object) {
                for (auto& component : object.components_) targets.emplace_back(component.get());
            });
    for (Ref<Component>& target : targets) {
        Component* component = target.Get();
        if (!component || !component->Running()) continue;
        switch (signal) {
            case AppSignal::Pause:
                Guard("OnAppPause", component, [&] { component->OnAppPause(value); });
                break;
            case AppSignal::Focus:
                Guard("OnAppFocus", component, [&] { component->OnAppFocus(value); });
                break;
            case AppSignal::Quit:
                Guard("OnAppQuit", component, [&] { component->OnAppQuit(); });
                break;
        }
    }
}

namespace Loop {
void Frame(double realSeconds) { Runtime::Get().Frame(realSeconds); }
void Reset() { Runtime::Get().Reset(); }
void AddSystem(Phase phase, std::string name, std::function<void()> run) {
    Runtime::Get().systems.push_back({phase, std::move(name), std::move(run)});
}
void RemoveSystem(std::string_view name) {
    // Removes every system of that name, whatever its phase.
    std::erase_if(Runtime::Get().systems, [&](const Runtime::System& system) { return system.name == name; });
}

void SendAppPause(bool paused) { Runtime::Get().SendApp(Runtime::AppSignal::Pause, paused); }
void SendAppFocus(bool focused) { Runtime::Get().SendApp(Runtime::AppSignal::Focus, focused); }
void SendAppQuit() { Runtime::Get().SendApp(Runtime::AppSignal::Quit, true); }
}  // namespace Loop

}  // namespace engine
