#pragma once

#include <string>

#include "engine/scene/component.h"

/// What the player's machine is: memory, model, processor, graphics device and screen, reported once per
/// installation, straight to the back end once it has said it is available.
class DeviceInfoAnalytics : public engine::Component {
public:
    static constexpr const char* EVENT_NAME = "DeviceInfo";
    static constexpr const char* DEVICE_INFO_SENDED_PREFS_KEY = "DeviceInfoAnalytics.Sended";

    bool sendOnStart = true;

    void SendDeviceInfo();

private:
    void OnStart() override;
    void LogDeviceInfo(bool available);
};
