#pragma once

#include <memory>
#include <vector>

#include "engine/scene/component.h"
#include "game/damage/repairable.h"

namespace engine {
class Material;
class MeshCollider;
class Object;
}  // namespace engine
class airbags;

/// The car's owner of damage outside the soft nets: the glass with its crack and shatter states, the airbags, and
/// the glass's restore. The player's car publishes itself as `instance`, and its glass is put back at a respawn.
class deformationTest : public Repairable {
public:
    /// The main car's (`main`), and only where a car is driven.
    static inline engine::Ref<deformationTest> instance;

    bool main = true;  ///< the player's car
    engine::Ref<airbags> AirBags;
    engine::Ref<engine::Object> glassParticles;            ///< shards shown while glass is shattered
    std::shared_ptr<engine::Material> glassMaterial;       ///< side glass
    std::shared_ptr<engine::Material> glassFrontMaterial;  ///< windscreen
    /// One collider per body renderer, under the car's "paintMesh", that the scratch mask combines and paints on.
    std::vector<engine::Ref<engine::MeshCollider>> rendColliders;
    float glassTransparentOriginal = 1;
    /// rad/s: how hard the car turns about itself, for the fuel sloshing in its tank; set with the car.
    float angularMagnitude = 0;
    bool glassDestructed = false;
    bool glassFrontDestructed = false;

    void setGlassMat(std::shared_ptr<engine::Material> material);
    void setFrontGlassMat(std::shared_ptr<engine::Material> material);
    /// Crack the side glass / the windscreen.
    void destructGlass();
    void destructFrontGlass();
    /// The side glass falls out.
    void glassDestruct();
    void CrashGlass();
    void CrashFrontGlass();
    void CrashAllGlass();
    void glasRestore();
    RepairStep StepOfRepair() const override { return RepairStep::glass; }
    void repair() override { glasRestore(); }

private:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;
};
