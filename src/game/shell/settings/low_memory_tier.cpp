#include "game/shell/settings/low_memory_tier.h"

#include <algorithm>

#include "engine/core/device.h"
#include "engine/core/log.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene.h"
#include "game/level/config.h"

namespace {
constexpr int kNarrowPointerBits = 32;

void ReapplyAfterLoad(engine::Scene&, engine::LoadMode) { LowMemoryTier::Reapply(); }
}  // namespace

void LowMemoryTier::Initialize() { Initialize(engine::Device::SystemMemoryMb(), engine::Device::PointerBits()); }

void LowMemoryTier::Initialize(int memoryMb, int pointerBits) {
    bool narrow = pointerBits <= kNarrowPointerBits;
    active_ = narrow || (memoryMb > 0 && memoryMb <= RamThresholdMb);
    engine::Log::Info("[LowMemoryTier] active={} ram={} 32bit={}", active_, memoryMb, narrow);
    if (!active_) return;
    // The driving scenes read the weak device from the run's config: the forest then streams no detailed trees.
    config::lowDevice = true;
    Apply();
    // Quality changes go through the settings, which reapply; a scene may set its own quality as it loads.
    if (!followingScenes_) engine::Scenes::OnLoaded.Add(&ReapplyAfterLoad);
    followingScenes_ = true;
}

void LowMemoryTier::Apply() {
    engine::RenderQuality& quality = engine::Renderer::Quality();
    quality.shadowResolution = std::min(quality.shadowResolution, ShadowResolution);
    quality.multisamples = std::min(quality.multisamples, Multisamples);
    quality.renderScale = std::min(quality.renderScale, RenderScale);
}

void LowMemoryTier::Reset() {
    active_ = false;
    config::lowDevice = false;
}

void LowMemoryTier::Reapply() {
    if (active_) Apply();
}
