#include "engine/audio/reverb_zone.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/core/time.h"
#include "engine/scene/transform.h"

namespace engine {

namespace {
std::vector<Ref<ReverbZone>>& Zones() {
    static std::vector<Ref<ReverbZone>>& zones = *new std::vector<Ref<ReverbZone>>;
    return zones;
}
int64_t chosenFrame = -1;
}  // namespace

bool ReverbZone::Contains(Vec3 point) const {
    Vec3 local = Place().InverseTransformPoint(point);
    Vec3 half = glm::abs(size) / 2.0f;
    return std::abs(local.x) <= half.x && std::abs(local.y) <= half.y && std::abs(local.z) <= half.z;
}

void ReverbZone::OnEnable() {
    auto& zones = Zones();
    std::erase_if(zones, [](const Ref<ReverbZone>& zone) { return !zone; });
    if (std::find(zones.begin(), zones.end(), Ref<ReverbZone>(this)) == zones.end()) zones.emplace_back(this);
}

void ReverbZone::OnDisable() {
    // A zone that goes away takes its room along; any other zone around the listener claims it back next frame.
    if (Audio::Reverb() == settings) Audio::SetReverb(outside);
}

void ReverbZone::OnLateFrame() {
    // The first zone to run each frame chooses for all of them.
    if (chosenFrame == Time::FrameCount()) return;
    chosenFrame = Time::FrameCount();
    Vec3 ears = Audio::ListenerPosition();
    const ReverbZone* best = nullptr;
    for (const Ref<ReverbZone>& zone : Zones()) {
        const ReverbZone* candidate = zone.Get();
        if (!candidate || !candidate->Running() || !candidate->Contains(ears)) continue;
        if (!best || candidate->priority > best->priority) best = candidate;
    }
    const ReverbSettings& wanted = best ? best->settings : outside;
    // Changing the room re-tunes the effect, so only a real change is sent.
    if (wanted != Audio::Reverb()) Audio::SetReverb(wanted);
}

}  // namespace engine
