#include "game/services/app_services.h"

#include <memory>

#include "engine/core/log.h"
#include "engine/core/main_thread.h"
#include "engine/core/time.h"
#include "engine/scene/loop.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene.h"
#include "engine/storage/files.h"
#include "framework/core/tarvo_settings.h"
#include "framework/scenes/scene_loader_base.h"
#include "game/level/gameplay_manager.h"
#include "game/services/ad_card_view.h"
#include "game/services/ads_bundle_analytic.h"
#include "game/services/ads_manager.h"
#include "game/services/analytics_backend.h"
#include "game/services/analytics_manager.h"
#include "game/services/application_info.h"
#include "game/services/attribution_provider.h"
#include "game/services/audio_analytics_sender.h"
#include "game/services/banner_lifecycle.h"
#include "game/services/developer/developer_ads_page.h"
#include "game/services/developer/hidden_menu_extensions.h"
#include "game/services/developer_menu_view.h"
#include "game/services/device_info_analytics.h"
#include "game/services/game_ad_manager.h"
#include "game/services/game_analytics.h"
#include "game/services/hidden_information.h"
#include "game/services/interstitial_ads_offer.h"
#include "game/services/sound_auto_muter_component.h"
#include "game/services/tarvo_crash_reports.h"
#include "game/shell/boot/game_context.h"
#include "game/shell/save/player_progress.h"
#include "game/shell/save/player_progress_service.h"
#include "packages/ads/local_mediation_manager.h"
#include "packages/backend/backend_dependencies.h"
#include "packages/backend/backend_registry.h"
#include "packages/backend/local_mobile_backend.h"
#include "packages/backend/remote_config_files.h"

namespace {
// A remote record, from the player's folder or the shipped data; its defaults when neither holds it.
template <class T>
T Remote(std::string_view name, T record) {
    if (std::optional<std::string> text = backend::RemoteConfigFiles::Read(name)) {
        std::string error;
        if (!engine::FromJson(*text, record, &error))
            engine::Log::Error("The remote configuration {} cannot be read: {}", name, error);
    }
    return record;
}

std::unique_ptr<backend::LocalMobileBackend> localBackend;
ads::LocalMediationManager* localAds = nullptr;  // owned by the ads manager
engine::Ref<DeviceInfoAnalytics> deviceInfo;
engine::Ref<AudioAnalyticsSender> audioSender;
engine::Ref<SoundAutoMuterComponent> soundMuter;

void InitializeAdsBundles() { AdsBundleAnalytic::Initialize(); }
// The phone store links to the game by the numeric identifier of its listing.
std::optional<framework::ConstSettings::StoreListing> KeptStoreListing() {
    const ApplicationInfo* info = ApplicationInfo::GetCurrent();
    if (!info) return std::nullopt;
    return framework::ConstSettings::StoreListing{info->bundleId, info->trackId};
}
void MarkFirstSessionReached(drive::CarController&) { GameAnalytics::MarkFirstSessionReached(); }
// Attribution may start once the ads have, and connects once the back end's start-up check has finished, after
// the events that waited for that check have gone out.
int servicesRun = 0;  // counts starts, so that a call posted before a stop does nothing after it
void InitializeAttribution() {
    backend::BackendDependencies::WhenResolved([](bool) {
        engine::MainThread::Post([run = servicesRun] {
            if (run == servicesRun && localBackend) AttributionProvider::InitAttribution();
        });
    });
}
}  // namespace

void AppServices::InstallStartHook() {
    engine::Hooks::BeforeFirstScene([] {
        framework::AwakeStatic::Done("AppServices");
        Start();
    });
}

