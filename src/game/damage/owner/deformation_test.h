#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/component.h"

#include "engine/math/vector.h"

namespace engine {
class Material;
class MeshCollider;
class Object;
class Transform;
}  // namespace engine
class airbags;
class bodyMesh;

/// The car's owner of damage outside the soft nets: the glass with its crack and shatter states, the airbags, the
/// glass's restore, and the repair that puts the car back whole on its spawn point. The player's car publishes
/// itself as `instance`, and its glass joins the whole repair as a `GlassRestore` beside it.
class deformationTest : public engine::Component {
public:
    /// The main car's (`main`), and only where a car is driven.
    static inline engine::Ref<deformationTest> instance;

    bool main = true;  ///< the player's car
    engine::Ref<airbags> AirBags;
    engine::Ref<engine::Object> glassParticles;  ///< shards shown while glass is shattered
    /// The template of the sparks thrown where the car is hit; a copy is made at each gated impact.
    std::string sparkle;
    /// The car throws no sparks and scrapes its paint once, not twice, at a crash (a car kept plain on purpose).
    bool dontUseAnyParticleEffects = false;
    std::shared_ptr<engine::Material> glassMaterial;       ///< side glass
    std::shared_ptr<engine::Material> glassFrontMaterial;  ///< windscreen
    /// One collider per body renderer, under the car's "paintMesh", that the scratch mask combines and paints on.
    std::vector<engine::Ref<engine::MeshCollider>> rendColliders;
    float glassTransparentOriginal = 1;
    /// rad/s: how hard the car turns about itself, for the fuel sloshing in its tank; set with the car.
    float angularMagnitude = 0;
    bool glassDestructed = false;
    /// Per wheel (front left, front right, rear left, rear right): it has come off the car. Its soft node sets and
    /// clears it; the x-ray's wheel markers and the tyre labels read it.
    std::array<bool, 4> pooledWheel{};
    bool glassFrontDestructed = false;

    /// While a crash deforms the car, or a crash is being ended, a repair waits for it and changes nothing.
    bool deformNow = false;
    bool nowEndCrash = false;
    bool crashed = false, hardCrashed = false, zavavCrashed = false;
    bool hoodDeformed = false;  ///< the hood was crushed; the driver's figure reads it
    /// km/h: the car's speed before a crash, which the procedural hood dent grows with; the car's own value.
    float preCrashSpeed = 0;
    bool cinematicDeform = true;  ///< the slow cinematic crash; the HUD's cinematic switch writes it

    /// An optional deformable windscreen, given back its place at a repair: its rest position (where it stands at
    /// the first frame) moved along x by half the offset's z.
    engine::Ref<engine::Transform> frontGlassTransform;
    engine::Vec3 originalFrontGlassLocalPos{0};
    engine::Vec3 differencePositionsFrontGlass{0};
    /// An optional cover part, put back at a repair at its rest position (where it stands at the first frame) moved
    /// by the offset, axes crossed (the offset's z moves x and its x moves z), each scaled by its factor.
    engine::Ref<engine::Transform> cloak;
    engine::Vec3 multiplierCloak{-1, 1, 1};
    engine::Vec3 originalCloakLocalPos{0};
    engine::Vec3 differencePositionsCloak{0};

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
    /// Every pane whole and clear again; a respawn's repair ends with it (`GlassRestore`).
    void glasRestore();
    /// Puts the car back: engine, plate, crash flags, scratches, windscreen and cover, then places it 1 m above
    /// `targetRespawn` upright, or on the level's spawn point without one, or where it stands when it has just been
    /// spawned. Nothing happens while a crash deformation or its end runs.
    void repair(engine::Transform* targetRespawn);
    /// Ends a crash at once: full speed again, and the car free to move unless a crash holds it fast.
    void forceEndCrash();
    /// Where the windscreen and the cover go back to at a repair, for their offsets.
    static engine::Vec3 FrontGlassRestPosition(engine::Vec3 original, engine::Vec3 difference);
    static engine::Vec3 CloakRestPosition(engine::Vec3 original, engine::Vec3 difference, engine::Vec3 multiplier);
    /// The placement of a repair, for `car`: 1 m above `targetRespawn` upright; without one the level's spawn
    /// point; a car just spawned stays where it stands. Its body comes to rest there.
    static void PlaceCar(engine::Object& car, engine::Transform* targetRespawn);
    /// The smoothness of the current car's windscreen when whole, from its catalogue record.
    static float FrontGlassSmoothness();

private:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;
};
