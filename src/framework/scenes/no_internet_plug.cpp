/*
 * Switches a cover object on or off by network reachability, once on enabling and then through a
 * repeating call that OnDisable stops.
 */
#include "framework/scenes/no_internet_plug.h"

#include "engine/core/device.h"
#include "framework/core/coroutine_handler.h"
#include "framework/core/tarvo_settings.h"

namespace framework {

void NoInternetPlug::OnEnable() {
    if (forAssetBundlesOnly && !TarvoSettings::AllowedAssetBundles()) return;
    Refresh();
    engine::Ref<NoInternetPlug> self = this;
    action_ = DelayedCallHandler::InvokeRepeating(
        [self] {
            // The call holds a Ref and tests it, so a tick without a live component does nothing.
            if (self) self->Refresh();
        },
        kRefreshSeconds, false, false);
}

void NoInternetPlug::OnDisable() {
    CoroutineHandler::Stop(action_);
    action_ = {};
}

void NoInternetPlug::Refresh() {
    if (plug) plug->SetActive(!engine::Device::NetworkReachable());
}

}  // namespace framework
