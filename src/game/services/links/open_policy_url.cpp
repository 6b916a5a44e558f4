/*
 * Picks one of four configured addresses by platform and by the terms switch, hides its object
 * when that address is empty, and otherwise opens it on a click.
 */
#include "game/services/links/open_policy_url.h"

#include "engine/core/device.h"
#include "engine/os/browser.h"
#include "engine/scene/object.h"
#include "engine/ui/selectable.h"
#include "framework/core/tarvo_settings.h"

std::string OpenPolicyURL::Address() const {
    const framework::TarvoSettingsData& settings = framework::TarvoSettings::Settings();
    if (engine::Device::IsIos()) return openTermsOfUse ? settings.ios_terms_url : settings.ios_policy_url;
    return openTermsOfUse ? settings.android_terms_url : settings.android_policy_url;
}

void OpenPolicyURL::OnStart() {
    if (Address().empty()) {
        Owner().SetActive(false);
        return;
    }
    if (engine::Button* button = Owner().Get<engine::Button>()) button->onClick.Add(this, &OpenPolicyURL::Open);
}

// The address is chosen again at each click, not kept from the start.
void OpenPolicyURL::Open() { engine::Browser::Open(Address()); }
