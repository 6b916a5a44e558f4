#include "engine/scene/runtime.h"

#include <cxxabi.h>

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/main_thread.h"
#include "engine/core/time.h"

namespace engine {

static constexpr double kLongestFrame = 0.25;   ///< seconds; a slower frame is clamped, never chased
static constexpr double kOperationKeptFor = 5;  ///< unscaled seconds a finished operation stays readable
static constexpr double kTimeTolerance = 1e-9;  ///< seconds; events this close to a frame's end are in it
enum RoutinePhase { FramePhase = 0, EndOfFramePhase = 1, PhysicsPhase = 2 };

std::string Demangle(const char* name) {
    int status = 0;
    char* readable = abi::__cxa_demangle(name, nullptr, nullptr, &status);
    std::string result = status == 0 && readable ? readable : name;
    std::free(readable);
    return result;
}

Runtime& Runtime::Get() {
    static Runtime& runtime = *new Runtime;  // never destroyed: objects may outlive static destruction order
    return runtime;
}

Runtime::Runtime() {
    persistent_ = &MakeScene("DontDestroyOnLoad", -1);
    persistent_->loaded_ = true;
    loaded_.push_back(persistent_);
}

// ---------------------------------------------------------------- objects

Object& Runtime::Create(std::string name, Object* parent, bool deferCreation) {
    Object* object = new Object;
    object->name = std::move(name);
    object->building_ = deferCreation;
    if (parent) {
        object->parent_ = parent;
        object->scene_ = parent->scene_;
        parent->children_.push_back(object);
    } else {
        Scene* scene = SpawnScene();
        object->scene_ = scene;
        scene->roots_.push_back(object);
    }
    if (!deferCreation) RefreshActive(*object);
    return *object;
}

void Runtime::Activate(Object& root) {
    root.building_ = false;
    RefreshActive(root);
}

bool Runtime::ShouldBeActive(const Object& object) {
    if (!object.activeSelf_ || object.building_) return false;
    if (object.parent_) return object.parent_->activeInHierarchy_;
    return object.scene_ && !object.scene_->building_;
}

void Runtime::RefreshActive(Object& object) {
    bool active = ShouldBeActive(object) && !object.destroying_;
    if (active == object.activeInHierarchy_) return;
    object.activeInHierarchy_ = active;
    if (object.stepsInTree_ > 0) MarkOrderChanged();  // the step lists hold only what is switched on
    if (active) {
        for (size_t i = 0; i < object.components_.size(); ++i) {
            if (!object.activeInHierarchy_ || object.destroying_) return;  // it switched itself off
            CreateAndEnable(*object.components_[i]);
        }
    } else {
        for (size_t i = 0; i < object.components_.size(); ++i) {
            Component& component = *object.components_[i];
            Disable(component);
            if (component.routines_ > 0) StopAll(component);
        }
    }
    for (size_t i = 0; i < object.children_.size(); ++i) RefreshActive(*object.children_[i]);
}

void Runtime::CreateAndEnable(Component& component) {
    Object& object = component.Owner();
    if (component.destroying_ || !object.activeInHierarchy_) return;
    if (!component.created_) {
        component.created_ = true;
        component.ClaimSingle();
        Guard("OnCreate", &component, [&] { component.OnCreate(); });
        if (!object.activeInHierarchy_ || component.destroying_) return;
    }
    if (component.enabled_ && !component.enableCalled_) {
        component.enableCalled_ = true;
        component.AttachSubscriptions(true);
        Guard("OnEnable", &component, [&] { component.OnEnable(); });
    }
    if (component.enabled_ && !component.started_) QueueStart(component);
}

void Runtime::Disable(Component& component) {
    if (!component.enableCalled_) return;
    component.enableCalled_ = false;
    Guard("OnDisable", &component, [&] { component.OnDisable(); });
    component.AttachSubscriptions(false);
}

void Runtime::QueueStart(Component& component) {
    if (component.startQueued_) return;
    component.startQueued_ = true;
    pendingStarts_.push_back(component);
}

uint8_t Runtime::KnownSteps(const Component& component) const {
    auto found = typeSteps_.find(typeid(component));
    return found == typeSteps_.end() ? static_cast<uint8_t>(AllSteps) : found->second;
}

void Runtime::AdjustTreeSteps(Object* from, int delta) {
    for (Object* at = from; at; at = at->Parent()) at->stepsInTree_ += delta;
}

void Runtime::ListSteps(Component& component) {
    component.steps_ = KnownSteps(component);
    if (component.steps_ == 0) return;
    AdjustTreeSteps(&component.Owner(), 1);
    for (int i = 0; i < 3; ++i)
        if (component.steps_ & (1 << i)) lists_[i].dirty = true;
}

void Runtime::UnlistSteps(Component& component, uint8_t steps) {
    uint8_t before = component.steps_;
    component.steps_ &= static_cast<uint8_t>(~steps);
    for (int i = 0; i < 3; ++i)
        if ((before & ~component.steps_) & (1 << i)) lists_[i].dirty = true;
    if (before != 0 && component.steps_ == 0) AdjustTreeSteps(&component.Owner(), -1);
}

void Runtime::Reparent(Object& object, Object* parent, bool keepWorldPose) {
    if (parent == object.parent_) return;
    for (Object* at = parent; at; at = at->Parent()) {
        if (at == &object) {
            Log::Error("Cannot parent '{}' under its own descendant '{}'", object.name, parent->name);
            return;
        }
    }
    Vec3 position = object.Position();
    Quat rotation = object.Rotation();
    Vec3 scale = object.LossyScale();
    int steps = object.stepsInTree_;
    AdjustTreeSteps(object.parent_, -steps);
    int watched = static_cast<int>(object.watchedInTree_);
    Transform::AddWatchedInTree(object.parent_, -watched);
    DetachFromParentOrScene(object);
    if (parent) {
        object.parent_ = parent;
        parent->children_.push_back(&object);
        object.ForEachInTree([&](Object& o) { o.scene_ = parent->scene_; });
    } else {
        Scene* scene = (object.scene_ && object.scene_->loaded_) ? object.scene_ : SpawnScene();
        object.ForEachInTree([&](Object& o) { o.scene_ = scene; });
        scene->roots_.push_back(&object);
    }
    AdjustTreeSteps(object.parent_, steps);
    Transform::AddWatchedInTree(object.parent_, watched);
    Transform::NoteTreeChange();
    for (auto& list : lists_) list.dirty = true;
    if (keepWorldPose) {
        Vec3 parentScale = parent ? parent->LossyScale() : Vec3(1);
        object.SetPose(position, rotation);
        object.SetLocalScale(scale / glm::max(parentScale, Vec3(1e-6f)));
    } else {
        object.Moved();
    }
    // Destruction takes the children an object still has at the end of the frame, not those it had when it was
    // destroyed: a camera taken out of a car that is going lives on.
    if (object.destroying_ && !(parent && parent->destroying_)) Spare(object);
    RefreshActive(object);
}

bool Runtime::QueuedForDestruction(const Tracked& objectOrComponent) const {
    for (const PendingDestroy& item : destroyQueue_)
        if (item.object.Get() == &objectOrComponent || item.component.Get() == &objectOrComponent) return true;
    return false;
}

void Runtime::Spare(Object& object) {
    if (QueuedForDestruction(object)) return;
    object.destroying_ = false;
    for (auto& component : object.components_)
        if (!QueuedForDestruction(*component)) component->destroying_ = false;
    for (Object* child : object.children_) Spare(*child);
}

void Runtime::DetachFromParentOrScene(Object& object) {
    std::vector<Object*>& siblings = object.parent_ ? object.parent_->children_ : object.scene_->roots_;
    std::erase(siblings, &object);
    object.parent_ = nullptr;
}

void Runtime::MarkForDestruction(Object& object, float delay) {
    if (delay > 0) {
        destroyQueue_.push_back({object, nullptr, Time::Now() + delay});
        return;
    }
    if (object.destroying_) {
        // Already going with a parent; queued in its own right it stays going if taken out of that parent.
        if (!QueuedForDestruction(object)) destroyQueue_.push_back({object, nullptr, -INFINITY});
        return;
    }
    object.ForEachInTree([](Object& o) {
        o.destroying_ = true;
        for (auto& component : o.components_) component->destroying_ = true;
    });
    destroyQueue_.push_back({object, nullptr, -INFINITY});
}

void Runtime::MarkForDestruction(Component& component) {
    if (component.destroying_) return;
    component.destroying_ = true;
    destroyQueue_.push_back({nullptr, component, -INFINITY});
}

void Runtime::KeepAcrossScenes(Object& object) {
    if (object.parent_) {
        Log::Warning("KeepAcrossScenes only works on root objects: '{}' is not one", object.name);
        return;
    }
    if (object.scene_ == persistent_) return;
    DetachFromParentOrScene(object);
    object.ForEachInTree([&](Object& o) { o.scene_ = persistent_; });
    persistent_->roots_.push_back(&object);
    for (auto& list : lists_) list.dirty = true;
}

void Runtime::ProcessDestruction() {
    std::vector<PendingDestroy> due;
    std::erase_if(destroyQueue_, [&](const PendingDestroy& item) {
        if (item.due > Time::Now()) return false;
        due.push_back(item);
        return true;
    });
    for (PendingDestroy& item : due) {
        if (Object* object = item.object.Get()) {
            if (!object->destroying_) MarkForDestruction(*object, 0);
            DestroyNow(*object);
        } else if (Component* component = item.component.Get()) {
            DestroyNow(*component);
        }
    }
}

void Runtime::Destroyed(Component& component) {
    if (!component.created_) return;
    Guard("OnDestroy", &component, [&] { component.OnDestroy(); });
    component.ReleaseSingle();
}

void Runtime::DestroyNow(Object& object) {
    // Disable, then destroy, in hierarchy order; the memory goes last, which empties every Ref at once.
    object.ForEachInTree([&](Object& o) {
        for (auto& component : o.components_) Disable(*component);
    });
    object.ForEachInTree([&](Object& o) {
        for (auto& component : o.components_) Destroyed(*component);
    });
    AdjustTreeSteps(object.parent_, -object.stepsInTree_);
    Transform::AddWatchedInTree(object.parent_, -static_cast<int>(object.watchedInTree_));
    DetachFromParentOrScene(object);
    for (auto& list : lists_) list.dirty = true;
    delete &object;
}

void Runtime::DestroyNow(Component& component) {
    Object& object = component.Owner();
    Disable(component);
    Destroyed(component);
    UnlistSteps(component, AllSteps);
    std::erase_if(object.components_, [&](const std::unique_ptr<Component>& c) { return c.get() == &component; });
    object.ForgetFound();
}

// ---------------------------------------------------------------- frame

void Runtime::RunPendingStarts() {
    while (!pendingStarts_.empty()) {
        std::vector<Ref<Component>> starting;
        starting.swap(pendingStarts_);
        std::vector<std::pair<std::vector<int>, Component*>> ordered;
        for (Ref<Component>& ref : starting) {
            Component* component = ref.Get();
            if (!component) continue;
            component->startQueued_ = false;
            if (component->started_) continue;
            // Hierarchy order: scene position, then the sibling path, then the component's place on its object.
            std::vector<int> key;
            Object& object = component->Owner();
            for (const Object* at = &object; at; at = at->Parent()) key.push_back(at->SiblingIndex());
            Scene* scene = object.OwnerScene();
            key.push_back(static_cast<int>(std::find(loaded_.begin(), loaded_.end(), scene) - loaded_.begin()));
            std::reverse(key.begin(), key.end());
            // A component sorts before the object's children, whose indices are not negative.
            for (size_t i = 0; i < object.components_.size(); ++i)
                if (object.components_[i].get() == component) key.push_back(static_cast<int>(i) - (1 << 30));
            ordered.emplace_back(std::move(key), component);
        }
        std::stable_sort(ordered.begin(), ordered.end(), [](auto& a, auto& b) { return a.first < b.first; });
        for (auto& [key, component] : ordered) {
            Ref<Component> alive(component);
            if (!alive || component->started_ || !component->Running()) {
                if (alive && !component->started_ && !component->destroying_) component->startQueued_ = false;
                continue;
            }
            component->started_ = true;
            Guard("OnStart", component, [&] { component->OnStart(); });
        }
    }
}

void Runtime::CollectSteps(Object& object, Step step, std::vector<Component*>& into) {
    // Switched-off objects and components stay out: the menus' hidden panels would otherwise be visited at every
    // physics step. Switching one on marks the lists for rebuilding, so it takes part from the next step on.
    if (object.stepsInTree_ == 0 || !object.activeInHierarchy_) return;
    for (auto& component : object.components_)
        if ((component->steps_ & step) && component->enabled_) into.push_back(component.get());
    for (Object* child : object.children_) CollectSteps(*child, step, into);
}

void Runtime::RebuildList(Step step) {
    StepList& list = lists_[step == FrameStep ? 0 : step == LateFrameStep ? 1 : 2];
    if (!list.dirty) return;
    list.components.clear();
    for (Scene* scene : loaded_)
        for (Object* root : scene->roots_) CollectSteps(*root, step, list.components);
    list.dirty = false;
}

void Runtime::RunStep(Step step) {
    RebuildList(step);
    int kind = step == FrameStep ? 0 : step == LateFrameStep ? 1 : 2;
    StepList& list = lists_[kind];
    std::vector<Ref<Component>> nested;
    bool outermost = !walkingBusy_[kind];
    std::vector<Ref<Component>>& alive = outermost ? walking_[kind] : nested;
    alive.assign(list.components.begin(), list.components.end());
    walkingBusy_[kind] = true;
    for (size_t i = 0; i < alive.size(); ++i) {
        Component* component = alive[i].Get();
        if (!component || !component->started_ || !component->enabled_ || component->destroying_ ||
            !component->Owner().activeInHierarchy_ || !(component->steps_ & step))
            continue;
        baseStepHit_ = false;
        switch (step) {
            case FrameStep:
                Guard("OnFrame", component, [&] { component->OnFrame(); });
                break;
            case LateFrameStep:
                Guard("OnLateFrame", component, [&] { component->OnLateFrame(); });
                break;
            default:
                Guard("OnPhysicsStep", component, [&] { component->OnPhysicsStep(); });
                break;
        }
        if (baseStepHit_ && alive[i]) {
            // This type does not override the step: learn it once, and never call it again for any instance.
            typeSteps_[typeid(*component)] = static_cast<uint8_t>(KnownSteps(*component) & ~step);
            UnlistSteps(*component, step);
        }
    }
    if (outermost) {
        walkingBusy_[kind] = false;
        alive.clear();
    }
}

void Runtime::PhysicsStepOnce() {
    TimeState& time = TimeStateForRuntime();
    RunPendingStarts();
    time.inPhysics = true;
    RunStep(PhysicsStepStep);
    RunSystems(Loop::Phase::PhysicsSimulate);
    ++time.physicsStepCount;
    ResumeRoutines(PhysicsPhase);
    time.inPhysics = false;
}

void Runtime::RunPhysicsAndTimers(double target) {
    TimeState& time = TimeStateForRuntime();
    if (time.scale <= 0) return;
    while (true) {
        double nextStep = time.physicsTime + ExactSeconds(time.physicsStep);
        double nextTimer = timers_.empty() ? INFINITY : timers_.begin()->first.first;
        if (std::min(nextStep, nextTimer) > target + kTimeTolerance) break;
        if (nextStep <= nextTimer + kTimeTolerance) {  // at the same time, the step goes first
            time.now = nextStep;
            time.physicsTime = nextStep;
            PhysicsStepOnce();
            continue;
        }
        // The entry is taken out whole and, for a repeating call, put back under its next due time: a timer that
        // fires at every physics step allocates nothing.
        auto entry = timers_.extract(timers_.begin());
        std::shared_ptr<Timer> timer = entry.mapped();
        time.now = std::max(time.now, timer->due);
        Component* owner = timer->owner.Get();
        if (timer->cancelled || !owner) {
            if (owner) --owner->timers_;
            continue;
        }
        if (owner->Owner().activeInHierarchy_ && !owner->destroying_) {
            runningTimer_ = timer.get();
            Guard(timer->name.c_str(), owner, [&] { timer->call(); });
            runningTimer_ = nullptr;
        }
        if (!timer->cancelled && timer->period > 0 && timer->owner) {
            timer->due += timer->period;
            entry.key() = std::make_pair(timer->due, ++timerOrder_);
            timers_.insert(std::move(entry));
        } else if (Component* still = timer->owner.Get()) {
            --still->timers_;
        }
    }
}

void Runtime::AddTimer(Component& owner, std::string name, double delay, double period, std::function<void()> call) {
    if (!call) return;
    auto timer = std::make_shared<Timer>();
    timer->due = Time::Now() + std::max(0.0, delay);
    timer->order = ++timerOrder_;
    timer->period = period;
    timer->owner = owner;
    timer->name = std::move(name);
    timer->call = std::move(call);
    ++owner.timers_;
    timers_.emplace(std::make_pair(timer->due, timer->order), timer);
}

void Runtime::CancelTimers(Component& owner, std::string_view name, bool all) {
    if (owner.timers_ == 0) return;
    // The running call is counted off when it returns.
    if (runningTimer_ && runningTimer_->owner == &owner && (all || runningTimer_->name == name))
        runningTimer_->cancelled = true;
    for (auto it = timers_.begin(); it != timers_.end();) {
        Timer& timer = *it->second;
        if (timer.owner == &owner && (all || timer.name == name)) {
            timer.cancelled = true;
            --owner.timers_;
            it = timers_.erase(it);
        } else {
            ++it;
        }
    }
}

bool Runtime::RetimeTimer(Component& owner, std::string_view name, double delay, double period) {
    if (owner.timers_ == 0) return false;
    // The first call of that name is moved whole, node and all; any other of that name goes, as `Cancel` would
    // have taken it.
    decltype(timers_)::node_type moved;
    for (auto it = timers_.begin(); it != timers_.end();) {
        Timer& timer = *it->second;
        if (timer.owner != &owner || timer.name != name) {
            ++it;
        } else if (!moved) {
            moved = timers_.extract(it++);
        } else {
            timer.cancelled = true;
            --owner.timers_;
            it = timers_.erase(it);
        }
    }
    if (!moved) return false;
    if (runningTimer_ && runningTimer_->owner == &owner && runningTimer_->name == name) runningTimer_->cancelled = true;
    Timer& timer = *moved.mapped();
    timer.due = Time::Now() + std::max(0.0, delay);
    timer.order = ++timerOrder_;
    timer.period = period;
    moved.key() = std::make_pair(timer.due, timer.order);
    timers_.insert(std::move(moved));
    return true;
}

bool Runtime::HasTimer(const Component& owner, std::string_view name) const {
    if (owner.timers_ == 0) return false;
    for (const auto& [key, timer] : timers_)
        if (!timer->cancelled && timer->owner == &owner && timer->name == name) return true;
    return false;
}

void Runtime::Frame(double realSeconds) {
    TimeState& time = TimeStateForRuntime();
    double dt = std::isfinite(realSeconds) ? std::clamp(realSeconds, 0.0, kLongestFrame) : 0.0;
    ++time.frameCount;
    time.unscaledDelta = static_cast<float>(dt);
    time.unscaled += dt;
    double scaled = dt * time.scale;
    time.delta = static_cast<float>(scaled);
    double target = time.now + scaled;

    MainThread::RunQueued();
    ProcessAsyncLoads();
    RunPendingStarts();
    RunSystems(Loop::Phase::FrameBegin);
    RunPhysicsAndTimers(target);
    RunSystems(Loop::Phase::AfterPhysics);
    time.now = target;
    RunPendingStarts();
    RunStep(FrameStep);
    ResumeRoutines(FramePhase);
    RunStep(LateFrameStep);
    RunSystems(Loop::Phase::BeforeDraw);
    RunSystems(Loop::Phase::Draw);
    ResumeRoutines(EndOfFramePhase);
    ProcessDestruction();
    DiscardUnclaimed();
    CollectOperations();
    RunSystems(Loop::Phase::FrameEnd);
}

void Runtime::RunSystems(Loop::Phase phase) {
    for (size_t i = 0; i < systems.size(); ++i) {
        if (systems[i].phase != phase) continue;
        std::function<void()> run = systems[i].run;
        try {
            run();
        } catch (const std::exception& e) {
            Log::Error("{} in system {}: {}", Demangle(typeid(e).name()), systems[i].name, e.what());
        }
    }
}

// ---------------------------------------------------------------- scenes and operations

Scene& Runtime::MakeScene(const std::string& name, int buildIndex) {
    auto scene = std::make_unique<Scene>();
    scene->name_ = name;
    scene->buildIndex_ = buildIndex;
    scenes_.push_back(std::move(scene));
    return *scenes_.back();
}

Scene& Runtime::ActiveScene() {
    if (!active_) {
        active_ = &MakeScene("", -2);
        active_->loaded_ = true;
        loaded_.push_back(active_);
    }
    return *active_;
}

Scene* Runtime::SpawnScene() { return spawnOverride_ ? spawnOverride_ : &ActiveScene(); }
Scene& Runtime::Persistent() { return *persistent_; }

void Runtime::BuildScene(Scene& scene, const Scenes::Builder& build) {
    Scene* previous = spawnOverride_;
    spawnOverride_ = &scene;
    scene.building_ = true;
    try {
        build(scene);
    } catch (const std::exception& e) {
        Log::Error("{} while building scene '{}': {}", Demangle(typeid(e).name()), scene.name_, e.what());
    }
    scene.building_ = false;
    spawnOverride_ = previous;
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
    return *operations_.back().state;
}

void Runtime::CollectOperations() {
    double now = Time::Unscaled();
    std::erase_if(operations_, [&](OwnedOperation& owned) {
        if (!owned.state->done) return false;
        if (owned.doneAt < 0) owned.doneAt = now;
        return now - owned.doneAt > kOperationKeptFor;
    });
    // A scene whose objects are all gone leaves the loaded list, and then goes unless the runtime still points at
    // it: every scene change makes new scenes, which would otherwise pile up for the whole run.
    std::erase_if(loaded_, [&](Scene* scene) { return !scene->loaded_ && scene->roots_.empty(); });
    auto stillNamed = [&](const Scene* scene) {
        return scene == active_ || scene == persistent_ || scene == spawnOverride_ ||
               std::find(loaded_.begin(), loaded_.end(), scene) != loaded_.end() ||
               std::any_of(asyncLoads.begin(), asyncLoads.end(),
                           [&](const AsyncLoad& load) { return load.unload == scene; });
    };
    std::erase_if(scenes_, [&](const std::unique_ptr<Scene>& scene) {
        return !scene->loaded_ && scene->roots_.empty() && !stillNamed(scene.get());
    });
}

// ---------------------------------------------------------------- reset

void Runtime::Reset() {
    std::vector<Scene*> scenes = loaded_;
    for (Scene* scene : scenes) {
        std::vector<Object*> roots = scene->roots_;
        for (Object* root : roots) {
            MarkForDestruction(*root, 0);
            DestroyNow(*root);
        }
    }
    destroyQueue_.clear();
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
    persistent_ = &MakeScene("DontDestroyOnLoad", -1);
    persistent_->loaded_ = true;
    loaded_.push_back(persistent_);
    spawnOverride_ = nullptr;
    for (auto& list : lists_) list = StepList{};
    hooksRan = false;  // the hooks are registrations, like the scenes: they run again at the next start
    TimeStateForRuntime() = TimeState{};
    RunSystems(Loop::Phase::Reset);
}

void Runtime::SendApp(AppSignal signal, bool value) {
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
    std::erase_if(Runtime::Get().systems, [&](const Runtime::System& system) { return system.name == name; });
}

void SendAppPause(bool paused) { Runtime::Get().SendApp(Runtime::AppSignal::Pause, paused); }
void SendAppFocus(bool focused) { Runtime::Get().SendApp(Runtime::AppSignal::Focus, focused); }
void SendAppQuit() { Runtime::Get().SendApp(Runtime::AppSignal::Quit, true); }
}  // namespace Loop

}  // namespace engine
