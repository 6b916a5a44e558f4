#include "framework/ui/service_fade.h"

#include <algorithm>
#include <cmath>

#include "engine/core/time.h"
#include "framework/core/channel_log.h"
#include "framework/core/coroutine_handler.h"
#include "framework/utils/framework_utils.h"

namespace framework {

namespace {
std::vector<std::weak_ptr<IFadeCallbackReceiver>> receivers;

/// Every receiver still alive, in the order they joined; copied first so that one may join or leave in its call.
std::vector<std::shared_ptr<IFadeCallbackReceiver>> LiveReceivers() {
    std::vector<std::shared_ptr<IFadeCallbackReceiver>> live;
    for (const auto& weak : receivers)
        if (auto receiver = weak.lock()) live.push_back(std::move(receiver));
    return live;
}

constexpr float kSilentColour = 1e-10f;  ///< a colour whose squared components add up to less is "no colour"
constexpr std::string_view kReceiverContext = "ServiceFade";
constexpr std::string_view kCallbackContext = "Service Fade Callback";

float MoveTowards(float value, float target, float step) {
    if (std::abs(target - value) <= step) return target;
    return value + (target > value ? step : -step);
}
}  // namespace

void ServiceFade::OnCreate() {
    AgentObject<ServiceFade>::OnCreate();
    if (Destroying()) return;
    for (engine::Object* child : Owner().Children()) children_.emplace_back(child);
    if (background) defaultColour_ = background->color;
    Owner().SetActive(false);  // the curtain starts hidden
}

ServiceFade* ServiceFade::Begin(float target, const Callback& callback) {
    ServiceFade* fade = CheckAgent(kTemplatePath) ? Instance() : nullptr;
    if (!fade || !fade->fadeGroup || !fade->background) {
        EmulateWithoutCurtain(target, callback);
        return nullptr;
    }
    FinishJob();
    return fade;
}

void ServiceFade::EmulateWithoutCurtain(float target, const Callback& callback) {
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
    TarvoDebugExtensions::Warning(
        TarvoDebug::SceneLoader, "ServiceFade \u25ba The current dimming operation is interrupted to start a new one.");
    Callback callback = std::move(fade->job_->callback);
    fade->job_.reset();
    RunCallback(callback);  // the curtain stays where the interrupted fade left it
}

bool ServiceFade::FadeScreen(float targetAlpha, float seconds, Callback callback, engine::Vec4 colour) {
    ServiceFade* fade = Begin(targetAlpha, callback);
    if (!fade) return false;
    fade->fadeGroup->SetEnabled(true);
    fade->background->SetEnabled(true);
    if (fade->fillImage) {
        fade->fillImage->fillAmount = 1;
        fade->fillImage->SetEnabled(false);
    }
    bool noColour = glm::dot(colour, colour) < kSilentColour;
    fade->background->color = noColour ? fade->defaultColour_ : colour;
    if (targetAlpha > kCoveringAlpha) {
        BeganToGetDark();
        fade->Owner().SetActive(true);
    }
    float target = std::clamp(targetAlpha, 0.0f, 1.0f);
    if (seconds <= 0) {
        fade->fadeGroup->alpha = target;
        if (target < kClearAlpha) fade->Uncovered();
        RunCallback(callback);
        return false;
    }
    Job job{.kind = Job::Kind::Alpha,
            .perSecond = std::abs(target - fade->fadeGroup->alpha) / seconds,
            .target = target,
            .callback = std::move(callback)};
    return fade->StartJob(std::move(job));
}

bool ServiceFade::FadeScreenFillAmount(float target, float seconds, Callback callback, bool showLoadingUi) {
    ServiceFade* fade = Begin(target, callback);
    if (!fade) return false;
    // Only the fill image is seen: the background and the group's alpha stay out of it.
    fade->Owner().SetActive(true);
    fade->fadeGroup->SetEnabled(false);
    fade->background->SetEnabled(false);
    if (target > kCoveringAlpha) {
        BeganToGetDark();
        if (fade->fillImage) {
            fade->fillImage->SetEnabled(true);
            fade->fillImage->fillAmount = 1 - target;
        }
    }
    float clamped = std::clamp(target, 0.0f, 1.0f);
    if (seconds <= 0) {
        // At once, as the timed fill ends: the image shows the target and a clear target takes the curtain down.
        if (fade->fillImage) fade->fillImage->fillAmount = clamped;
        fade->fadeGroup->alpha = clamped;
        if (clamped < kClearAlpha) fade->Uncovered();
        RunCallback(callback);
        return false;
    }
    float current = fade->fillImage ? fade->fillImage->fillAmount : clamped;
    if (fade->fillImage) fade->fillImage->SetEnabled(true);
    float half = seconds / 2;
    Job job{.kind = Job::Kind::Fill,
            .perSecond = half > 0 ? std::abs(clamped - current) / half : 0,
            .target = clamped,
            .holdSeconds = half,
            .showLoadingUi = showLoadingUi,
            .callback = std::move(callback)};
    return fade->StartJob(std::move(job));
}

void ServiceFade::SetAlpha(float targetAlpha) {
    FinishJob();
    if (ServiceFade* fade = Instance(); fade && fade->fadeGroup) fade->fadeGroup->alpha = targetAlpha;
}

void ServiceFade::ShowLoadingUI() {
    if (ServiceFade* fade = Instance())
        for (const auto& child : fade->children_)
            if (child) child->SetActive(true);
}

void ServiceFade::HideLoadingUI() {
    if (ServiceFade* fade = Instance())
        for (const auto& child : fade->children_)
            if (child) child->SetActive(false);
}

bool ServiceFade::SceneTransition(bool open, Callback callback, float seconds) {
    return FadeScreen(open ? 0.0f : 1.0f, seconds, std::move(callback));
}

void ServiceFade::AddReceiver(const std::shared_ptr<IFadeCallbackReceiver>& receiver) {
    if (!receiver) return;
    for (const auto& known : receivers)
        if (known.lock() == receiver) return;
    receivers.push_back(receiver);
}

void ServiceFade::RemoveReceiver(const std::shared_ptr<IFadeCallbackReceiver>& receiver) {
    auto found =
        std::find_if(receivers.begin(), receivers.end(),
                     [&](const std::weak_ptr<IFadeCallbackReceiver>& known) { return known.lock() == receiver; });
    if (found != receivers.end()) receivers.erase(found);
}

void ServiceFade::ClearReceivers() { receivers.clear(); }

bool ServiceFade::Fading() {
    ServiceFade* fade = Instance();
    return fade && fade->job_.has_value();
}

engine::Routine ServiceFade::RunJob(uint64_t generation) {
    while (true) {
        co_await engine::NextFrame();
        ServiceFade* fade = Instance();
        if (!fade || !fade->job_ || fade->jobGeneration_ != generation) co_return;
        float seconds = engine::Time::UnscaledDelta();
        Job& job = *fade->job_;
        if (!fade->Step(job, seconds)) continue;
        Callback callback = std::move(job.callback);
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
    job_ = std::move(job);
    // On the persistent runner: the curtain's own object is inactive while a partial fade starts from hidden.
    CoroutineHandler::Start(RunJob(++jobGeneration_));
    return true;
}

bool ServiceFade::StepAlpha(Job& job, float seconds) {
    float& alpha = fadeGroup->alpha;
    if (job.perSecond > 0 && alpha != job.target) alpha = MoveTowards(alpha, job.target, seconds * job.perSecond);
    if (job.perSecond > 0 && alpha != job.target) return false;
    if (job.target < kClearAlpha) Uncovered();
    return true;
}

bool ServiceFade::StepFill(Job& job, float seconds) {
    if (fillImage) {
        float& fill = fillImage->fillAmount;
        if (job.perSecond > 0 && fill != job.target)
            fill = MoveTowards(fill, job.target, std::min(seconds * job.perSecond, kMaxFillPerFrame));
        if (job.perSecond > 0 && fill != job.target) return false;
    }
    if (job.showLoadingUi && job.target > 0.5f) {
        job.showLoadingUi = false;
        ShowLoadingUI();
    }
    if (job.target > 0 && job.heldSeconds < job.holdSeconds) {
        job.heldSeconds += seconds;
        if (job.heldSeconds < job.holdSeconds) return false;
    }
    if (job.target < kClearAlpha) Uncovered();
    return true;
}

void ServiceFade::Uncovered() {
    Owner().SetActive(false);
    BecameFullyVisible();
}

}  // namespace framework
