/*
 * Runs coroutines as chains of nested frames, each chain held by a RoutineRoot whose leaf is the
 * innermost frame, the one to resume next. A new coroutine starts suspended and unclaimed until it
 * is started, awaited or run by hand; DiscardUnclaimed destroys those left over. An awaiter stores
 * its Wait in the root, ResumeRoutines tests it in the phase it is called for, and Resume
 * continues the leaf once the wait is over. Stopping only marks the root, whose frames
 * DiscardUnclaimed destroys later.
 */
#include "engine/scene/routine.h"

#include <exception>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/scene/operation.h"
#include "engine/scene/runtime.h"

namespace engine {

enum RoutinePhase { FramePhase = 0, EndOfFramePhase = 1, PhysicsPhase = 2 };
// Summed frame times carry rounding errors: ten additions of 0.1 give 0.9999999999999999, and
// without the tolerance a wait until 1.0 would last one frame longer.
static constexpr double kTimeTolerance = 1e-9;  ///< seconds; a wait this close to its end is over

Routine Routine::promise_type::get_return_object() {
    Routine routine{Handle::from_promise(*this), Runtime::Get().NewRoutineId()};
    // Register files the handle under the promise's id, so the id has to be set first.
    id = routine.id;
    Runtime::Get().Register(routine.handle);
    return routine;
}

// Logs the exception and lets the coroutine go on to its final suspension. An awaiting parent
// therefore resumes as if the child had ended normally; the exception does not reach it.
void Routine::promise_type::unhandled_exception() {
    const Component* owner = root ? root->owner.Get() : nullptr;
    std::string where = owner ? owner->TypeName() + " routine" : std::string("routine");
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Uncaught(where, e);
    } catch (...) {
        Log::Uncaught(where);
    }
}

std::coroutine_handle<> Routine::promise_type::Final::await_suspend(Handle finished) noexcept {
    RoutineRoot* root = finished.promise().root;
    Handle parent = finished.promise().parent;
    // Root and parent were copied out above because the promise dies with the frame. This awaiter
    // lives in the frame too, so nothing of it may be used from here on.
    finished.destroy();
    if (parent) {
        if (root) root->leaf = parent;
        return parent;
    }
    if (root) {
        root->done = true;
        root->top = {};
        root->leaf = {};
    }
    return std::noop_coroutine();
}

std::coroutine_handle<> Routine::Nested::await_suspend(Handle parent) const {
    // The handle may name a frame already destroyed, so it is not followed until Claim has found
    // the id. Returning the parent lets it carry on at once.
    if (!child || !Runtime::Get().Claim(id)) {
        Log::Error("A routine can be awaited only once, in the frame it was made");
        return parent;
    }
    RoutineRoot* root = parent.promise().root;
    child.promise().parent = parent;
    child.promise().root = root;
    if (root) root->leaf = child;
    return child;
}

bool RoutineHandle::Running() const { return Runtime::Get().Running(id); }

namespace detail {

void Suspend(Routine::Handle routine, const Wait& wait) {
    RoutineRoot* root = routine.promise().root;
    if (!root) return;
    root->leaf = routine;
    root->wait = wait;
}

Wait FrameWait(WaitKind kind) {
    Wait wait;
    wait.kind = kind;
    Runtime& runtime = Runtime::Get();
    if (kind == WaitKind::PhysicsStep) {
        // For a physics wait the frame field holds the physics step count, not the frame count.
        wait.frame = Time::PhysicsStepCount();
    } else if (kind == WaitKind::EndOfFrame) {
        // Awaited from an end-of-frame resumption: the next frame's end.
        bool inEndOfFrame = runtime.running && runtime.running->wait.kind == WaitKind::EndOfFrame;
        wait.frame = Time::FrameCount() + (inEndOfFrame ? 1 : 0);
    } else {
        wait.frame = Time::FrameCount();
    }
    return wait;
}

Wait SecondsWait(double seconds, bool real) {
    Wait wait;
    wait.kind = real ? WaitKind::RealSeconds : WaitKind::Seconds;
    wait.until = (real ? Time::Unscaled() : Time::Now()) + seconds;
    return wait;
}

}  // namespace detail

// ---------------------------------------------------------------- runtime side

void Runtime::Register(Routine::Handle handle) { unclaimed_[handle.promise().id] = handle; }

bool Runtime::Claim(uint64_t id) { return unclaimed_.erase(id) > 0; }

void Runtime::DiscardUnclaimed() {
    for (auto& [id, handle] : unclaimed_) handle.destroy();
    unclaimed_.clear();
    // Routines that ended or were stopped give back their frames.
    std::erase_if(routines_, [&](std::unique_ptr<RoutineRoot>& root) {
        if (!root->done && !root->killed) return false;
        // A routine that stopped itself may still be executing in this frame, so its root is left
        // for a later call.
        if (root.get() == running) return false;
        DestroyFrames(*root);
        routineById_.erase(root->id);
        if (Component* owner = root->owner.Get()) --owner->routines_;
        return true;
    });
}

void Runtime::DestroyFrames(RoutineRoot& root) {
    // From the innermost nested routine out to the one that was started.
    Routine::Handle at = root.leaf;
    while (at) {
        // The parent is read first because the link to it is stored in the frame about to be
        // destroyed.
        Routine::Handle parent = at.promise().parent;
        at.destroy();
        at = parent;
    }
    root.leaf = {};
    root.top = {};
}

