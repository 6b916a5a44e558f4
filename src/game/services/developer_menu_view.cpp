#include "game/services/developer_menu_view.h"

#include <fmt/format.h>

#include "engine/core/device.h"
#include "engine/os/browser.h"
#include "engine/scene/object.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene.h"
#include "engine/storage/preferences.h"
#include "engine/ui/widgets.h"
#include "framework/core/tarvo_settings.h"
#include "game/services/developer/hidden_menu_extensions.h"
#include "game/services/developer/test_helper.h"

namespace {
const int kGestureKey = 0;  // identity of the gate's handler on the gesture
}

void AccessGateView::FollowGesture() {
    HiddenInformation::OnAccessWindowShown.Add(
        static_cast<engine::Tracked*>(nullptr), &kGestureKey, [](const std::string& back) {
            engine::Object* made = engine::Instantiate(kTemplate);
            if (AccessGateView* view = made ? made->Get<AccessGateView>() : nullptr) view->returnScene = back;
        });
}

void AccessGateView::OnStart() {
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

void DeveloperMenuView::OnStart() {
    if (buildInfo)
        buildInfo->text = HiddenMenuExtensions::Info(
            fmt::format("Version {}  ·  {}  ·  {} MB  ·  {} cores\n", framework::ConstSettings::ApplicationVersion(),
                        engine::Device::Model(), engine::Device::SystemMemoryMb(), engine::Device::ProcessorCount()));
    const std::string storePage = HiddenMenuSettings::Load().store_page_url;
    if (rateApp) {
        rateApp->Owner().SetActive(!storePage.empty());
        rateApp->onClick.Add(this, [storePage] { engine::Browser::Open(storePage); });
    }
    if (clearPrefs) clearPrefs->onClick.Add(this, [] { engine::Preferences::DeleteAll(); });
    if (close) close->onClick.Add(this, &DeveloperMenuView::Close);
    if (testHelper) {
        testHelper->SetIsOnWithoutNotify(TestHelper::Exists());
        testHelper->onValueChanged.Add(this, [](bool on) { TestHelper::Switch(on); });
    }
}

void DeveloperMenuView::Close() {
    HiddenMenuExtensions::Closed();
    if (!returnScene.empty()) engine::Scenes::Load(returnScene);
}
