#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "framework/scenes/loadable.h"

class InAppUpdateLoadable;

/// Checking the store for a newer version of the game while the loading screen shows.
namespace InAppUpdate {
/// The store connection of a platform that has one.
class IPlatform {
public:
    virtual ~IPlatform() = default;
    /// Answers later through the loadable: skipped, or the bytes of a download as it goes.
    virtual void CheckForUpdates(InAppUpdateLoadable& loadable) = 0;
};
}  // namespace InAppUpdate

/// The loading screen's wait for a store update. Without a platform there is nothing to wait for and it finishes on
/// its first step; a skipped update, a failed check or `Dispose` end it too. The platform's answers may come from
/// another thread and only write fields.
class InAppUpdateLoadable : public framework::ILoadable, public std::enable_shared_from_this<InAppUpdateLoadable> {
public:
    explicit InAppUpdateLoadable(std::shared_ptr<InAppUpdate::IPlatform> platform) : platform_(std::move(platform)) {}

    std::string identifier() const override { return "Update application version"; }
    bool isDone() const override { return !isUpdateInProgress; }
    float progress() const override { return progress_; }
    std::string GetProgressBytesString() const override;
    std::optional<engine::Routine> GetEnumerator() override;
    void Dispose() override { Finish(); }

    void OnSkippedAppUpdate() { Finish(); }
    void OnBeginLoadUpdate(int64_t totalBytes);
    void OnLoadProgressChanged(int64_t loadedBytes);

private:
    static engine::Routine Work(std::shared_ptr<InAppUpdateLoadable> self);
    void Finish();

    std::atomic<bool> isUpdateInProgress{true};
    std::atomic<int64_t> totalBytes_{0};
    std::atomic<int64_t> loadedBytes_{0};
    std::atomic<float> progress_{0};
    std::shared_ptr<InAppUpdate::IPlatform> platform_;
};
