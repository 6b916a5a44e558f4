#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/math/vector.h"
#include "engine/scene/routine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "framework/core/agent_object.h"
#include "framework/ui/fade_callback_receiver.h"

namespace framework {

/// The framework's full-screen curtain on the service container: it darkens the screen by the alpha of a coloured
/// background or by filling an image, shows the loading widgets while the screen is dark, and tells its receivers
/// when the screen begins to go dark and when it is fully visible again. At most one fade runs; a new fade, or
/// `SetAlpha`, finishes the running one and runs its callback first. Fades run on unscaled time, so they also work
/// while the game is paused.
class ServiceFade : public AgentObject<ServiceFade> {
public:
    using Callback = std::function<void()>;
    static constexpr std::string_view kTemplatePath = "FadeScreen";
    static constexpr float kCoveringAlpha = 0.9f;     ///< a target above this starts to hide the screen
    static constexpr float kClearAlpha = 0.01f;       ///< a target below this uncovers it
    static constexpr float kMaxFillPerFrame = 0.02f;  ///< so a full fill takes at least 50 frames

    // Set by the template. The root's direct children are the loading widgets; the first one holds the fill image.
    engine::Ref<engine::CanvasGroup> fade_group;
    engine::Ref<engine::Image> background;
    engine::Ref<engine::Image> imageFillAmount;

    /// Fades the background's alpha to `target_alpha` in `seconds`; a zero colour keeps the template's. True while
    /// the fade runs on after this call.
    static bool FadeScreen(float target_alpha, float seconds, Callback callback,
                           engine::Vec4 background_color = engine::Vec4(0));
    /// Fills the image to cover (`target` 1) or uncover (0); a covering fill holds full for half of `seconds`.
    static bool FadeScreenFillAmount(float target, float seconds, Callback callback, bool visible_loading_ui);
    /// Finishes the running fade and sets the curtain's alpha at once.
    static void SetAlpha(float target_alpha);
    static void ShowLoadingUI();
    static void HideLoadingUI();
    /// `FadeScreen(open ? 0 : 1, seconds, callback)`.
    static bool SceneTransition(bool open, Callback callback, float fade_time);

    static void AddReceiver(const std::shared_ptr<IFadeCallbackReceiver>& receiver);
    static void RemoveReceiver(const std::shared_ptr<IFadeCallbackReceiver>& receiver);
    static void ClearReceivers();
    /// The live receivers, in the order they were added.
    static std::vector<std::shared_ptr<IFadeCallbackReceiver>> Receivers();
    template <class T>
    static std::shared_ptr<T> FindReceiver() {
        for (const auto& receiver : Receivers())
            if (auto found = std::dynamic_pointer_cast<T>(receiver)) return found;
        return nullptr;
    }
    /// Removes every receiver of type `T`.
    template <class T>
    static void RemoveReceiver() {
        for (const auto& receiver : Receivers())
            if (std::dynamic_pointer_cast<T>(receiver)) RemoveReceiver(receiver);
    }

    /// Whether a fade is running (for tests and for the curtain's users).
    static bool Fading();

private:
    struct Job {
        enum class Kind { Alpha, Fill } kind = Kind::Alpha;
        float perSecond = 0;  ///< alpha or fill change per second
        float target = 0;
        float holdSeconds = 0;  ///< a covering fill stays full this long after it got there
        float heldSeconds = 0;
        bool visible_loading_ui = false;
        Callback callback;
    };

    void OnCreate() override;
    static engine::Routine RunJob(uint64_t generation);
    /// Runs the job's first step now and the rest frame by frame; false when the first step finished it.
    bool StartJob(Job job);
    bool Step(Job& job, float seconds);

    /// The curtain, made on first need, with the running fade finished; without one the events are emulated, the
    /// callback runs, and the answer is nullptr.
    static ServiceFade* Begin(float target, const Callback& callback);
    static void EmulateWithoutCurtain(float target, const Callback& callback);
    static void FinishJob();
    static void RunCallback(const Callback& callback);
    static void BeganToGetDark();
    static void BecameFullyVisible();

    bool StepAlpha(Job& job, float seconds);
    bool StepFill(Job& job, float seconds);
    void Uncovered();

    std::vector<engine::Ref<engine::Object>> children;
    engine::Vec4 default_color{0};
    std::optional<Job> job_;
    uint64_t jobGeneration_ = 0;  ///< a routine whose job was replaced ends
};

}  // namespace framework
