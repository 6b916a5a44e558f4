// The kit car's tyre dust and burnout smoke, after every frame.

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/math/hash.h"
#include "engine/particles/particle_emitter.h"
#include "engine/physics/wheel_collider.h"
#include "engine/render/camera.h"
#include "engine/scene/object.h"
#include "engine/scene/resources.h"
#include "game/kitcar/car/kit_car_controller.h"
#include "game/kitcar/effects/kit_visual_effect.h"

namespace {

// Compared with an effect's UpdateTime, which is stamped from the same unscaled clock, so slowed
// or paused game time does not stretch the wait.
constexpr double kDustIdleLimit = 10;     ///< s of real time an unused dust effect is kept
constexpr float kBurnoutRateLimit = 200;  ///< particles per second at most
// Added to the camera's position in world axes, so it does not turn with the camera. The effect's
// object sits there, while the place the dust comes from is passed separately as
// ParticleLocalPosition.
constexpr engine::Vec3 kBeforeCamera{0, 0, 0.1f};

// Masks the hash to its low 31 bits so that the ID is never negative. The same name gives the same
// ID on every frame, which is how UpdateDust finds the effect already serving a ground.
int IdentityOf(const std::string& material) {
    engine::Fnv1a hash;
    hash.AddBytes(material);
    return static_cast<int>(hash.value & 0x7fffffff);
}

// Builds the record for the first wheel on a ground, hence a density of 1; UpdateDust raises the
// density for each further wheel instead of calling this again.
GrundMaterialDataForTireVFX DustOf(const GroundMaterial& ground, std::vector<GroundMaterial>& grounds, float forwAvg,
                                   float throttle) {
    GrundMaterialDataForTireVFX dust;
    dust.materialDensity = 1;
    dust.material = ground.PhysicMaterial.name;
    dust.dustDensity = ground.DustDensity;
    dust.gradient = ground.GradientForVfxDust;
    dust.color = ground.ColorForVfxDust;
    dust.size = ground.Size;
    dust.SizeOverLifeTime = ground.SizeOverLifeTime;
    dust.startLifeTime = ground.StartLifeTime;
    dust.ParticleDragCoEff = ground.ParticleDragCoEff;
    // The sign is turned against the forward skid, and a closed throttle brings the speed to zero.
    // A multiplier of 4 with forwAvg 0.5 and full throttle gives -2.
    dust.InitialSpeedMultiplier = -(ground.InitialSpeedMultiplier * forwAvg) * throttle;
    // Entries may share a physics material name. The texture then comes from the first of them in
    // the list, while colour, size and lifetimes stay those of the ground passed in.
    for (const GroundMaterial& each : grounds)
        if (each.PhysicMaterial.name == ground.PhysicMaterial.name) {
            dust.texture2Ds = each.TireDustTexture;
            break;
        }
    dust.ID = IdentityOf(ground.PhysicMaterial.name);
    return dust;
}

// Gives an effect the look and the ID of a dust kind. It leaves Rate alone, so each caller has to
// set that afterwards.
void Dress(KitVisualEffect& effect, const GrundMaterialDataForTireVFX& dust) {
    effect.SetTexture("BaseTexture", dust.texture2Ds);
    effect.SetVector4("Color", dust.color);
    effect.SetGradient("Gradient", dust.gradient);
    effect.SetInt("ID", dust.ID);
    // Starts the idle clock: without a fresh stamp, a newly dressed effect could count as long
    // unused.
    effect.SetFloat("UpdateTime", static_cast<float>(engine::Time::Unscaled()));
    effect.SetFloat("Size", dust.size);
    effect.SetAnimationCurve("SizeOverLifeTime", dust.SizeOverLifeTime);
    effect.SetVector2("StartLifeTime", dust.startLifeTime);
    effect.SetFloat("DustDensity", dust.dustDensity);
}

}  // namespace

