/*
 * Puts an access gate on screen when the gesture event fires and swaps it for the developer menu
 * once the code is accepted. FollowGesture subscribes the handler that creates the gate; the
 * gate's OnStart wires its controls to an AccessGateWindow, whose OnSuccess leads to OpenMenu. The
 * name of the scene to go back to travels from the event through both views' returnScene until
 * Close loads it.
 */
#include "game/services/developer_menu_view.h"

#include <fmt/format.h>

#include "engine/core/device.h"
#include "engine/render/renderer.h"
#include "engine/scene/object.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene.h"
#include "engine/storage/preferences.h"
#include "engine/ui/widgets.h"
#include "framework/core/channel_log.h"
#include "framework/core/editor_bridge.h"
#include "framework/core/tarvo_settings.h"
#include "game/services/developer/hidden_menu_extensions.h"
#include "game/services/developer/test_helper.h"
#include "game/services/in_app_review.h"

namespace {
const int kGestureKey = 0;  // identity of the gate's handler on the gesture
}

void AccessGateView::FollowGesture() {
    // No component owns this subscription, so the owner is null and the address of kGestureKey
    // serves as the key.
    HiddenInformation::OnAccessWindowShown.Add(
        static_cast<engine::Tracked*>(nullptr), &kGestureKey, [](const std::string& back) {
            engine::Object* made = engine::Instantiate(kTemplate);
            // OnStart hands returnScene to the gate window, so it has to be assigned here, before
            // the new view starts.
            if (AccessGateView* view = made ? made->Get<AccessGateView>() : nullptr) view->returnScene = back;
        });
}

void AccessGateView::OnStart() {
    // Made before the handlers are added, because Enter and the cancel handler dereference gate_
    // directly.
    gate_ = std::make_unique<AccessGateWindow>(HiddenMenuSettings::Load().access_code, returnScene);
    gate_->OnSuccess.Add(this, &AccessGateView::OpenMenu);
    if (enter) enter->onClick.Add(this, &AccessGateView::Enter);
    if (code) code->onSubmit.Add(this, [this](const std::string&) { Enter(); });
    if (cancel) cancel->onClick.Add(this, [this] { gate_->CancelGate(); });
}

void AccessGateView::Enter() {
    if (code) gate_->CheckValidPassword(code->Value());
}

void AccessGateView::OpenMenu(const std::string& back) {
    engine::Destroy(Owner());
    engine::Object* made = engine::Instantiate(DeveloperMenuView::kTemplate);
    if (DeveloperMenuView* menu = made ? made->Get<DeveloperMenuView>() : nullptr) menu->returnScene = back;
}

std::string DeveloperMenuView::ProjectInfo() {
    const std::string version = framework::ConstSettings::ApplicationVersion();
    return fmt::format("{}: <b>{}</b>\n",
                       framework::EditorBridge::GetApplicationBundle(framework::EditorBridge::RunningPlatform()),
                       version) +
           fmt::format("Crumple engine: <b>{}</b> Merrowin: <b>{}</b>\n", version, kFrameworkVersion) +
           fmt::format("Core: {}x{}hz {} RAM: {} GPU: {}\n", engine::Device::ProcessorCount(),
                       engine::Device::ProcessorFrequencyMhz(), engine::Device::OperatingSystem(),
                       engine::Device::SystemMemoryMb(), engine::Renderer::DeviceName());
}

void DeveloperMenuView::OnStart() {
    HiddenInformation::isOpened = true;
    if (buildInfo) buildInfo->text = HiddenMenuExtensions::Info(ProjectInfo());
    const std::string storePage = HiddenMenuSettings::Load().store_page_url;
    if (rateApp) {
        rateApp->Owner().SetActive(!storePage.empty());
        rateApp->onClick.Add(this, [] { InAppReview::OpenBrowser(); });
    }
    // Clears the same store that holds the sent mark of DeviceInfoAnalytics, so the device report
    // goes out again on a later start.
    if (clearData) clearData->onClick.Add(this, [] { engine::Preferences::DeleteAll(); });
    if (close) close->onClick.Add(this, &DeveloperMenuView::Close);
    if (testHelper) {
        // The current state is set silently and before the handler is added, so opening the menu
        // does not itself switch the helper.
        testHelper->SetIsOnWithoutNotify(TestHelper::Exists());
        testHelper->onValueChanged.Add(this, [](bool on) { TestHelper::Switch(on); });
    }
    if (debugTarvo) {
        debugTarvo->SetIsOnWithoutNotify(framework::TarvoDebugExtensions::DebugToggleOn());
        debugTarvo->onValueChanged.Add(this, [](bool on) { framework::TarvoDebugExtensions::SetAllFromToggle(on); });
    }
}

void DeveloperMenuView::Close() {
    HiddenMenuExtensions::Closed();
    // With an empty returnScene there is nothing to go back to, and no scene is loaded.
    if (!returnScene.empty()) engine::Scenes::Load(returnScene);
}