RoutineHandle Runtime::Start(Component* owner, Routine routine) {
    if (!routine.handle || !Claim(routine.id)) {
        Log::Error("A routine can be started only once, in the frame it was made");
        return {};
    }
    if (owner && !owner->Owner().ActiveInHierarchy()) {
        Log::Warning("Routine not started: '{}' is inactive", owner->Owner().name);
        routine.handle.destroy();
        return {};
    }
    auto root = std::make_unique<RoutineRoot>();
    root->id = routine.id;
    root->owner = owner;
    // Tells a routine that never had an owner, which runs on, from one whose owner is gone, which
    // ResumeRoutines kills.
    root->owned = owner != nullptr;
    root->top = root->leaf = routine.handle;
    routine.handle.promise().root = root.get();
    RoutineRoot* started = root.get();
    routines_.push_back(std::move(root));
    routineById_[started->id] = started;
    if (owner) ++owner->routines_;
    // The first stretch runs before Start returns, so the routine may already have ended when the
    // caller gets the handle.
    Resume(*started);
    return {started->id};
}

RoutineRoot* Runtime::StartManual(Routine routine) {
    if (!routine.handle || !Claim(routine.id)) {
        Log::Error("A routine can be started only once, in the frame it was made");
        return nullptr;
    }
    // This root goes into neither routines_ nor routineById_, so ResumeRoutines passes it by and
    // Running(id) is false for it. The ManualRoutine owns and deletes it.
    auto* root = new RoutineRoot;
    root->id = routine.id;
    root->manual = true;
    root->top = root->leaf = routine.handle;
    routine.handle.promise().root = root;
    return root;
}

void Runtime::Resume(RoutineRoot& root) {
    if (root.done || root.killed || !root.leaf) return;
    // Calls nest when a routine starts another or steps a manual one, so the outer root is put
    // back afterwards.
    RoutineRoot* outer = running;
    running = &root;
    root.wait = {};
    root.leaf.resume();
    running = outer;
}

void Runtime::Stop(uint64_t id) {
    auto found = routineById_.find(id);
    // Only a mark, so a routine can stop itself: its current stretch runs on to the next
    // suspension and is not resumed after that.
    if (found != routineById_.end()) found->second->killed = true;
}

void Runtime::StopAll(Component& owner) {
    if (owner.routines_ == 0) return;
    for (auto& root : routines_)
        if (root->owner == &owner) root->killed = true;
}

bool Runtime::Running(uint64_t id) const {
    auto found = routineById_.find(id);
    return found != routineById_.end() && !found->second->done && !found->second->killed;
}

bool Runtime::WaitOver(const RoutineRoot& root, int phase) const {
    const Wait& wait = root.wait;
    // Each kind can end in one phase only. A NextFrame wait begun in frame 10 needs a count above
    // 10 and so ends in frame 11, while an EndOfFrame wait with frame 10 ends at the close of
    // frame 10 itself.
    switch (wait.kind) {
        case WaitKind::None:
            return phase == FramePhase;
        case WaitKind::NextFrame:
            return phase == FramePhase && Time::FrameCount() > wait.frame;
        case WaitKind::EndOfFrame:
            return phase == EndOfFramePhase && Time::FrameCount() >= wait.frame;
        case WaitKind::PhysicsStep:
            return phase == PhysicsPhase && Time::PhysicsStepCount() > wait.frame;
        case WaitKind::Seconds:
            return phase == FramePhase && Time::Now() >= wait.until - kTimeTolerance;
        case WaitKind::RealSeconds:
            return phase == FramePhase && Time::Unscaled() >= wait.until - kTimeTolerance;
        case WaitKind::Condition:
            return phase == FramePhase && wait.test(wait.context) == wait.expected;
        case WaitKind::Operation:
            return phase == FramePhase && IsDone(wait.operation);
        case WaitKind::Routine:
            return phase == FramePhase && !Running(wait.routine);
    }
    return false;
}

void Runtime::ResumeRoutines(int phase) {
    // Routines started during the pass are appended beyond this count and are first tested in the
    // next pass. The index, unlike an iterator, survives the vector growing.
    size_t count = routines_.size();
    for (size_t i = 0; i < count && i < routines_.size(); ++i) {
        RoutineRoot& root = *routines_[i];
        if (root.done || root.killed) continue;
        if (root.owned) {
            Component* owner = root.owner.Get();
            if (!owner || !owner->Owner().ActiveInHierarchy() || owner->Destroying()) {
                // Switching the owner's object off ends the routine for good; it does not go on
                // when the object is switched on again.
                root.killed = true;
                continue;
            }
        }
        bool over = false;
        Guard("routine wait", root.owner.Get(), [&] { over = WaitOver(root, phase); });
        if (over) Resume(root);
    }
}

// ---------------------------------------------------------------- manual routines

ManualRoutine::ManualRoutine(Routine routine) : root_(Runtime::Get().StartManual(routine)) {}

ManualRoutine::~ManualRoutine() {
    if (!root_) return;
    Runtime::Get().DestroyFrames(*root_);
    delete root_;
}

bool ManualRoutine::Step() {
    if (!Running()) return false;
    Runtime::Get().Resume(*root_);
    return Running();
}

bool ManualRoutine::Running() const { return root_ && !root_->done; }

bool ManualRoutine::Ready() const {
    if (!Running()) return false;
    Runtime& runtime = Runtime::Get();
    // The phase the engine is in does not matter here; it is enough that the wait would be over in
    // one of the three.
    return runtime.WaitOver(*root_, FramePhase) || runtime.WaitOver(*root_, EndOfFramePhase) ||
           runtime.WaitOver(*root_, PhysicsPhase);
}

void RunWhole(Routine routine) {
    ManualRoutine manual(routine);
    // Waits are not honoured, so code after one may run before its condition holds, and a routine
    // that never ends keeps this loop going for ever.
    while (manual.Step()) {
    }
}

const Wait& ManualRoutine::Current() const {
    static const Wait none;
    return root_ ? root_->wait : none;
}

}  // namespace engine