void AppServices::Start() {
    if (localBackend) return;
    // The services belong to one game: when the loop is reset for another, they stop with it, so that the next
    // start begins them afresh on its own data folder and scenes.
    static bool stopsWithTheGame = false;
    if (!stopsWithTheGame) engine::Loop::AddSystem(engine::Loop::Phase::Reset, "app services", &AppServices::Stop);
    stopsWithTheGame = true;
    ++servicesRun;
    const backend::LocalBackendSettings settings = BackendSettings();
    localBackend = std::make_unique<backend::LocalMobileBackend>(settings, engine::Files::DataFolder());
    backend::BackendRegistry::Register(backend::BackendRegistry::kLocal, localBackend.get());
    backend::BackendDependencies::Check(settings.available);

    framework::ConstSettings::storeListing = KeptStoreListing;
    AnalyticsBackend::SetBackend(localBackend.get());
    AnalyticsBackend::Subscribe();
    TarvoCrashReports::Initialize();
    TarvoCrashReports::ReportErrorLines();

    if (!deviceInfo) deviceInfo = &framework::ServiceContainer::AddComponent<DeviceInfoAnalytics>();
    if (!audioSender) audioSender = &framework::ServiceContainer::AddComponent<AudioAnalyticsSender>();
    if (!soundMuter) soundMuter = &framework::ServiceContainer::AddComponent<SoundAutoMuterComponent>();

    AdsManager::OnMediationManagerInitialized.Add(InitializeAdsBundles);
    AttributionProvider::Subscribe();
    AttributionProvider::OnAttributionReadyForInit.Add(InitializeAttribution);
    auto manager = std::make_unique<ads::LocalMediationManager>(Remote(kAdsSettings, ads::LocalAdsSettings{}));
    localAds = manager.get();
    AdsManager::AwakeManager(std::move(manager));
    AdsBundleAnalytic::Initialize();
    CheckAgent();
    // The card's look belongs to the screens; without it the ads still run, unseen.
    if (engine::Resources::FindTemplate(AdCardView::kTemplate))
        framework::ServiceContainer::Instantiate(AdCardView::kTemplate);
    // In the game the timers and rules are the save game's, which the remote configuration has just filled; the
    // services running without the game's context read their own files.
    const GameContext* context = GameContext::Instance.Get();
    if (context && context->PlayerProgressService && context->PlayerProgressService->Progress)
        GameAdManager::CheckAgent().Initialize(context->PlayerProgress().InterstitialTimerData);
    else
        GameAdManager::CheckAgent().Initialize(Remote(kTimerConfig, InterstitialTimerData{}),
                                               Remote(kTriggersConfig, InterstitialTriggersData{}));
    BannerLifecycle::Install();
    static bool offerRegistered = false;
    if (!offerRegistered) {
        framework::SceneLoaderBase::RegisterOfferType([] { return std::make_shared<InterstitialAdsOffer>(); });
        offerRegistered = true;
    }
    AccessGateView::FollowGesture();
    constexpr int kAdsInfoPriority = 100;  // the ads line follows the build lines, before any other
    HiddenMenuExtensions::AddBuildInfo(kAdsInfoPriority, DeveloperAdsPage::AppendInfo);
    // The first car on a road ends the first session's menus for good.
    gameplayManager::OnCarLoaded.Remove(&MarkFirstSessionReached);
    gameplayManager::OnCarLoaded.Add(&MarkFirstSessionReached);
    AnalyticsManager::LogStartApplication();
}

void AppServices::Stop() {
    gameplayManager::OnCarLoaded.Remove(&MarkFirstSessionReached);
    HiddenMenuExtensions::Clear();
    HiddenInformation::onCreateGUI.Clear();
    HiddenInformation::isOpened = false;
    BannerLifecycle::Reset();
    AdsBundleAnalytic::Reset();
    AttributionProvider::Reset();
    AdsManager::Reset();
    localAds = nullptr;
    AnalyticsBackend::Reset();
    AnalyticsManager::Reset();
    TarvoCrashReports::Reset();
    backend::BackendRegistry::Clear();
    backend::BackendDependencies::Reset();
    framework::ConstSettings::storeListing = nullptr;
    ApplicationInfo::Reset();
    localBackend.reset();
}

backend::LocalMobileBackend* AppServices::Backend() { return localBackend.get(); }

backend::LocalBackendSettings AppServices::BackendSettings() {
    return Remote(kBackendSettings, backend::LocalBackendSettings{});
}

ads::LocalMediationManager* AppServices::LocalAds() {
    return localAds && AdsManager::Current() == localAds ? localAds : nullptr;
}

void AppServices::OnFrame() {
    if (ads::LocalMediationManager* cards = LocalAds()) cards->Advance(engine::Time::UnscaledDelta());
}
