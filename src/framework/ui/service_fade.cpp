/*
 * Runs screen fades as a single optional job on the curtain instance. FadeScreen and
 * FadeScreenFillAmount go through Begin, which ends any running job, then set up the widgets and
 * either finish at once or hand a Job to StartJob. RunJob then advances it each frame through Step
 * until the target, and for a covering fill the hold, is reached. Receivers are kept outside the
 * instance, so they hear events even when no curtain can be made.
 */
#include "framework/ui/service_fade.h"

#include <algorithm>
#include <cmath>

#include "engine/core/time.h"
#include "framework/core/channel_log.h"
#include "framework/core/coroutine_handler.h"
#include "framework/utils/framework_utils.h"

namespace framework {

namespace {
// Weak pointers, so joining does not keep a receiver alive; LiveReceivers skips the expired ones.
std::vector<std::weak_ptr<IFadeCallbackReceiver>> fade_receivers;

/// Every receiver still alive, in the order they joined; copied first so that one may join or leave in its call.
std::vector<std::shared_ptr<IFadeCallbackReceiver>> LiveReceivers() {
    std::vector<std::shared_ptr<IFadeCallbackReceiver>> live;
    for (const auto& weak : fade_receivers)
        if (auto receiver = weak.lock()) live.push_back(std::move(receiver));
    return live;
}

constexpr float kSilentColour = 1e-10f;  ///< a colour whose squared components add up to less is "no colour"
constexpr std::string_view kReceiverContext = "ServiceFade";
constexpr std::string_view kCallbackContext = "Service Fade Callback";

float MoveTowards(float value, float target, float step) {
    // Returns the target itself on the last step, so the exact float comparisons in StepAlpha and
    // StepFill do come true: 0.95 towards 1 with step 0.1 gives 1, not 1.05.
    if (std::abs(target - value) <= step) return target;
    return value + (target > value ? step : -step);
}
}  // namespace

void ServiceFade::OnCreate() {
    AgentObject<ServiceFade>::OnCreate();
    // The base call may have marked this object for destruction, in which case it must not be set
    // up as the curtain.
    if (Destroying()) return;
    for (engine::Object* child : Owner().Children()) children.emplace_back(child);
    if (background) default_color = background->color;
    Owner().SetActive(false);  // the curtain starts hidden
}

ServiceFade* ServiceFade::Begin(float target, const Callback& callback) {
    ServiceFade* fade = CheckAgent(kTemplatePath) ? Instance() : nullptr;
    if (!fade || !fade->fade_group || !fade->background) {
        // The callback has already run here, so a caller that gets nullptr must return without
        // running it again.
        EmulateWithoutCurtain(target, callback);
        return nullptr;
    }
    FinishJob();
    return fade;
}

void ServiceFade::EmulateWithoutCurtain(float target, const Callback& callback) {
    // A target of 0.5 raises neither event but still runs the callback, so code waiting on the
    // fade goes on.
    if (target > 0.99f) BeganToGetDark();
    if (target < 0.1f) BecameFullyVisible();
    RunCallback(callback);
}

void ServiceFade::RunCallback(const Callback& callback) {
    if (!callback) return;
    try {
        callback();
    } catch (const std::exception& error) {
        Utils::LogException(error, kCallbackContext);
    }
}

void ServiceFade::BeganToGetDark() {
    // The try sits inside the loop, so one failing receiver does not keep the rest from being
    // told.
    for (const auto& receiver : LiveReceivers()) try {
            receiver->OnScreenBeganToGetDark();
        } catch (const std::exception& error) {
            Utils::LogException(error, kReceiverContext);
        }
}

void ServiceFade::BecameFullyVisible() {
    for (const auto& receiver : LiveReceivers()) try {
            receiver->OnScreenBecameFullyVisible();
        } catch (const std::exception& error) {
            Utils::LogException(error, kReceiverContext);
        }
}

void ServiceFade::FinishJob() {
    ServiceFade* fade = Instance();
    if (!fade || !fade->job_) return;
    TarvoDebugExtensions::Warning(TarvoDebug::SceneLoader,
                                  "ServieFade \u25ba The current dimming operation is interrupted to start a new one.");
    // The job is cleared before its callback runs, so the callback sees no running fade and cannot
    // be run a second time by a nested FinishJob.
    Callback callback = std::move(fade->job_->callback);
    fade->job_.reset();
    RunCallback(callback);  // the curtain stays where the interrupted fade left it
}

bool ServiceFade::FadeScreen(float target_alpha, float seconds, Callback callback, engine::Vec4 background_color) {
    ServiceFade* fade = Begin(target_alpha, callback);
    if (!fade) return false;
    fade->fade_group->SetEnabled(true);
    fade->background->SetEnabled(true);
    if (fade->imageFillAmount) {
        fade->imageFillAmount->fillAmount = 1;
        fade->imageFillAmount->SetEnabled(false);
    }
    // Alpha counts too: opaque black (0, 0, 0, 1) sums to 1 and is a real colour, while all zeros
    // selects the default.
    bool noColour = glm::dot(background_color, background_color) < kSilentColour;
    fade->background->color = noColour ? fade->default_color : background_color;
    if (target_alpha > kCoveringAlpha) {
        BeganToGetDark();
        fade->Owner().SetActive(true);
    }
    float target = std::clamp(target_alpha, 0.0f, 1.0f);
    // Also keeps the division by seconds below from meeting zero.
    if (seconds <= 0) {
        fade->fade_group->alpha = target;
        if (target < kClearAlpha) fade->Uncovered();
        RunCallback(callback);
        return false;
    }
    // The speed comes from the distance left, so the fade takes the full time from wherever the
    // curtain stands: 0.25 to 1 in 3 seconds gives 0.25 per second.
    Job job{.kind = Job::Kind::Alpha,
            .perSecond = std::abs(target - fade->fade_group->alpha) / seconds,
            .target = target,
            .callback = std::move(callback)};
    return fade->StartJob(std::move(job));
}

bool ServiceFade::FadeScreenFillAmount(float target, float seconds, Callback callback, bool visible_loading_ui) {
    ServiceFade* fade = Begin(target, callback);
    if (!fade) return false;
    // Only the fill image is seen: the background and the group's alpha stay out of it.
    fade->Owner().SetActive(true);
    fade->fade_group->SetEnabled(false);
    fade->background->SetEnabled(false);
    if (target > kCoveringAlpha) {
        BeganToGetDark();
        if (fade->imageFillAmount) {
            fade->imageFillAmount->SetEnabled(true);
            // A full cover starts from an empty image: target 1 sets the fill to 0.
            fade->imageFillAmount->fillAmount = 1 - target;
        }
    }
    float clamped = std::clamp(target, 0.0f, 1.0f);
    if (seconds <= 0) {
        // At once, as the timed fill ends: the image shows the target and a clear target takes the curtain down.
        if (fade->imageFillAmount) fade->imageFillAmount->fillAmount = clamped;
        fade->fade_group->alpha = clamped;
        if (clamped < kClearAlpha) fade->Uncovered();
        RunCallback(callback);
        return false;
    }
    // Without an image the distance is zero, so StepFill has nothing to move and only the hold
    // takes time.
    float current = fade->imageFillAmount ? fade->imageFillAmount->fillAmount : clamped;
    if (fade->imageFillAmount) fade->imageFillAmount->SetEnabled(true);
    // Half the time fills and half holds: 2 seconds from 0 to 1 means one second at speed 1, then
    // one second full. An uncovering fill skips the hold and ends after the first half.
    float half = seconds / 2;
    Job job{.kind = Job::Kind::Fill,
            .perSecond = half > 0 ? std::abs(clamped - current) / half : 0,
            .target = clamped,
            .holdSeconds = half,
            .visible_loading_ui = visible_loading_ui,
            .callback = std::move(callback)};
    return fade->StartJob(std::move(job));
}

// Raises no receiver events and leaves the curtain object's active state as it was.
void ServiceFade::SetAlpha(float target_alpha) {
    FinishJob();
    if (ServiceFade* fade = Instance(); fade && fade->fade_group) fade->fade_group->alpha = target_alpha;
}

void ServiceFade::ShowLoadingUI() {
    if (ServiceFade* fade = Instance())
        for (const auto& child : fade->children)
            if (child) child->SetActive(true);
}

void ServiceFade::HideLoadingUI() {
    if (ServiceFade* fade = Instance())
        for (const auto& child : fade->children)
            if (child) child->SetActive(false);
}

bool ServiceFade::SceneTransition(bool open, Callback callback, float fade_time) {
    return FadeScreen(open ? 0.0f : 1.0f, fade_time, std::move(callback));
}

void ServiceFade::AddReceiver(const std::shared_ptr<IFadeCallbackReceiver>& receiver) {
    if (!receiver) return;
    // A receiver added twice would otherwise hear each event twice.
    for (const auto& known : fade_receivers)
        if (known.lock() == receiver) return;
    fade_receivers.push_back(receiver);
}

void ServiceFade::RemoveReceiver(const std::shared_ptr<IFadeCallbackReceiver>& receiver) {
    auto found =
        std::find_if(fade_receivers.begin(), fade_receivers.end(),
                     [&](const std::weak_ptr<IFadeCallbackReceiver>& known) { return known.lock() == receiver; });
    if (found != fade_receivers.end()) fade_receivers.erase(found);
}

void ServiceFade::ClearReceivers() { fade_receivers.clear(); }

std::vector<std::shared_ptr<IFadeCallbackReceiver>> ServiceFade::Receivers() { return LiveReceivers(); }

bool ServiceFade::Fading() {
    ServiceFade* fade = Instance();
    return fade && fade->job_.has_value();
}

engine::Routine ServiceFade::RunJob(uint64_t generation) {
    while (true) {
        co_await engine::NextFrame();
        ServiceFade* fade = Instance();
        // The instance is fetched again after each wait because the curtain may have gone
        // meanwhile. The generation check ends a routine whose job was replaced: one started as 4
        // stops once the counter is 5, so two routines never advance the same job.
        if (!fade || !fade->job_ || fade->jobGeneration_ != generation) co_return;
        float seconds = engine::Time::UnscaledDelta();
        Job& job = *fade->job_;
        if (!fade->Step(job, seconds)) continue;
        Callback callback = std::move(job.callback);
        // Cleared before the callback, so the callback can start the next fade without FinishJob
        // treating this one as interrupted.
        fade->job_.reset();
        RunCallback(callback);
        co_return;
    }
}

bool ServiceFade::Step(Job& job, float seconds) {
    return job.kind == Job::Kind::Alpha ? StepAlpha(job, seconds) : StepFill(job, seconds);
}

bool ServiceFade::StartJob(Job job) {
    // The first step runs at once, as a routine's first stretch would: a fade to where the curtain is ends here.
    if (Step(job, 0)) {
        RunCallback(job.callback);
        return false;
    }
    // Stored before the routine starts, since RunJob ends as soon as it finds no job.
    job_ = std::move(job);
    // On the persistent runner: the curtain's own object is inactive while a partial fade starts from hidden.
    CoroutineHandler::Start(RunJob(++jobGeneration_));
    return true;
}

bool ServiceFade::StepAlpha(Job& job, float seconds) {
    float& alpha = fade_group->alpha;
    // A speed of zero means the alpha was already at its target, so the job counts as finished.
    if (job.perSecond > 0 && alpha != job.target) alpha = MoveTowards(alpha, job.target, seconds * job.perSecond);
    if (job.perSecond > 0 && alpha != job.target) return false;
    if (job.target < kClearAlpha) Uncovered();
    return true;
}

bool ServiceFade::StepFill(Job& job, float seconds) {
    if (imageFillAmount) {
        float& fill = imageFillAmount->fillAmount;
        if (job.perSecond > 0 && fill != job.target)
            fill = MoveTowards(fill, job.target, std::min(seconds * job.perSecond, kMaxFillPerFrame));
        if (job.perSecond > 0 && fill != job.target) return false;
    }
    if (job.visible_loading_ui && job.target > 0.5f) {
        // Cleared so the loading widgets are switched on once, not on every frame of the hold.
        job.visible_loading_ui = false;
        ShowLoadingUI();
    }
    if (job.target > 0 && job.heldSeconds < job.holdSeconds) {
        // The frame that completes the fill already counts towards the hold.
        job.heldSeconds += seconds;
        if (job.heldSeconds < job.holdSeconds) return false;
    }
    if (job.target < kClearAlpha) Uncovered();
    return true;
}

void ServiceFade::Uncovered() {
    // Hidden before the receivers are told, so they find the curtain down; the fade's own callback
    // comes after them.
    Owner().SetActive(false);
    BecameFullyVisible();
}

}  // namespace framework
