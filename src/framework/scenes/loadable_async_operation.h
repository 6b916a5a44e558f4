#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/scene/operation.h"
#include "framework/scenes/loadable.h"
#include "framework/scenes/loadable_object.h"

namespace framework {

/// An engine operation (a scene load) as a work item: the next switch waits until it is done.
class LoadableAsyncOperation : public ILoadable, public std::enable_shared_from_this<LoadableAsyncOperation> {
public:
    /// Without an operation the item is done from the start.
    explicit LoadableAsyncOperation(engine::Operation operation);

    std::string identifier() const override { return hashCode; }
    bool isDone() const override { return disposed || engine::IsDone(operation); }
    float progress() const override { return operation ? operation->progress : 1.0f; }
    std::optional<engine::Routine> GetEnumerator() override;
    void Dispose() override { disposed = true; }

    std::shared_ptr<LoadableAsyncOperation> LoadForNextScene();
    /// `callback` once the operation is done (at once when the item is already disposed). An empty callback throws
    /// std::invalid_argument.
    std::shared_ptr<LoadableAsyncOperation> OnComplete(std::function<void(engine::Operation)> callback);

private:
    engine::Operation operation;
    bool disposed = false;
    std::string hashCode;
};

namespace LoadableExtensions {
/// A new work item for `operation` that calls `callback` once it is done.
std::shared_ptr<LoadableAsyncOperation> OnComplete(engine::Operation operation,
                                                   std::function<void(engine::Operation)> callback);
}  // namespace LoadableExtensions

/// A routine as a work item under a name; its progress is a saw-tooth that climbs to 1 every 3.33 s of game time.
class LoadableEnumerator : public LoadableObject {
public:
    LoadableEnumerator(std::string identifier, std::function<engine::Routine()> work)
        : LoadableObject(std::move(identifier)), work_(std::move(work)) {}
    float progress() const override;
    std::string Name() const override { return "LoadableEnumerator"; }

private:
    engine::Routine GetInstruction() override { return work_(); }
    std::function<engine::Routine()> work_;
};

}  // namespace framework
