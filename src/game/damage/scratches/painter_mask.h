#pragma once

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/math/vector.h"
#include "engine/scene/single.h"

namespace engine {
class Material;
class MeshCollider;
class Texture;
struct Contact;
struct ContactPoint;
}  // namespace engine

/// The scratches on the player car's paint: a small mask texture on the body material, white where the paint is
/// scraped. At each impact a bundle of jittered rays is cast from just outside the contact back at one combined
/// collider of the car's painted surface, and the texel under each hit turns white. A repair or a change of the
/// car's materials clears it. The combined collider (`colMain`) is made from the car's per-renderer paint colliders
/// the first time a car is seen, and again for every car that replaces it.
class PainterMask : public engine::Single<PainterMask> {
public:
    int maskSize = 256;  ///< texels a side; 8 from the first frame on, so that each upload stays cheap
    std::shared_ptr<engine::Texture> mask;
    int raysCount = 1;
    /// The body material's texture that shows the mask; the paint shader reads its offset from this name + "Offset".
    std::string targetTextureName = "_Scratches";
    std::shared_ptr<engine::Material> mat;
    std::vector<engine::Ref<engine::MeshCollider>> colliders;  ///< after a combine: the one combined collider
    std::vector<int> idExtractSubmesh;                         ///< per body renderer, its paint sub-mesh
    float distOffsetRay = 0.2f;  ///< metres: start of the contact-based rays behind the contact
    float rangeRay = 20;         ///< jitter of each ray's aim per axis, metres; 0.4 from the first paint on
    bool DebugRay = false;       ///< draw every ray for a frame
    float distRaycast = 5;       ///< metres
    engine::Ref<engine::MeshCollider> colMain;

    /// One bundle of rays from `pos` aimed at `dir` (a point), scattered about it.
    void Paint(engine::Vec3 pos, engine::Vec3 dir);
    /// A bundle from behind a contact: 32 rays for a lasting one, else more the faster the hit.
    void Paint(const engine::ContactPoint& contact, const engine::Contact& collision, bool stay);
    /// A new clear mask on `mat`, shifted by a random whole offset so that the next scratches fall differently.
    void clearTexture();
    /// Takes the paint colliders of the car now driven and combines them into `colMain`.
    void reInit();

    /// The way out of the car, from a contact, towards what an impact came from: against the change of the car's
    /// velocity, or when there is none against the contact's normal (which points out of the obstacle into the car).
    static engine::Vec3 ApproachOf(engine::Vec3 velocityChange, engine::Vec3 contactNormal);
    /// The texel a texture coordinate falls in, within the mask however the coordinate lies.
    static engine::Vec2 TexelOf(engine::Vec2 uv, int width, int height);

private:
    void OnFrame() override;

    void Combine();
    void PaintRay(engine::Vec3 from, engine::Vec3 aim);
    float Jitter();

    bool firstFrame_ = true;
    std::mt19937 random_{0x5c7a7c4u};  ///< its own, so that painting leaves the game's random draws alone
};
