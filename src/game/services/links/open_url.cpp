/*
 * Opens a configured address on a button click, reading the fields at that moment, so changes made
 * after the start count.
 */
#include "game/services/links/open_url.h"

#include "engine/core/device.h"
#include "engine/os/browser.h"
#include "engine/scene/object.h"
#include "engine/ui/selectable.h"

const std::string& OpenURL::Address() const {
    // The reference points into this component and is valid only while it lives.
    return engine::Device::IsIos() && !overrideForIOS.empty() ? overrideForIOS : URL;
}

void OpenURL::OnStart() {
    if (engine::Button* button = Owner().Get<engine::Button>()) button->onClick.Add(this, &OpenURL::Open);
}

void OpenURL::Open() { engine::Browser::Open(Address()); }
