/*
 * Picks a correction from the ratio table and enlarges or shrinks the camera's orthographic size
 * accordingly. OnCreate does this once with the current screen, and the component then destroys
 * itself unless Fit asks to keep it.
 */
#include "framework/ui/layout/smart_aspect_ratio.h"

#include <algorithm>
#include <cmath>

#include "engine/os/screen.h"
#include "engine/render/camera.h"
#include "engine/scene/object.h"
#include "framework/utils/framework_utils.h"

namespace framework {

namespace {
constexpr float kHundredths = 100;
using Utils::Approximately;
}  // namespace

float SmartAspectRatio::SizeForAspect(float size, float aspect, float fraction, float defaultAspect) {
    // Fraction 0 leaves the size alone and 2 gives size * defaultAspect / aspect. For size 5,
    // aspect 1.6 and a 16:9 default, 2 gives about 5.56 and 1 about 5.26.
    return size * defaultAspect / ((defaultAspect - aspect) * (1 - fraction / 2) + aspect);
}

std::optional<float> SmartAspectRatio::Fit(float width, float height, float cameraAspect, float size,
                                           bool& keep) const {
    keep = false;
    float ratio = std::max(width, height) / std::min(width, height);
    bool landscape = height < width;
    float defaultAspect = landscape ? static_cast<float>(defaultAspectX) / static_cast<float>(defaultAspectY)
                                    : static_cast<float>(defaultAspectY) / static_cast<float>(defaultAspectX);
    if (Approximately(ratio, defaultAspect)) {
        keep = true;
        return std::nullopt;
    }
    float rounded = std::nearbyint(ratio * kHundredths) / kHundredths;  // halves to even
    // The first entry not above the screen's ratio wins, so the table must run from the widest
    // ratio to the narrowest. A ratio of 1.75 passes over 16:9, listed as 1.77, and takes 17:10.
    for (const Aspect& entry : aspects) {
        float listed =
            std::trunc(static_cast<float>(entry.x) / static_cast<float>(entry.y) * kHundredths) / kHundredths;
        if (rounded > listed || Approximately(listed, rounded)) {
            // A match of type 0 ends the search, so later entries are not tried.
            if (entry.type == 0) return std::nullopt;
            return SizeForAspect(size, cameraAspect, entry.type, defaultAspect);
        }
    }
    // Narrower than every entry, such as 5:4 against the default table: the size stays.
    return std::nullopt;
}

void SmartAspectRatio::OnCreate() {
    engine::Camera* camera = Owner().Get<engine::Camera>();
    // A zero side would make the ratio meaningless, so nothing is fitted and the component stays.
    if (!camera || engine::Screen::Width() <= 0 || engine::Screen::Height() <= 0) return;
    bool keep = false;
    std::optional<float> size =
        Fit(static_cast<float>(engine::Screen::Width()), static_cast<float>(engine::Screen::Height()), camera->Aspect(),
            camera->orthographicSize, keep);
    if (size) camera->orthographicSize = *size;
    if (!keep) engine::Destroy(*this);
}

}  // namespace framework
