/*
 * Counts taps on a screen element and, past a threshold, swaps the active scene for a newly made
 * menu scene, then raises an event with the old scene's name. The gate compares an entered code
 * with the one it was built with, and either raises its success event or loads the old scene
 * again. The settings come from a JSON file.
 */
#include "game/services/hidden_information.h"

#include "engine/audio/audio_listener.h"
#include "engine/core/device.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "engine/storage/record.h"
#include "engine/ui/widgets.h"
#include "packages/backend/remote_config_files.h"

namespace {
constexpr const char* kResetCall = "ClearCountClicks";
const engine::Vec4 kMenuBackground{140 / 255.0f, 57 / 255.0f, 57 / 255.0f, 1};  ///< sRGB
constexpr float kMenuCameraDepth = 100;                                         ///< after every other camera
}  // namespace

HiddenMenuSettings HiddenMenuSettings::Load() {
    HiddenMenuSettings settings;
    std::optional<std::string> text = backend::RemoteConfigFiles::Read(kPath);
    std::string error;
    // A missing file is not an error and leaves the defaults, both fields empty; only text that
    // fails to parse is logged.
    if (text && !engine::FromJson(*text, settings, &error))
        engine::Log::Error("The developer menu's settings cannot be read: {}", error);
    return settings;
}

void HiddenInformation::OnStart() {
    if (engine::Button* button = Owner().Get<engine::Button>()) button->onClick.Add(this, &HiddenInformation::Tap);
    if (engine::PointerEvents* element = Owner().Get<engine::PointerEvents>())
        element->onClick.Add(this, [this](const engine::PointerEvent&) { Tap(); });
}

void HiddenInformation::Tap() {
    if (!active) return;
    // The first tap of a burst starts the timer, and later taps do not extend it.
    if (clicksInRow == 0) After(kResetCall, kBurstSeconds, [this] { ClearCountClicks(); });
    ++clicksInRow;
    const int threshold = engine::Device::IsEditor() ? kEditorThreshold : kDeviceThreshold;
    // With the device threshold of 5 the sixth tap opens the menu; in the editor it is the fourth.
    if (clicksInRow <= threshold) return;
    // A timer left running would clear the count in the middle of the next burst.
    Cancel(kResetCall);
    clicksInRow = 0;
    ShowAccessWindow();
}

void HiddenInformation::ShowAccessWindow() {
    // Read before the switch, since afterwards the active scene is the menu itself.
    const std::string previous = engine::Scenes::Active().Name();
    engine::Scene& menu = engine::Scenes::CreateEmpty(kMenuScene);
    engine::Scenes::SetActive(menu);
    // The menu's own camera covers whatever else still draws, in the developer pages' own colour.
    engine::Object& view = engine::NewObject("Camera");
    view.Add<engine::AudioListener>();
    engine::Camera& camera = view.Add<engine::Camera>();
    camera.clear = engine::Camera::Clear::Colour;
    camera.clearColour = kMenuBackground;
    camera.cullingMask = 0;
    camera.depth = kMenuCameraDepth;
    if (engine::Scene* old = engine::Scenes::Find(previous); old && old != &menu) engine::Scenes::UnloadAsync(*old);
    OnAccessWindowShown.Invoke(previous);
}

bool AccessGateWindow::CheckValidPassword(const std::string& entered) {
    // An empty stored code refuses every entry, the empty one included.
    if (!OnSuccess || targetValue_.empty() || entered != targetValue_) return false;
    OnSuccess.Invoke(returnToSceneOnCancel_);
    return true;
}

void AccessGateWindow::CancelGate() {
    if (!returnToSceneOnCancel_.empty()) engine::Scenes::Load(returnToSceneOnCancel_);
}
