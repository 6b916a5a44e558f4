/*
 * Wraps engine operations so that they can wait in the scene loader's queue or report their end to
 * a callback. Both paths poll isDone through the same waiting routine. Shared pointers passed into
 * the routines keep the item alive until the wait is over, even if the caller drops it.
 */
#include "framework/scenes/loadable_async_operation.h"

#include <atomic>
#include <cmath>
#include <stdexcept>

#include "engine/core/time.h"
#include "framework/core/catched_exception.h"
#include "framework/core/coroutine_handler.h"
#include "framework/scenes/scene_loader_base.h"

namespace framework {

static constexpr double kSawTeethPerSecond = 0.3;

// Removal from the queue goes by identifier, so each operation gets its own number: "operation 1",
// "operation 2" and so on.
static std::string NextOperationIdentifier() {
    static std::atomic<uint64_t> counter{0};
    return "operation " + std::to_string(++counter);
}

LoadableAsyncOperation::LoadableAsyncOperation(engine::Operation operation)
    : operation(operation), disposed(!operation), hashCode(operation ? NextOperationIdentifier() : "") {}

// `self` is taken by value because the routine's frame must own the item; the raw pointer in the
// condition relies on that.
static engine::Routine WaitForOperation(std::shared_ptr<LoadableAsyncOperation> self) {
    LoadableAsyncOperation* item = self.get();
    auto done = [item] { return item->isDone(); };
    co_await engine::Until(done);
}

std::optional<engine::Routine> LoadableAsyncOperation::GetEnumerator() { return WaitForOperation(shared_from_this()); }

std::shared_ptr<LoadableAsyncOperation> LoadableAsyncOperation::LoadForNextScene() {
    SceneLoaderBase::AddLoadable(shared_from_this());
    return shared_from_this();
}

// Dispose also ends this wait, so the callback can run while the operation itself is still going.
static engine::Routine CallWhenDone(std::shared_ptr<LoadableAsyncOperation> self,
                                    std::shared_ptr<std::function<void(engine::Operation)>> callback,
                                    engine::Operation operation) {
    co_await WaitForOperation(self);
    CatchedException::Guard("LoadableAsyncOperation", [&] { (*callback)(operation); });
}

std::shared_ptr<LoadableAsyncOperation> LoadableAsyncOperation::OnComplete(
    std::function<void(engine::Operation)> callback) {
    if (!callback) throw std::invalid_argument("onComplete");
    // Here the callback runs inside this call, without the guard, so its exceptions reach the
    // caller.
    if (disposed) {
        callback(operation);
        return shared_from_this();
    }
    CoroutineHandler::Start(CallWhenDone(
        shared_from_this(), std::make_shared<std::function<void(engine::Operation)>>(std::move(callback)), operation));
    return shared_from_this();
}

std::shared_ptr<LoadableAsyncOperation> LoadableExtensions::OnComplete(
    engine::Operation operation, std::function<void(engine::Operation)> callback) {
    return std::make_shared<LoadableAsyncOperation>(operation)->OnComplete(std::move(callback));
}

// The fractional part of 0.3 times the game time: at 5 s that is 1.5, which gives 0.5. It says
// nothing about how far the work has come.
float LoadableEnumerator::progress() const {
    double climbing = kSawTeethPerSecond * engine::Time::Now();
    return static_cast<float>(std::clamp(climbing - std::floor(climbing), 0.0, 1.0));
}

}  // namespace framework
