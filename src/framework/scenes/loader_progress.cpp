/*
 * Works through the scene loader's queue one item at a time while the loading screen shows. For
 * each item it steps the routine by hand, turns the item's progress into a share of the whole
 * queue, and reports a smoothed value to the scene loader. One Runner is shared by all items of a
 * run, so the bar and the byte line carry on from one item to the next. The queue is emptied only
 * when no unfinished item is left.
 */
#include "framework/scenes/loader_progress.h"

#include <cmath>
#include <memory>

#include "engine/core/time.h"
#include "framework/core/channel_log.h"
#include "framework/localisation/localization_manager.h"
#include "framework/scenes/scene_loader_base.h"
#include "framework/ui/panels/service_message.h"

namespace framework::LoaderProgress {

using TarvoDebugExtensions::Log;

namespace {
constexpr int kMessagePlace = 7;      ///< lower centre
constexpr int kMessageAlignment = 2;  ///< upper right

struct Runner {
    float load_percent = 0;  ///< the progress last reported
    std::string loading_message;
    engine::Ref<ServiceMessage> service_mes;  ///< the byte line while it shows
    float done_percent = 0;
    int queueLength = 1;
};

void UpdateLoadPercent(Runner& runner, float progress) {
    // The second of four items at half progress gives 0.25 + 0.5 / 4 = 0.375.
    float target = runner.done_percent + progress / static_cast<float>(runner.queueLength);
    // Unscaled time keeps the bar moving when the game's time scale is zero.
    runner.load_percent = Smoothed(runner.load_percent, target, engine::Time::UnscaledDelta());
    SceneLoaderBase::ChangeLoadProgress(runner.load_percent);
}

void HideBytes(Runner& runner) {
    if (!runner.service_mes) return;
    ServiceMessage::Hide();
    runner.service_mes = nullptr;
}

void ShowBytes(Runner& runner, const ILoadable& item) {
    std::string bytes = item.GetProgressBytesString();
    // An item without a byte count also takes down the line left by the item before it.
    if (bytes.empty()) {
        HideBytes(runner);
        return;
    }
    // The message is created once and afterwards only its text changes.
    if (!runner.service_mes)
        runner.service_mes =
            &ServiceMessage::Show(runner.loading_message).SetPosition(kMessagePlace).SetAlligment(kMessageAlignment);
    if (ServiceMessage* line = runner.service_mes.Get()) line->SetMessage(bytes + runner.loading_message);
}

// Both pointers are taken by value: the routine is suspended between steps and must keep the item
// and the runner alive itself.
engine::Routine HandleItem(std::shared_ptr<ILoadable> item, std::shared_ptr<Runner> runner) {
    Log(TarvoDebug::SceneLoader, "Load resources for scene: " + item->identifier());
    std::optional<engine::Routine> work = item->GetEnumerator();
    // An item without work costs one frame; if it is still not done, the caller drops it.
    if (!work) {
        co_await engine::EndOfFrame();
        co_return;
    }
    // Stepped by hand, so that the item's progress is read after each of its stretches; nested routines it awaits
    // run inside it at once, as they would anywhere.
    engine::ManualRoutine stepped(*work);
    engine::ManualRoutine* manual = &stepped;
    // The condition points at `stepped`, which stays in this routine's frame for the whole wait.
    auto waitOver = [manual] { return manual->Ready(); };
    while (stepped.Step()) {
        // Progress is reported once per step, before the wait, so the bar stands still during a
        // long wait.
        UpdateLoadPercent(*runner, item->progress());
        co_await engine::Until(waitOver);
        ShowBytes(*runner, *item);
    }
    co_await engine::EndOfFrame();
}
}  // namespace

float Smoothed(float shown, float target, float frameSeconds) {
    if (std::fabs(target - shown) <= frameSeconds) return target;
    return shown + (target > shown ? frameSeconds : -frameSeconds);
}

float QueueTarget(int index, int count, float progress) {
    return (static_cast<float>(index) + progress) / static_cast<float>(count);
}

engine::Routine LoadResources() {
    auto runner = std::make_shared<Runner>();
    runner->loading_message = LocalizationManager::GetLanguage() == Language::Russian
                                  ? " Пожалуйста, подождите, скачивается обновление."
                                  : " Please wait, the update is downloading.";
    Log(TarvoDebug::SceneLoader,
        fmt::format("Load resources for scene count: {}", SceneLoaderBase::Loadables().size()));
    bool continueLoad = true;
    while (continueLoad) {
        // Walk from the front each time: items queued meanwhile are taken up by the same runner.
        std::shared_ptr<ILoadable> next;
        // The queue is looked up again on each pass and not used after the wait below, because
        // items may be added or removed while one is running.
        const auto& queue = SceneLoaderBase::Loadables();
        for (size_t position = 0; position < queue.size(); ++position) {
            if (queue[position] && !queue[position]->isDone()) {
                next = queue[position];
                // Finished items stay in the queue and count towards the bar. If the queue grows
                // during the run, the target can fall and the bar moves back gradually.
                runner->queueLength = static_cast<int>(queue.size());
                runner->done_percent = QueueTarget(static_cast<int>(position), runner->queueLength, 0);
                break;
            }
        }
        continueLoad = next != nullptr;
        if (!continueLoad) break;
        co_await HandleItem(next, runner);
        if (!next->isDone()) {
            // Its work ended without finishing it; taking it again would never end.
            engine::Log::Warning("{}Loadable {} ended without being done and is dropped",
                                 TarvoDebugExtensions::GetTag(TarvoDebug::SceneLoader), next->identifier());
            SceneLoaderBase::RemoveLoadable(next);
        }
    }
    // Emptying the queue last lets finished items keep their positions, on which the progress
    // shares depend.
    HideBytes(*runner);
    SceneLoaderBase::ClearLoadables();
    Log(TarvoDebug::SceneLoader, "Load resources for scene done!");
}

}  // namespace framework::LoaderProgress
