#include "game/world/water/underwater_view.h"

#include "engine/scene/object.h"

void UnderwaterView::Show() {
    if (shown_) return;
    shown_ = true;
    ++showing_;
    above_ = engine::Environment::Current();
    ApplyMurk();
    if (engine::Object* screen = tint.Get()) screen->SetActive(true);
}

void UnderwaterView::Hide() {
    if (engine::Object* screen = tint.Get()) screen->SetActive(false);
    if (!shown_) return;
    shown_ = false;
    --showing_;
    engine::Environment& sky = engine::Environment::Current();
    // Whatever changed the sky while under water (the weather) already wrote into `above_`.
    uint64_t version = sky.version;
    sky = above_;
    sky.version = version;
    sky.Changed();
}

void UnderwaterView::OnDisable() { Hide(); }

void UnderwaterView::OnLateFrame() {
    // The weather redraws the sky from its own clear-day copy; under water that copy is the new sky above.
    if (!shown_ || engine::Environment::Current().version == appliedVersion_) return;
    above_ = engine::Environment::Current();
    ApplyMurk();
}

void UnderwaterView::ApplyMurk() {
    engine::Environment& sky = engine::Environment::Current();
    sky.zenith = murkZenith;
    sky.horizon = murkHorizon;
    sky.ground = engine::Vec4(engine::Vec3(murkHorizon) * 0.5f, 1);
    sky.ambientIntensity = above_.ambientIntensity * murkAmbient;
    sky.fogDensity = murkDensity;
    // The murk is as thick looking up as across: the fog must not thin with height.
    sky.fogHeightFalloff = 0;
    sky.Changed();
    appliedVersion_ = sky.version;
}
