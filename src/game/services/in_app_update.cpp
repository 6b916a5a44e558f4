/*
 * Holds a loading step open until the update is skipped, the check throws or the step is disposed.
 * The routine starts the check once and then polls an atomic flag each frame, while the platform's
 * answers update the byte counts and the progress.
 */
#include "game/services/in_app_update.h"

#include "framework/core/channel_log.h"
#include "framework/scenes/loadable_object.h"

std::string InAppUpdateLoadable::GetProgressBytesString() const {
    const int64_t total = totalBytes_;
    return total > 0 ? framework::LoadableObject::BytesToString(loadedBytes_, total) : "...";
}

// The routine owns a share of this object, so it stays alive while the routine does; the object
// must already be held by a shared pointer.
std::optional<engine::Routine> InAppUpdateLoadable::GetEnumerator() { return Work(shared_from_this()); }

engine::Routine InAppUpdateLoadable::Work(std::shared_ptr<InAppUpdateLoadable> self) {
    if (!self->platform_) {
        self->Finish();
        co_return;
    }
    try {
        self->platform_->CheckForUpdates(*self);
    } catch (const std::exception& e) {
        framework::TarvoDebugExtensions::Exception(framework::TarvoDebug::SceneLoader, "Check app version", e);
        self->Finish();
    }
    while (self->isUpdateInProgress) co_await engine::NextFrame();
}

void InAppUpdateLoadable::OnBeginLoadUpdate(int64_t totalBytes) {
    totalBytes_ = totalBytes;
    loadedBytes_ = 0;
    progress_ = 0;
}

void InAppUpdateLoadable::OnLoadProgressChanged(int64_t loadedBytes) {
    loadedBytes_ = loadedBytes;
    const int64_t total = totalBytes_;
    // A total of zero gives 0 instead of a division; 50 of 200 bytes gives 0.25.
    progress_ = total > 0 ? static_cast<float>(static_cast<double>(loadedBytes) / static_cast<double>(total)) : 0.0f;
}

void InAppUpdateLoadable::Finish() {
    platform_.reset();
    isUpdateInProgress = false;
}
