// One frame: pending starts, physics steps and timed calls in order of their due times, the steps, routines and
// systems.

#include "engine/scene/runtime.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/main_thread.h"
#include "engine/core/time.h"

namespace engine {

static constexpr double kLongestFrame = 0.25;   ///< seconds; a slower frame is clamped, never chased
static constexpr double kTimeTolerance = 1e-9;  ///< seconds; events this close to a frame's end are in it
enum RoutinePhase { FramePhase = 0, EndOfFramePhase = 1, PhysicsPhase = 2 };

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

namespace {
/// True while physics steps and timers run in their order of time: a timer started there counts from that moment.
bool runningSimulation = false;

/// Where a timer started now counts its delay from. In the simulation's own loop that is the moment itself; between
/// frames it is the last physics step, where the simulation stands: a timer started in a frame keeps the same
/// place among the steps whatever the frame rate or the moment of the frame, so a car spawned in the middle of a
/// run ticks as one spawned at the scene's start.
double TimerBase() { return runningSimulation ? Time::Now() : Time::PhysicsTime(); }
}  // namespace

void Runtime::RunPhysicsAndTimers(double target) {
    TimeState& time = TimeStateForRuntime();
    if (time.scale <= 0) return;
    runningSimulation = true;
    struct Leave {
        ~Leave() { runningSimulation = false; }
    } leave;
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
    timer->due = TimerBase() + std::max(0.0, delay);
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
    timer.due = TimerBase() + std::max(0.0, delay);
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
            Log::Uncaught("system " + systems[i].name, e);
        }
    }
}

}  // namespace engine
