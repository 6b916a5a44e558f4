/*
 * Logs one event describing the machine and records in the preferences that it went out.
 * SendDeviceInfo waits for the back end's dependencies to resolve, then LogDeviceInfo sends the
 * event and sets the mark. If the local back end is not registered, the mark stays unset and a
 * later start can try again.
 */
#include "game/services/device_info_analytics.h"

#include <fmt/format.h>

#include "engine/core/device.h"
#include "engine/os/screen.h"
#include "engine/render/renderer.h"
#include "engine/storage/preferences.h"
#include "packages/backend/backend_dependencies.h"
#include "packages/backend/backend_registry.h"
#include "packages/backend/mobile_backend.h"

namespace {
constexpr int kSent = 1;

bool AlreadySent() { return engine::Preferences::GetInt(DeviceInfoAnalytics::DEVICE_INFO_SENDED_PREFS_KEY) == kSent; }
}  // namespace

void DeviceInfoAnalytics::OnStart() {
    if (sendOnStart) SendDeviceInfo();
}

void DeviceInfoAnalytics::SendDeviceInfo() {
    if (AlreadySent()) return;
    // The answer may come after this component is gone; the Ref lets the callback notice that and
    // do nothing.
    engine::Ref<DeviceInfoAnalytics> self(this);
    backend::BackendDependencies::WhenResolved([self](bool available) {
        if (self) self->LogDeviceInfo(available);
    });
}

// Checks the mark a second time because several requests can be waiting at once, and the first one
// answered sets it for the rest.
void DeviceInfoAnalytics::LogDeviceInfo(bool available) {
    // An unavailable back end marks nothing, so the next start tries again.
    if (!available || AlreadySent()) return;
    backend::MobileBackend* backend = backend::BackendRegistry::Find(backend::BackendRegistry::kLocal);
    if (!backend) return;
    using backend::BackendParameter;
    backend->LogEvent(EVENT_NAME,
                      {BackendParameter::Integer("RAM", engine::Device::SystemMemoryMb()),
                       BackendParameter::Text("DeviceModel", engine::Device::Model()),
                       BackendParameter::Text("Processor", engine::Device::ProcessorType()),
                       BackendParameter::Text("GraphicProcessor", engine::Renderer::DeviceName()),
                       BackendParameter::Text("ScreenResolution", fmt::format("{}x{}", engine::Screen::DisplayWidth(),
                                                                              engine::Screen::DisplayHeight()))});
    // Set only after the event is logged, and saved at once so that an abrupt exit does not lose
    // it.
    engine::Preferences::SetInt(DEVICE_INFO_SENDED_PREFS_KEY, kSent);
    engine::Preferences::Save();
}