// Rebuilds this frame's dust kinds, drops idle effects, silences the rest, then raises the rate of
// those still needed. The steps depend on this order: the idle test reads the rate left by the
// previous frame, before it is zeroed.
void KitCarController::UpdateDust() {
    TireParticleSytem& pool = wheelProperties.TireParticleSytems;
    SkidData& skid = wheelProperties.skidData;
    pool.dustDatas.clear();
    if (GroundMaterial* main = skid.mainMaterial)
        for (const auto& wheel : wheelProperties.wheelColliders) {
            if (!wheel->IsGrounded()) continue;
            // Each grounded wheel is booked on the main material, so three wheels down give one
            // record with a density of 3.
            auto same = std::find_if(pool.dustDatas.begin(), pool.dustDatas.end(),
                                     [&](const auto& dust) { return dust.material == main->PhysicMaterial.name; });
            if (same != pool.dustDatas.end())
                ++same->materialDensity;
            else
                pool.dustDatas.push_back(DustOf(*main, GroundMaterials, skid.forwAvg, Throttle));
        }

    // An effect no ground has used for a while leaves the pool, and the scene with it: kept, they would pile up.
    const auto now = static_cast<float>(engine::Time::Unscaled());
    // Empty references are dropped here too, which lets the loops below dereference each entry
    // without a check. An effect last stamped at 100 s with a rate of 0 goes on the first frame
    // after 110 s.
    std::erase_if(pool.vfxs, [now](const engine::Ref<KitVisualEffect>& each) {
        KitVisualEffect* effect = each.Get();
        if (!effect) return true;
        if (!(now - effect->GetFloat("UpdateTime") > kDustIdleLimit && effect->GetFloat("Rate") == 0)) return false;
        engine::Destroy(effect->Owner());
        return true;
    });

    const engine::Camera* camera = engine::Camera::Main();
    const engine::Vec3 source = TireDustVfx ? TireDustVfx->Position() : Owner().Position();
    for (const auto& each : pool.vfxs) {
        KitVisualEffect& effect = *each.Get();
        // Everything is silenced first, so an effect whose ground was left stops emitting instead
        // of keeping its last rate.
        effect.SetFloat("Rate", 0);
        if (camera) effect.Owner().SetPosition(camera->Owner().Position() + kBeforeCamera);
        effect.SetVector3("ParticleLocalPosition", source);
    }

    // Zero only when there are no dust kinds, and then the loop that divides by it does not run.
    const int total = pool.GetTotalDensity();
    for (const GrundMaterialDataForTireVFX& dust : pool.dustDatas) {
        // Any factor at zero stops the dust: no skid, no throttle or cold tyres. With skid 0.5,
        // full throttle, temperature 0.4, a particle count of 100 and all the density in one kind,
        // the rate is 20.
        const float rate = skid.avg * Throttle * skid.tireAvgTemp * tireDustParticleCount *
                           static_cast<float>(dust.materialDensity) / static_cast<float>(total);
        auto owner = std::find_if(pool.vfxs.begin(), pool.vfxs.end(),
                                  [&](const auto& each) { return each->GetInt("ID") == dust.ID; });
        if (owner != pool.vfxs.end()) {
            KitVisualEffect& effect = *owner->Get();
            effect.SetFloat("Rate", rate);
            effect.SetFloat("UpdateTime", now);
            effect.SetFloat("InitialSpeedMultiplier", dust.InitialSpeedMultiplier);
            effect.SetFloat("ParticleDragCoEff", dust.ParticleDragCoEff);
            continue;
        }
        if (static_cast<int>(pool.vfxs.size()) > pool.maxVfxCount) {
            // The effect unused for longest is dressed anew for this ground. Dress also replaces
            // its ID, so the next frame finds it by the search above.
            auto oldest = std::min_element(pool.vfxs.begin(), pool.vfxs.end(), [](const auto& a, const auto& b) {
                return a->GetFloat("UpdateTime") < b->GetFloat("UpdateTime");
            });
            Dress(*oldest->Get(), dust);
            oldest->Get()->SetFloat("Rate", rate);
            continue;
        }
        // Copies are made from the template behind TireDustVfx. Without one the warning is logged
        // once, not every frame, and this dust kind is skipped.
        const engine::Template* made = TireDustVfx ? TireDustVfx->Origin() : nullptr;
        if (!made) {
            if (!dustWarned_) engine::Log::Warning("[KitCarController] {}: no dust effect to copy", Owner().name);
            dustWarned_ = true;
            continue;
        }
        engine::Object& copy = engine::Instantiate(*made, TireDustVfx->Parent());
        KitVisualEffect* effect = copy.Get<KitVisualEffect>();
        if (!effect) effect = &copy.Add<KitVisualEffect>();
        // This copy did not exist when the loop above placed the pool, so its position and source
        // are set here.
        if (camera) copy.SetPosition(camera->Owner().Position() + kBeforeCamera);
        effect->SetVector3("ParticleLocalPosition", source);
        Dress(*effect, dust);
        effect->SetFloat("Rate", rate);
        pool.vfxs.emplace_back(effect);
    }
}

void KitCarController::UpdateBurnout() {
    engine::Object* holder = TireBurnOutParticleSystem.Get();
    if (!holder) return;
    const SkidData& skid = wheelProperties.skidData;
    std::vector<engine::ParticleEmitter*> emitters = holder->GetAllInChildren<engine::ParticleEmitter>(true);
    std::vector<KitVisualEffect*> effects = holder->GetAllInChildren<KitVisualEffect>(true);
    for (const auto& wheel : wheelProperties.wheelColliders) {
        // Smoke needs a main ground that allows burnouts, an open throttle and this wheel on the
        // ground.
        const bool burning =
            skid.mainMaterial && skid.mainMaterial->EnableTireBurnout && Throttle > 0 && wheel->IsGrounded();
        // forwAvg is signed, so a skid of the negative sign gives a negative product, which the
        // clamp turns into 0. Intensity 300 at temperature 0.5 and skid 0.8 gives 120; intensity
        // 1000 would give 400 and is cut to 200.
        const float rate = CarDirection != Enums::CarDirection::Forward
                               ? 0
                               : std::clamp(TireBurnOutParticleSystemIntensity * skid.tireAvgTemp * skid.forwAvg, 0.0f,
                                            kBurnoutRateLimit);
        // Only the holder's own emitters smoke; without a burnout every one under it, at any depth, stops.
        for (engine::ParticleEmitter* emitter : emitters) {
            if (!burning)
                emitter->rate = 0;
            else if (emitter->Owner().Parent() == holder)
                emitter->rate = rate;
        }
        for (KitVisualEffect* effect : effects) {
            if (!burning)
                effect->SetFloat("Rate", 0);
            else if (effect->Owner().Parent() == holder)
                effect->SetFloat("Rate", rate);
        }
    }
}
